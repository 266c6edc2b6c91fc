// The value of one attribute of a product, and the pick lists of the value
// tables that table attributes draw on.
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tabheader.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/module.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"

namespace clinora::stock {

using core::ATR;
using core::DTA;
using core::PCA;
namespace key = ui::key;
namespace level = ui::level;

namespace {

std::string clipped(const std::string& s) { return std::string(rt::clip(s)); }

const char* kindName(const std::string& type) {
    if (type == "N") return "Numerico";
    if (type == "F") return "Fecha";
    if (type == "T") return "Tabla";
    return "Alfanumerico";
}

// The table entry PCA:CODORGD of the value's table, in DTA:.
bool readEntry() {
    DTA.clear();
    DTA.CODORGH = PCA.CODORGH.get();
    DTA.CODORGD = PCA.CODORGD.get();
    return core::TABDETALLE.file().get(DTA.KEYDTA01) == 0;
}

class ValueForm : public ui::FormWindow {
public:
    ValueForm() : FormWindow("UpdateAtributosxProducto", core::ATRIBUTOSXPRODUCTO.access(), &core::ATRIBUTOSXPRODUCTO.relate()) {
        ui::Window& w = window;
        using F = core::ATRIBUTOSXPRODUCTO_Record::F;
        w.props().title = "Atributos";
        InsertAllowed = false;
        DeleteAllowed = false;
        w.string("?ATR:ETIQUETA").use(shownField(ATR, "ETIQUETA"));
        w.prompt("?Prompt:VALOR", "Valor del Campo");
        value_ = w.entry("?PCA:VALOR", "@s80").use(ui::bindField(PCA, F::VALOR)).alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).id();
        BindField(value_, F::VALOR);
        table_ = w.group("?GrupoTabla", "").id();
        w.prompt("?Prompt:CODORGD", "&Detalle Tabla:", table_);
        entry_ = w.entry("?PCA:CODORGD", "@s10", table_).use(ui::bindField(PCA, F::CODORGD))
                     .alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB).alert(key::F2).id();
        BindField(entry_, F::CODORGD);
        lookup_ = w.button("?CallLookup", "...", table_).id();
        w.string("?DTA:DESCRIP", table_).use(shownField(DTA, "DESCRIP"));
        w.prompt("?Prompt:TIPODATO", "Tipo de Dato:");
        w.string("?LOC:TIPODATO").use(kind_);
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        HistoryKey = 734;
    }

    int Init() override {
        for (const core::FileHandle* f : {&core::ATRIBUTOS, &core::TABDETALLE, &core::TABHEADER}) f->access().Open();
        const int rc = FormWindow::Init();
        if (rc != level::Benign) return rc;
        const std::string type = clipped(PCA.TIPO.get());
        kind_ = kindName(type);
        window.setVisible(table_, type == "T");
        if (type == "T") window.disable(value_);
        Names();
        window.display();
        return rc;
    }

    int Kill() override {
        for (const core::FileHandle* f : {&core::TABHEADER, &core::TABDETALLE, &core::ATRIBUTOS}) f->access().Close();
        return FormWindow::Kill();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == entry_ && k == key::F2) return LookUp();
        if ((Field() == value_ || Field() == entry_) && (k == key::ESC || k == key::UP || k == key::SHIFT_TAB)) {
            PostClose();
            return level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

    int TakeAccepted() override {
        if (Field() == lookup_) return LookUp();
        if (Field() == entry_ && !AcceptingAll()) {
            Update();
            if (!clipped(PCA.CODORGD.get()).empty() && !readEntry()) return LookUp();
            Names();
            window.display();
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request != ui::ChangeRecord) return FormWindow::TakeCompleted();
        Update();
        const std::string type = clipped(PCA.TIPO.get());
        if (type == "T") {
            if (clipped(PCA.CODORGD.get()).empty() || !readEntry()) {
                rt::message("No ha indicado el código de la tabla asociada.", "Mensaje de Advertencia", rt::Icon::Exclamation);
                Select(entry_);
                return level::Notify;
            }
            PCA.VALOR = DTA.DESCRIP.get();
        } else {
            PCA.VALOR = attributeText(type, PCA.VALOR.get());
        }
        window.display();  // the form stores what its entries show
        return FormWindow::TakeCompleted();
    }

private:
    void Names() {
        ATR.clear();
        ATR.ID = PCA.ID.get();
        if (core::ATRIBUTOS.file().get(ATR.KEYCAM01) != 0) ATR.clear();
        if (!readEntry()) DTA.clear();
    }

    int LookUp() {
        Update();
        if (Lookup([] { return ui::Pick([] { SeleccDetalleTabla(); return int(ui::GlobalResponse); }); }) !=
            ui::RequestCompleted) {
            Select(entry_);
            return level::Notify;
        }
        PCA.CODORGD = DTA.CODORGD.get();
        Names();
        window.display();
        return level::Benign;
    }

    std::string kind_;
    int value_ = 0, table_ = 0, entry_ = 0, lookup_ = 0;
};

}  // namespace

void UpdateAtributosxProducto() {
    core::ATRIBUTOSXPRODUCTO.access().Open();
    ValueForm().Run();
    core::ATRIBUTOSXPRODUCTO.access().Close();
}

void SeleccionarTabla() {
    using F = core::TABHEADER_Record::F;
    core::parties::runTableList({.procedure = "SeleccionarTabla", .title = "Tablas adicionales",
                                 .file = &core::TABHEADER, .key = core::HTA.KEYHTA01,
                                 .columns = {{"Código", "@s10", F::CODORGH}, {"Descripción", "@s60", F::DESCRIP}},
                                 .locator = ui::LocatorKind::Step, .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"}, .sortableHeadings = true});
}

void SeleccDetalleTabla() {
    using F = core::TABDETALLE_Record::F;
    core::parties::runTableList({.procedure = "SeleccDetalleTabla", .title = "Detalle de tablas",
                                 .file = &core::TABDETALLE, .key = DTA.KEYDTA01,
                                 .ranges = {[] { return PCA.CODORGH.get(); }},
                                 .columns = {{"Código", "@s10", F::CODORGD}, {"Descripción", "@s60", F::DESCRIP}},
                                 .select = {"&Seleccionar"}, .close = {"&Cerrar"}, .sortableHeadings = true,
                                 .tabText = [] {
                                     core::HTA.clear();
                                     core::HTA.CODORGH = PCA.CODORGH.get();
                                     if (core::TABHEADER.file().get(core::HTA.KEYHTA01) != 0) core::HTA.clear();
                                     return "Tabla: " + clipped(PCA.CODORGH.get()) + " " + clipped(core::HTA.DESCRIP.get());
                                 }});
}

}  // namespace clinora::stock
