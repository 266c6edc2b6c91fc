// Salespersons (who also invoice, with their own invoice format) and zones.
#include <optional>

#include "care/module.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/rt/message.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::care {

using core::GLO;
using core::VEN;

namespace {

// The company's own salesperson, made by the main program: never deleted.
constexpr const char* kOwnSalesperson = "01";

// Lists the salespersons by name and hands insertions, changes and deletions to
// Vendedores_SER_Upd. It adds two rules to the base browse: a view request hides the editing
// buttons, and deleting the company's own salesperson is refused before the base class sees the
// click.
class SalespersonList : public ui::BrowseWindow {
public:
    SalespersonList() : BrowseWindow("Vendedores_SER_Brw") {
        window.props().keepsPosition = false;  // caremod keeps no window positions
        using F = core::VENDEDORES_Record::F;
        ui::Window& w = window;
        w.props().title = " Archivo de  Vendedores y Cobradores...";
        w.string("?Heading").text(" Archivo de  Vendedores y Cobradores...");
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "Detalle", sheet);
        w.prompt("?Prompt:Buscar", "&Buscar:", tab);
        // The search text goes to a member of its own and not to VEN.NOMBRE, so typing in the
        // locator leaves the record buffer alone.
        const int locator = w.entry("?VEN:NOMBRE", "@s40", tab).use(locator_).tip("Nombre del Vendedor").id();
        list_ = w.list("?Browse:1").id();
        // Must follow the creation of the list, whose control number it takes, and precede every
        // use of brw_ below.
        brw_.emplace(*this, list_, core::VENDEDORES.access(), &core::VENDEDORES.relate());
        brw_->AddField(VEN, F::NOMBRE, "Nombre", "@s40").AddField(VEN, F::CODVEN, "Código", "@s15");
        // The order's number ties the locator to this key: the entry searches the order by
        // KEYVEN02, shown on the one tab.
        const int o = brw_->AddSortOrder(VEN.KEYVEN02, tab);
        brw_->AddLocator(o, ui::LocatorKind::Entry, locator);
        brw_->InsertControl = w.button("?Insert", "&Agregar").tip("Agregar un registro").id();
        brw_->ChangeControl = w.button("?Change", "&Modificar").tip("Modificar el registro").id();
        brw_->DeleteControl = w.button("?Delete", "&Borrar").tip("Eliminar un registro").id();
        w.button("?View", "&Consulta").tip("Ver registro").hidden();
        CloseControl = w.button("?Close", "&Cerrar").tip("Cierra la ventana").id();
        // The list shows just the name and the code; reading the whole record also brings in the
        // fields that no column names.
        brw_->ReadWholeRecord = true;
        // The form has no return value, so its outcome is taken from GlobalResponse straight after
        // the call, before another window can overwrite it.
        brw_->UpdateProcedure = [] {
            Vendedores_SER_Upd();
            return int(ui::GlobalResponse);
        };
        // A pointer to the module's settings is kept, not a copy, so they must outlive this
        // window.
        SortSettings = &caremod().ownSettings();
    }

    // The base Init comes first, and its result is returned unchanged. The buttons are hidden only
    // if it succeeded and the request is to view; in any other mode they stay as the constructor
    // made them.
    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc == ui::level::Benign && Request == ui::ViewRecord)
            for (int b : {brw_->InsertControl, brw_->ChangeControl, brw_->DeleteControl}) window.hide(b);
        return rc;
    }

    int TakeAccepted() override {
        // The order of the tests matters: UpdateBuffer loads the highlighted row into VEN, and
        // only then does CODVEN belong to that row. It runs for the delete button alone. With "01"
        // highlighted the message appears and the deletion never reaches the base class; with
        // "02", or if the buffer could not be filled, the base class handles the click.
        if (Field() == brw_->DeleteControl && brw_->UpdateBuffer() && VEN.CODVEN.get() == kOwnSalesperson) {
            rt::message("Registro de uso restringido, no puede ser eliminado", "Mensaje de Advertencia",
                        rt::Icon::Information);
            // Puts the focus back on the list, and Notify ends the handling of the click here.
            Select(list_);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

private:
    // A member because the entry goes on using it after the constructor has returned.
    std::string locator_;
    int list_ = 0;
    // Optional because the browse needs the list's control number, which exists only once the
    // constructor's body has created the list.
    std::optional<ui::BrowseClass> brw_;
};

// Edits one salesperson held in the VEN buffer: general data on the first tab, commission
// percentages on the second. Entries made through field() are bound to the record; the button that
// looks up the invoice format is not, so Init and TakeAccepted deal with it by its control number.
class SalespersonForm : public ui::FormWindow {
public:
    SalespersonForm() : FormWindow("Vendedores_SER_Upd", core::VENDEDORES.access(), &core::VENDEDORES.relate()) {
        window.props().keepsPosition = false;  // caremod keeps no window positions
        using F = core::VENDEDORES_Record::F;
        ui::Window& w = window;
        w.props().title = "Vendedores";
        w.string("?Action");
        const int sheet = w.sheet("?CurrentTab");
        const int general = w.tab("?Tab:1", "&1) Datos Generales ", sheet);
        const int commissions = w.tab("?Tab:2", "&2) Cálculo simple de comisiones ", sheet);
        field(general, "Código:", F::CODVEN, "@s15", "Código").required().requiredMark();
        field(general, "Nombre:", F::NOMBRE, "@s40", "Indique el Nombre").required().requiredMark();
        field(general, "Dirección:", F::DIRECC1, "@s40", "Indique la primera linea de la dirección");
        field(general, "Dirección:", F::DIRECC2, "@s40", "Indique la segunda linea de la dirección");
        field(general, "Teléfonos:", F::NUMTEL, "@s40", "Ingrese los números teléfonicos");
        field(general, "Fax:", F::NUMFAX, "@s40", "Número de Fac");
        field(general, "e-mail:", F::DIRCORREO, "@s100", "Dirección de Correo electronico");
        field(general, "Formato factura asociado:", F::NOMBREFORMATOFAC, "@s254",
              "Nombre formato factura del vendedor");
        format_ = w.button("?LookFormato", "...", general).id();
        const char* tip = "Porcentaje de Venta bajo el minímio";
        // Each pair holds the sales percentage, then the collection percentage for the same case.
        // Row i must match captions[i]: row 1 is PORVENP1 with PORCOBP1, both captioned with
        // TITPRECIO1. A new case needs a row, a caption and a higher limit in both loops.
        const std::pair<int, int> rows[] = {{F::PORVENBAJO, F::PORCOBBAJO}, {F::PORVENP1, F::PORCOBP1},
                                            {F::PORVENP2, F::PORCOBP2},     {F::PORVENP3, F::PORCOBP3},
                                            {F::PORVENSER, F::PORCOBSER},   {F::PORVENGEN, F::PORCOBGEN}};
        // The price titles are read when the form is built, so a title changed in GLO shows the
        // next time it opens.
        const std::string captions[] = {"% por debajo del mínimo:",
                                        "% a" + GLO.TITPRECIO1.str(),
                                        "% a" + GLO.TITPRECIO2.str(),
                                        "% a" + GLO.TITPRECIO3.str(),
                                        "% por servicio",
                                        "% geréricos"};
        w.group("?Ventas", "Comisión por ventas", commissions);
        for (int i = 0; i < 6; ++i) field(commissions, captions[i], rows[i].first, "@n6.2", tip);
        w.group("?Cobranza", "Comisión por cobranza", commissions);
        for (int i = 0; i < 6; ++i) field(commissions, captions[i], rows[i].second, "@n6.2", tip);
        OkControl = w.button("?OK", "&Aceptar").tip("Acepta datos y cierra ventana").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").tip("Cancela operación").id();
        ArrowsAsTab = false;
        HistoryKey = ui::key::ctrl('H');
    }

    int Init() override {
        int rc = FormWindow::Init();
        // The button writes to VEN by itself, so when the record is only being viewed it is
        // disabled here.
        if (rc == ui::level::Benign && Request == ui::ViewRecord) window.disable(format_);
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == format_) {
            // Update runs before the dialog and display after the assignment, so the entry shows
            // the new name. This branch changes the buffer only; it does not write the record to
            // the file.
            Update();
            ui::FileRequest r;
            r.title = "Seleccione formato de factura";
            r.mask = "Todos los reportes|*.rpt";
            r.defaultName = "*.rpt";
            r.folder = GLO.RUTAREPORTES.str();
            VEN.NOMBREFORMATOFAC = ui::chooseFile(r);  // cancelling empties it
            window.display();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

private:
    // Makes the prompt and entry for record field f and binds them to VEN. Field numbers start at
    // 1 and the definition's vector at 0, hence f - 1; at() throws for a number outside the
    // record. A field named NOMBRE gives the entry "?VEN:NOMBRE" and, with the question mark
    // dropped by substr(1), the prompt "?Prompt:VEN:NOMBRE".
    ui::ControlRef field(int tab, const std::string& prompt, int f, const std::string& picture,
                         const std::string& tip) {
        const std::string name = "?VEN:" + VEN.def().fields.at(std::size_t(f - 1)).name;
        window.prompt("?Prompt:" + name.substr(1), prompt, tab);
        ui::ControlRef c = window.entry(name, picture, tab).use(ui::bindField(VEN, f)).tip(tip);
        // Besides the entry's own binding to the buffer, the form is told which field the control
        // stands for. The returned reference lets the caller add more, such as required().
        BindField(c.id(), f);
        return c;
    }
    int format_ = 0;
};

}  // namespace

void Vendedores_SER_Brw() { core::parties::runWithFiles<SalespersonList>({&core::VENDEDORES}, true); }

// Also run from the list's UpdateProcedure, so it names VENDEDORES itself and does not count on
// the list having done so.
void Vendedores_SER_Upd() { core::parties::runWithFiles<SalespersonForm>({&core::VENDEDORES}, true); }

void Zonas_SER_Brw() {
    using F = core::ZONAS_Record::F;
    // Naming Update_Zonas_SER as the form links this list to the editing window below. The code's
    // picture, "@s4", is repeated there, so a change of length has to be made in both.
    core::parties::runTableList({.procedure = "Zonas_SER_Brw",
                                 .title = " Zonas",
                                 .tabCaption = "Detalle",
                                 .listTip = "Lista de registros",
                                 .file = &core::ZONAS,
                                 .key = core::ZON.KEYZON01,
                                 .columns = {{"Código", "@s4", F::CODZON}, {"Nombre", "@s40", F::NOMBRE}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "&Buscar:",
                                 .locatorPicture = "@s40",
                                 .locatorTip = "Nombre de Zona",
                                 .insert = {"&Agregar"},
                                 .change = {"&Modificar"},
                                 .remove = {"&Borrar"},
                                 .form = Update_Zonas_SER,
                                 .sortableHeadings = true,
                                 .keysClose = true,
                                 .keepsPosition = false});
}

void Update_Zonas_SER() {
    using F = core::ZONAS_Record::F;
    // Both fields have to stay bound to the same ZONAS fields that the list shows, or an edit
    // would not appear in its columns.
    core::parties::runTableForm({.procedure = "Update_Zonas_SER",
                                 .title = "Zonas",
                                 .file = &core::ZONAS,
                                 .fields = {{"Código:", "@s4", "Código", "", F::CODZON},
                                            {"Nombre:", "@s40", "Indique el Nombre", "", F::NOMBRE}},
                                 .ok = {"&Aceptar", "Accept data and close the window"},
                                 .cancel = {"&Cancelar", "Cancel operation"},
                                 .onChange = core::parties::TableFormDef::OnChange::KeepCode,
                                 .enterAsTab = true,
                                 .keepsPosition = false});
}

}  // namespace clinora::care
