// The suppliers list and form, on the party form the patients use.
#include "purchases/suppliers/suppliers.hpp"

#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::purchases {

using core::DCT;
using core::GLO;
using core::PRO;
using core::parties::warn;
using F = core::PROCLIML_Record::F;

namespace {

using rt::blank;

// Edits one supplier in the shared PRO record. The constructor builds the controls and keeps the
// ids that the handlers compare with Field(). While the user moves about, TakeAlertKey,
// TakeSelected and TakeAccepted steer the focus and refuse steps taken too early. TakeCompleted
// then repeats the required checks on the whole record before the base class completes the form. A
// handler that returns Notify without calling the base has dealt with the event itself.
class SupplierForm : public core::parties::PartyForm {
public:
    SupplierForm() : PartyForm("Proveedores_Frm", 0) {
        ui::Window& w = window;
        w.props().title = "Datos proveedor";
        const int sheet = w.sheet("?CurrentTab");
        const int general = w.tab("?Tab:1", "&1) Datos Generales", sheet);
        const int extra = w.tab("?Tab:2", "&2) Datos Adicionales", sheet);
        code_ = field(general, "Código:", F::CODIGO, "@s25", true);
        type_ = field(general, "Tipo comercio:", F::TIPOCOMERCIO, "@s30");
        w.ref(type_).alert(ui::key::F2);
        typeButton_ = w.button("?LookTipoComercio", "...", general).id();
        name_ = field(general, "Nombre:", F::NOMBRE, "@s100", true);
        parts_ = namePartEntries(general, "1re. apellido:");
        address1_ = field(general, "Dirección:", F::DIRECC1, "@s60", true);
        address2_ = field(general, "", F::DIRECC2, "@s60");
        addRegions(general);
        field(general, "Código postal:", F::CODIGOPOSTAL, "@s20");
        phones_ = field(general, "Teléfonos:", F::NUMTEL, "@s40", true);
        fax_ = field(general, "Fax:", F::NUMFAX, "@s40");
        field(general, "e-mail", F::DIRCORREO, "@s100");
        rif_ = taxIdField(general);
        // The same five fields that TakeCompleted refuses when blank. A field added to or dropped
        // from one place needs the same change in the other.
        for (int marked : {code_, name_, address1_, phones_, rif_}) w.ref(marked).requiredMark();
        nit_ = field(general, taxIdPrompt(GLO.IDFISCAL2.str(), "ID Fiscal 2:"), F::NIT, "@s25");
        field(general, "Días de Crédito:", F::DIASCRE, "@n3b");
        {
            // Ticked stores the word "Exento" in TIPOCLI and unticked stores an empty string, so
            // code reading the field compares text, not a flag.
            ui::ControlRef c =
                w.check("?PRO:TIPOCLI", "Exento?", general).values("Exento", "").use(ui::bindField(PRO, F::TIPOCLI));
            BindField(c.id(), F::TIPOCLI);
        }
        check(general, "¿ Se calcula retención de impuesto en la fuente ISLR ?:", F::CALCIMPUESTO);
        // The digit beside each caption is the value kept in TIPOPROVEEDOR. Captions may be
        // reworded freely, but renumbering them would change the meaning of suppliers already
        // stored.
        option(general, "?PRO:TIPOPROVEEDOR", "Tipo Proveedor", F::TIPOPROVEEDOR,
               {{"Persona Natural Residente", "0"},
                {"Persona Juridica Domiciliado", "1"},
                {"Persona Natural No Residente", "2"},
                {"Persona Juridica No Domiciliado", "3"}});
        retention_ = field(general, "% Retención", F::PORRETIMP, "@n6.2");
        taxLabel_ = w.string("?GLO:IDIMPUESTO", general).text(GLO.IDIMPUESTO.str()).id();
        option(general, "?PRO:TIPOPRO", "Origen Proveedor:", F::TIPOPRO,
               {{"Nacional", "Nacional"}, {"Extranjero", "Extranjero"}});
        field(general, "Clase:", F::CLASE, "@s10");
        contact_ = field(extra, "Nombre contacto:", F::REPRESEN, "@s40");
        field(extra, "Teléfono contacto:", F::NUMTELCONTACTO, "@s40");
        field(extra, "F.Nacimiento contacto:", F::FECNACCONTACTO, "@d06b");
        field(extra, "Nombre gerente:", F::NOMBREGERENTE, "@s40");
        field(extra, "Teléfono gerente:", F::NUMTELGERENTE, "@s40");
        field(extra, "F.Nacimiento gerente:", F::FECNACGERENTE, "@d06b");
        field(extra, "Mensaje de alerta:", F::MENSAFACTURAR, "@s60");
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        // These keys reach TakeAlertKey only from the controls they are alerted on. Code and name
        // need them because going back from there may close the form instead of moving one field.
        for (int c : {code_, name_}) w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        SharedKeys = core::products::kSystemCalculatorKey;
        HistoryKey = 734;
    }

    // Clears the Esc alias that Init set. The alias is set through a free function of the ui
    // layer, not on this window, so it is dropped here once the base has finished. The base's
    // result is what the caller gets.
    int Kill() override {
        const int rc = PartyForm::Kill();
        ui::clearKeyAliases();
        return rc;
    }

    // Runs the base first and stops on any result but Benign, so neither the Esc alias nor the
    // visibility changes are applied to a window that did not open normally.
    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Down moves on; Esc, like Up, moves back a field.
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        setRegionPrompts();
        // With CONESPECIAL at zero the withholding rate, its prompt and its tax label are hidden
        // together, and TakeCompleted stores the rate as 0.
        const bool special = DCT.CONESPECIAL != 0;
        for (int c : {retention_, taxLabel_, window.find("?Prompt:PRO:PORRETIMP")}) window.setVisible(c, special);
        // For a change or a view the code is locked, since it identifies the stored record, and
        // the focus starts on the commerce type instead of the disabled control.
        if (Request != ui::InsertRecord) {
            fillEmptyRegions();
            window.disable(code_);
            Select(type_);
        }
        showNameParts();
        window.display();
        return rc;
    }

protected:
    // TIPREG 0 is the register the list ranges on, so a record primed with another value would be
    // saved but not appear there. "Nacional" must match a stored value of the origin option for
    // that choice to show as selected.
    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        PRO.TIPREG = 0;
        PRO.TIPOPRO = "Nacional";
        primeRegions();
    }

public:
    // Going back from the first usable field closes the form. That field is the code on an insert,
    // and the name otherwise, because the code is then disabled. All three keys are tested, as Esc
    // is aliased to Shift-Tab in Init.
    int TakeAlertKey() override {
        const int k = KeyCode();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        if (back && (Field() == code_ || (Field() == name_ && Request != ui::InsertRecord))) {
            PostClose();
            return ui::level::Notify;
        }
        // Reached only on an insert, since the test above has already closed the form for the
        // other requests. The code is therefore enabled and can take the focus.
        if (back && Field() == name_) {
            Select(code_);
            return ui::level::Notify;
        }
        if (Field() == type_ && k == ui::key::F2) {
            // Brings the typed text into PRO before the lookup opens. In view mode the key is
            // still consumed, but no list is offered.
            window.update(type_);
            if (Request != ui::ViewRecord) lookupType();
            return ui::level::Notify;
        }
        if (regionAlert()) return ui::level::Notify;
        return FormWindow::TakeAlertKey();
    }

    // Refuses the focus to a field whose predecessor is blank and sends the user to the missing
    // one. The contact name, on the second tab, needs both code and name: with a code but no name,
    // the first test passes and the second returns to the name.
    int TakeSelected() override {
        const int f = Field();
        if ((f == name_ || f == contact_) && blank(PRO.CODIGO.get()))
            return refuseAt("No ha indicado el código", code_);
        if (f == contact_ && blank(PRO.NOMBRE.get())) return refuseAt("No ha indicado el nombre", name_);
        if (f == address2_ && blank(PRO.DIRECC1.get())) return refuseAt("No ha indicado la dirección.", address1_);
        if (f == fax_ && blank(PRO.NUMTEL.get())) return refuseAt("No ha indicado el número de teléfono.", phones_);
        if (f == nit_ && blank(PRO.RIF.get())) return refuseAt("No ha indicado el identificador fiscal", rif_);
        // Runs when the focus reaches OK, before it is pressed. pairStored is asked for 0 and then
        // 1, and the first failure ends the step, so applyNameParts runs only when both succeed.
        if (f == OkControl && Request != ui::ViewRecord) {
            for (int upper = 0; upper < 2; ++upper)
                if (!pairStored(upper)) return ui::level::Notify;
            applyNameParts();
            window.display();
        }
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        // The new code is checked on an insert only, and no longer once TakeCompleted has set
        // okPressed_, so accepting the field again during the save does not repeat the check.
        if (f == code_ && Request == ui::InsertRecord && !okPressed_) {
            window.update(code_);
            if (!checkNewCode(code_)) return ui::level::Notify;
        } else if (f == type_ && !AcceptingAll()) {
            window.update(type_);
            // Upper-cased before the search, so "farmacia" is looked up and stored as "FARMACIA".
            // The condition below short-circuits: a blank type is accepted, a known one opens no
            // list, and an unknown one opens the list, returning to the field only if nothing is
            // chosen. AcceptingAll skips all this, so no list pops up while the whole form is
            // being accepted.
            PRO.TIPOCOMERCIO = rt::upper(PRO.TIPOCOMERCIO.get());
            if (!blank(PRO.TIPOCOMERCIO.get()) && !commerceTypeExists() && !lookupType()) {
                Select(type_);
                return ui::level::Notify;
            }
            showNameParts();
        } else if (f == typeButton_) {
            if (Request != ui::ViewRecord) lookupType();
            return ui::level::Notify;
        }
        // A negative result means the region step has refused the entry, so the base must not go
        // on to accept it.
        if (regionAccepted() < 0) return ui::level::Notify;
        return FormWindow::TakeAccepted();
    }

    // Checks the record as a whole, because the focus checks in TakeSelected can be bypassed by
    // fields never visited. A view skips straight to the base, with nothing validated or changed.
    int TakeCompleted() override {
        if (Request == ui::ViewRecord) return FormWindow::TakeCompleted();
        Update();
        if (blank(PRO.CODIGO.get())) return refuseAt("No se permite código del proveedor en blanco.", code_);
        if (blank(PRO.NOMBRE.get())) return refuseAt("No se permite nombre del proveedor en blanco.", name_);
        if (blank(PRO.DIRECC1.get())) return refuseAt("No ha indicado la dirección.", address1_);
        if (blank(PRO.NUMTEL.get())) return refuseAt("No ha indicado el número de teléfono.", phones_);
        if (blank(PRO.RIF.get())) return refuseAt("No ha indicado el identificador fiscal", rif_);
        // Rates that do not apply are stored as zero, whatever the record held. A supplier saved
        // earlier with PORRETIMP 75 goes back to 0 when changed while CONESPECIAL is 0.
        if (PRO.CALCIMPUESTO == 0) PRO.PORRET = rt::Decimal(0);
        if (DCT.CONESPECIAL == 0) PRO.PORRETIMP = rt::Decimal(0);
        GLO.CODIGO = PRO.CODIGO.get();
        // A new supplier is also added as a payee under its name, with a blank CODBEN. A payee
        // already there counts as success. Any other failure is reported, but the supplier's own
        // save continues.
        if (Request == ui::InsertRecord) {
            core::BEN.clear();
            core::BEN.NOMBRE = PRO.NOMBRE.get();
            core::BEN.CODBEN = "";
            // A payee of that name may already stand.
            if (core::addUnlessThere(core::BENEFICIARIOS.file()) != 0)
                core::tellFailedWrite("El beneficiario del proveedor no se agregó.");
        }
        // Set before the base runs, because TakeAccepted reads it if the code field is accepted
        // again during completion.
        okPressed_ = true;
        window.display();
        return FormWindow::TakeCompleted();
    }

private:
    // Returns whether a type was chosen, which only TakeAccepted uses. The name fields and the
    // window are refreshed either way.
    bool lookupType() {
        const bool chosen = pickCommerceType();
        showNameParts();
        window.display();
        return chosen;
    }
    // Switches between the single name and its four parts according to separateNames. The single
    // name can be typed only when the parts are hidden and the form is not a view. It is called
    // again after a type is accepted or looked up, so the layout follows the record.
    void showNameParts() {
        const bool parts = separateNames();
        window.setEnabled(name_, !parts && !(Request == ui::ViewRecord));
        for (int c : parts_) {
            window.setVisible(c, parts);
            // Finds each part's prompt by its dictionary name. The F values count from 1 while the
            // fields vector counts from 0, hence the minus one: an F value of 5 reads
            // fields.at(4).
            window.setVisible(window.find("?Prompt:PRO:" + PRO.def()
                                                               .fields
                                                               .at(std::size_t(c == parts_[0]   ? F::NOMBRE1
                                                                               : c == parts_[1] ? F::NOMBRE2
                                                                               : c == parts_[2] ? F::APELLIDO1
                                                                                                : F::APELLIDO2) -
                                                                   1)
                                                               .name),
                              parts);
        }
    }

    // The order is fixed: first name, second name, first surname, second surname. showNameParts
    // picks each prompt by position, so a different order would show or hide the wrong prompts.
    std::array<int, 4> parts_{};
    int code_ = 0, type_ = 0, typeButton_ = 0, name_ = 0, address1_ = 0, address2_ = 0, phones_ = 0, fax_ = 0, rif_ = 0,
        nit_ = 0, retention_ = 0, taxLabel_ = 0, contact_ = 0;
    bool okPressed_ = false;
};

// The delete of the list: refused with documents, asked first otherwise.
void deleteSupplier() {
    // The code is copied first because clearing PRO would lose it. The record is then read again
    // by register and code, so the checks, the question and the erase all work on the stored
    // supplier. If it can no longer be read, nothing is asked or deleted.
    const std::string code = PRO.CODIGO.get();
    PRO.clear();
    PRO.TIPREG = 0;
    PRO.CODIGO = code;
    if (core::PROCLIML.file().get(PRO.KEYPRO01) != 0) return;
    if (core::parties::hasDocuments(0, code)) {
        warn("El proveedor seleccionado posee movimientos, no puede ser eliminado.");
        return;
    }
    // No is the default button, so pressing Enter straight away keeps the supplier.
    if (rt::message("Desea Ud. eliminar a :" + PRO.NOMBRE.get(), "Mensaje de Confirmación", rt::Icon::Question,
                    rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) != rt::BUTTON_YES)
        return;
    if (core::PROCLIML.file().erase() != 0)
        rt::message("Error eliminando el proveedor. Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
}

}  // namespace

// BENEFICIARIOS is in the list because an insert also writes the payee.
void Proveedores_Frm() {
    core::parties::runWithFiles<SupplierForm>(
        {&core::ENTIDADGEO1, &core::ENTIDADGEO2, &core::ENTIDADGEO3, &core::PROALIAS, &core::PROCLIML,
         &core::BENEFICIARIOS, &core::TIPOSCOMERCIO},
        false);
}

// Sets the shared globals before the list opens: TIPREG 0 limits both tabs to suppliers, and
// SELINFO "C" matches the first tab. Changing tabs updates SELINFO through onOrder, to "C" for
// order 1 and "N" otherwise. CPDOCUML stays open for as long as the list runs.
void Proveedores_Brw() {
    GLO.TIPREG = 0;
    GLO.SELINFO = "C";
    GLO.CAMPOINFO = "";
    core::CPDOCUML.access().Open();
    // Reads GLO.TIPREG each time it is called rather than once, and serves as the range of both
    // tabs.
    const auto tipreg = [] { return std::to_string(int(GLO.TIPREG)); };
    core::parties::runTableList({.procedure = "Proveedores_Brw",
                                 .title = "Proveedores",
                                 .tabCaption = "&1) Por Código",
                                 .file = &core::PROCLIML,
                                 .key = PRO.KEYPRO01,
                                 .ranges = {tipreg},
                                 .filter = [] { return PRO.CODIGO.get() != core::parties::kReservedCode; },
                                 .columns = {{"Código", "@s25", F::CODIGO}, {"Descripción", "@s100", F::NOMBRE}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "&Buscar:",
                                 .locatorPicture = "@s25",
                                 .locatorTip = "Indique el código del proveedor a buscar.",
                                 .select = {},
                                 .insert = {"&Agregar"},
                                 .change = {"&Modificar"},
                                 .remove = {"&Borrar"},
                                 .close = {"&Salir"},
                                 .form = Proveedores_Frm,
                                 .sortableHeadings = true,
                                 .calculator = true,
                                 .moreTabs = {{.caption = "&2) Por Descripción",
                                               .key = PRO.KEYPRO02,
                                               .ranges = {tipreg},
                                               .locatorTip = "Indique la descripción del proveedor a buscar."}},
                                 .mayUpdate =
                                     [](int request) {
                                         // Inserts and changes go on to Proveedores_Frm. A delete
                                         // is carried out here by deleteSupplier, and false then
                                         // keeps the list from running its own delete as well.
                                         if (request != ui::DeleteRecord) return true;
                                         deleteSupplier();
                                         return false;
                                     },
                                 .onOrder = [](int order) { GLO.SELINFO = order == 1 ? "C" : "N"; },
                                 .relations = false});
    core::CPDOCUML.access().Close();
}

}  // namespace clinora::purchases
