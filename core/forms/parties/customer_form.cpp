// The customer form in its shapes: the full one of the customers list, the
// quick ones of the sales windows (general and medical) and the two of the
// receivables window. One class: the shapes differ in their fields and in
// a few defaults; the rules are the same.
#include "core/forms/parties/customer_form.hpp"

#include <tuple>
#include <vector>

#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/run.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core::parties {

using core::DCT;
using core::GLO;
using core::PRO;
using F = core::PROCLIML_Record::F;
using Shape = CustomerShape;

namespace {

using rt::blank;

// Gives PartyForm the procedure name that goes with each shape.
const char* procedureOf(Shape s) {
    switch (s) {
    case Shape::Full: return "Clientes_Frm";
    case Shape::Quick: return "ClientesEXPRESS_Frm";
    case Shape::Patient: return "ClientesEXPRESS_Frm_SER";
    case Shape::Account: return "Clientes_CxC_Frm";
    case Shape::AccountQuick: return "Clientes_CxC_EXPRESS_Frm";
    }
    // A value outside the cases above falls back to the full form's name, so the function always
    // returns a valid string.
    return "Clientes_Frm";
}

// Edits the customer in the shared PRO buffer. The constructor builds the shape's controls,
// PrimeRecord and Init fill the defaults, and the Take methods watch keys, focus, accepted fields
// and the final save. A control that a shape does not build keeps the id 0, which is why several
// helpers test an id before they use it. Returning Notify from a Take method ends the handling
// there; otherwise the event goes on to FormWindow.
class CustomerForm : public PartyForm {
public:
    CustomerForm(Shape shape, const CustomerFormHooks& hooks, bool proposeCode)
        : PartyForm(procedureOf(shape), 1), shape_(shape), hooks_(hooks), proposeCode_(proposeCode) {
        ui::Window& w = window;
        w.props().title = shape == Shape::Patient ? "Datos paciente" : "Datos cliente";
        photo_ = w.image("?Foto", "").id();
        if (shape == Shape::Full)
            buildFull();
        else if (account())
            buildAccount();
        else
            buildQuick();
        // Exists only when the caller can open the additional data, and stays hidden until Init
        // has read the setting that allows it.
        if (hooks.additional) extra_ = w.button("?CamposAdicionales", "Campos adicionales").hidden().id();
        findPhoto_ = w.button("?BuscarFoto", "Buscar foto cliente").hidden(!hooks.choosePhoto).id();
        takePhoto_ =
            w.button("?TomarFoto", "Tomar foto").tip("Permite tomar la foto del cliente").hidden(!hooks.takePhoto).id();
        if (hooks.additional) w.entry("?GLO:CODCLIEADIC", "@s25").use(adicional_).hidden();
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        w.ref(code_).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        // These keys are alerted on the birth date for the two forms that also change customers,
        // because TakeAlertKey lets that field close the window during a change.
        if (birth_ && (shape == Shape::Full || shape == Shape::Account))
            w.ref(birth_).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        for (int c : {seller_, zone_}) w.ref(c).alert(ui::key::F2);
        if (type_) w.ref(type_).alert(ui::key::F2);
        // Esc steps back a field as Up does; only the first field's closes the form.
        EscAsShiftTab = true;
        HistoryKey = 734;  // Ctrl+'
        if (quick()) {
            // The quick forms only add customers; the platform refuses the rest.
            ChangeAllowed = false;
            DeleteAllowed = false;
        }
    }

    // The base opens first, and any answer but Benign is returned at once, before the shape's
    // defaults are touched. The shape's own step then runs, and what depends on its result (the
    // code shown, the terms, the photo, the names) comes after it.
    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        ui::Window& w = window;
        if (extra_) {
            w.setText(extra_, GLO.NOMBRETABLAADIC.str().empty() ? "Campos adicionales" : GLO.NOMBRETABLAADIC.str());
            w.setVisible(extra_, GLO.USACAMPOSADD == 1);
        }
        if (shape_ == Shape::Full)
            initFull();
        else if (shape_ == Shape::Account)
            initAccount();
        else
            initQuick();
        // Has to follow the shape's step, which may have put a proposed code into the record.
        shownCode();
        // Taken once the defaults are in and before the user types, so that notifyCustomerSave
        // receives the terms as they stood when the form opened.
        before_ = CustomerTerms::ofCustomer();
        w.ref(photo_).image(PRO.FOTO.get());
        showNames();
        w.display();
        if (hooks_.opened) hooks_.opened();
        return rc;
    }

protected:
    // Fills a new customer in layers, each shape leaving when it has what it needs: the full form
    // after its regions, the receivables' full form after the placeholders. The sales forms go on
    // to take the quick-customer globals, and the receivables' quick form then overwrites several
    // of those, so the order matters.
    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        primeCustomer(quick() ? "Consumidor Final" : "Contribuyente");
        if (shape_ == Shape::Full) return primeRegions();
        // The other forms show no regions; the record starts at the placeholders all the same.
        for (int f : {F::NOMBREEGEO1, F::NOMBREEGEO2, F::NOMBREEGEO3})
            PRO.setText(f, core::parties::kPlaceholderRegion);
        if (shape_ == Shape::Account) return;
        const int level = DCT.PVPCARGACLIRAP;
        // A level outside 0 to 3 becomes 0: a setting of 5 or -1 gives 0, the value the price
        // options call "Libre", while 2 stays 2.
        PRO.PRECIO = level >= 0 && level <= 3 ? level : 0;
        // At most 19 characters are kept; a shorter text passes whole, and an empty one is
        // harmless to substr at position 0.
        PRO.TIPOCLI = GLO.CLIRAPTIPOCLIEN.str().substr(0, 19);
        PRO.LIMITECRE = GLO.CLIRAPMTOCRED.get();
        PRO.DIASCRE = GLO.CLIRAPDIASCRED;
        PRO.PERCREDITO = GLO.CLIRAPPERCRED;
        if (shape_ == Shape::AccountQuick) {
            PRO.TIPOCLI = "Consumidor Final";
            PRO.CODZON = "00";
            // Credit only for a user who may give it: the form has no credit
            // fields, so an unlimited credit would slip past the user's right.
            PRO.PERCREDITO = DCT.ACTCREDITO != 0 ? 1 : 0;
            PRO.LIMITECRE = rt::Decimal(0);
            PRO.DIASCRE = DCT.ACTCREDITO != 0 ? int(DCT.VALDIASVENC) : 0;
        }
    }

public:
    // Keys are tried from the most specific to the general: leaving from the first field, the F2
    // look-ups, the regions of the full form, then the base. A key used here is answered with
    // Notify so that the base does not act on it as well.
    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        // The code is the first field in every shape. In a change the receivables' form disables
        // the code and starts at the birth date, so that field has to offer the way out too.
        if (back && (f == code_ || (f == birth_ && !quick() && Request == ui::ChangeRecord))) {
            PostClose();
            return ui::level::Notify;
        }
        if (k == ui::key::F2 && Request != ui::ViewRecord) {
            // Brings what is typed in the field into PRO first; the look-ups read the record, not
            // the screen.
            window.update(f);
            if (f == seller_) return lookupSeller(true), ui::level::Notify;
            if (f == zone_) {
                // F2 opens the zone picker when the zone is empty; on a filled zone the key is
                // consumed without effect. The salesperson's F2 opens the picker in either case.
                if (blank(PRO.CODZON.get())) lookupZone(true);
                return ui::level::Notify;
            }
            if (type_ && f == type_) return lookupType(), ui::level::Notify;
        }
        if (shape_ == Shape::Full && regionAlert()) return ui::level::Notify;
        return FormWindow::TakeAlertKey();
    }

    // Checks what must come earlier at the moment the focus arrives at a later field. Reaching the
    // name with an empty code, for example, warns and sends the focus back to the code. A record
    // opened for viewing is not checked, since its fields cannot be completed.
    int TakeSelected() override {
        const int f = Field();
        if (Request != ui::ViewRecord) {
            if ((f == name_ || f == contact_) && blank(PRO.CODIGO.get()))
                return refuseAt("No ha indicado el código", code_);
            if (f == contact_ && blank(PRO.NOMBRE.get())) return refuseAt("No ha indicado el nombre", name_);
            if (f == fax_ && blank(PRO.NUMTEL.get())) return refuseAt("Indique el numero telefonico", phones_);
            // Arriving at the zone without a salesperson opens the salesperson picker, and a
            // cancel there returns the focus to that field.
            if (f == zone_ && blank(PRO.CODVEN.get())) lookupSeller(false);
            if (account() && f == rif_ && blank(PRO.CODZON.get())) lookupZone(false);
        }
        return FormWindow::TakeSelected();
    }

    // Handles an accepted control in three ways: picker and photo buttons finish here, fields that
    // fail a check stop here, and everything else goes on to the regions and the base. Each field
    // is first brought into PRO with update, because the checks and the show methods read the
    // record.
    int TakeAccepted() override {
        const int f = Field();
        if (f == code_) {
            window.update(code_);
            shownCode();
            const bool check = shape_ == Shape::Full || shape_ == Shape::Account ? !okPressed_ : true;
            // Only a new customer's code is tested; in a change the code is already on file by
            // nature and would be refused.
            if (check && Request == ui::InsertRecord && !checkCode()) return ui::level::Notify;
        } else if (f == seller_ && (!AcceptingAll() || account())) {
            window.update(seller_);
            if (!lookupSeller(false)) return ui::level::Notify;
        } else if (f == sellerButton_) {
            if (Request != ui::ViewRecord) lookupSeller(true);
            return ui::level::Notify;
        } else if (f == zone_ && (!AcceptingAll() || account())) {
            window.update(zone_);
            // The receivables forms need a zone that exists; sales takes none.
            if ((account() || !blank(PRO.CODZON.get())) && !lookupZone(false)) return ui::level::Notify;
        } else if (f == zoneButton_) {
            if (Request != ui::ViewRecord) lookupZone(true);
            return ui::level::Notify;
        } else if (type_ && f == type_ && !AcceptingAll()) {
            window.update(type_);
            // The type is compared in capitals, so "tienda" is looked for as "TIENDA".
            PRO.TIPOCOMERCIO = rt::upper(PRO.TIPOCOMERCIO.get());
            // An empty type is accepted. A typed one that is not on file opens the picker, and
            // only a cancel there holds the focus in the field; the tests run left to right, so
            // the picker does not open for a known type.
            if (!blank(PRO.TIPOCOMERCIO.get()) && !commerceTypeExists() && !lookupType()) {
                Select(type_);
                return ui::level::Notify;
            }
            // The commerce type decides whether the name is typed whole or in parts, so the name
            // fields are arranged again after each change of type.
            showNameParts();
            window.display();
        } else if (type_ && f == typeButton_) {
            if (Request != ui::ViewRecord) lookupType();
            return ui::level::Notify;
        } else if (scale_ && f == scale_ && !AcceptingAll()) {
            window.update(scale_);
            if (!lookupScale(false)) return ui::level::Notify;
        } else if (scale_ && f == scaleButton_) {
            if (Request != ui::ViewRecord) lookupScale(true);
            return ui::level::Notify;
        } else if (f == credit_) {
            window.update(credit_);
            showCredit();
        } else if (f == withholds_) {
            window.update(withholds_);
            showWithholding();
        } else if (f == special_) {
            window.update(special_);
            // The percentage is hidden for a customer who is not special; without this reset the
            // old figure would be stored unseen.
            if (PRO.CONESPECIAL == 0) PRO.PORRETIMP = rt::Decimal(0);
            showSpecial();
            window.display();
        } else if (extra_ && f == extra_) {
            // The screen is saved into the record before the other window opens, and the global
            // request is reset so that the window does not start with this form's request.
            Update();
            ui::GlobalRequest = 0;
            hooks_.additional();
            window.display();
            return ui::level::Notify;
        } else if (f == findPhoto_) {
            if (Request != ui::ViewRecord && hooks_.choosePhoto) findPhoto();
            return ui::level::Notify;
        } else if (f == takePhoto_) {
            if (Request != ui::ViewRecord && hooks_.takePhoto) takePhoto();
            return ui::level::Notify;
        }
        // The regions exist in the full form alone. A negative answer means the event must not
        // reach the base.
        if (shape_ == Shape::Full && regionAccepted() < 0) return ui::level::Notify;
        return FormWindow::TakeAccepted();
    }

    // Runs the save in a fixed order: screen to record, checks, settled terms, then the base's
    // store. A refused check returns before the terms are settled, so the user corrects the record
    // as typed. A viewed record goes straight to the base.
    int TakeCompleted() override {
        if (Request == ui::ViewRecord) return FormWindow::TakeCompleted();
        Update();
        // The code is published before the checks, so GLO.CODIGO holds the last code tried even
        // when the save is refused.
        GLO.CODIGO = PRO.CODIGO.get();
        okPressed_ = true;
        if (!checkRecord()) return ui::level::Notify;
        settleCustomerTerms();
        // With CONESPECIAL at 0 in the settings, the receivables' form stores no retained
        // percentage, whatever the field held.
        if (shape_ == Shape::Account && DCT.CONESPECIAL == 0) PRO.PORRETIMP = rt::Decimal(0);
        window.display();
        // The count of saves tells whether the base really stored the record: from 0 to 1 the save
        // is announced, from 0 to 0 it is not. The count and the kind of request are both read
        // beforehand, so they describe the form as it was before the store.
        const int saved = Saves();
        const bool insert = Request == ui::InsertRecord;
        const int rc = FormWindow::TakeCompleted();
        // Told only once the customer is stored: a refused save has nothing to
        // tell. The receivables' quick form tells nothing.
        if (Saves() > saved && shape_ != Shape::AccountQuick) notifyCustomerSave(insert, before_);
        return rc;
    }

private:
    // --- layout ---
    void buildFull() {
        ui::Window& w = window;
        const int sheet = w.sheet("?CurrentTab");
        const int general = w.tab("?Tab:1", "&1) Datos Generales", sheet);
        const int extra = w.tab("?Tab:2", "&2) Datos Adicionales", sheet);
        code_ = field(general, "Código:", F::CODIGO, "@s25", true);
        type_ = field(general, "Tipo Comercio:", F::TIPOCOMERCIO, "@s30");
        typeButton_ = w.button("?LookTipoComercio", "...", general).id();
        name_ = field(general, "Nombre:", F::NOMBRE, "@s100", true);
        parts_ = namePartEntries(general);
        // The order of the variables must match the order of the tuple that customerContact
        // returns; a swap between these int ids would compile without complaint.
        std::tie(address1_, phones_, fax_, credit_, limit_, days_) = customerContact(general);
        grace_ = field(general, "Tolerancia:", F::DIASBLOQUEO, "@n3");
        field(general, "% Descuento parcial:", F::PORMAXDESPAR, "@n6.2b");
        field(general, "% Descuento global:", F::PORMAXDESGLO, "@n6.2b");
        check(general, "Aplicar descuento global por defecto en facturación:", F::APLICADSTOFAC);
        withholds_ = check(general, "¿Se calcula retención impuesto ISLR?:", F::CALCIMPUESTO);
        withholding_ = field(general, "% Retención ISLR:", F::PORRET, "@n6.2b");
        buildSellerAndZone(general);
        rif_ = taxIdField(general);
        nit_ = field(general, taxIdPrompt(GLO.IDFISCAL2.str(), "ID Fiscal 2:"), F::NIT, "@s25");
        special_ = check(general, "Contribuyente Especial?:", F::CONESPECIAL);
        retained_ = field(general, "% " + GLO.IDIMPUESTO.str() + " retenido por cliente:", F::PORRETIMP, "@n6.2b");
        // Each pair is the label shown and the value stored. The position in the list matters as
        // well: initFull hides the fifth and sixth choices by number, so a choice inserted above
        // them would hide the wrong ones.
        kind_ = option(general, "?PRO:TIPOCLI", "Tipo Cliente:", F::TIPOCLI,
                       {{"C&ontribuyente", "Contribuyente"},
                        {"Consumidor Final", "Consumidor Final"},
                        {"&Exportacion", "Exportacion"},
                        {"E&xento", "Exento"},
                        {"Gubernamental", "Gubernamental"},
                        {"Regimen Especial", "Regimen Especial"}});
        option(general, "?PRO:PRECIO", "Tipo precio", F::PRECIO,
               {{"Libre", "0"}, {"Precio 1", "1"}, {"Precio 2", "2"}, {"Precio 3", "3"}});
        field(general, "Clase:", F::CLASE, "@s10");
        birth_ = field(extra, "F.Nacimiento cliente:", F::FECHANAC, "@d06b");
        contact_ = field(extra, "Nombre contacto:", F::REPRESEN, "@s40");
        field(extra, "Teléfono contacto:", F::NUMTELCONTACTO, "@s40");
        field(extra, "F.Nacimiento contacto:", F::FECNACCONTACTO, "@d06b");
        field(extra, "Nombre gerente:", F::NOMBREGERENTE, "@s40");
        field(extra, "Teléfono gerente:", F::NUMTELGERENTE, "@s40");
        field(extra, "F.Nacimiento gerente:", F::FECNACGERENTE, "@d06b");
        field(extra, "Dirección alterna:", F::DIRECCALTERNA1, "@s60");
        field(extra, "", F::DIRECCALTERNA2, "@s60");
        w.ref(field(extra, "Mensaje de alerta:", F::MENSAFACTURAR, "@s60"))
            .tip("Se valida al usar el cliente en compras y ventas; vacío no se valida");
        std::tie(smsPrefix_, smsNumber_) = smsEntries(extra);
    }

    // One page without tabs, hence the 0 passed as the tab. The patient shape differs in the
    // prompt of the code, the shorter name and the fee scale, which the other sales shape does not
    // have.
    void buildQuick() {
        const bool patient = shape_ == Shape::Patient;
        code_ = field(0, patient ? "Historia/ID.Fiscal:" : "Código:", F::CODIGO, "@s25", true);
        birth_ = field(0, "F.Nacimiento:", F::FECHANAC, "@D06b");
        name_ = field(0, "Nombre:", F::NOMBRE, patient ? "@s60" : "@s100", true);
        if (patient) {
            scale_ = field(0, "Aplica Baremo:", F::NOMBREBAREMO, "@s40");
            scaleButton_ = window.button("?LookBaremo", "...").id();
        }
        address1_ = field(0, "Dirección:", F::DIRECC1, "@s60", true);
        field(0, "", F::DIRECC2, "@s60");
        phones_ = field(0, "Teléfonos:", F::NUMTEL, "@s40", true);
        buildSellerAndZone(0);
        rif_ = taxIdField(0);
        nit_ = field(0, taxIdPrompt(GLO.IDFISCAL2.str(), "ID Fiscal 2:"), F::NIT, "@s25");
        // Both percentages are built here in any case; initQuick shows each one only when its
        // setting is not zero.
        partial_ = field(0, "% máximo dscto. parcial:", F::PORMAXDESPAR, "@n6.2");
        global_ = field(0, "% máximo dscto. global:", F::PORMAXDESGLO, "@n6.2");
    }

    void buildSellerAndZone(int tab) {
        ui::Window& w = window;
        seller_ = field(tab, "Vendedor:", F::CODVEN, "@s15", true);
        sellerButton_ = w.button("?LookVendedor", "...", tab).id();
        // Bound to a member instead of a field of PRO: showNames fills it, and a display is needed
        // afterwards for the new name to appear.
        w.string("?VEN:NOMBRE", tab).use(sellerName_);
        zone_ = field(tab, "Zona:", F::CODZON, "@s4");
        zoneButton_ = w.button("?LookZona", "...", tab).id();
        w.string("?ZON:NOMBRE", tab).use(zoneName_);
    }

    // --- opening ---
    void initFull() {
        ui::Window& w = window;
        // These are "Gubernamental" and "Regimen Especial", the last two choices built in
        // buildFull.
        for (int r : {5, 6}) w.hide(w.find("?PRO:TIPOCLI:" + std::to_string(r)));
        const std::string titles[3] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
        // The choices are numbered from 1 and the first is "Libre", so the title at index 0
        // belongs to choice 2. A blank title leaves the built-in "Precio 1" in place.
        for (int i = 0; i < 3; ++i)
            if (!blank(titles[i])) w.setText(w.find("?PRO:PRECIO:" + std::to_string(i + 2)), titles[i]);
        openCustomer({code_, credit_, limit_, days_, smsPrefix_, smsNumber_});
        // For a new customer the focus stays where the base put it. A change starts at the
        // commerce type, a view at the code.
        if (Request != ui::InsertRecord) Select(Request == ui::ChangeRecord ? type_ : code_);
        showCredit();
        showWithholding();
        showSpecial();
        showNameParts();
    }

    // Sets the starting values of the three quick shapes. It does not look at the request, because
    // these forms only add customers. The receivables' shape leaves early: it has no discount
    // fields, and its zone and credit were settled in PrimeRecord.
    void initQuick() {
        ui::Window& w = window;
        if (shape_ == Shape::AccountQuick) {
            if (proposeCode_ && !blank(GLO.CODIGO.str())) PRO.CODIGO = GLO.CODIGO.str();
            PRO.RIF = PRO.CODIGO.get();
            PRO.PORRETIMP = DCT.PORRETIMPCLI.get();
            showWithholding();
            showSpecial();
            return;
        }
        core::ZON.clear();
        core::ZON.CODZON = GLO.CLIRAPCODZONA.str();
        // The configured zone is used only if it is on file; otherwise the zone stays as the
        // record was primed.
        if (core::ZONAS.file().get(core::ZON.KEYZON01) == 0) PRO.CODZON = core::ZON.CODZON.get();
        if (proposeCode_ && !blank(GLO.CODIGO.str())) PRO.CODIGO = GLO.CODIGO.str();
        // The tax number starts as a copy of the code, taken after the proposed code is in place,
        // and can still be edited.
        PRO.RIF = PRO.CODIGO.get();
        // Without the right to give credit, the limit and days that PrimeRecord copied from the
        // globals are withdrawn here.
        if (DCT.ACTCREDITO == 0) {
            PRO.LIMITECRE = rt::Decimal(0);
            PRO.DIASCRE = 0;
        }
        const rt::Decimal partial = DCT.PORMAXDESPAR.get(), global = DCT.PORMAXDESGLO.get();
        w.setVisible(partial_, !partial.isZero());
        w.setVisible(global_, !global.isZero());
        // The percentages go into the record even when their fields are hidden, so the stored
        // customer matches the settings either way.
        PRO.PORMAXDESPAR = partial;
        PRO.PORMAXDESGLO = global;
        PRO.PORRETIMP = DCT.PORRETIMPCLI.get();
    }

    // The receivables' forms: the full one has the customer's terms on a
    // second tab; the quick one is one page, read across in two columns.
    void buildAccount() {
        ui::Window& w = window;
        const bool full = shape_ == Shape::Account;
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", full ? "&1) Datos Generales" : "&Datos Generales", sheet);
        code_ = field(tab, "Código:", F::CODIGO, "@s25", true);
        birth_ = field(tab, "F.Nacimiento:", F::FECHANAC, "@d06b");
        name_ = field(tab, "Nombre:", F::NOMBRE, "@s100", true);
        contact_ = field(tab, "Representante:", F::REPRESEN, "@s40");
        address1_ = field(tab, "Dirección:", F::DIRECC1, "@s60", true);
        field(tab, "", F::DIRECC2, "@s60");
        if (full) {
            field(tab, "Alterna:", F::DIRECCALTERNA1, "@s60");
            field(tab, "", F::DIRECCALTERNA2, "@s60");
        }
        phones_ = field(tab, "Teléfonos:", F::NUMTEL, "@s40", true);
        fax_ = field(tab, "Fax:", F::NUMFAX, "@s40");
        field(tab, "e-mail:", F::DIRCORREO, "@s100");
        buildSellerAndZone(tab);
        // No required mark on the zone: the window counts the zone "00" as empty;
        // the zone's look-up already demands one that exists.
        rif_ = taxIdField(tab);
        nit_ = field(tab, taxIdPrompt(GLO.IDFISCAL2.str(), "ID Fiscal 2:"), F::NIT, "@s25");
        // In the quick form the terms go on the same tab as the rest; only the full one opens a
        // second tab for them.
        const int terms = full ? w.tab("?Tab:2", "&2) Crédito e impuestos", sheet) : tab;
        if (full) {
            credit_ = check(terms, "¿Permite Crédito?:", F::PERCREDITO);
            limit_ = field(terms, "Límite:", F::LIMITECRE, "@n15.2b");
            days_ = field(terms, "Días:", F::DIASCRE, "@n3b");
            field(terms, "% Descuento parcial:", F::PORMAXDESPAR, "@n6.2");
            field(terms, "% Descuento global:", F::PORMAXDESGLO, "@n6.2");
        }
        withholds_ = check(terms, "¿Se calcula retención impuesto ISLR?:", F::CALCIMPUESTO);
        // The full receivables' form has the check box without a percentage field, so withholding_
        // stays 0 there and showWithholding does nothing.
        if (!full) withholding_ = field(terms, "% Retención ISLR:", F::PORRET, "@n6.2");
        special_ = check(terms, "Contribuyente especial", F::CONESPECIAL);
        retained_ = field(terms, GLO.IDIMPUESTO.str() + " retenido por cliente:", F::PORRETIMP, "@n6.2");
        if (!full) return;
        // The label and the stored value differ in one case: "No contribuyente" is stored as
        // "Consumidor Final", the same value the other forms use.
        kind_ = option(terms, "?PRO:TIPOCLI", "Tipo Cliente:", F::TIPOCLI,
                       {{"Contribuyente", "Contribuyente"},
                        {"No co&ntribuyente", "Consumidor Final"},
                        {"Exportacion", "Exportacion"},
                        {"Exento", "Exento"}});
        price_ = option(terms, "?PRO:PRECIO", "Tipo precio", F::PRECIO,
                        {{"Libre", "0"}, {"Precio 1", "1"}, {"Precio 2", "2"}, {"Precio 3", "3"}});
        field(terms, "Clase:", F::CLASE, "@s10");
    }

    void initAccount() {
        ui::Window& w = window;
        const std::string titles[3] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
        for (int i = 0; i < 3; ++i)
            if (!blank(titles[i])) w.setText(w.find("?PRO:PRECIO:" + std::to_string(i + 2)), titles[i]);
        // A new customer takes price and credit from the settings and the user's rights; an
        // existing one keeps its own price, which is merely locked when the user may not change
        // it.
        if (Request == ui::InsertRecord) {
            if (proposeCode_ && !blank(GLO.CODIGO.str())) PRO.CODIGO = GLO.CODIGO.str();
            if (DCT.ACTPRECIO == 0) {
                PRO.PRECIO = int(DCT.VALPRECIO);
                w.disable(price_);
            }
            if (DCT.ACTCREDITO != 0) {
                PRO.PERCREDITO = 1;
                PRO.DIASCRE = int(DCT.VALDIASVENC);
            } else {
                PRO.PERCREDITO = 0;
                PRO.LIMITECRE = rt::Decimal(0);
                PRO.DIASCRE = 0;
                for (int c : {credit_, limit_, days_}) w.disable(c);
            }
        } else {
            // A customer without credit is left with no limit or days, even if the record still
            // carried old figures.
            if (PRO.PERCREDITO == 0) {
                PRO.LIMITECRE = rt::Decimal(0);
                PRO.DIASCRE = 0;
                for (int c : {limit_, days_}) w.disable(c);
            }
            if (DCT.ACTPRECIO == 0) w.disable(price_);
            // The code identifies the stored customer, so it cannot be edited once the customer
            // exists.
            w.disable(code_);
            Select(Request == ui::ChangeRecord ? birth_ : code_);
        }
        // Must come after the branches above: showCredit enables the limit and the days again
        // unless the credit check box itself was disabled there.
        showCredit();
        showWithholding();
        showSpecial();
    }

    // Aceptar's checks after the code and the name, in the receivables' order.
    template <class Refuse>
    bool checkAccountRecord(Refuse& refuse) {
        // Works through the required fields in order and stops at the first empty one, returning
        // the false that refuse gives. A field holding only blanks is set to an empty text, so
        // that no spaces remain before what the user types next.
        if (blank(PRO.DIRECC1.get())) {
            PRO.DIRECC1 = "";
            return refuse("Indique la dirección del cliente", address1_);
        }
        if (blank(PRO.CODVEN.get())) {
            sellerName_ = "";
            window.display();
            return refuse("Indique el vendedor asignado al cliente", seller_);
        }
        if (blank(PRO.RIF.get())) {
            PRO.RIF = "";
            return refuse("Indique el RIF del cliente", rif_);
        }
        if (blank(PRO.NUMTEL.get())) {
            PRO.NUMTEL = "";
            return refuse("Indique el numero telefonico", phones_);
        }
        return true;
    }

    // --- showing ---
    void showCredit() {
        // Does nothing in the shapes that have no credit box. The tolerance exists only in the
        // full form, so its id is tested before use.
        if (!credit_) return;
        const bool on = PRO.PERCREDITO != 0;
        for (int c : {limit_, days_, grace_})
            if (c) window.setVisible(c, on);
        // Visible and editable are separate here: when the customer has credit but the check box
        // is locked, the limit and the days are shown yet cannot be changed.
        window.setEnabled(limit_, on && window.control(credit_).enabled);
        window.setEnabled(days_, on && window.control(credit_).enabled);
    }
    void showWithholding() {
        if (!withholds_ || !withholding_) return;
        const bool on = PRO.CALCIMPUESTO != 0;
        window.setVisible(withholding_, on);
        window.setEnabled(withholding_, on);
    }
    void showSpecial() {
        if (special_) window.setVisible(retained_, PRO.CONESPECIAL != 0);
    }
    void showNameParts() {
        if (!type_) return;
        // With separate names the whole name is locked and its parts appear; checkRecord later
        // calls applyNameParts before it tests the name.
        const bool parts = separateNames();
        window.setEnabled(name_, !parts && Request != ui::ViewRecord);
        for (int c : parts_) window.setVisible(c, parts);
    }
    // The names beside the salesperson's and the zone's codes.
    void showNames() {
        // Reads both tables by key and leaves the name empty when the code is not on file. It also
        // overwrites the VEN and ZON buffers, so anything a picker left in them must be copied
        // into PRO before this is called.
        core::VEN.clear();
        core::VEN.CODVEN = PRO.CODVEN.get();
        sellerName_ = core::VENDEDORES.file().get(core::VEN.KEYVEN01) == 0 ? core::VEN.NOMBRE.get() : "";
        core::ZON.clear();
        core::ZON.CODZON = PRO.CODZON.get();
        zoneName_ = core::ZONAS.file().get(core::ZON.KEYZON01) == 0 ? core::ZON.NOMBRE.get() : "";
    }

    // --- checks ---
    bool checkCode() {
        if (checkNewCode(code_)) {
            if (shape_ != Shape::Full) window.display();
            return true;
        }
        // A refused code must not stay in the hidden entry, which holds the code the additional
        // data follows.
        adicional_ = "";
        return false;
    }

    // The checks of "&Aceptar", in the form's order; the first failure keeps it open.
    bool checkRecord() {
        auto refuse = [&](const char* text, int control) {
            if (text) warn(text);
            Select(control);
            return false;
        };
        if (blank(PRO.CODIGO.get())) return refuse("No ha indicado el código", code_);
        // The full form leaves this test until the end, because there the name may still have to
        // be made from its parts.
        if (shape_ != Shape::Full && blank(PRO.NOMBRE.get())) return refuse("No ha indicado el nombre", name_);
        if (account()) return checkAccountRecord(refuse);
        if (blank(PRO.DIRECC1.get())) return refuse("Indique la dirección del cliente", address1_);
        if (blank(PRO.CODVEN.get())) {
            sellerName_ = "";
            window.display();
            return refuse("Indique el vendedor asignado al cliente", seller_);
        }
        if (blank(PRO.RIF.get())) return refuse("Indique el RIF del cliente", rif_);
        if (blank(PRO.NUMTEL.get())) return refuse("Indique el numero telefonico", phones_);
        if (shape_ != Shape::Full) return true;
        // Both calls must succeed before the name is put together; the first refusal ends the
        // checks and keeps the form open.
        for (int upper = 0; upper < 2; ++upper)
            if (!pairStored(upper)) return false;
        applyNameParts();
        window.display();
        if (blank(PRO.NOMBRE.get())) return refuse("No ha indicado el nombre", name_);
        return true;
    }

    // --- lookups ---
    // A salesperson code must exist; the picker otherwise (or always, from
    // the button). A cancelled picker clears the code.
    bool lookupSeller(bool button) {
        // A typed code that is on file is accepted without a picker. An empty or unknown one falls
        // through to the picker, and the button goes there directly. False means that no
        // salesperson is set and the focus is back on the field.
        if (!button) {
            core::VEN.clear();
            core::VEN.CODVEN = PRO.CODVEN.get();
            if (!blank(PRO.CODVEN.get()) && core::VENDEDORES.file().get(core::VEN.KEYVEN01) == 0) {
                showNames();
                window.display();
                return true;
            }
        }
        std::string chosen;
        // Lookup expects a response number while the hook returns a code, so the lambda keeps the
        // code in chosen and translates it: empty is a cancel, anything else completed. A caller
        // without the hook is treated as a cancel.
        Lookup([&] {
            chosen = hooks_.pickSeller ? hooks_.pickSeller() : "";
            return chosen.empty() ? int(ui::RequestCancelled) : int(ui::RequestCompleted);
        });
        if (!blank(chosen)) {
            PRO.CODVEN = chosen;
            showNames();
            window.display();
            return true;
        }
        PRO.CODVEN = "";
        showNames();
        window.display();
        Select(seller_);
        return false;
    }

    bool lookupZone(bool button) {
        if (!button) {
            core::ZON.clear();
            core::ZON.CODZON = PRO.CODZON.get();
            if (core::ZONAS.file().get(core::ZON.KEYZON01) == 0) {
                showNames();
                window.display();
                return true;
            }
        }
        // The picker exchanges the zone through the ZON buffer: the current code goes in before
        // the call, and the chosen one is read from the same field afterwards. Hence the copy to
        // PRO comes before showNames, which clears that buffer.
        core::ZON.CODZON = PRO.CODZON.get();
        if (hooks_.pickZone && Lookup([this] { return hooks_.pickZone(); }) == ui::RequestCompleted) {
            PRO.CODZON = core::ZON.CODZON.get();
            showNames();
            window.display();
            return true;
        }
        // A cancel, or a caller without a picker, empties the zone rather than leaving a code that
        // was not found.
        PRO.CODZON = "";
        showNames();
        window.display();
        Select(zone_);
        return false;
    }

    bool lookupType() {
        const bool chosen = pickCommerceType();
        showNameParts();
        window.display();
        return chosen;
    }

    // The fee scale must be one of SERBAREMOSA; a cancelled picker keeps
    // what was typed and the focus in the field.
    bool lookupScale(bool button) {
        const std::string typed = PRO.NOMBREBAREMO.get();
        if (!button) {
            // No scale at all is a valid answer, so an empty field passes without a search.
            if (blank(typed)) return true;
            core::BARA.clear();
            core::BARA.NOMBREBAREMO = typed;
            if (core::SERBAREMOSA.file().get(core::BARA.KEYBARA01) == 0) return true;
        }
        core::BARA.NOMBREBAREMO = typed;
        if (hooks_.pickScale && Lookup([this] { return hooks_.pickScale(); }) == ui::RequestCompleted) {
            PRO.NOMBREBAREMO = core::BARA.NOMBREBAREMO.get();
            window.display();
            return true;
        }
        // From the button the focus is left alone; after a typed name that was not found it
        // returns to the field for correction.
        if (!button) Select(scale_);
        return false;
    }

    // --- photo ---
    void findPhoto() {
        // Saves the typed fields into the record first, since the display at the end redraws the
        // window from it.
        Update();
        PRO.FOTO = hooks_.choosePhoto("Seleccione la foto del cliente",
                                      shape_ == Shape::Full ? "Todos los archivos|*.*" : "All Files|*.*");
        window.ref(photo_).image(PRO.FOTO.get());
        window.display();
    }
    void takePhoto() {
        Update();
        // The camera hook is given the customer's code, so there must be one before it is called.
        if (blank(PRO.CODIGO.get())) {
            rt::message("Indique el código del cliente.", "Mensaje de Advertencia", rt::Icon::Exclamation);
            Select(code_);
            return;
        }
        // An empty result means no photo was taken, and the customer keeps the one already in the
        // record.
        if (auto photo = hooks_.takePhoto('C', PRO.CODIGO.get())) PRO.FOTO = *photo;
        window.ref(photo_).image(PRO.FOTO.get());
        window.display();
    }

    bool account() const { return shape_ == Shape::Account || shape_ == Shape::AccountQuick; }
    // The receivables' quick form answers true both here and in account(), so the order of tests
    // matters wherever a branch looks at the two.
    bool quick() const { return shape_ != Shape::Full && shape_ != Shape::Account; }
    // The code on screen: the additional-data rows follow it.
    void shownCode() {
        // Keeps the hidden entry and the caller's hook in step with the record's code; called on
        // opening and again each time the code is accepted.
        adicional_ = PRO.CODIGO.get();
        if (hooks_.codeShown) hooks_.codeShown(PRO.CODIGO.get());
    }

    Shape shape_;
    // Held by reference, not copied: the caller's hooks must live as long as the form does.
    const CustomerFormHooks& hooks_;
    bool proposeCode_;
    CustomerTerms before_;
    std::string sellerName_, zoneName_, adicional_;
    std::array<int, 4> parts_{};
    int photo_ = 0, code_ = 0, type_ = 0, typeButton_ = 0, name_ = 0, address1_ = 0, phones_ = 0, fax_ = 0, credit_ = 0,
        limit_ = 0, days_ = 0, grace_ = 0, withholds_ = 0, withholding_ = 0, seller_ = 0, sellerButton_ = 0, zone_ = 0,
        zoneButton_ = 0, rif_ = 0, nit_ = 0, special_ = 0, retained_ = 0, kind_ = 0, birth_ = 0, contact_ = 0,
        price_ = 0, smsPrefix_ = 0, smsNumber_ = 0, scale_ = 0, scaleButton_ = 0, partial_ = 0, global_ = 0, extra_ = 0,
        findPhoto_ = 0, takePhoto_ = 0;
    bool okPressed_ = false;
};

}  // namespace

// Runs the form with the files it reads and writes, and returns its result. A table used by a new
// look-up in the class has to be added to this list. The last three arguments go on to the form's
// constructor.
int runCustomerForm(CustomerShape shape, const CustomerFormHooks& hooks, bool proposeCode) {
    return runWithFiles<CustomerForm>(
        {&core::ENTIDADGEO1, &core::ENTIDADGEO2, &core::ENTIDADGEO3, &core::PROALIAS, &core::PARAMEML, &core::PROCLIML,
         &core::TIPOSCOMERCIO, &core::VENDEDORES, &core::ZONAS, &core::SERBAREMOSA},
        false, shape, hooks, proposeCode);
}

}  // namespace clinora::core::parties
