// The service providers' window: the list and, below it, the entries of the
// provider being added or changed. The entries edit a second handle on the
// file, so the list can read its pages while a provider is typed.
#include <optional>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/popup.hpp"
#include "stock/module.hpp"
#include "stock/products/photo.hpp"
#include "stock/products/products.hpp"
#include "stock/providers/provider_columns.hpp"

namespace clinora::stock {

using core::GLO;

namespace {

using F = core::SERVIDORES_Record::F;
// None means that no provider is being typed. Edit sets the other two and ToList goes back to
// None; the checks, the way back by keys and Save branch on this value.
enum class Mode { None, Insert, Change };

using rt::blank;

// The window is either browsing or editing. "&Agregar" or Change fills ASVD and calls Edit,
// TakeSelected checks the entries as the focus moves through them, and Save writes them. Whenever
// the list takes the focus, ToList ends the editing without writing anything.
class ProviderWindow : public ui::BrowseWindow {
public:
    ProviderWindow() : BrowseWindow("Servidores_Brw") {
        SharedKeys = core::products::kCalculatorKeys;
        ui::Window& w = window;
        w.props().title = "Servidores";
        photo_ = w.image("?Imagen", "").id();
        const int sheet = w.sheet("?CurrentTab");
        const int byCode = w.tab("?Tab:1", "&1) Por Código", sheet);
        const int byName = w.tab("?Tab:2", "&2) Por Descripción", sheet);
        const int codeLocator = w.entry("?Loc:CODSER", "@s15", byCode).use(codeLocator_).id();
        const int nameLocator = w.entry("?Loc:NOMBRE", "@s40", byName).use(nameLocator_).id();
        list_ = w.list("?Browse:1").id();
        // Built here and not in the initializer list, because it needs the id of a list control
        // that exists only from the line above.
        brw_.emplace(*this, list_, core::SERVIDORES.access());
        auto& svd = core::SVD;
        brw_->AddField(svd, F::CODSER, "Código", "@s15").AddField(svd, F::NOMBRE, "Descripción", "@s40");
        addProviderColumns(*brw_);
        // Each locator belongs to the sort order of its own tab: the code entry searches KEYSVD01
        // and the name entry KEYSVD02.
        brw_->AddLocator(brw_->AddSortOrder(svd.KEYSVD01, byCode), ui::LocatorKind::Entry, codeLocator);
        brw_->AddLocator(brw_->AddSortOrder(svd.KEYSVD02, byName), ui::LocatorKind::Entry, nameLocator);
        brw_->ReadWholeRecord = true;

        // Parent of the entries, the check and the photo buttons, so Edit and ToList switch them
        // all through this one control.
        group_ = w.group("?Entradas", "").id();
        code_ = Entry("Código:", F::CODSER, "@s15", true);
        name_ = Entry("Descripción:", F::NOMBRE, "@s40", true);
        represen_ = Entry("Representante:", F::REPRESEN, "@s40");
        address1_ = Entry("Dirección:", F::DIRECC1, "@s40", true);
        address2_ = Entry("", F::DIRECC2, "@s40");
        phones_ = Entry("Teléfonos:", F::NUMTEL, "@s40", true);
        fax_ = Entry("Fax:", F::NUMFAX, "@s40");
        Entry("e-mail:", F::DIRCORREO, "@s100");
        percent_ = Entry("Comisión %:", F::PORCOMISION, "@n6.2");
        amount_ = Entry("Monto Comisión:", F::MONTOCOMISION, "@n12.2");
        w.check("?ASVD:LOAFECTARET", "Se afecta por la retención por pago de tarjeta?", group_)
            .use(ui::bindField(core::ASVD, F::LOAFECTARET))
            .values("1", "0");
        Entry("Clase:", F::CLASE, "@s10");
        shoot_ = w.button("?TomarFoto", "Tomar foto", group_).id();
        find_ = w.button("?BuscarFoto", "Buscar foto", group_).id();
        // Starts hidden: it takes the place of the other three buttons only while a provider is
        // typed.
        ok_ = w.button("?OK", "&Aceptar").hidden().id();
        insert_ = w.button("?Insert", "&Agregar").id();
        change_ = w.button("?Change", "&Modificar").id();
        delete_ = w.button("?Delete", "&Borrar").id();
        CloseControl = w.button("?Close", "&Salir").id();
        // These two can be the first field of an edit, so going back from them needs an answer of
        // its own in TakeAlertKey. SHIFT_TAB is among the keys because TakeSelected turns Up and
        // Esc into it.
        for (int c : {code_, name_}) w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        SortSettings = &stockmod().ownSettings();
        // Enter on the list changes the provider, as "&Modificar" does.
        w.ref(list_).alert(ui::key::ENTER);
        // The right button's menu on a row: the three buttons, and "&Notas" that
        // does nothing (the system's own texts, "Agrerar" too).
        AddHandler([this](int ev, int field, int k) {
            // A right click on an empty list is answered here with Notify, since the menu's items
            // would have no row to work on. Every other event gives -1, the answer for "not
            // handled here".
            const bool rowless =
                ev == ui::event::AlertKey && field == list_ && k == ui::key::MOUSE_RIGHT && brw_->Records() == 0;
            return rowless ? ui::level::Notify : -1;
        });
        menu_.emplace(*brw_);
        menu_->ListActions = false;
        // The items post the buttons' own Accepted events, so a choice from the menu runs through
        // TakeAccepted exactly as a click does.
        menu_->AddItem("&Agrerar", [this] { window.post(ui::event::Accepted, insert_); });
        menu_->AddItem("&Modificar", [this] { window.post(ui::event::Accepted, change_); });
        menu_->AddItem("&Borrar", [this] { window.post(ui::event::Accepted, delete_); });
        menu_->AddItem("&Notas", [] {});
    }

    int Init() override {
        GLO.SELINFO = "C";
        GLO.TIPREG = 0;
        GLO.CAMPOINFO = "";
        // Change, Save and Delete work on the second handle and HasMovements on the document lines
        // without opening them, so both are opened here, before the window can take an event.
        core::ALIASSERVIDORES.access().Open();
        core::DETMOVML.access().Open();
        const int rc = BrowseWindow::Init();
        // Puts buttons and entries in their browsing state; skipped when the base could not start
        // the window.
        if (rc == ui::level::Benign) ToList();
        return rc;
    }

    // The checks run on arrival at a field and look at the fields before it. With an empty code
    // while adding, moving on to the name shows the warning and puts the focus back on the code.
    int TakeSelected() override {
        const int f = Field();
        if (f == list_) {
            ToList();
            return BrowseWindow::TakeSelected();
        }
        // While browsing, the arrow keys must keep their own meaning, so the aliases below are set
        // only during an edit.
        if (mode_ == Mode::None) return BrowseWindow::TakeSelected();
        // While a provider is typed Up and Esc go back a field and Down goes on.
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
        // The first field an edit can reach is the code when adding, but the name when changing,
        // because Change disables the code.
        if (f == code_ || (f == name_ && mode_ == Mode::Change)) ShowAccept();
        // Brings what was typed into ASVD first; the checks below read the buffer, not the
        // controls.
        Update();
        auto& a = core::ASVD;
        if (f == name_ && mode_ == Mode::Insert && blank(a.CODSER.get()))
            return Refuse("No se permite código en blanco", code_);
        if (f == represen_ && blank(a.NOMBRE.get())) return Refuse("No se permite nombre en blanco", name_);
        // Three fields ask for the address because the mouse can jump straight to any of them,
        // past the ones between.
        if ((f == address2_ || f == phones_ || f == fax_) && blank(a.DIRECC1.get()))
            return Refuse("No ha indicado la dirección.", address1_);
        if (f == fax_ && blank(a.NUMTEL.get())) return Refuse("No ha indicado el número de teléfono.", phones_);
        return BrowseWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == ui::key::ENTER) return Change();
        // Going back from the first field gives the edit up. The aliases go first, so that the
        // arrows move in the list again, and the code is enabled because Change may have disabled
        // it. Selecting the list then brings TakeSelected, which calls ToList.
        if ((Field() == code_ || (Field() == name_ && mode_ == Mode::Change)) && mode_ != Mode::None) {
            ui::clearKeyAliases();
            window.enable(code_);
            brw_->Refresh();
            Select(list_);
            return ui::level::Notify;
        }
        // While adding, the name is the second field, so going back from it leads to the code and
        // the edit goes on.
        if (Field() == name_ && mode_ == Mode::Insert) return Select(code_), ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

    // The aliases are set through free functions and not on this window, so they are taken back
    // here when it closes during an edit.
    int Kill() override {
        ui::clearKeyAliases();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        const int f = Field();
        auto& a = core::ASVD;
        if (f == insert_) {
            // Emptied before Edit, which shows the buffer's photo and values at once.
            a.clear();
            Edit(Mode::Insert);
            Select(code_);
            return ui::level::Notify;
        }
        if (f == change_) return Change();
        if (f == delete_) return Delete();
        if (f == ok_) return Save();
        if (f == shoot_) return TakePhoto();
        if (f == find_) return FindPhoto();
        // Looks for a duplicate as soon as the code is accepted. The read goes through SVD, so a
        // record that is found does not overwrite the entries held in ASVD. Zero from get means
        // found: the typed code is emptied and asked for again. A blank code is not looked up;
        // TakeSelected refuses it on arrival at the name.
        if (f == code_ && mode_ == Mode::Insert) {
            Update();
            const std::string code = a.CODSER.get();
            core::SERVIDORES.access().Open();
            core::SVD.CODSER = code;
            if (!blank(code) && core::SERVIDORES.file().get(core::SVD.KEYSVD01) == 0) {
                a.CODSER = "";
                window.display();
                return Refuse("Este código ya existe", code_);
            }
        }
        // A provider has a percentage or a fixed amount, and the one accepted last wins: with 200
        // in the amount, accepting 5 in the percentage sets the amount to zero. Accepting a zero
        // leaves the other as it is.
        if (f == percent_ || f == amount_) {
            Update();
            if (f == percent_ && !a.PORCOMISION.get().isZero()) a.MONTOCOMISION = rt::Value(rt::Decimal());
            if (f == amount_ && !a.MONTOCOMISION.get().isZero()) a.PORCOMISION = rt::Value(rt::Decimal());
            window.display();
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    // Field numbers start at 1 and the definition's vector at 0, hence f - 1. The prompt takes the
    // entry's name without its question mark: a field named CODSER gives "?ASVD:CODSER" and
    // "?Prompt:ASVD:CODSER".
    int Entry(const std::string& prompt, int f, const std::string& picture, bool required = false) {
        const std::string name = "?ASVD:" + core::ASVD.def().fields.at(std::size_t(f - 1)).name;
        if (!prompt.empty()) window.prompt("?Prompt:" + name.substr(1), prompt, group_);
        return window.entry(name, picture, group_)
            .use(ui::bindField(core::ASVD, f))
            .required(required)
            .requiredMark(required)
            .id();
    }

    // The highlighted provider edited in the entries; none, back to the list.
    int Change() {
        if (!brw_->UpdateBuffer(true)) return Back();
        auto& a = core::ASVD;
        a.clear();
        // Only the code comes from the list's buffer; the record itself is read again through the
        // second handle. If it can no longer be read, there is nothing to edit.
        a.CODSER = core::SVD.CODSER.get();
        if (core::ALIASSERVIDORES.file().get(a.KEYSVD01) != 0) return Back();
        GLO.CODIGO = a.CODSER.get();
        Edit(Mode::Change);
        // Document lines name a provider by its code, so a change must not alter it. This follows
        // Edit, which enables the whole group.
        window.disable(code_);
        Select(name_);
        return ui::level::Notify;
    }

    // Returns Notify so that a caller can show the text, move the focus and stop the event in one
    // return.
    int Refuse(const std::string& text, int control) {
        rt::message(text, "Mensaje de Advertencia", rt::Icon::Exclamation);
        Select(control);
        return ui::level::Notify;
    }

    // Only moves the focus; the browsing state follows when the list's selection reaches
    // TakeSelected.
    int Back() {
        Select(list_);
        return ui::level::Notify;
    }

    void ShowAccept() {
        for (int b : {insert_, change_, delete_}) window.hide(b);
        window.unhide(ok_);
    }

    // The caller fills or clears ASVD first, because the photo and the entries are drawn from it
    // here.
    void Edit(Mode m) {
        mode_ = m;
        window.enable(group_);
        ShowAccept();
        window.ref(photo_).image(core::ASVD.FOTO.get());
        window.display();
    }

    // The counterpart of Edit and ShowAccept. It moves no focus and leaves ASVD as it is.
    void ToList() {
        mode_ = Mode::None;
        window.disable(group_);
        for (int b : {insert_, change_, delete_}) window.unhide(b);
        window.hide(ok_);
    }

    int Save() {
        Update();
        auto& a = core::ASVD;
        // Repeats the checks of TakeSelected, which run only when certain fields take the focus
        // and can be passed by with the mouse.
        if (blank(a.CODSER.get())) return Refuse("No se permite código del servidor en blanco.", code_);
        if (blank(a.NOMBRE.get())) return Refuse("No se permite nombre del servidor en blanco.", name_);
        if (blank(a.DIRECC1.get())) return Refuse("No ha indicado la dirección.", address1_);
        if (blank(a.NUMTEL.get())) return Refuse("No ha indicado el número de teléfono.", phones_);
        if (!a.PORCOMISION.get().isZero() && !a.MONTOCOMISION.get().isZero())
            return Refuse("No se permite porcentaje y monto de comision juntos. Seleccione uno solamente.", percent_);
        data::RecordFile& file = core::ALIASSERVIDORES.file();
        if (mode_ == Mode::Insert) {
            // After a failed add the buffer keeps what was typed, so it can be corrected and
            // accepted again. In both cases the window stays in Insert with the focus on the code.
            if (file.add() != 0)
                rt::message("Agregando registro en servidores. Error :" + rt::errorText(), "Mensaje de Error",
                            rt::Icon::Hand);
            else
                a.clear();  // the next provider
            brw_->ResetFromTop();
            window.display();
            Select(code_);
            return ui::level::Notify;
        }
        if (file.update() != 0)
            rt::message("Modificando registro en servidores. Error :" + rt::errorText(), "Mensaje de Error",
                        rt::Icon::Hand);
        // Undoes the disabling done by Change, so that the next "&Agregar" can type a code.
        window.enable(code_);
        ToList();
        brw_->Refresh();
        return Back();
    }

    // A provider named by document lines stays.
    static bool HasMovements(const std::string& code) {
        auto& det = core::DET;
        det.clear();
        det.CODSER = code;
        data::RecordFile& lines = core::DETMOVML.file();
        // The range is on the key's first component, the code. One line is enough, so only the
        // first is read, and its code is compared to be sure that it belongs to this provider.
        return lines.setKeyRange(det.KEYDET06, 1) == 0 && lines.next() == 0 && det.CODSER.get() == code;
    }

    int Delete() {
        if (!brw_->UpdateBuffer(true)) return Back();
        const std::string code = core::SVD.CODSER.get();
        if (HasMovements(code)) {
            rt::message("El servidor seleccionado posee movimientos, no puede ser eliminado.", "Mensaje de Advertencia",
                        rt::Icon::Exclamation);
            return Back();
        }
        // "No" is the default button, so a hasty Enter deletes nothing.
        if (rt::message("Desea Ud. eliminar a :" + core::SVD.NOMBRE.get(), "Mensaje de Confirmación",
                        rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) == rt::BUTTON_YES) {
            auto& a = core::ASVD;
            a.clear();
            a.CODSER = code;
            // The record is read through the second handle first, because erase works on the
            // record last read. The failure is told only when the record was there and could not
            // be erased.
            if (core::ALIASSERVIDORES.file().get(a.KEYSVD01) == 0 && core::ALIASSERVIDORES.file().erase() != 0)
                core::tellFailedWrite("El especialista no se eliminó.");
        }
        ToList();
        brw_->Refresh();
        return Back();
    }

    int TakePhoto() {
        Update();
        auto& a = core::ASVD;
        if (blank(a.CODSER.get())) return Refuse("Indique el identificador del servidor.", code_);
        // Without a new picture FOTO keeps its value. A new one is only in the buffer until Save
        // writes the record.
        if (std::optional<std::string> file = takePhoto('S', a.CODSER.get())) a.FOTO = *file;
        window.ref(photo_).image(a.FOTO.get());
        window.display();
        return ui::level::Notify;
    }

    // Needs no code, unlike TakePhoto, which passes it on to name whose picture is taken.
    int FindPhoto() {
        Update();
        core::ASVD.FOTO = choosePhoto("Seleccione la foto deseada", "Todas las imagenes|*.*");
        window.ref(photo_).image(core::ASVD.FOTO.get());
        window.display();
        return ui::level::Notify;
    }

    Mode mode_ = Mode::None;
    std::string codeLocator_, nameLocator_;
    std::optional<ui::BrowseClass> brw_;
    // Declared after brw_, which it is built on, so that it is destroyed before it.
    std::optional<ui::BrowsePopup> menu_;
    int photo_ = 0, list_ = 0, group_ = 0, code_ = 0, name_ = 0, represen_ = 0, address1_ = 0, address2_ = 0,
        phones_ = 0, fax_ = 0, percent_ = 0, amount_ = 0, shoot_ = 0, find_ = 0, ok_ = 0, insert_ = 0, change_ = 0,
        delete_ = 0;
};

}  // namespace

// The window is a temporary: it is built, run and destroyed within this statement.
void Servidores_Brw() { ProviderWindow().Run(); }

}  // namespace clinora::stock
