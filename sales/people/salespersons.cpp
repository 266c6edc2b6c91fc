// Salespersons and collectors: the list and the form with the commission
// percentages, the two commission tables by ranges and the photo.
#include <optional>

#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/run.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "sales/module.hpp"
#include "sales/people/people.hpp"
#include "stock/products/photo.hpp"

namespace clinora::sales {

using core::GLO;
using core::VEN;
using F = core::VENDEDORES_Record::F;

namespace {

// The list and its photo share the VEN buffer: a new highlighted row fills it, OnNewRow draws the
// photo from it, and the buttons open the form on it. The result comes back through
// ui::GlobalResponse.
class SalespersonList : public ui::BrowseWindow {
public:
    SalespersonList() : BrowseWindow("Vendedores_New_Brw") {
        ui::Window& w = window;
        w.props().title = "Vendedores y cobradores";
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "Detalle", sheet);
        w.prompt("?Prompt:Buscar", "&Buscar:", tab);
        const int locator = w.entry("?VEN:CODVEN", "@s15", tab)
                                .use(locator_)
                                .tip("Nombre del Vendedor")
                                .statusText("Nombre del Vendedor")
                                .id();
        const int list = w.list("?Browse:1").id();
        photo_ = w.image("?Foto", "").id();
        // The browse is held in an optional because it needs the list control's id, which exists
        // only once the window's controls have been added in this constructor.
        brw_.emplace(*this, list, core::VENDEDORES.access(), &core::VENDEDORES.relate());
        // The photo field is added hidden: the browse carries it for OnNewRow without showing a
        // column for it.
        brw_->AddField(VEN, F::CODVEN, "Código", "@s15")
            .AddField(VEN, F::NOMBRE, "Nombre", "@s40")
            .AddHidden(VEN, F::FOTO);
        const int o = brw_->AddSortOrder(VEN.KEYVEN01, tab);
        // The locator entry belongs to this sort order, which runs on KEYVEN01, so the text typed
        // there is matched against that key.
        brw_->AddLocator(o, ui::LocatorKind::Entry, locator);
        brw_->ViewControl = w.button("?View", "&Consulta").tip("Ver registro").id();
        brw_->InsertControl = w.button("?Insert", "&Agregar").tip("Agregar un registro").id();
        brw_->ChangeControl = w.button("?Change", "&Modificar").tip("Modificar el registro").id();
        brw_->DeleteControl = w.button("?Delete", "&Borrar").tip("Eliminar un registro").id();
        CloseControl = w.button("?Close", "&Cerrar").tip("Cierra la ventana").id();
        // Reads the full record of a row into VEN, not just the listed fields, because OnNewRow
        // takes the photo from that buffer.
        brw_->ReadWholeRecord = true;
        // The form runs to its end inside this call. Its response must be read straight
        // afterwards, before another window overwrites the global.
        brw_->UpdateProcedure = [] {
            Vendedores_New_Upd();
            return int(ui::GlobalResponse);
        };
        brw_->OnNewRow = [this] { window.ref(photo_).image(VEN.FOTO.get()); };
        SortSettings = &salesmod().ownSettings();
    }

    // The three maintenance buttons are disabled only after the base has started the window
    // successfully, and only for a view request. Consulta and Cerrar stay enabled, so a viewer can
    // still open a record.
    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc == ui::level::Benign && Request == ui::ViewRecord)
            for (int b : {brw_->InsertControl, brw_->ChangeControl, brw_->DeleteControl}) window.disable(b);
        return rc;
    }

private:
    std::string locator_;
    int photo_ = 0;
    std::optional<ui::BrowseClass> brw_;
};

// The form edits VEN in place: the entries are bound to its fields by number, and the photo
// buttons write VEN.FOTO directly. The photo is therefore saved with the rest of the record when
// the form is accepted, not at the moment it is taken.
class SalespersonForm : public ui::FormWindow {
public:
    SalespersonForm() : FormWindow("Vendedores_New_Upd", core::VENDEDORES.access(), &core::VENDEDORES.relate()) {
        ui::Window& w = window;
        w.props().title = "Mantenimiento vendedor - cobrador";
        photo_ = w.image("?VEN:FOTO", "").id();
        const int sheet = w.sheet("?CurrentTab");
        const int general = w.tab("?Tab:1", "&1) Datos Generales", sheet);
        const int simple = w.tab("?Tab:2", "&2) Cálculo simple de comisiones", sheet);
        const int collections = w.tab("?Tab:3", "&3) Comisión por tabla de cobranza", sheet);
        const int sales = w.tab("?Tab:4", "&4) Comisión por tabla de Ventas", sheet);
        code_ = field(general, "Código:", F::CODVEN, "@s15").required().requiredMark().id();
        field(general, "Nombre:", F::NOMBRE, "@s40", "Indique el Nombre")
            .required()
            .requiredMark()
            .statusText("Nombre Empresa");
        field(general, "Dirección:", F::DIRECC1, "@s40", "Indique la primera linea de la dirección");
        field(general, "", F::DIRECC2, "@s40", "Indique la segunda linea de la dirección");
        field(general, "Teléfonos:", F::NUMTEL, "@s40", "Ingrese los números teléfonicos");
        field(general, "Fax:", F::NUMFAX, "@s40");
        field(general, "Dirección E-Mail:", F::DIRCORREO, "@s100");
        field(general, "Clase:", F::CLASE, "@s10");
        // Captions shared by the sales and the collection group. The middle three include the
        // price titles held in GLO, read once here, so a title changed while the form is open does
        // not show until it is opened again.
        const std::string captions[] = {"% por debajo del mínimo:",
                                        "% a" + GLO.TITPRECIO1.str(),
                                        "% a" + GLO.TITPRECIO2.str(),
                                        "% a" + GLO.TITPRECIO3.str(),
                                        "% por servicio",
                                        "% geréricos"};
        // The order of these fields must follow the captions, and so must that of the next array:
        // index 1, for example, pairs the first price title with PORVENP1 here and with PORCOBP1
        // there. A new percentage needs an entry in all three arrays and a higher limit in both
        // loops.
        const int sold[] = {F::PORVENBAJO, F::PORVENP1, F::PORVENP2, F::PORVENP3, F::PORVENSER, F::PORVENGEN};
        const int collected[] = {F::PORCOBBAJO, F::PORCOBP1, F::PORCOBP2, F::PORCOBP3, F::PORCOBSER, F::PORCOBGEN};
        const int byVentas = w.group("?Ventas", "Comisión por ventas", simple).id();
        for (int i = 0; i < 6; ++i) field(byVentas, captions[i], sold[i], "@n6.2");
        const int byCobranza = w.group("?Cobranza", "Comisión por cobranza", simple).id();
        for (int i = 0; i < 6; ++i) field(byCobranza, captions[i], collected[i], "@n6.2");
        // The last argument is the first range's "desde" field; the other fourteen fields of the
        // table are reached by counting on from it.
        table(collections, "¿Usa tabla de cobros?", F::USATABCOBROS, F::TIPOCALCULOCOBRO, "Rango de cobro ", F::TCR1D);
        table(sales, "¿Usa tabla de ventas?", F::USATABLAVENTAS, F::TIPOCALCULOVENTA, "Rango de ventas ", F::TVR1D);
        take_ = w.button("?TomarFoto", "Tomar foto").id();
        find_ = w.button("?BuscarFoto", "Buscar foto").id();
        OkControl = w.button("?OK", "&Aceptar").tip("Acepta datos y cierra ventana").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").tip("Cancela operación").id();
        HistoryKey = ui::key::ctrl('H');
    }

    // Any level other than Benign is handed back at once, so the photo and the buttons are touched
    // only in a window that started. On a view request both photo buttons are disabled, since each
    // of them changes the record.
    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.ref(photo_).image(VEN.FOTO.get());
        if (Request == ui::ViewRecord)
            for (int b : {take_, find_}) window.disable(b);
        Select(code_);
        return rc;
    }

    // The two photo buttons are dealt with here and end with Notify; every other control, OK and
    // Cancel included, goes on to the base form.
    int TakeAccepted() override {
        if (Field() == take_) return takePhoto(), ui::level::Notify;
        if (Field() == find_) {
            // Brings what has been typed into VEN first. The display call below redraws the
            // entries from the record, and text not yet stored there would be lost.
            Update();
            VEN.FOTO = stock::choosePhoto("Seleccione la foto deseada", "Todos los archivos|*.*");
            window.ref(photo_).image(VEN.FOTO.get());
            window.display();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

private:
    // Adds a prompt and an entry for one field and returns the entry, so the caller can chain
    // further settings. The control's name comes from the dictionary, such as ?VEN:CODVEN, so
    // renaming a field there renames the control too.
    ui::ControlRef field(int parent, const std::string& prompt, int f, const std::string& picture,
                         const std::string& tip = {}) {
        // Field numbers start at 1 and the dictionary's vector at 0, hence the subtraction: field
        // 1 is element 0. A number outside the record makes at() throw.
        const std::string& name = VEN.def().fields.at(std::size_t(f - 1)).name;
        window.prompt("?Prompt:VEN:" + name, prompt, parent);
        ui::ControlRef c = window.entry("?VEN:" + name, picture, parent).use(ui::bindField(VEN, f));
        if (!tip.empty()) c.tip(tip);
        BindField(c.id(), f);
        return c;
    }

    // A commission table: its switch, its kind of calculation and five
    // ranges of "desde", "Hasta" and "Factor" (the three fields of a range
    // follow each other in the record, from the first range's "desde" on).
    void table(int tab, const std::string& use, int useField, int kindField, const std::string& range, int from) {
        ui::Window& w = window;
        const std::string& useName = VEN.def().fields.at(std::size_t(useField - 1)).name;
        // The check box stores the texts 1 and 0 in the switch field. BindField is called here by
        // hand because the control is not made by field().
        BindField(w.check("?VEN:" + useName, use, tab).values("1", "0").use(ui::bindField(VEN, useField)).id(),
                  useField);
        const std::string& kindName = VEN.def().fields.at(std::size_t(kindField - 1)).name;
        const int o = w.option("?VEN:" + kindName, "Tipo de cálculo", tab).use(ui::bindField(VEN, kindField)).id();
        // The radios store these words themselves in the record, so changing a value here would
        // leave existing records with no radio selected.
        w.radio("?VEN:" + kindName + ":1", "Monto", o).value("Monto");
        w.radio("?VEN:" + kindName + ":2", "Porcentaje", o).value("Porcentaje");
        BindField(o, kindField);
        // Range i starts at from + 3 * i. With i = 0 the fields are from, from + 1 and from + 2;
        // with i = 4 they are from + 12 to from + 14. The layout relies on fifteen consecutive
        // fields in the dictionary.
        for (int i = 0; i < 5; ++i) {
            field(tab, range + std::to_string(i + 1) + " desde:", from + 3 * i, "@n-21.2");
            field(tab, "Hasta:", from + 3 * i + 1, "@n-21.2");
            field(tab, "Factor:", from + 3 * i + 2, "@n-21.2");
        }
    }

    // The photo is taken under the salesperson's code, so the code must be filled in first. Update
    // comes before the test so that a code just typed counts, and a blank one sends the user back
    // to its entry.
    void takePhoto() {
        Update();
        const std::string code(rt::clip(VEN.CODVEN.get()));
        if (code.empty()) {
            rt::message("Indique el identificador del vendedor.", "Mensaje de Advertencia", rt::Icon::Exclamation);
            Select(code_);
            return;
        }
        // When no photo comes back the optional is empty and the record keeps the one it had; the
        // lines below then simply draw that one again.
        if (auto photo = stock::takePhoto('V', code)) VEN.FOTO = *photo;
        window.ref(photo_).image(VEN.FOTO.get());
        window.display();
    }

    int code_ = 0, photo_ = 0, take_ = 0, find_ = 0;
};

}  // namespace

// The list and the form are opened through the same helper with the same file, so the form also
// works when called without the list.
void Vendedores_New_Brw() { core::parties::runWithFiles<SalespersonList>({&core::VENDEDORES}, true); }

void Vendedores_New_Upd() { core::parties::runWithFiles<SalespersonForm>({&core::VENDEDORES}, true); }

}  // namespace clinora::sales
