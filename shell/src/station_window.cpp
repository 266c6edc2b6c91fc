/*
 * Lets the user edit one station's settings: document formats and printers, programmed product
 * keys, fiscal printer, cash drawer and pole display. Most fields write straight into the globals
 * or the record buffers while the user works, so Init keeps a text copy of the settings it read
 * and Kill puts it back unless the window ended with RequestCompleted. Accepting runs in a fixed
 * order: checks, fiscal globals, database records, then Suite.ini; a step that fails leaves the
 * window open. Two macro tables and the kRows list drive the format and printer rows, with the
 * document kind's number tying controls, globals and captions together.
 */
#include "shell/src/station_window.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tiposimpresora.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "fiscal/client.hpp"
#include "platform/report/output.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/params_window.hpp"
#include "shell/src/params_window_parts.hpp"
#include "shell/src/printer_types.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

using core::CFI;
using core::DCT;
using core::GLO;
using core::INV;
using core::PAR;
using core::TIMP;

// Borrows the general printer dialog for one kind of document. The dialog's result is read from
// the program-wide choice, so that choice is saved before and put back after: picking a printer
// for invoices does not change the one the rest of the program prints to. A cancelled dialog gives
// nullopt.
std::optional<CurrentPrinter> chooseKindPrinter() {
    const report::PrinterChoice current = report::chosenPrinter();
    if (!ui::printerSetup()) return std::nullopt;
    const report::PrinterChoice chosen = report::chosenPrinter();
    report::setChosenPrinter(current);
    CurrentPrinter p;
    // A file name means the pages go to a PDF; the file then takes the place of the port.
    if (!chosen.file.empty()) {
        p.device = report::kPdfDevice;
        p.port = chosen.file;
    } else {
        // None chosen (no printer installed): blank, the printer current when it prints.
        p.device = chosen.printer;
        p.port = p.device;  // a queue is its own port
    }
    p.copies = chosen.copies;
    return p;
}

// Returns a reference to the stored function, so code that assigns to it replaces the dialog for
// later calls of fillPrinter. Until then chooseKindPrinter is used.
std::function<std::optional<CurrentPrinter>()>& currentPrinterSource() {
    static std::function<std::optional<CurrentPrinter>()> source = chooseKindPrinter;
    return source;
}

// Separator 0 formats with a decimal point and 1 with a comma, the values stored by the two radio
// buttons of the display group. Another value gives no text, and the product test then starts no
// program.
std::string poleDisplayPrice(const rt::Decimal& amount, int separator) {
    if (separator == 0) return rt::formatNumber(amount, "N12.2");
    if (separator == 1) return rt::formatNumber(amount, "N12`2");
    return {};
}

namespace {

using Fiscal = core::CONFIGFISCAL_Record::F;

// The format global of a kind of document, by its number.
struct FormatSlot {
    // The global's identifier as written in the table; the row's control names are made from it.
    std::string name;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};
const std::map<int, FormatSlot>& formatSlots() {
    static const std::map<int, FormatSlot> m = [] {
        std::map<int, FormatSlot> out;
// The two lambdas capture nothing and name the global directly, so they work on its current value
// at each call.
#define SHELL_FORMAT_SLOT_(no, key, global, width) \
    out[no] = {#global, [] { return DCT.global.str(); }, [](const std::string& v) { DCT.global = v; }};
        CLINORA_FORMAT_KINDS(SHELL_FORMAT_SLOT_)
#undef SHELL_FORMAT_SLOT_
        return out;
    }();
    return m;
}

// The four printer globals of a kind.
struct PrinterSlot {
    std::string name;
    // Pointers into DCT itself: writing through them changes the station's globals at once.
    core::CStr<125>* printer;
    core::CStr<core::kPathWidth>* port;
    core::CStr<125>*copies, *paper;
};
// Built once, and its elements do not move afterwards; printerRow's bindings keep references to
// them.
const std::map<int, PrinterSlot>& printerSlots() {
    static const std::map<int, PrinterSlot> m = [] {
        std::map<int, PrinterSlot> out;
#define SHELL_PRINTER_SLOT_(no, k1, printer, k2, port, k3, copies, k4, paper) \
    out[no] = {#printer, &DCT.printer, &DCT.port, &DCT.copies, &DCT.paper};
        CLINORA_PRINTER_KINDS(SHELL_PRINTER_SLOT_)
#undef SHELL_PRINTER_SLOT_
        return out;
    }();
    return m;
}

// The values index the arrays of tabs and groups in the constructor, so the order here and the
// order there must agree.
enum StationTab { Ventas, Compras, Inventario, Cuentas, Bancos };

// A row of a document kind: its tab, the caption of its format row (none:
// a printer-only kind) and of its printer row (none: a format-only kind),
// and whether a cancelled file dialog keeps the format (else it clears it).
struct KindRow {
    StationTab tab;
    int kind;
    const char* format;
    const char* printer;
    bool keepsOnCancel = false;
};
// Tells printerRow to reuse the format row's caption, so a row marked with it must have a format
// caption. A null printer is different: it means there is no printer row.
constexpr const char* kSame = "";
// The order within a tab is the order in which its controls are created. A kind with a format
// caption must exist in the format table, and one with a printer caption in the printer table: the
// rows are looked up with at(), which throws for an unknown number while the window is being
// built.
const KindRow kRows[] = {
    {Ventas, 1, "Factura:", kSame},
    {Ventas, 2, "Factura 2:", kSame},
    {Ventas, 29, "NE Fac.:", "NE Factura:"},
    {Ventas, 8, "Devolución factura:", kSame},
    {Ventas, 34, "Factura en espera:", kSame},
    {Ventas, 10, "Nota entrega:", kSame},
    {Ventas, 26, "Devolución nota entrega:", kSame},
    {Ventas, 13, "Pedidos de clientes:", kSame, true},
    {Ventas, 14, "Presup/Cotiz.:", "Presup/Cotiz:", true},
    {Compras, 5, "Compra:", kSame},
    {Compras, 7, "Devolución compra:", kSame},
    {Compras, 11, "Nota de entrega o remisión compra:", kSame},
    {Compras, 27, "Devolución nota de entrega o remisión compra:", kSame},
    {Compras, 12, "Orden de compra a proveedor:", kSame},
    {Compras, 23, "Solicitud de precios:", kSame, true},
    {Compras, 37, "Retención sobre", kSame},
    {Inventario, 3, "Ajustes de inventario:", kSame},
    {Inventario, 4, "Cargos al  inventario:", kSame},
    {Inventario, 6, "Descargos del inventario:", kSame},
    {Inventario, 15, "Traslados o traspasos entre depósitos:", kSame, true},
    {Cuentas, 16, "Edo. cuenta CxC:", kSame, true},
    {Cuentas, 17, "Edo. cuenta CxP:", kSame, true},
    {Cuentas, 18, "Giros o letras de cambio:", kSame, true},
    {Cuentas, 19, "Notas de crédito:", kSame, true},
    {Cuentas, 20, "Notas de débito:", kSame, true},
    {Cuentas, 21, "Recibo de nota de crédito:", kSame, true},
    {Cuentas, 22, "Recibo de caja:", kSame, true},
    {Cuentas, 28, "Notas de Débito CxP:", "Notas de débito CxP:"},
    {Cuentas, 33, "Retención en la fuente CxP:", kSame},
    {Cuentas, 35, "Programador de pagos:", kSame},
    {Cuentas, 36, "Programador de cobros:", kSame},
    {Bancos, 24, nullptr, "Cheque que se cobra:"},
    {Bancos, 25, nullptr, "Cheque que se paga:"},
    {Bancos, 30, nullptr, "Depósito banco:"},
    {Bancos, 31, nullptr, "Nota débito banco:"},
    {Bancos, 32, nullptr, "Nota crédito banco:"},
    {Bancos, 38, "Reporte de cierre diario:", nullptr},
};

// The texts of a kind's file dialog.
ui::FileRequest formatRequest(int kind) {
    // Builds the file dialog for one kind. The differences between kinds are in wording only;
    // folder, mask pattern and default name are the same for all.
    ui::FileRequest r;
    r.title = kind == 4    ? "Seleccione formato deseado"
              : kind == 16 ? "Seleccione el formatos deseado"
              : kind == 38 ? "Reporte de cierre diario de caja..."
                           : "Seleccione el formato deseado";
    const char* what = "Todos los formatos";
    if (kind == 15 || kind == 38)
        what = "Todos los archivos";
    else if (kind == 22)
        what = "Todos los reportes";
    else if (kind == 23 || kind == 26 || kind == 27 || kind == 28 || kind == 33 || (kind >= 35 && kind <= 37))
        what = "Todos los Archivos";
    r.mask = std::string(what) + "|*.*";
    // Starting in the reports folder gives paths that begin with it, the form
    // BuildDocumentFormatQueue expects when it cuts the folder off by its length.
    r.folder = std::string(rt::clip(GLO.RUTAREPORTES.str()));
    r.defaultName = "*.rpt";
    return r;
}

using rt::clipped;

// The products of the programmed keys F1 to F12.
std::array<core::CStr<16>*, 12> keyCodes() {
    // Position i belongs to key F(i+1), and names and keyEntries use the same index. Pointers are
    // returned so that entries can be bound to the globals themselves.
    return {&DCT.AF1, &DCT.AF2, &DCT.AF3, &DCT.AF4,  &DCT.AF5,  &DCT.AF6,
            &DCT.AF7, &DCT.AF8, &DCT.AF9, &DCT.AF10, &DCT.AF11, &DCT.AF12};
}

// Holds the form and the few values that have no global of their own. Control numbers are kept in
// maps by kind or in members, and the event methods find out what was touched by comparing Field()
// with them.
class StationWindow : public SettingsWindow {
public:
    // Descriptions shown beside the key codes. They are looked up again from the inventory and are
    // not stored with the settings.
    std::array<std::string, 12> names;  // LOC:NOMBRE1..12
    rt::Decimal testPrice;              // LOC:PRECIOPRUEBA
    // The two messages are edited here and copied to the globals when their entries are accepted;
    // the test product stays in the window.
    std::string testProduct, message1, message2;
    // One text per key in the order of stationReadKeys, which Kill relies on to match them up
    // again.
    std::vector<std::string> asRead;         // the station globals as the file holds them
    // Both the button and the entry of a format row lead to the same kind, so the button and F2
    // share one lookup.
    std::map<int, int> pickers;              // picker button or format entry -> kind
    std::map<int, int> printerButtons;       // button -> kind
    // Prompt, entry and button, in that order; taxRegime changes the caption through index 0.
    std::map<int, std::vector<int>> rowsOf;  // kind -> its format row's controls
    std::map<int, std::vector<int>> printerRowsOf;
    std::array<int, 12> keyEntries{};
    int station, copies, usane, fiscal, fiscalGroup, drawer, drawerGroup, display, displayGroup;
    int model, modelLookup, drawerTest, productTest, messageTest, message1Entry, message2Entry;
    // Prompts of the first invoice's two rows, kept apart because invoicing by tax regime renames
    // them.
    int regime1Format = 0, regime1Printer = 0;
    // The fiscal printer behind the model: its maker's library or the
    // simulator ("ImpresoraFiscal"), and the device of its port ("PuertoCOM<n>").
    std::string printerKind, portDevice;
    static constexpr const char* kSimulatorNote =
        "Simulador: los documentos que imprima no tienen ningún valor fiscal.";
    int kindList = 0, fiscalNoteText = 0;
    int fiscalDrawerBytes = 0, drawerBytes = 0;  // the drawer strings' entries

    // Creates all controls once, including those that stay hidden; Init and the event methods then
    // change only captions, values and visibility. The rows have to exist before the hiding and
    // keepPlace calls that look them up by kind.
    StationWindow() : SettingsWindow("UpdateParaEstacion") {
        ui::Window& w = window;
        w.props().title = "Parámetros de la estación";
        w.string("?Heading").text("Parámetros de la estación");
        const int sheet = w.sheet("?Sheet");
        const int datos = w.tab("?TabDatos", "&Datos", sheet);
        // Listed in the order of StationTab, whose values pick the tab for each row.
        const std::array<int, 5> tabs = {w.tab("?TabVentas", "&Ventas", sheet), w.tab("?TabCompras", "C&ompras", sheet),
                                         w.tab("?TabInventario", "&Inventario", sheet),
                                         w.tab("?TabCuentas", "Venta C&xC- Compras CxP", sheet),
                                         w.tab("?TabBancos", "&Bancos y Caja", sheet)};
        const int teclas = w.tab("?TabTeclas", "Teclas programadas", sheet);
        const int impresora = w.tab("?TabFiscal", "Impresora fiscal", sheet);
        const int gaveta = w.tab("?TabGaveta", "Gaveta y Visor Serial", sheet);

        w.prompt("?Prompt:PAR:NOMBRE", "Nombre Empresa:", datos);
        w.entry("?PAR:NOMBRE", "@s100", datos).use(ui::bindField(PAR, core::PARAMEML_Record::F::NOMBRE)).readOnly();
        w.prompt("?Prompt:DCT:ESTACION", "Nro. estación:", datos);
        station = w.entry("?DCT:ESTACION", "@s6", datos)
                      .use(bindGlobal(DCT.ESTACION))
                      .tip(
                          "Indique el numero o identificador único|de esta estación. Es su responsabilidad el asignar|"
                          "un identificador que no este repetido en otra estación|de lo contrario se pueden ocacionar "
                          "problemas|irreversibles.");
        w.check("?GLO:CHEQUEFACTURA", "¿ Imprime cheque al momento de facturar (cobro en cheque)?:", datos)
            .values("1", "0")
            .use(GLO.CHEQUEFACTURA);

        w.prompt("?Prompt:GLO:COPIAS", "Cantidad de copias factura:", tabs[Ventas]);
        copies = w.entry("?GLO:COPIAS", "@n2", tabs[Ventas])
                     .use(GLO.COPIAS)
                     .tip(
                         "Indique la cantidad de copias que tendrá el|sistema por defecto, al momento de "
                         "imprimir|documentos.");
        const std::array<const char*, 5> formatGroups = {"Formatos de Venta", "Formatos de Compra",
                                                         "Formatos Inventario", "Formatos", nullptr};
        const std::array<const char*, 5> printerGroups = {"Impresoras:", "Impresoras", "Impresoras", "Impresoras",
                                                          "Impresoras"};
        std::array<int, 5> fg{}, pg{};
        for (int t = 0; t < 5; ++t) {
            // The bank tab has no format group, so its single format row, kind 38, is placed
            // directly on the tab.
            fg[t] = formatGroups[t] ? w.group("?GrupoFormatos" + std::to_string(t + 1), formatGroups[t], tabs[t]).id()
                                    : tabs[t];
            pg[t] = w.group("?GrupoImpresoras" + std::to_string(t + 1), printerGroups[t], tabs[t]);
        }
        // Format rows are all created before the printer rows, which gives each tab its formats
        // first and its printers after.
        for (const KindRow& r : kRows)
            if (r.format) formatRow(r, fg[r.tab]);
        usane =
            w.check("?DCT:USANE", "¿Usa nota de nota entrega con factura?", fg[Ventas]).values("1", "0").use(DCT.USANE);
        for (const KindRow& r : kRows)
            if (r.printer) printerRow(r, pg[r.tab]);
        // Kind 3 gets its rows like the others and they are then hidden: its format and printer
        // globals are still read and written with the rest, but cannot be changed here.
        for (int kind : {3}) {
            for (int id : rowsOf[kind]) w.hide(id);
            for (int id : printerRowsOf[kind]) w.hide(id);
        }

        programmedKeys(teclas);
        fiscalPrinter(impresora);
        drawerAndDisplay(gaveta);
        // What the user's ticks show keeps its room, so the next check box
        // stays under the pointer.
        for (int id : rowsOf.at(29)) ui::keepPlace(w, id);
        for (int id : {fiscalGroup, drawerGroup, displayGroup}) ui::keepPlace(w, id);
        OkControl = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }

    // Loads everything the window shows. The base class must succeed first, since the files are
    // opened and the controls used afterwards. The steps below depend on each other, so their
    // order should be kept.
    int Init() override {
        int rc = SettingsWindow::Init();
        if (rc != ui::level::Benign) return rc;
        for (auto* rm : relations()) rm->Open();
        PAR.CONTROL = 1;
        core::PARAMEML.file().get(PAR.KEYPAR01);
        // Reading the file again makes the window start from what is stored and not from values
        // changed in memory since the program began.
        ReadStationSettingsFrom(GLO.RUTAPROG.str());  // the fiscal record into the CFI buffer too
        // Taken right after the read and before anything below alters a global, so that cancelling
        // goes back to the file's values.
        for (const StationKey& k : stationReadKeys()) asRead.push_back(k.text());
        // Reset at each opening; its check box is hidden, and store writes the zero when the
        // station has a fiscal printer.
        CFI.DOSLINEASDESCRIP = 0;
        message1 = DCT.MSGVISORL1.str();
        message2 = DCT.MSGVISORL2.str();
        // Comes after the settings are read because the name of the device key depends on the
        // fiscal record's serial port.
        readFiscalDevice();
        // May blank the second invoice's format and printer. The copy above already holds them, so
        // a cancelled window brings them back.
        taxRegime();
        for (std::size_t i = 0; i < keyEntries.size(); ++i) names[i] = productName(clipped(keyCodes()[i]->str()));
        showModelName();
        showDependent();
        window.display();
        Select(station);
        return rc;
    }

    // The size test covers an Init that stopped before the copy was complete: there is then
    // nothing to restore. Otherwise each saved text goes back through its key, and the fiscal
    // record is fetched again to replace the edited buffer.
    int Kill() override {
        if (Response != ui::RequestCompleted && asRead.size() == stationReadKeys().size()) {
            // Nothing typed in a cancelled window stays in force.
            std::size_t i = 0;
            // Walks the keys in the order in which Init saved them; the index and the key advance
            // together.
            for (const StationKey& k : stationReadKeys()) k.assign(asRead.at(i++));
            CFI.CODIGO = "1";
            core::CONFIGFISCAL.file().get(CFI.KEYCFI01);
        }
        for (auto* rm : relations()) rm->Close();
        return SettingsWindow::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        // In the copies entry and the twelve key entries the arrow keys act as Tab, so the user
        // can run down the column of codes.
        if (f == copies || std::find(keyEntries.begin(), keyEntries.end(), f) != keyEntries.end()) {
            ArrowsAsTab();
        }
        return WindowManager::TakeSelected();
    }

    int TakeAlertKey() override {
        // Entries of format rows are in pickers too, so F2 in one opens the same dialog as its
        // button. The entry of kind 38 is not registered and offers its button only.
        if (KeyCode() == ui::key::F2 && pickers.count(Field())) {
            pick(pickers.at(Field()));
            return ui::level::Notify;
        }
        return SettingsWindow::TakeAlertKey();
    }

    // Sends an accepted control to its action. Most branches end in the base class's handling at
    // the bottom; the model and the programmed keys return their own result, because they can
    // refuse the value and send the user back to the entry.
    int TakeAccepted() override {
        const int f = Field();
        // The type is checked because format entries are in pickers as well: accepting a typed
        // path must not open the file dialog.
        if (pickers.count(f) && window.control(f).type == ui::ControlType::Button)
            pick(pickers.at(f));
        else if (printerButtons.count(f))
            fillPrinter(printerButtons.at(f));
        else if (f == usane || f == fiscal || f == drawer || f == display)
            showDependent();
        else if (f == model) {
            const int rc = modelAccepted();
            showFiscalNote();
            return rc;
        } else if (f == modelLookup) {
            lookupModel();
            showFiscalNote();
        } else if (f == kindList)
            showFiscalNote();
        else if (f == drawerTest) {
            Update();
            // Port and opening string are joined with a slash: port 2 and string 11111111 give
            // "2/11111111".
            startProgram({"drawerkick", clipped(GLO.PUERTOGAVETA.str()) + "/" + clipped(DCT.STRINGAVETA.str())});
        } else if (f == productTest) {
            Update();
            // Only the two known separators give a price; with another value the display program
            // is not started.
            const std::string price = poleDisplayPrice(testPrice, DCT.VISORCOMAPUNTO);
            if (!price.empty())
                startProgram({"serialview.exe",
                              "Muestra/" + price + "/" + clipped(GLO.PUERTOVISOR.str()) + "/" + clipped(testProduct)});
        } else if (f == messageTest) {
            Update();
            startProgram({"serialview.exe", "Iniciar/" + clipped(GLO.PUERTOVISOR.str()) + "/" + clipped(message1) +
                                                "/" + clipped(message2)});
        } else if (f == message1Entry)
            DCT.MSGVISORL1 = message1;
        else if (f == message2Entry)
            DCT.MSGVISORL2 = message2;
        else if (auto k = std::find(keyEntries.begin(), keyEntries.end(), f); k != keyEntries.end())
            return keyAccepted(std::size_t(k - keyEntries.begin()));
        return WindowManager::TakeAccepted();
    }

    // Accepts the whole window. Each refusal returns Notify before the response is set, so the
    // window stays open with what was typed. Repeating the attempt after a failed write is
    // harmless to the closing date: a month end already stored is left unchanged.
    int TakeCompleted() override {
        if (!AcceptAll()) return ui::level::Notify;
        // The station number is required: a blank one is refused before anything is saved.
        if (rt::clip(DCT.ESTACION.str()).empty()) {
            ui::Message("No ha indicado el numero de la estación.", "Mensaje la usuario", rt::Icon::Information);
            Select(station);
            return ui::level::Notify;
        }
        // The fiscal printer's request separates its fields with "|": one in a
        // drawer string would move every field after it.
        for (const auto& [used, text, entry] :
             {std::tuple{GLO.IMPFISCAL != 0, std::string(CFI.STRGAVETA.get()), fiscalDrawerBytes},
              std::tuple{GLO.GAVETA != 0, std::string(DCT.STRINGAVETA.str()), drawerBytes}})
            if (used && !fiscal::drawerStringUsable(text)) {
                ui::Warn(fiscal::kDrawerSeparatorRefused);
                Select(entry);
                return ui::level::Notify;
            }
        // Copies the edited record to the same nine globals that reading the settings fills, so
        // the running program uses the new printer without a restart. Without a fiscal printer
        // they are all zeroed, while the record buffer is left as it is.
        if (GLO.IMPFISCAL != 0) {
            DCT.NROCOLUMNAS = CFI.NROCOLUMNAS;
            DCT.ESSERIAL = CFI.ESSERIAL;
            DCT.PUERTOSERIAL = CFI.PUERTOSERIAL;
            DCT.BAUDIOS = CFI.BAUDIOS;
            DCT.PARIDAD = CFI.PARIDAD;
            DCT.BITSPARADA = CFI.BITSPARADA;
            DCT.BITSDATOS = CFI.BITSDATOS;
            DCT.BITSGAVETA = CFI.BITSGAVETA;
            DCT.MODELOIMPFISCAL = CFI.MODELOIMPFISCAL;
        } else {
            DCT.NROCOLUMNAS = 0;
            DCT.ESSERIAL = DCT.PUERTOSERIAL = DCT.BAUDIOS = DCT.PARIDAD = 0;
            DCT.BITSPARADA = DCT.BITSDATOS = DCT.BITSGAVETA = DCT.MODELOIMPFISCAL = 0;
        }
        // The database comes before the file: if a record cannot be stored, Suite.ini is not
        // touched.
        if (!store()) return ui::level::Notify;
        ReloadCompanyParameterGlobals();
        // Copied after store, which has read the parameters record again, so the global follows
        // the stored value.
        DCT.ACTIVARORVEXBEACON = PAR.ACTIVARORVEXBEACON;
        // The second write is tried only after the first succeeds. They are two separate edits of
        // the same file, and each shows its own message on failure.
        if (!WriteStationSettings() || !writeFiscalDevice()) return ui::level::Notify;
        // Saved as chosen; the station is told now what every fiscal act will tell it.
        if (GLO.IMPFISCAL != 0 && !unavailable().empty()) ui::Warn(unavailable());
        ui::clearKeyAliases();
        // Must come before the window closes: Kill restores the old settings unless it finds this
        // response.
        SetResponse(ui::RequestCompleted);
        PostClose();
        return ui::level::Benign;
    }

private:
    // Init opens and Kill closes from this one list, so a file added here is handled in both.
    static std::vector<data::RelationManager*> relations() {
        return {&core::CONFIGFISCAL.relate(), &core::INVENTML.relate(), &core::PARAMEML.relate(),
                &core::TIPOSIMPRESORA.relate()};
    }

    void formatRow(const KindRow& r, int parent) {
        ui::Window& w = window;
        // The slot supplies the global to bind and the name for the controls.
        const FormatSlot& s = formatSlots().at(r.kind);
        std::string caption = r.format;
        // The caption in kRows stops short for this kind: with IDIMPUESTO holding "IVA" it reads
        // "Retención sobre IVA".
        if (r.kind == 37) caption += " " + clipped(GLO.IDIMPUESTO.str());
        const int prompt = w.prompt("?Prompt:" + s.name, caption, parent);
        // As wide as the global: a narrower picture would cut a long folder's path.
        auto entry = w.entry("?DCT:" + s.name, "@s" + std::to_string(core::kPathWidth - 1), parent)
                         .use(ui::bindWith(s.get,
                                           [set = s.set](const std::string& v) {
                                               set(v);
                                               return true;
                                           }))
                         .requiredMark();
        // Kind 38 gets no F2 and its entry is not registered below, so only its button opens the
        // dialog.
        if (r.kind != 38) entry.alert(ui::key::F2);
        const int button = w.button("?Buscar:" + s.name, "...", parent);
        pickers[button] = r.kind;
        if (r.kind != 38) pickers[entry.id()] = r.kind;
        rowsOf[r.kind] = {prompt, entry.id(), button};
        if (r.kind == 1) regime1Format = prompt;
    }

    void printerRow(const KindRow& r, int parent) {
        ui::Window& w = window;
        // The binding below keeps this reference after the method returns; it stays valid because
        // the slots are in a static map.
        const PrinterSlot& s = printerSlots().at(r.kind);
        const std::string caption = *r.printer ? r.printer : r.format;
        const int prompt = w.prompt("?Prompt:" + s.name, caption, parent);
        // A PDF file is shown by its name: "PDF" alone does not say where the pages go.
        const int entry =
            w.entry("?DCT:" + s.name, "@s" + std::to_string(core::kPathWidth - 1), parent)
                .use(ui::bindWith(
                    [&s] {
                        const std::string device = clipped(s.printer->str());
                        const std::string port = clipped(s.port->str());
                        // With a PDF device and a file, the two are shown together with a colon
                        // between; otherwise the device's own text is shown. The setter stores
                        // nothing, since the globals change through fillPrinter.
                        return device == report::kPdfDevice && !port.empty() ? device + ": " + port : s.printer->str();
                    },
                    [](const std::string&) { return true; }))
                .readOnly();
        const int button = w.button("?Impresora:" + s.name, "...", parent);
        printerButtons[button] = r.kind;
        printerRowsOf[r.kind] = {prompt, entry, button};
        if (r.kind == 1) regime1Printer = prompt;
    }

    void programmedKeys(int tab) {
        ui::Window& w = window;
        const auto codes = keyCodes();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            const int prompt = w.prompt("?Prompt:DCT:AF" + n, "F" + n + ":", tab);
            // Bound to the global itself, so a typed code is in force before the window is
            // accepted; cancelling restores it from asRead.
            keyEntries[i] = w.entry("?DCT:AF" + n, "@s15", tab).use(bindGlobal(*codes[i]));
            const int name = w.string("?LOC:NOMBRE" + n, tab).use(names[i], 40);
            // F1 and F2 are created with the others but not shown. Keeping them lets index i mean
            // key F(i+1) throughout the class.
            if (i < 2) {
                for (int id : {prompt, keyEntries[i], name}) w.hide(id);
                w.string("?Reservado" + n, tab)
                    .text(i == 0 ? "(Reservado para las ayudas del sistema)" : "(Reservado para busqueda)")
                    .hidden();
            }
        }
        w.string("?NotaTeclas", tab)
            .text(
                "Por cada tecla, indique el código del producto que desea sea activado al oprimir la tecla "
                "relacionada. Estas teclas programadas están disponibles en el módulo de facturación.");
    }

    // Binds the fields to the buffer of the fiscal record, not to the globals: accepting copies
    // them over, and store writes the record. The choice of printer and the port's device are
    // members, because they are kept in Suite.ini.
    void fiscalPrinter(int tab) {
        ui::Window& w = window;
        fiscal = w.check("?GLO:IMPFISCAL", "¿ Impresora fiscal en ésta estación ?:", tab)
                     .values("1", "0")
                     .use(GLO.IMPFISCAL);
        fiscalGroup = w.group("?GrupoFiscal", "", tab);
        const int g = fiscalGroup;
        fieldEntry(w, CFI, Fiscal::NROCOLUMNAS, "Nro: columnas:", "@n5", g);
        // Builds a list whose stored value is the position of the text, counted from 0: "9600" is
        // the seventh speed, so 6 is stored. Inserting or moving a text would therefore change the
        // meaning of records already saved; a new one has to go at the end.
        auto list = [&](int field, const char* caption, std::vector<std::string> texts, bool hidden = false) {
            std::vector<std::string> stored;
            for (std::size_t i = 0; i < texts.size(); ++i) stored.push_back(std::to_string(i));
            const std::string name = "?" + CFI.def().fieldLabel(field);
            const int prompt = w.prompt("?Prompt:" + name.substr(1), caption, g);
            const int id =
                w.dropList(name, g).items(std::move(texts), std::move(stored)).use(ui::bindField(CFI, field));
            if (hidden) w.hide(prompt), w.hide(id);
        };
        // COM1 is stored as 0, which is why the keys "PuertoCOM1" and so on are made with the
        // value plus one.
        list(Fiscal::PUERTOSERIAL,
             "Puerto serial:", {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"});
        list(Fiscal::ESSERIAL, "Es serial:", {"No Serial", "Serial"}, true);
        list(Fiscal::BAUDIOS, "Baudios:",
             {"100", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600",
              "115200", "128000", "256000"});
        list(Fiscal::PARIDAD, "Paridad:", {"Ninguna", "Impar", "Par"});
        list(Fiscal::BITSPARADA, "Bits parada:", {"Ninguno", "Medio", "Dos"});
        list(Fiscal::BITSDATOS, "Bits datos:", {"5", "6", "7", "8"});
        model = fieldEntry(w, CFI, Fiscal::MODELOIMPFISCAL, "Mod. impresora:", "@n3", g);
        modelLookup = w.button("?BuscarModelo", "...", g);
        w.string("?TIMP:NOMBREIMPFISCAL", g).use(ui::bindField(TIMP, core::TIPOSIMPRESORA_Record::F::NOMBREIMPFISCAL));
        // Hides a field together with its prompt, found by the prompt's naming pattern; a check
        // box without a prompt is simply hidden alone.
        auto hidden = [&](int id) {
            w.hide(id);
            if (int p = w.find("?Prompt:" + w.control(id).name.substr(1))) w.hide(p);
        };
        hidden(fieldEntry(w, CFI, Fiscal::BITSGAVETA, "Bits gaveta:", "@n2", g));
        hidden(fieldEntry(w, CFI, Fiscal::MODELOIMP, "Modelo:", "@s19", g));
        w.prompt("?Prompt:ImpresoraFiscal", "Impresora:", g);
        // What is stored is the text beside each caption. It goes to printerKind and reaches the
        // file only in writeFiscalDevice.
        kindList = w.dropList("?ImpresoraFiscal", g)
                       .items({"La del fabricante", "Simulador"}, {"", std::string(fiscal::kSimulator)})
                       .use(ui::bindWith([this] { return printerKind; },
                                         [this](const std::string& v) {
                                             printerKind = v;
                                             return true;
                                         }))
                       .tip("El simulador no es una impresora fiscal: sus documentos no tienen valor fiscal.");
        w.prompt("?Prompt:PuertoDispositivo", "Dispositivo del puerto:", g);
        // Up to 255 characters: an adapter's stable name (/dev/serial/by-id/...)
        // or the simulator's terminal in a deep program folder passes 60.
        w.entry("?PuertoDispositivo", "@s255", g)
            .use(portDevice, 255)
            .tip(
                "Por ejemplo /dev/ttyUSB0, o el terminal del simulador (/tmp/ttyFISCAL).\n"
                "Vacío: el puerto serial de la máquina (COM1 es /dev/ttyS0).");
        // A note in lines of its own: what the model and the choice will do at every fiscal act.
        fiscalNoteText = w.string("?AvisoFiscal", g).text(kSimulatorNote);
        fieldEntry(w, CFI, Fiscal::SERIALIMP, "Serial impresora:", "@s19", g);
        fieldCheck(w, CFI, Fiscal::USACAJON, "¿Usa gaveta o cajón de dinero?", g);
        fiscalDrawerBytes = fieldEntry(w, CFI, Fiscal::STRGAVETA, "String Gaveta o cajón de dinero:", "@s20", g);
        hidden(fieldCheck(w, CFI, Fiscal::IMPRIMECODPRODU, "¿Imprime código producto?", g));
        hidden(fieldCheck(w, CFI, Fiscal::DOSLINEASDESCRIP, "¿Imprimier dos lineas de descripción producto?", g));
        hidden(fieldCheck(w, CFI, Fiscal::IMPRESIONFACTURAS, "¿Ya se usó la impresora fiscal?", g));
    }

    // The printer's choice and its port's device, as the station's file holds them.
    void readFiscalDevice() {
        const std::string file = thisStationFile();
        printerKind = rt::trim(rt::getIni("Sistemas", "ImpresoraFiscal", "", file));
        // The comparison ignores case, but the constant itself is then stored, because the later
        // tests compare exactly. Any other text in the file is treated as the maker's printer.
        if (rt::upper(printerKind) == rt::upper(std::string(fiscal::kSimulator)))
            printerKind = fiscal::kSimulator;
        else
            printerKind.clear();
        // A stored port of 2 reads the key "PuertoCOM3".
        portDevice = rt::trim(rt::getIni("Sistemas", "PuertoCOM" + std::to_string(CFI.PUERTOSERIAL + 1), "", file));
        showFiscalNote();
    }

    bool writeFiscalDevice() {
        // Nothing to write counts as success here, and the choice already in the file stays for
        // when the printer is ticked again.
        if (GLO.IMPFISCAL == 0) return true;
        return EditStationSettings([this](rt::IniFile& ini) {
            ini.set("Sistemas", "ImpresoraFiscal", printerKind);
            ini.set("Sistemas", "PuertoCOM" + std::to_string(CFI.PUERTOSERIAL + 1), rt::trim(portDevice));
        });
    }

    // Gives the reason why the chosen model cannot print with the chosen kind of printer, or an
    // empty text when there is none. It is worked out anew at each call from the current fields.
    std::string unavailable() const {
        return fiscal::printerUnavailable(CFI.MODELOIMPFISCAL, printerKind == fiscal::kSimulator);
    }

    // A reason why the printer cannot be used goes before the simulator's note; with neither, the
    // line is cleared. It has to be called after each change of model or kind, as TakeAccepted
    // does.
    void showFiscalNote() {
        std::string note = unavailable();
        if (note.empty() && printerKind == fiscal::kSimulator) note = kSimulatorNote;
        window.setText(fiscalNoteText, note);
        window.display();
    }

    void drawerAndDisplay(int tab) {
        ui::Window& w = window;
        const char* note =
            "Use esta configuración unicamente si su visor esta conectado independiente a un puerto "
            "serial y no es parte integral de impresoras fiscales.";
        // The buttons store 1 to 4, the COM number itself. This differs from the fiscal printer's
        // port list, which counts from 0, so the two values must not be exchanged.
        auto ports = [&](const std::string& name, auto& global, int parent) {
            const int option = w.option(name, "Puerto:", parent).use(bindGlobal(global));
            for (int i = 1; i <= 4; ++i)
                w.radio(name + ":" + std::to_string(i), "COM" + std::to_string(i), option).value(std::to_string(i));
        };
        drawer = w.check("?GLO:GAVETA", "¿Usa gaveta esta estación ?:", tab).values("1", "0").use(GLO.GAVETA);
        drawerGroup = w.group("?GrupoGaveta", "", tab);
        ports("?GLO:PUERTOGAVETA", GLO.PUERTOGAVETA, drawerGroup);
        w.prompt("?Prompt:DCT:STRINGAVETA", "String Gaveta  o cajón de dinero:", drawerGroup);
        drawerBytes = w.entry("?DCT:STRINGAVETA", "@s10", drawerGroup)
                          .use(bindGlobal(DCT.STRINGAVETA))
                          .tip("Cadena que abre la gaveta, por ejemplo 11111111");
        drawerTest = w.button("?TestGaveta", "&Test", drawerGroup);
        w.string("?NotaGaveta", drawerGroup).text(note);

        display = w.check("?GLO:VISOR", "¿Usa Visor esta estación ?:", tab).values("1", "0").use(GLO.VISOR);
        displayGroup = w.group("?GrupoVisor", "", tab);
        ports("?GLO:PUERTOVISOR", GLO.PUERTOVISOR, displayGroup);
        const int separator =
            w.option("?DCT:VISORCOMAPUNTO", "Separador de decimales del visor:", displayGroup).use(DCT.VISORCOMAPUNTO);
        // These values are what poleDisplayPrice takes: 0 for the point, 1 for the comma.
        w.radio("?DCT:VISORCOMAPUNTO:1", "Punto(.)", separator).value("0");
        w.radio("?DCT:VISORCOMAPUNTO:2", "Coma(,)", separator).value("1");
        w.prompt("?Prompt:LOC:PRECIOPRUEBA", "Precio:", displayGroup);
        w.entry("?LOC:PRECIOPRUEBA", "@n18.2", displayGroup).use(testPrice);
        w.prompt("?Prompt:LOC:NOMBREPROPRUEBA", "Nombre producto:", displayGroup);
        w.entry("?LOC:NOMBREPROPRUEBA", "@s40", displayGroup).use(testProduct, 40);
        productTest = w.button("?TestProducto", "T&est producto", displayGroup);
        w.prompt("?Prompt:LOC:MENSAJE1PRUEBA", "Mensaje Línea 1:", displayGroup);
        message1Entry = w.entry("?LOC:MENSAJE1PRUEBA", "@s20", displayGroup).use(message1, 39);
        w.prompt("?Prompt:LOC:MENSAJE2PRUEBA", "Mensaje Línea 2:", displayGroup);
        message2Entry = w.entry("?LOC:MENSAJE2PRUEBA", "@s20", displayGroup).use(message2, 39);
        messageTest = w.button("?TestMensaje", "Test mensaje", displayGroup);
        w.string("?NotaVisor", displayGroup).text(note);
    }

    // Invoicing by tax regime names the two invoice rows; without it the
    // second one is not used.
    void taxRegime() {
        const auto& second = rowsOf.at(2);
        const auto& secondPrinter = printerRowsOf.at(2);
        const bool on = DCT.FACXREGIMEN == 1;
        if (on) {
            window.setText(regime1Format, clipped(DCT.NOMREGIMEN1.str()) + ":");
            window.setText(regime1Printer, clipped(DCT.NOMREGIMEN1.str()) + ":");
            window.setText(second[0], clipped(DCT.NOMREGIMEN2.str()) + ":");
            window.setText(secondPrinter[0], clipped(DCT.NOMREGIMEN2.str()) + ":");
        } else {
            window.setText(second[0], "");
            window.setText(secondPrinter[0], "");
            // Cleared and not merely hidden, so that accepting the window writes the second
            // invoice without a format or printer.
            DCT.FACTURA2 = "";
            DCT.IMPFACTURA2 = "";
        }
        for (const auto* row : {&second, &secondPrinter})
            for (int id : *row) window.setVisible(id, on);
    }

    // Shows each group according to its check box. Values in a hidden group are kept, so ticking
    // the box again brings them back as they were.
    void showDependent() {
        for (int id : rowsOf.at(29)) window.setVisible(id, DCT.USANE != 0);
        window.setVisible(fiscalGroup, GLO.IMPFISCAL != 0);
        window.setVisible(drawerGroup, GLO.GAVETA != 0);
        window.setVisible(displayGroup, GLO.VISOR != 0);
    }

    // The product's description, cut to 40 characters; blank when there is none.
    static std::string productName(const std::string& code) {
        // The test comes first for its side effect as well: productExists leaves the product found
        // in INV, and the description is read from there.
        if (code.empty() || !productExists(code)) return {};
        return rt::sub(INV.DESCRIP1.get(), 1, 40);
    }

    // A blank code is accepted and clears the description. A code that is not in the inventory is
    // reported and erased, and the user is put back in the same entry.
    int keyAccepted(std::size_t i) {
        core::CStr<16>& code = *keyCodes()[i];
        if (!clipped(code.str()).empty() && !productExists(clipped(code.str()))) {
            ui::Warn("El producto seleccionado no existe en el inventario.");
            code = "";
            names[i].clear();
            Select(keyEntries[i]);
            return ui::level::Notify;
        }
        names[i] = productName(clipped(code.str()));
        return WindowManager::TakeAccepted();
    }

    // A kind that is not in kRows counts as one whose format is cleared on cancel.
    static bool keepsOnCancel(int kind) {
        for (const KindRow& r : kRows)
            if (r.kind == kind) return r.keepsOnCancel;
        return false;
    }

    // Moves the INV buffer: after true it holds the product, so a caller that needs another
    // product's record must fetch it again.
    static bool productExists(const std::string& code) {
        INV.CODPRO = code;
        return core::INVENTML.access().TryFetch(INV.KEYINV01) == data::Level::Benign;
    }

    // Puts the chosen file in the kind's global. On cancel the row's rule in kRows decides: the
    // invoice, kind 1, loses its format, while customer orders, kind 13, keep theirs.
    void pick(int kind) {
        Update();
        const FormatSlot& s = formatSlots().at(kind);
        const std::string chosen = ui::chooseFile(formatRequest(kind));
        if (!chosen.empty())
            s.set(chosen);
        else if (!keepsOnCancel(kind))
            s.set("");
        window.display();
    }

    void fillPrinter(int kind) {
        if (kind == 2) Update();
        const PrinterSlot& s = printerSlots().at(kind);
        const std::optional<CurrentPrinter> chosen = currentPrinterSource()();
        // A cancelled choice leaves all four globals as they were; a confirmed one replaces them
        // together, so that port, copies and paper belong to the same printer.
        if (!chosen) return;
        const CurrentPrinter& p = *chosen;
        *s.printer = p.device;
        *s.port = p.port;
        *s.copies = std::to_string(p.copies);
        *s.paper = std::to_string(p.paper);
    }

    // Looks the model up through the TIMP buffer. When it is found, that buffer holds its name,
    // which the label beside the model shows without further copying.
    bool modelKnown(int number) {
        TIMP.MODELOIMPFISCAL = number;
        return core::TIPOSIMPRESORA.access().TryFetch(TIMP.KEYTIMP01) == data::Level::Benign;
    }

    void showModelName() {
        // Model 0 means none chosen and is not looked up. For it, or for an unknown model, the
        // name is blanked so the label does not keep an earlier one.
        if (CFI.MODELOIMPFISCAL == 0 || !modelKnown(CFI.MODELOIMPFISCAL)) TIMP.NOMBREIMPFISCAL = "";
    }

    // True only when the list of printer types ends with RequestCompleted; callers then take the
    // chosen model from the TIMP buffer.
    static bool chooseModel() {
        return ui::Pick([] {
                   TiposImpresora_Brw();
                   return int(ui::GlobalResponse);
               }) == ui::RequestCompleted;
    }

    // Zero is accepted as no model and a known number as it stands. An unknown number opens the
    // list: a choice there replaces it, while a cancelled list clears the name and returns to the
    // entry.
    int modelAccepted() {
        if (CFI.MODELOIMPFISCAL == 0) {
            TIMP.NOMBREIMPFISCAL = "";
            return WindowManager::TakeAccepted();
        }
        if (modelKnown(CFI.MODELOIMPFISCAL)) return WindowManager::TakeAccepted();
        if (!chooseModel()) {
            TIMP.NOMBREIMPFISCAL = "";
            Select(model);
            return ui::level::Notify;
        }
        CFI.MODELOIMPFISCAL = TIMP.MODELOIMPFISCAL;
        return WindowManager::TakeAccepted();
    }

    void lookupModel() {
        Update();
        TIMP.MODELOIMPFISCAL = CFI.MODELOIMPFISCAL;
        if (chooseModel()) CFI.MODELOIMPFISCAL = TIMP.MODELOIMPFISCAL;
        // Looks the name up again even after a cancelled list, since browsing may have left
        // another printer type in TIMP while the model here did not change.
        showModelName();
        window.display();
    }

    // The month end of the closing date onto the parameters record as stored
    // now (nothing else of it is the window's), and the fiscal printer's
    // record when this station has one: a station without one leaves the
    // installation's record to the station that has it.
    bool store() {
        // Runs as its own transaction before the fiscal record's; when it fails the second one is
        // not started.
        int rc = core::withinTransaction({&core::PARAMEML.file()}, [&] {
            PAR.CONTROL = 1;
            // No parameters record means there is no date to adjust, and this counts as success.
            if (core::PARAMEML.file().get(PAR.KEYPAR01) != 0) return 0;
            const std::int32_t end = lastDayOfMonth(PAR.FECCIERRE);
            // A date that is already the month end needs no write. For example, 12 April becomes
            // 30 April the first time, and the next save leaves the record alone.
            if (end == PAR.FECCIERRE) return 0;
            PAR.FECCIERRE = end;
            return core::PARAMEML.file().put();
        });
        if (rc == 0 && GLO.IMPFISCAL != 0) {
            // The fields are set aside as text because the fetch below overwrites the buffer that
            // holds the user's edits. Field numbers start at 1 and the vector at 0, hence the f -
            // 1 when they are put back.
            std::vector<std::string> edited;
            for (int f = 1; f <= CFI.def().fieldCount(); ++f) edited.push_back(CFI.text(f));
            rc = core::withinTransaction({&core::CONFIGFISCAL.file()}, [&] {
                CFI.CODIGO = "1";
                // Finding out whether the record exists decides between changing and adding it at
                // the end, so an installation without the record gets one on the first save.
                const bool found = core::CONFIGFISCAL.file().get(CFI.KEYCFI01) == 0;
                for (int f = 1; f <= int(edited.size()); ++f) CFI.setText(f, edited[std::size_t(f - 1)]);
                // Set again because the loop above also copies the key field; the record has to
                // stay number "1", the one the settings are read from.
                CFI.CODIGO = "1";
                return found ? core::CONFIGFISCAL.file().put() : core::CONFIGFISCAL.file().add();
            });
        }
        if (rc != 0) ui::ShowError("No se pudo grabar la configuración de la estación. Error: " + rt::errorText());
        return rc == 0;
    }
};

}  // namespace

// Runs the window from start to finish; the window object and its saved copy of the settings end
// with the call.
void UpdateParaEstacion() {
    StationWindow w;
    w.Run();
}

}  // namespace clinora::shell
