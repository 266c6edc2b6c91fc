// The value of one attribute of a product, and the pick lists of the value
// tables that table attributes draw on.
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tabheader.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/module/message_window.hpp"
#include "core/products/categories.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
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

using rt::clipped;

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
    ValueForm()
        : FormWindow("UpdateAtributosxProducto", core::ATRIBUTOSXPRODUCTO.access(),
                     &core::ATRIBUTOSXPRODUCTO.relate()) {
        ui::Window& w = window;
        using F = core::ATRIBUTOSXPRODUCTO_Record::F;
        w.props().title = "Atributos";
        InsertAllowed = false;
        DeleteAllowed = false;
        w.string("?ATR:ETIQUETA").use(shownField(ATR, "ETIQUETA"));
        w.prompt("?Prompt:VALOR", "Valor del Campo");
        value_ = w.entry("?PCA:VALOR", "@s80")
                     .use(ui::bindField(PCA, F::VALOR))
                     .alert(key::ESC)
                     .alert(key::UP)
                     .alert(key::SHIFT_TAB)
                     .id();
        BindField(value_, F::VALOR);
        table_ = w.group("?GrupoTabla", "").id();
        w.prompt("?Prompt:CODORGD", "&Detalle Tabla:", table_);
        entry_ = w.entry("?PCA:CODORGD", "@s10", table_)
                     .use(ui::bindField(PCA, F::CODORGD))
                     .alert(key::ESC)
                     .alert(key::UP)
                     .alert(key::SHIFT_TAB)
                     .alert(key::F2)
                     .id();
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
                rt::message("No ha indicado el código de la tabla asociada.", "Mensaje de Advertencia",
                            rt::Icon::Exclamation);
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
        if (Lookup([] {
                return ui::Pick([] {
                    SeleccDetalleTabla();
                    return int(ui::GlobalResponse);
                });
            }) != ui::RequestCompleted) {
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
    core::parties::runTableList({.procedure = "SeleccionarTabla",
                                 .title = "Tablas adicionales",
                                 .file = &core::TABHEADER,
                                 .key = core::HTA.KEYHTA01,
                                 .columns = {{"Código", "@s10", F::CODORGH}, {"Descripción", "@s60", F::DESCRIP}},
                                 .locator = ui::LocatorKind::Step,
                                 .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"},
                                 .sortableHeadings = true,
                                 .opacity = 90});
}

void SeleccDetalleTabla() {
    using F = core::TABDETALLE_Record::F;
    core::parties::runTableList({.procedure = "SeleccDetalleTabla",
                                 .title = "Detalle de tablas",
                                 .file = &core::TABDETALLE,
                                 .key = DTA.KEYDTA01,
                                 .ranges = {[] { return PCA.CODORGH.get(); }},
                                 .columns = {{"Código", "@s10", F::CODORGD}, {"Descripción", "@s60", F::DESCRIP}},
                                 .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"},
                                 .sortableHeadings = true,
                                 .opacity = 90,
                                 .tabText = [] {
                                     core::HTA.clear();
                                     core::HTA.CODORGH = PCA.CODORGH.get();
                                     if (core::TABHEADER.file().get(core::HTA.KEYHTA01) != 0) core::HTA.clear();
                                     return "Tabla: " + clipped(PCA.CODORGH.get()) + " " +
                                            clipped(core::HTA.DESCRIP.get());
                                 }});
}

}  // namespace clinora::stock

// --- the definitions of a department's attributes -----------------------------

namespace clinora::stock {

namespace {

class DefinitionForm : public ui::FormWindow {
public:
    DefinitionForm() : FormWindow("UpdateAtributos", core::ATRIBUTOS.access(), &core::ATRIBUTOS.relate()) {
        ui::Window& w = window;
        using F = core::ATRIBUTOS_Record::F;
        w.props().title = "Atributos";
        action_ = w.string("?Action").id();
        w.prompt("?Prompt:CODIGO", core::DCT.NOMCAT1.str());
        Bind(w.entry("?ATR:CODIGO", "@s15").readOnly(), F::CODIGO);
        w.string("?DEP:NOMBRE").use(shownField(core::DEP, "NOMBRE"));
        w.prompt("?Prompt:ID", "Código Atributo:");
        Bind(w.entry("?ATR:ID", "@n06").readOnly(), F::ID);
        w.prompt("?Prompt:ETIQUETA", "&Etiqueta:");
        label_ =
            Bind(w.entry("?ATR:ETIQUETA", "@s40").alert(key::ESC).alert(key::UP).alert(key::SHIFT_TAB), F::ETIQUETA);
        search_ =
            Bind(w.check("?ATR:BUSQUEDAS", "¿ Se usa como argumento de busqueda en facturación?").values("1", "0"),
                 F::BUSQUEDAS);
        kind_ = Bind(w.option("?ATR:TIPO", "&Tipo Dato"), F::TIPO);
        const std::pair<const char*, const char*> kinds[] = {
            {"Numérico", "N"}, {"Alfanumérico", "A"}, {"Fecha", "F"}, {"Tabla", "T"}};
        int n = 0;
        for (const auto& [caption, value] : kinds)
            w.radio("?ATR:TIPO:Radio" + std::to_string(++n), caption, kind_).value(value);
        table_ = w.group("?GrupoTabla", "").id();
        w.prompt("?Prompt:CODORGH", "&Tabla:", table_);
        tableCode_ = Bind(w.entry("?ATR:CODORGH", "@s10", table_).alert(key::F2), F::CODORGH);
        w.string("?HTA:DESCRIP", table_).use(shownField(core::HTA, "DESCRIP"));
        lookup_ = w.button("?CallLookup", "...", table_).id();
        w.prompt("?Prompt:VALDEFECTO1", "Valor por defecto:");
        Bind(w.entry("?ATR:VALDEFECTO1", "@s80"), F::VALDEFECTO1);
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        HistoryKey = 734;
    }

    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        ATR.CODIGO = core::DEP.CODIGO.get();
        ATR.TIPO = "N";
        ATR.BUSQUEDAS = 0;
        core::PARAMEML.access().Open();
        core::PAR.clear();
        core::PAR.CONTROL = 1;
        const long last =
            core::PARAMEML.file().get(core::PAR.KEYPAR01) == 0 ? long(core::PAR.NROINIATRIBUTOS.get()) : 0;
        ATR.ID = (last >= 999999 ? 0 : last) + 1;
    }

    int Init() override {
        if (ui::GlobalRequest == ui::InsertRecord && clipped(core::DEP.CODIGO.get()).empty()) {
            rt::message("No ha seleccionado el código de " + core::DCT.NOMCAT1.str(), "Mensaje de Advertencia",
                        rt::Icon::Exclamation);
            ui::GlobalRequest = 0;
            ui::GlobalResponse = ui::RequestCancelled;
            return level::Fatal;
        }
        for (const core::FileHandle* f : {&core::TABHEADER, &core::DEPARTML}) f->access().Open();
        const int rc = FormWindow::Init();
        if (rc != level::Benign) return rc;
        window.setText(action_, Request == ui::ViewRecord     ? "Ver registro"
                                : Request == ui::InsertRecord ? "Incluyendo Atributos"
                                                              : "Modificando Atributos");
        Kind();
        window.display();
        return rc;
    }

    int Kill() override {
        for (const core::FileHandle* f : {&core::DEPARTML, &core::TABHEADER}) f->access().Close();
        return FormWindow::Kill();
    }

    int TakeSelected() override {
        if (Field() == search_ && Request != ui::ViewRecord) {
            Update();
            if (clipped(ATR.ETIQUETA.get()).empty()) {
                rt::message("No ha indicado el nombre de la etiqueta.", "Mensaje de Advertencia",
                            rt::Icon::Exclamation);
                Select(label_);
                return level::Notify;
            }
        }
        return FormWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        if (Field() == label_ && (KeyCode() == key::ESC || KeyCode() == key::UP || KeyCode() == key::SHIFT_TAB)) {
            PostClose();  // Enter moves on
            return level::Notify;
        }
        if (Field() == tableCode_ && KeyCode() == key::F2) return LookUp();
        return FormWindow::TakeAlertKey();
    }

    int TakeAccepted() override {
        if (Field() == lookup_) return LookUp();
        if (Field() == kind_) {
            Update();
            Kind();
            window.display();
        }
        if (Field() == tableCode_ && !AcceptingAll()) {
            Update();
            if (!clipped(ATR.CODORGH.get()).empty() && !ReadTable()) return LookUp();
            window.display();
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request != ui::InsertRecord && Request != ui::ChangeRecord) return FormWindow::TakeCompleted();
        Update();
        if (clipped(ATR.ETIQUETA.get()).empty()) {
            rt::message("No ha indicado el nombre de la etiqueta.", "Mensaje de Advertencia", rt::Icon::Exclamation);
            Select(label_);
            return level::Notify;
        }
        if (!AcceptAll()) return level::Notify;
        core::MessageWindow& progress = stockmod().messageWindow();
        core::GLO.MENSAJE = "Un Momento Por favor....";
        progress.show();
        const int rc = storeAttributeDefinition(Request == ui::InsertRecord);
        progress.close();
        if (rc != 0) {
            rt::message("Grabando atributo Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
            return level::Notify;
        }
        SetResponse(ui::RequestCompleted);
        return level::Benign;
    }

private:
    int Bind(ui::ControlRef c, int field) {
        const int id = c.use(ui::bindField(ATR, field)).id();
        BindField(id, field);
        return id;
    }

    // The table belongs to table values alone.
    void Kind() {
        const bool table = clipped(ATR.TIPO.get()) == "T";
        if (!table) ATR.CODORGH = "";
        window.setVisible(table_, table);
        if (!ReadTable()) core::HTA.clear();
        core::DEP.clear();
        core::DEP.CODIGO = ATR.CODIGO.get();
        if (core::DEPARTML.file().get(core::DEP.KEYDEP01) != 0) core::DEP.NOMBRE = "";
    }

    bool ReadTable() {
        core::HTA.clear();
        core::HTA.CODORGH = ATR.CODORGH.get();
        return core::TABHEADER.file().get(core::HTA.KEYHTA01) == 0;
    }

    int LookUp() {
        Update();
        if (Lookup([] {
                return ui::Pick([] {
                    SeleccionarTabla();
                    return int(ui::GlobalResponse);
                });
            }) != ui::RequestCompleted) {
            Select(tableCode_);
            return level::Notify;
        }
        ATR.CODORGH = core::HTA.CODORGH.get();
        window.display();
        return level::Benign;
    }

    int action_ = 0, label_ = 0, search_ = 0, kind_ = 0, table_ = 0, tableCode_ = 0, lookup_ = 0;
};

}  // namespace

void UpdateAtributos() {
    core::ATRIBUTOS.access().Open();
    DefinitionForm().Run();
    core::ATRIBUTOS.access().Close();
}

void Atributos_Brw() {
    using F = core::ATRIBUTOS_Record::F;
    core::parties::runTableList(
        {.procedure = "Atributos_Brw",
         .title = "Atributos por producto",
         .tabCaption = "Atributos",
         .file = &core::ATRIBUTOS,
         .key = ATR.KEYCAM02,
         .ranges = {[] { return core::DEP.CODIGO.get(); }},
         .columns = {{"Código Atributo", "@n06b", F::ID}, {"Etiqueta", "@s40", F::ETIQUETA}, {"Tipo", "@s1", F::TIPO}},
         .locator = ui::LocatorKind::Step,
         .select = {},
         .insert = {"&Agregar"},
         .change = {"&Modificar"},
         .remove = {"&Borrar"},
         .close = {"&Cerrar"},
         .form = UpdateAtributos,
         .mayUpdate =
             [](int) {
                 if (!clipped(core::DEP.CODIGO.get()).empty()) return true;
                 rt::message("No ha seleccionado el código de " + core::DCT.NOMCAT1.str(), "Mensaje de Advertencia",
                             rt::Icon::Exclamation);
                 return false;
             },
         .tabText =
             [] {
                 return core::DCT.NOMCAT1.str() + " " + clipped(core::DEP.CODIGO.get()) + " " +
                        clipped(core::DEP.NOMBRE.get());
             },
         .tabButton = {"Seleccionar " + core::DCT.NOMCAT1.str() + "..."},
         .tabAction =
             [] {
                 ui::Pick([] {
                     core::SelecDepartamentos();
                     return int(ui::GlobalResponse);
                 });
             },
         .tabKey = key::F2});
}

}  // namespace clinora::stock
