/*
 * Edits the single company record and some station settings in one window. Init() reads the
 * record, keeps a text copy of every field and only then fills in defaults. TakeCompleted()
 * validates, asks about changed counters, writes the fields that differ from that copy, reloads
 * the globals and saves the station keys, in that order. The controls work directly on the PAR
 * buffer, so Kill() reads the record again when the window was not completed. The rates, the
 * number of copies and the message password are held in the window until OK.
 */
#include "shell/src/params_window.hpp"

#include <array>
#include <functional>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/company_globals.hpp"
#include "shell/src/params_window_parts.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

namespace sec = core::security;
using core::DCT;
using core::GLO;
using core::PAR;
using P = core::PARAMEML_Record::F;

void ReloadCompanyParameterGlobals() {
    // The currency in effect is the currency window's; the observation
    // lengths are fixed for the run.
    const std::string sign = DCT.SIGNOMONEDA.str();
    // Sign, factor and the ten lengths are saved before the copy and put back after it, since
    // CopyCompanyParameterGlobals() may replace them.
    const rt::Decimal factor = DCT.FACTORCAMBIO.get();
    std::array<core::Long, 10> lengths = {GLO.LONOBS01, GLO.LONOBS02, GLO.LONOBS03, GLO.LONOBS04, GLO.LONOBS05,
                                          GLO.LONOBS06, GLO.LONOBS07, GLO.LONOBS08, GLO.LONOBS09, GLO.LONOBS10};
    CopyCompanyParameterGlobals();
    DCT.SIGNOMONEDA = sign;
    DCT.FACTORCAMBIO = factor;
    GLO.LONOBS01 = lengths[0], GLO.LONOBS02 = lengths[1], GLO.LONOBS03 = lengths[2], GLO.LONOBS04 = lengths[3];
    GLO.LONOBS05 = lengths[4], GLO.LONOBS06 = lengths[5], GLO.LONOBS07 = lengths[6], GLO.LONOBS08 = lengths[7];
    GLO.LONOBS09 = lengths[8], GLO.LONOBS10 = lengths[9];
    // The remaining globals come straight from PAR, so the buffer must hold the stored record when
    // this is called; TakeCompleted() calls it right after the store.
    DCT.RECONVERSION = PAR.RECONVERSION;
    DCT.FACTORCONVERSION = PAR.FACTORCONVERSION.get();
    DCT.NOMBREMONEDA = PAR.NOMBREMONEDA.get();
    DCT.USAOPERACIONES = PAR.USAOPERACIONES;
    DCT.OPERACOBLIGA = PAR.OPEROBLIGA;
    DCT.HOSTNOTIFY = PAR.HOSTNOTIFY.get();
    DCT.PUERTONOTIFY = PAR.PUERTONOTIFY;
    DCT.FACXREGIMEN = PAR.FACXREGIMEN;
    DCT.NOMREGIMEN1 = PAR.NOMREGIMEN1.get();
    DCT.NOMREGIMEN2 = PAR.NOMREGIMEN2.get();
}

namespace {
// The order is that of the `rates` array: element 0 is read from and written to IVAA, 1 IVAB, 2
// IVAC.
constexpr std::array<const char*, 3> kRateKeys = {"IVAA", "IVAB", "IVAC"};

// Returns a reference into the table of stationReadKeys(). A name without a row there throws, so a
// key added to kStationKeys needs its row in that table too.
const StationKey& stationKey(std::string_view name) {
    for (const StationKey& k : stationReadKeys())
        if (k.key == name) return k;
    throw std::logic_error("no station key " + std::string(name));
}
}  // namespace

void CompanyRecordDefaults() {
    // Trailing spaces are cut first, so a field holding only spaces counts as empty.
    auto blank = [](std::string_view s) { return rt::clip(s).empty(); };
    if (blank(PAR.PREFIJO_MOVIL1.get())) PAR.PREFIJO_MOVIL1 = "414";
    if (blank(PAR.PREFIJO_MOVIL2.get())) PAR.PREFIJO_MOVIL2 = "414";
    // Without the special-taxpayer switch neither a withholding rate nor its counter is kept: a
    // leftover 75 becomes 0 the next time the window opens.
    if (PAR.CONESPECIAL == 0) {
        PAR.setText(P::PORRETIMP, "0");
        PAR.NRORETIMP = 0;
    }
    if (blank(PAR.NOMDETDIR1.get())) PAR.NOMDETDIR1 = "País:";
    if (blank(PAR.NOMDETDIR2.get())) PAR.NOMDETDIR2 = "Estado:";
    if (blank(PAR.NOMDETDIR3.get())) PAR.NOMDETDIR3 = "Ciudad:";
}

// Fields count from 1 and the vector from 0: field f is at f - 1. StoreCompanyRecord() relies on
// this when it compares two such lists.
std::vector<std::string> CompanyRecordTexts() {
    std::vector<std::string> out;
    for (int f = 1; f <= PAR.def().fieldCount(); ++f) out.push_back(PAR.text(f));
    return out;
}

// What the user changed since the window opened, put onto the record as it
// is stored now, in one transaction: counters that other stations advanced
// meanwhile are kept.
bool StoreCompanyRecord(const std::vector<std::string>& asRead) {
    // Taken before the read below, which overwrites the buffer with the stored record. `asRead`
    // must come from CompanyRecordTexts() too, since it is indexed by the same fields.
    const std::vector<std::string> edited = CompanyRecordTexts();
    data::RecordFile& file = core::PARAMEML.file();
    int rc = core::withinTransaction({&file}, [&] {
        PAR.CONTROL = 1;
        // Say the invoice counter was 120 when the window opened and is 125 now. Untouched, its
        // two texts are equal and 125 stays; changed to 200 by the user, it is written as 200.
        // With no record stored yet, every field is taken from the window and the record is added.
        const bool found = file.get(PAR.KEYPAR01) == 0;
        for (int f = 1; f <= int(edited.size()); ++f)
            if (!found || edited[std::size_t(f - 1)] != asRead[std::size_t(f - 1)])
                PAR.setText(f, edited[std::size_t(f - 1)]);
        // Set again because the loop may have copied the window's CONTROL over the key.
        PAR.CONTROL = 1;
        return found ? file.put() : file.add();
    });
    if (rc != 0) {
        // The error text is fetched first, before later calls can replace it. The edited values
        // then go back into the buffer, so the user still has them in the window and can press OK
        // again.
        const std::string why = rt::errorText();
        for (int f = 1; f <= int(edited.size()); ++f) PAR.setText(f, edited[std::size_t(f - 1)]);
        ui::ShowError("No se pudo grabar el archivo de parámetros. Error: " + why);
        return false;
    }
    return true;
}

void ReadKeptStationKeys(const std::vector<std::string>& keys, std::array<rt::Decimal, 3>& rates) {
    rt::IniFile ini;
    ini.load(thisStationFile());
    // A key missing from the file is assigned as a single space.
    for (const std::string& k : keys) stationKey(k).assign(ini.get("Sistemas", k, " "));
    for (std::size_t i = 0; i < rates.size(); ++i)
        rates[i] = rt::Decimal::parse(rt::clip(ini.get("Sistemas", kRateKeys[i], " "))).round(2);
}

// The values come from the globals behind the keys, so these have to be up to date before the
// call. The rates are written with two decimals: 8 becomes "8.00".
void WriteKeptStationKeys(const std::vector<std::string>& keys, const std::array<rt::Decimal, 3>& rates) {
    EditStationSettings([&](rt::IniFile& ini) {
        for (const std::string& k : keys) ini.set("Sistemas", k, stationKey(k).text());
        for (std::size_t i = 0; i < rates.size(); ++i) ini.set("Sistemas", kRateKeys[i], rates[i].toString(2));
    });
}

namespace {

constexpr const char* kSection = "Sistemas";
constexpr const char* kCountersChanged =
    "Fueron modificados los valores de los contadores de documentos.|Esta seguro de aplicar el cambio.";

// The station keys the window reads when it opens and writes on OK, besides
// the three tax rates.
const std::vector<std::string> kStationKeys = {"Impfiscal", "Copias",      "PuertoFiscal",  "PuertoGaveta",
                                               "Visor",     "PuertoVisor", "termicafiscal", "ivafiscal"};

// The counters whose change asks for a confirmation.
constexpr std::array<int, 10> kComparedCounters = {P::NROINIFAC, P::NROINIPRE, P::NROINIDEV, P::NROININD,
                                                   P::NROININC,  P::NROINITRA, P::NROINIDES, P::NROINICAR,
                                                   P::NROINIAJU, P::NROINITRAS};

using rt::blank;

// Joins the folder of the key "Reportes" and a fixed name: "C:\Rep" gives "C:\Rep\LogoEmpre.gif".
// Whether the file exists is not looked at.
std::string logoPath() {
    rt::IniFile ini;
    ini.load(thisStationFile());
    return std::string(rt::clip(ini.get(kSection, "Reportes", " "))) + "\\LogoEmpre.gif";
}

// Most controls are bound to fields of PAR, so typing changes the buffer at once and validation
// reads it from there. Values that do not belong to the record, or must not be shown from it, have
// members of their own. Nothing reaches a file before TakeCompleted().
class ParamsWindow : public SettingsWindow {
public:
    std::array<rt::Decimal, 3> rates;  // LOC:PORA, LOC:PORB, LOC:PORC
    std::uint8_t copias = 0;           // GLO:COPIAS as typed; the global takes it on OK
    std::string smsPassword;           // typed only; the record keeps it sealed
    // Runs parallel to kComparedCounters: element i is the text of counter i when the window
    // opened.
    std::array<std::string, 10> savedCounters;
    std::vector<std::string> asRead;  // the record when the window opened
    // Controls that Init() registers for the history; entry() adds to it, as do the few entries
    // made by hand.
    std::vector<int> entries;
    // True only when Init() itself opened the parameters file; Kill() closes it only then, so a
    // file the caller had open stays open.
    bool opened = false;

    // Control ids, set while the constructor builds the tabs. They are kept for showing and
    // hiding, for TakeAccepted(), and as the place where the focus goes after a refusal.
    int address1, serviceCounter, serviceCounterPrompt, invoiceCounter, closingDate, periodGroup;
    int tax2Group, tax3Group, withholdingGroup, withholdingCounter, currencyGroup;
    int usaOperaciones, conEspecial, autoService, actImp2, actImp3, reconversion;
    int cat1, cat2, cat3, periodStart;

    ParamsWindow() : SettingsWindow("UpdateParameML") {
        ui::Window& w = window;
        w.props().title = "Parámetros Generales";
        w.string("?Heading").text("Parámetros Generales");
        entry(P::NOMBRE, "Nombre empresa:", "@s100");
        address1 = entry(P::DIRECC1, "Dirección:", "@s40");
        // The key has to be alerted for TakeAlertKey() to receive it.
        w.ref(address1).alert(ui::key::SHIFT_TAB);
        entry(P::DIRECC2, "", "@s40");
        entry(P::NUMTEL, "Teléfonos:", "@s40");
        const int sheet = w.sheet("?Sheet");
        correlativos(w.tab("?TabCorrelativos", "&Correlativos  ", sheet));
        financieros(w.tab("?TabFinancieros", "Financieros  ", sheet));
        impuestos(w.tab("?TabImpuestos", "&Impuestos  ", sheet));
        clasificadores(w.tab("?TabClasificadores", "Clasificadores de inventario-Ent.Geog.  ", sheet));
        otraMoneda(w.tab("?TabOtraMoneda", "Consulta otra moneda  ", sheet));
        mensajes(w.tab("?TabMensajes", "Mensajes de texto  ", sheet));
        OkControl = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }

    int Init() override {
        int rc = SettingsWindow::Init();
        if (rc != ui::level::Benign) return rc;
        data::RecordFile& file = core::PARAMEML.file();
        if (!file.isOpen()) {
            if (file.openOrCreate() != 0) {
                ui::ShowError("No se pudo abrir el archivo de parámetros. Error: " + rt::errorText());
                // Without the file there is no record to show, so the window does not go on.
                return ui::level::Fatal;
            }
            opened = true;
        }
        readRecord();
        // Must come before openDefaults(). A default filled in afterwards differs from this copy
        // and is therefore written on OK; taken later, the copy would make the default look
        // unchanged and it would never be stored.
        asRead = CompanyRecordTexts();
        for (int id : entries) RegisterHistory(id);

        readStationKeys();
        ArrowsAsTab();
        // Kept as text, the form in which countersChanged() compares them.
        for (std::size_t i = 0; i < kComparedCounters.size(); ++i) savedCounters[i] = PAR.text(kComparedCounters[i]);
        openDefaults();
        showDependent();
        window.display();
        Select(address1);
        return rc;
    }

    int Kill() override {
        // A cancelled window leaves the buffer as stored.
        if (Response != ui::RequestCompleted) readRecord();
        // Comes after readRecord(), which needs the file open.
        if (opened) core::PARAMEML.file().close();
        return SettingsWindow::Kill();
    }

    // Shift+Tab on the first address line leaves the window. No response is set, so Kill() treats
    // it as a cancel and restores the buffer.
    int TakeAlertKey() override {
        if (Field() == address1 && KeyCode() == ui::key::SHIFT_TAB) {
            PostClose();
            return ui::level::Notify;
        }
        return SettingsWindow::TakeAlertKey();
    }

    // The arrow keys are set to act as Tab each time one of the two address lines gets the focus,
    // not only in Init().
    int TakeSelected() override {
        if (Field() == address1 || Field() == window.find("?PAR:DIRECC2")) {
            ArrowsAsTab();
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        // Checks a single field as the user leaves it. During AcceptAll() the test is skipped, or
        // one OK could raise a message in the middle of the pass; TakeCompleted() makes the check
        // once afterwards.
        if (!AcceptingAll())
            if (const Percent* p = percentOverHundred(f)) return refusePercent(*p);
        // The classifier cannot be mandatory when it is not in use.
        if (f == usaOperaciones && PAR.USAOPERACIONES == 0) PAR.OPEROBLIGA = 0;
        // The five switches that decide what showDependent() shows.
        if (f == conEspecial || f == autoService || f == actImp2 || f == actImp3 || f == reconversion) showDependent();
        if (f == closingDate && !AcceptingAll() && !validClosingYear(PAR.FECCIERRE))
            return refuse("El año indicado no es válido.", closingDate);
        return WindowManager::TakeAccepted();
    }

    // All refusals and the confirmation come first, then the clearing of switched-off values, then
    // the store. A refused OK thus leaves the names and rates of the optional taxes as typed. Each
    // early return gives Notify and keeps the window open.
    int TakeCompleted() override {
        if (!AcceptAll()) return ui::level::Notify;
        // Without statistics the period is cleared; with them both dates are required, and one
        // alone is refused.
        if (PAR.APLICAESTADPROD != 1) {
            PAR.FEC_PER_INI = 0;
            PAR.FEC_PER_FIN = 0;
        } else if (PAR.FEC_PER_INI == 0 || PAR.FEC_PER_FIN == 0) {
            return refuse("No indicó las fechas del periodo actual", periodStart);
        }
        // The name of category 1 is required only when PAR.CAT1 is 1; those of categories 2 and 3
        // are required in every case.
        if (PAR.CAT1 == 1 && blank(PAR.NOMCAT1.get())) return refuse("Debe indicar el nombre de la categoria 1", cat1);
        if (blank(PAR.NOMCAT2.get())) return refuse("Debe indicar el nombre de la categoria 2", cat2);
        if (blank(PAR.NOMCAT3.get())) return refuse("Debe indicar el nombre de la categoria 3", cat3);
        if (!validClosingYear(PAR.FECCIERRE)) return refuse("El año indicado no es válido.", closingDate);
        // 0 asks for the first excessive rate on display instead of the rate of one control.
        if (const Percent* p = percentOverHundred(0)) return refusePercent(*p);
        // Declining stores nothing and puts the focus on the invoice counter, whichever counter
        // was changed.
        if (countersChanged() && !ui::Confirm(kCountersChanged)) {
            Select(invoiceCounter);
            return ui::level::Notify;
        }
        // A tax that is switched off keeps neither name nor rate, so the hidden group cannot leave
        // old values in the record.
        if (PAR.ACTIMP2 == 0) {
            PAR.IDIMPUESTO2 = "";
            PAR.setText(P::IMPPOR2, "0");
        }
        if (PAR.ACTIMP3 == 0) {
            PAR.IDIMPUESTO3 = "";
            PAR.setText(P::IMPPOR3, "0");
        }
        if (PAR.ACTIVARIVAREDUCIDO == 0) {
            PAR.setText(P::MONTOMAXDCTOIVA, "0");
            PAR.setText(P::MONTOMAXDCTOIVA2, "0");
        }
        // The user gives month and year only, and the stored date is the end of that month: any
        // day in February becomes the 28th, or the 29th in a leap year.
        PAR.FECCIERRE = lastDayOfMonth(PAR.FECCIERRE);
        // Has to precede the store, which takes the fields as they are in PAR at that moment.
        sealSmsPassword();
        // After a failed write the window stays open with the edited values, and neither the
        // globals nor the station file have been touched.
        if (!StoreCompanyRecord(asRead)) return ui::level::Notify;
        SaveHistory();
        // The buffer now holds the stored record with the user's changes merged in, including
        // counters advanced by other stations, and the globals are taken from that.
        ReloadCompanyParameterGlobals();
        // Goes before writeStationKeys(), which writes the globals and not the members of this
        // window.
        GLO.COPIAS = copias;
        writeStationKeys();
        ui::clearKeyAliases();
        // Set before closing: with any other response Kill() would take the window for cancelled.
        SetResponse(ui::RequestCompleted);
        PostClose();
        return ui::level::Benign;
    }

private:
    // Makes the control and enters it for the history. Controls made directly with fieldEntry(),
    // such as the two period dates, are left out of that list.
    int entry(int field, const std::string& caption, const std::string& picture, int parent = 0) {
        int id = fieldEntry(window, PAR, field, caption, picture, parent);
        entries.push_back(id);
        return id;
    }
    int check(int field, const std::string& caption, int parent) {
        return fieldCheck(window, PAR, field, caption, parent);
    }

    void correlativos(int tab) {
        ui::Window& w = window;
        entry(P::IDFISCAL, "ID Fiscal:", "@s8", tab);
        // A second control on the same field, so it shows whatever was entered as the first one's
        // label.
        w.string("?IDFISCAL:Repetido", tab).use(ui::bindField(PAR, P::IDFISCAL));
        w.ref(entry(P::NUMFISCAL, "", "@s20", tab)).tip("Ingrese Número de Identificador Fiscal");
        entry(P::IDFISCAL2, "ID Fiscal:", "@s8", tab);
        w.string("?IDFISCAL2:Repetido", tab).use(ui::bindField(PAR, P::IDFISCAL2));
        entry(P::NUMFISCAL2, "", "@s20", tab);
        entry(P::MONEDA, "Moneda:", "@s10", tab);
        w.ref(check(P::CODPROAU, "¿Código automático productos?:", tab))
            .tip("El código del producto se genera automáticamente, de cuatro posiciones.");
        autoService = check(P::NROAUTOSER, "¿Código automático servicios?", tab);
        serviceCounter = entry(P::CONTADORSER, "Ultimo código servicio:", "@n06", tab);
        // The prompt is a control of its own and has to be hidden together with the counter, so
        // its id is looked up by name.
        serviceCounterPrompt = w.find("?Prompt:PAR:CONTADORSER");

        // The counters by group; "" for the group: the one before.
        struct Counter {
            const char* group;
            const char* caption;
            int field;
        };
        const Counter counters[] = {
            {"Próximo numero ventas", "Factura:", P::NROINIFAC},
            {"", "Cotización:", P::NROINIPRE},
            {"", "Pedidos de clientes:", P::NROPEDCLI},
            {"", "Nota de entrega o remisión:", P::NROINITRA},
            {"", "Devolución notas de entrega:", P::NROINIDEV},
            {"", "N/C que afectan libro (Devolución en ventas):", P::NRO_NC_DEV_VENTAS},
            {"", "N/C especiales que no afectan el libro:", P::NROININC},
            {"Próximo numero CxC", "Pago o abono:", P::NROINIREC},
            {"", "N/D que afectan libro:", P::NRO_ND_LIBRO_CXC},
            {"", "N/D especiales que no afectan el libro:", P::NROININD},
            {"Próximo numero compras", "Solicitud de precios:", P::NROINISOL},
            {"", "Orden de compra:", P::NROINIODC},
            {"", "N/D comprobante retención", P::NRORETIMP},
            {"", "N/D comprobante retención ISLR:", P::NRORETIMPISLR},
            {"", "N/D que afectan libro (Devolución en compras):", P::NRO_ND_DEV_COMPRAS},
            {"Próximo numero CxP", "Pago o abono:", P::NROPAGOCXP},
            {"Próximo numero transacciones inventario", "Descargos:", P::NROINIDES},
            {"", "Cargos:", P::NROINICAR},
            {"", "Traslados o traspasos:", P::NROINITRAS},
            {"Próximo numero banco y caja", "Comprobante cheque:", P::NROINIBANCHE},
            {"", "Comprobante ND:", P::NROINIBANND},
            {"", "Movimiento manual caja:", P::CONTADORCAJA},
            {"", "Comprobante depósito:", P::NROINIBANDEP},
            {"", "Comprobante NC:", P::NROINIBANNC},
            {"", "Próximo cierre de caja:", P::CONTCIERREDIA},
        };
        // Until the first group is made the parent is the tab itself. "Factura:" opens
        // GrupoContadores1 and the rows with "" join it; "Pago o abono:" opens GrupoContadores2.
        int g = tab, groups = 0;
        for (const Counter& c : counters) {
            if (*c.group) g = w.group("?GrupoContadores" + std::to_string(++groups), c.group, tab);
            std::string caption = c.caption;
            // This caption is completed with the name of the main tax, which is why it has no
            // colon in the table: with IVA it reads "N/D comprobante retención IVA:".
            if (c.field == P::NRORETIMP) caption += " " + std::string(rt::clip(GLO.IDIMPUESTO.str())) + ":";
            const int id = entry(c.field, caption, "@n06", g);
            if (c.field == P::NROINIFAC) invoiceCounter = id;
            if (c.field == P::NRORETIMP) withholdingCounter = id;
        }
        // Kept in the record, never shown.
        w.ref(entry(P::NROINIAJU, "Próximo Nro. Ajustes Inventario:", "@n06", tab)).hidden();
        // Hiding the entry does not hide its prompt, so both are done.
        w.ref(w.find("?Prompt:PAR:NROINIAJU")).hidden();
    }

    void financieros(int tab) {
        ui::Window& w = window;
        entry(P::DIASVEN, "Días vencimiento:", "@n3", tab);
        int g = w.group("?GrupoTitulos", "Títulos de precios:", tab);
        entry(P::TITPRECIO1, "Precio 1:", "@s10", g);
        entry(P::TITPRECIO2, "Precio 2:", "@s10", g);
        entry(P::TITPRECIO3, "Precio 3:", "@s10", g);
        w.prompt("?Prompt:GLO:COPIAS", "Cantidad de copias:", tab);
        // Bound to the member and not to GLO.COPIAS, so a cancelled window leaves the global
        // alone. It does not pass through entry() and is added to the history list by hand.
        entries.push_back(w.entry("?GLO:COPIAS", "@n2", tab).use(copias));
        w.ref(check(P::CONTRIFORMAL, "¿Contribuyente formal?", tab))
            .tip(
                "La empresa es contribuyente formal o no es contribuyente, lo que permite vender sin cobrar el "
                "impuesto.");
        closingDate = entry(P::FECCIERRE, "Fecha  último cierre mensual:", "@d14", tab);
        w.ref(closingDate).tip("mmaaaa");
        fieldOption(w, PAR, P::REDONDEO, "Tipo redondeo precio",
                    {{"No redondeo", "0"}, {"A entero menor", "1"}, {"A entero mayor", "2"}, {"Decimal .05", "3"}},
                    tab);
        g = w.group("?GrupoCodigoBarra", "Lectura de codigo de barra compuesta en producto", tab);
        fieldOption(w, PAR, P::LEER_CAN_PRE_EN, "Leer cantidad o precio en código de barra en:",
                    {{"Codigo", "Codigo"}, {"Referencia", "Referencia"}}, g);
        entry(P::POS_INICIAL_CODREF, "Posición inicial codigo o referencia:", "@n2", g);
        entry(P::LARGO_CODREF, "Tamaño del codigo o referencia:", "@n2", g);
        entry(P::POS_INICIAL_MEDIDA, "Posición inicial cantidad o precio:", "@n2", g);
        entry(P::LARGO_MEDIDA, "Tamaño de la cantidad o precio:", "@n2", g);
        periodGroup = w.group("?GrupoPeriodo", "", tab);
        // Never offered to the user, but its value still counts: openDefaults() shows the group
        // only when it is 1, and TakeCompleted() then requires both dates.
        w.ref(check(P::APLICAESTADPROD, "¿Aplicar estadisticas?", periodGroup)).hidden();
        periodStart = fieldEntry(w, PAR, P::FEC_PER_INI, "Fecha ini periodo:", "@d6b", periodGroup);
        w.ref(periodStart).readOnly();
        w.ref(fieldEntry(w, PAR, P::FEC_PER_FIN, "Fecha fin periodo:", "@d6b", periodGroup)).readOnly();
        fieldOption(w, PAR, P::PVPMENOR, "Indique cual es el precio menor", {{"1", "1"}, {"2", "2"}, {"3", "3"}}, tab);
        // The record stores the picture itself, not a number of decimals: "Dos decimales" stores
        // "@n-12.2".
        fieldOption(w, PAR, P::MASKDECCANT, "¿Cuántos decimales usar en el campo Cantidad?",
                    {{"Sin decimales", "@n-12"},
                     {"Un decimal", "@n-12.1"},
                     {"Dos decimales", "@n-12.2"},
                     {"Tres decimales", "@n-12.3"}},
                    tab);
        usaOperaciones = check(P::USAOPERACIONES, "¿Usar clasificador de documentos?", tab);
        w.ref(check(P::OPEROBLIGA, "¿Clasificador de documentos obligatorio?", tab)).hidden();
        w.ref(check(P::ACTIVIDADAUTOMOTRIZ, "¿Activar actividad automotríz en ventas?", tab)).hidden();
        w.ref(check(P::IMPCOMPRAS, "¿Impuesto en compras?", tab)).hidden();
    }

    void impuestos(int tab) {
        ui::Window& w = window;
        const std::string tax = std::string(rt::clip(GLO.IDIMPUESTO.str()));
        entry(P::IDIMPUESTO, "Nombre impuesto principal:", "@s8", tab);
        percent(P::IMPPOR, "Porcentaje de " + tax, tab);
        const std::array<const char*, 3> captions = {"IVA-A:", "IVA-B (reducido):", "IVA-C(Lujo):"};
        for (std::size_t i = 0; i < rates.size(); ++i) {
            // i = 1 gives "?LOC:PORB"; substr(1) drops the question mark, so the prompt is
            // "?Prompt:LOC:PORB".
            const std::string name = std::string("?LOC:POR") + char('A' + i);
            w.prompt("?Prompt:" + name.substr(1), captions[i], tab);
            entries.push_back(w.entry(name, "@n6.2", tab).use(rates[i]));
            // These rates are not fields of PAR, so they join the 100 % check with a function of
            // their own that reads the member. `i` is captured by value because the loop variable
            // is gone when the function runs.
            percents.push_back({entries.back(), captions[i], [this, i] { return rates[i]; }});
        }
        actImp2 = check(P::ACTIMP2, "Activar impuesto 2:", tab);
        tax2Group = w.group("?GrupoImpuesto2", "", tab);
        entry(P::IDIMPUESTO2, "Nombre impuesto 2:", "@s8", tax2Group);
        percent(P::IMPPOR2, "Porcentaje de", tax2Group);
        check(P::ACTIVARIVAREDUCIDO, "¿Activar reducción de impuesto?", tab);
        entry(P::MONTOMAXDCTOIVA, "Monto máximo para descuento impuesto B:", "@n-23.2", tab);
        entry(P::MONTOMAXDCTOIVA2, "Monto máximo para descuento impuesto C:", "@n-23.2", tab);
        actImp3 = check(P::ACTIMP3, "Activar impuesto 3:", tab);
        tax3Group = w.group("?GrupoImpuesto3", "", tab);
        entry(P::IDIMPUESTO3, "Nombre impuesto 3:", "@s8", tax3Group);
        percent(P::IMPPOR3, "Porcentaje de", tax3Group);
        conEspecial = check(P::CONESPECIAL, "Contribuyente especial ?:", tab);
        // The withholding from suppliers is in this group and disappears with the special-taxpayer
        // switch; the one from customers, added straight to the tab, stays visible.
        withholdingGroup = w.group("?GrupoRetencion", "", tab);
        percent(P::PORRETIMP, "% de retención a proveedores sobre " + tax, withholdingGroup);
        percent(P::PORRETIMPCLI, "% de retención de clientes sobre " + tax, tab);
    }

    // A rate of the tab, which no tax or withholding may take above 100 %.
    struct Percent {
        int control;
        std::string caption;
        // A function rather than a value, so the check sees what the field holds at that moment,
        // whether it lives in the record or in `rates`.
        std::function<rt::Decimal()> value;
    };
    std::vector<Percent> percents;
    // Use this instead of entry() for any rate that must not pass 100: it makes the same entry and
    // also registers it for the check.
    void percent(int field, const std::string& caption, int parent) {
        percents.push_back(
            {entry(field, caption, "@n6.2", parent), caption, [field] { return PAR.value(field).toDecimal(); }});
    }
    // The rate above 100 (`control`'s, or the first of any the window shows
    // on one of its tabs when 0), or null.
    const Percent* percentOverHundred(int control) const {
        // Climbs from the control through its parents; one hidden level is enough to skip the
        // rate. The rate of tax 2, for example, is not checked while its group is hidden. The
        // guard ends the climb after 64 levels.
        auto onItsTab = [this](int id) {
            for (int guard = 0; id && guard < 64; ++guard) {
                if (!window.control(id).visible) return false;
                id = window.control(id).parent;
            }
            return true;
        };
        // The list follows the order in which the rates were declared, so the first one reported
        // is the first on the tab. Exactly 100 passes, 100.01 does not. The pointer returned
        // points into `percents` and holds as long as nothing is added to it.
        for (const Percent& p : percents)
            if ((control == 0 ? onItsTab(p.control) : p.control == control) && p.value() > rt::Decimal(100)) return &p;
        return nullptr;
    }
    int refusePercent(const Percent& p) {
        // The caption loses its trailing colon and spaces before the message adds its own:
        // "IVA-A:" with 120 reads "IVA-A: el valor 120.00 debe estar entre 0 y 100."
        std::string caption = p.caption;
        while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
        return refuse(caption + ": el valor " + p.value().toString(2) + " debe estar entre 0 y 100.", p.control);
    }

    void clasificadores(int tab) {
        int g = window.group("?GrupoCategorias", "Para Inventario:", tab);
        cat1 = entry(P::NOMCAT1, "Nombre de categoria 1 de inventario:", "@s20", g);
        cat2 = entry(P::NOMCAT2, "Nombre de categoria 2 de inventario:", "@s20", g);
        cat3 = entry(P::NOMCAT3, "Nombre de categoria 3 de inventario:", "@s20", g);
        g = window.group("?GrupoEntidades", "Para entidad geográfica clientes-proveedores:", tab);
        entry(P::NOMDETDIR1, "Nombre entidad geografia 1 (ejemplo: Estado:):", "@s19", g);
        entry(P::NOMDETDIR2, "Nombre entidad geografia 2 (ejemplo: Ciudad:):", "@s19", g);
        entry(P::NOMDETDIR3, "Nombre entidad geografia 3 (ejemplo: Municipio:):", "@s19", g);
    }

    void otraMoneda(int tab) {
        ui::Window& w = window;
        reconversion = fieldOption(
            w, PAR, P::RECONVERSION, "Reconversión",
            {{"Normal", "0"}, {"Consultas en otras monedas", "1"}, {"Fase II", "2"}, {"Fase III", "3"}}, tab);
        // The radios are numbered from 1 and the values from 0, so ":2" is the choice that stores
        // 1. The two hidden below are "Fase II" and "Fase III".
        w.ref(w.find("?PAR:RECONVERSION:2")).tip("Totales en ambas monedas|Desde el 01/10/2007 hasta 31/12/2007");
        w.ref(w.find("?PAR:RECONVERSION:3")).hidden();
        w.ref(w.find("?PAR:RECONVERSION:4")).hidden();
        currencyGroup = w.group("?GrupoOtraMoneda", "", tab);
        entry(P::NOMBREMONEDA, "Nombre otra moneda:", "@s19", currencyGroup);
        entry(P::FACTORCONVERSION, "Monto (factor):", "@n-15.2", currencyGroup);
        fieldOption(w, PAR, P::MULTIPLICA_DIVIDE, "Tipo operación", {{"Multiplica", "*"}, {"Divide", "/"}},
                    currencyGroup);
    }

    // The company's text-message account. The password is typed here and
    // stored sealed; what is stored is never shown.
    void mensajes(int tab) {
        ui::Window& w = window;
        check(P::ACT_MSN, "¿Activar mensajes de texto?", tab);
        entry(P::USUARIO_SMS_EMP, "Usuario:", "@s32", tab);
        w.prompt("?Prompt:LOC:CLAVESMS", "Clave:", tab);
        // Not added to `entries`, so the typed password is not registered for the history.
        w.entry("?LOC:CLAVESMS", "@s32", tab)
            .use(smsPassword, sec::kSecretMaxLength)
            .masked()
            .tip("Deje la clave en blanco para conservar la registrada.");
        entry(P::PREFIJO_MOVIL1, "Prefijo móvil 1:", "@s4", tab);
        entry(P::NUMERO_MOVIL1, "Número móvil 1:", "@s10", tab);
        entry(P::PREFIJO_MOVIL2, "Prefijo móvil 2:", "@s4", tab);
        entry(P::NUMERO_MOVIL2, "Número móvil 2:", "@s10", tab);
    }

    // Returns Notify so that a handler can end with it in one statement: the message is shown, the
    // focus goes to the control at fault and the window stays open.
    int refuse(const std::string& text, int control) {
        ui::Warn(text);
        Select(control);
        return ui::level::Notify;
    }

    // 1 is the key of the only record. The result is not looked at, since a record that does not
    // exist yet is added by StoreCompanyRecord().
    void readRecord() {
        PAR.CONTROL = 1;
        core::PARAMEML.file().get(PAR.KEYPAR01);
    }

    // The keys are read into the globals first; only then does GLO.COPIAS hold the value of the
    // station file to start from.
    void readStationKeys() {
        ReadKeptStationKeys(kStationKeys, rates);
        copias = GLO.COPIAS;
    }

    void writeStationKeys() { WriteKeptStationKeys(kStationKeys, rates); }

    // The defaults of the open window; they are stored with the record.
    void openDefaults() {
        // Ten consecutive fields take `value` when the first is outside low..high.
        auto range = [](int first, long low, long high, const char* value) {
            const long v = PAR.value(first).toLong();
            if (v < low || v > high)
                for (int f = first; f < first + 10; ++f) PAR.setText(f, value);
        };
        // Only the first length is tested: with 0 in LNGOBS01 all ten become "60", with 45 none is
        // touched. This relies on the ten fields having consecutive numbers.
        range(P::LNGOBS01, 1, 60, "60");
        range(P::DESAMP01, 1, 80, "80");
        window.disable(window.find("?PAR:NOMBRE"));
        // The fiscal number is given once, on a new installation: its
        // receipts and books print it, and nothing else can set it.
        if (!blank(PAR.NUMFISCAL.get())) window.disable(window.find("?PAR:NUMFISCAL"));
        CompanyRecordDefaults();
        // Set only when blank, so a logo path already stored is not replaced by the station's
        // folder.
        if (blank(PAR.RUTALOGOEMPRE.get())) PAR.RUTALOGOEMPRE = logoPath();
        // Starts at the second name: i = 2 is field NOMOBSERV01 + 1 and becomes "Observacion 02".
        // The first name is left as it is, even when blank.
        for (int i = 2; i <= 10; ++i) {
            const int f = P::NOMOBSERV01 + i - 1;
            if (blank(PAR.text(f))) PAR.setText(f, fmt2("Observacion ", i));
        }
        if (blank(PAR.LEER_CAN_PRE_EN.get())) PAR.LEER_CAN_PRE_EN = "Codigo";
        window.setVisible(periodGroup, PAR.APLICAESTADPROD == 1);
    }

    // Pads to two digits: 2 gives "02", 10 stays "10".
    static std::string fmt2(const char* text, int n) {
        return std::string(text) + (n < 10 ? "0" : "") + std::to_string(n);
    }

    // Called once from Init() and again after each switch is accepted, so it sets every dependent
    // control both ways and not only the one that changed.
    void showDependent() {
        window.setVisible(serviceCounter, PAR.NROAUTOSER != 0);
        window.setVisible(serviceCounterPrompt, PAR.NROAUTOSER != 0);
        window.setVisible(tax2Group, PAR.ACTIMP2 != 0);
        window.setVisible(tax3Group, PAR.ACTIMP3 != 0);
        window.setVisible(withholdingGroup, PAR.CONESPECIAL != 0);
        // The withholding counter is on another tab than its switch and outside the withholding
        // group, so it and its prompt are set one by one.
        window.setVisible(withholdingCounter, PAR.CONESPECIAL != 0);
        window.setVisible(window.find("?Prompt:PAR:NRORETIMP"), PAR.CONESPECIAL != 0);
        window.setVisible(currencyGroup, PAR.RECONVERSION == 1);
    }

    // Compares with the texts kept at opening, so a counter changed and then put back to its first
    // value asks for no confirmation.
    bool countersChanged() const {
        for (std::size_t i = 0; i < kComparedCounters.size(); ++i)
            if (PAR.text(kComparedCounters[i]) != savedCounters[i]) return true;
        return false;
    }

    // A typed password replaces the stored one, sealed; a stored one still
    // readable (from an older release) is sealed as it stands.
    void sealSmsPassword() {
        // A blank entry leaves the stored password in place. The isEncrypted() test below keeps a
        // sealed one from being sealed twice.
        if (!smsPassword.empty())
            PAR.CLAVE_SMS_EMP = sec::encryptSecret(rt::clip(smsPassword));
        else if (!PAR.CLAVE_SMS_EMP.get().empty() && !sec::isEncrypted(PAR.CLAVE_SMS_EMP.get()))
            PAR.CLAVE_SMS_EMP = sec::encryptSecret(PAR.CLAVE_SMS_EMP.get());
        // If the store then fails, the sealed password is already in PAR and goes back there with
        // the other edits; a second OK finds nothing typed and keeps it.
        smsPassword.clear();
    }
};

}  // namespace

void UpdateParameML() {
    ParamsWindow w;
    w.Run();
}

}  // namespace clinora::shell
