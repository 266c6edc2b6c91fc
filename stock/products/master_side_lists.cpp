// The standard product form's attributes, replacements and equivalences.
#include "stock/products/master_side_lists.hpp"

#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/keys.hpp"
#include "stock/module.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::GLO;
using core::INV;

// Must run before hideButtons and applyAttributes: it fills in the control ids and the three
// browses they work on.
void SideLists::declare(int sheet) {
    ui::Window& w = screen_.window();
    const int attributes = w.tab("?Tab:3", "&3) Atributos del producto", sheet).id();
    for (const char* f : {"CODPRO", "UNIDAD", "DESCRIP1", "DESCRIP2", "DESCRIP3"})
        w.string(std::string("?Tab3:INV:") + f, attributes).use(shownField(INV, f));
    // The list control is made first, since the browse is built on its id.
    attributeList_ = w.list("?Browse:3", attributes).alert(ui::key::ESC).id();
    attributes_.emplace(screen_.form(), attributeList_, core::ATRIBUTOSXPRODUCTO.access(),
                        &core::ATRIBUTOSXPRODUCTO.relate());
    using P = core::ATRIBUTOSXPRODUCTO_Record::F;
    attributes_->AddField(core::PCA, P::ID, "Código", "@n06b")
        .AddColumn("Etiqueta", "@s40", [] { return attributeLabel(); })
        .AddField(core::PCA, P::VALOR, "Valor", "@s80");
    const int byId = attributes_->AddSortOrder(core::PCA.KEYPCA01);
    // The limit is a function that reads INV.CODPRO when it is called, not the code as it stands
    // while the controls are being declared.
    attributes_->AddRange(byId, [] { return INV.CODPRO.get(); });
    // Values come with the department ("A&plicar"): the value form only changes them.
    attributes_->InsertControl = w.button("?Insert:3", "&Agregar", attributes).id();
    attributes_->ChangeControl = w.button("?Change:3", "&Modificar", attributes).id();
    attributes_->DeleteControl = w.button("?Delete:3", "&Borrar", attributes).id();
    attributes_->DeleteThroughForm = true;
    // The form leaves its outcome in ui::GlobalResponse; it is returned so the browse learns how
    // the form ended.
    attributes_->UpdateProcedure = [] {
        UpdateAtributosxProducto();
        return int(ui::GlobalResponse);
    };
    apply_ = w.button("?Aplicar", "A&plicar", attributes).id();
    // The numbers 4 and 5 go into the control names ("?Tab:4", "?Browse:4", "?Insert:4"), so each
    // pair tab needs its own.
    declarePairs(sheet, 4, "&4) Reemplazos", "Reemplazo", core::PRODREEMPLAZOS, "CODREEMPLAZO", replacements_,
                 Update_Reemplazo_INV);
    declarePairs(sheet, 5, "&5) Equivalencias", "Equivalencia", core::PRODEQUIVALENCIAS, "CODEQUIVALENCIA",
                 equivalences_, Update_Equivalencias_INV);
    w.ref(attributeList_).alert(ui::key::SHIFT_TAB);
}

std::string SideLists::attributeLabel() {
    core::ATR.clear();
    core::ATR.CODIGO = INV.CODIGO.get();
    core::ATR.ID = core::PCA.ID.get();
    return core::ATRIBUTOS.file().get(core::ATR.KEYCAM02) == 0 ? core::ATR.ETIQUETA.get() : std::string();
}

// Both pair tabs are built here; they differ in the file, the field with the other product and the
// form run on a row. `list` is the caller's member, filled in place, and requireField turns the
// name `other` into the field's number in that file.
void SideLists::declarePairs(int sheet, int n, const char* caption, const char* heading, const core::FileHandle& file,
                             const char* other, std::optional<ui::BrowseClass>& list, void (*form)()) {
    ui::Window& w = screen_.window();
    const std::string s = std::to_string(n);
    const int tab = w.tab("?Tab:" + s, caption, sheet).id();
    list.emplace(screen_.form(), w.list("?Browse:" + s, tab).id(), file.access(), &file.relate());
    data::Record& r = file.buffer();
    const int otherField = r.requireField(other);
    // otherField is copied because the column is computed after this call has returned; the record
    // is held by reference, so the lambda reads the row then in the buffer.
    list->AddField(r, otherField, heading, "@s15").AddColumn("Descripción", "@s60", [&r, otherField] {
        return productDescription(r.text(otherField));
    });
    const int order = list->AddSortOrder(keyOfProduct(file));
    // DCT.CODORG is also what the pair form puts in CODPRO of a new pair, so a pair just added
    // falls inside this list.
    list->AddRange(order, [] { return rt::clipped(DCT.CODORG.str()); });
    list->InsertControl = w.button("?Insert:" + s, "&Agregar", tab).id();
    list->ChangeControl = w.button("?Change:" + s, "&Modificar", tab).id();
    list->DeleteControl = w.button("?Delete:" + s, "&Borrar", tab).id();
    list->UpdateProcedure = [form] {
        form();
        return int(ui::GlobalResponse);
    };
}

// The files are told apart by address. Whatever is not PRODREEMPLAZOS gets the key of
// PRODEQUIVALENCIAS, so a third kind of pair would need its own case.
int SideLists::keyOfProduct(const core::FileHandle& file) {
    return &file == &core::PRODREEMPLAZOS ? int(core::PRR.KEYPRR01) : int(core::PRE.KEYPRE01);
}

// The alias has its own buffer, AIN2, so the product being edited in INV is not disturbed while
// the list computes its rows. The text is copied before Close, and a code not on file gives "".
std::string SideLists::productDescription(const std::string& code) {
    core::INV2ALIAS.access().Open();
    core::AIN2.clear();
    core::AIN2.CODPRO = code;
    const std::string d =
        core::INV2ALIAS.file().get(core::AIN2.KEYINV01) == 0 ? core::AIN2.DESCRIP1.get() : std::string();
    core::INV2ALIAS.access().Close();
    return d;
}

// INV2ALIAS is not among these files: productDescription opens and closes it around each read.
void SideLists::openFiles(bool open) {
    for (const core::FileHandle* f :
         {&core::ATRIBUTOSXPRODUCTO, &core::ATRIBUTOS, &core::PRODREEMPLAZOS, &core::PRODEQUIVALENCIAS})
        open ? f->access().Open() : f->access().Close();
}

void SideLists::hideButtons() {
    for (int b : {apply_, attributes_->InsertControl, attributes_->ChangeControl, attributes_->DeleteControl,
                  replacements_->InsertControl, replacements_->ChangeControl, replacements_->DeleteControl,
                  equivalences_->InsertControl, equivalences_->ChangeControl, equivalences_->DeleteControl})
        screen_.window().hide(b);
}

// The screen is taken first, so that the code and department passed on from INV are the ones just
// typed.
int SideLists::applyAttributes() {
    screen_.update();
    if (screen_.viewing()) return ui::level::Notify;
    if (rt::message("Esta Ud. Seguro de aplicar los atributos definidos para " + DCT.NOMCAT1.str(),
                    "Mensaje de Confirmación", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                    rt::BUTTON_YES) == rt::BUTTON_YES) {
        core::MessageWindow& progress = stockmod().messageWindow();
        GLO.MENSAJE = "Un Momento Por favor....";
        progress.show();
        if (stock::applyAttributes(INV.CODPRO.get(), INV.CODIGO.get()) != 0)
            rt::message("Aplicando atributos Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
        // Closed after a failure too, once the error message has been answered.
        progress.close();
    }
    // The list is reread whatever the answer was, so rows just added show up.
    attributes_->ResetFromTop();
    screen_.select(attributeList_);
    return ui::level::Notify;
}

}  // namespace clinora::stock::master
