/*
 * Gives the sales document windows their common steps: reading customers and parameters, starting
 * a document, and running the line form over the list. Much of the state passes through global
 * record buffers, so order matters. readCustomer must succeed before the greetings, the credit or
 * the header copy use PRO, and readParametersForNewDocument must fill PAR before showNextNumber
 * picks a counter. For lines, insertLoop and change both go through runForm, which places the form
 * using GLO and reads its outcome back from there.
 */
#include "sales/keying/shared.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/prices.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/control_number.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "queries/queries.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/globals.hpp"
#include "sales/keying/handover.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/routines.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::keying {

using namespace core;

namespace {
using rt::clipped;
}  // namespace

SaveFiles::SaveFiles()
    : OpenFiles({}, {&CPDOCUAUX, &CAJAH, &CAJAM, &HISPROCLI, &HISRESUMEN, &DETSERIALES, &TEMPCPDOCU, &TEMPULTDOCUMENTO,
                     &MOVPROD, &HISPRO, &SERIALES, &SERVIDORES, &TIPOSTAR, &AMPALIAS, &DETALIAS, &CPDALIAS,
                     &SELLOCONTROL, &SERIALRESERVA}) {}

// Leaves the customer in PRO for the routines that follow. The buffer is cleared first, so after a
// blank or unknown code PRO no longer holds the previous customer.
bool readCustomer(const std::string& code) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = clipped(code);
    // The blank test comes first and short-circuits, so an empty code is refused without a file
    // read.
    return !clipped(code).empty() && PROCLIML.file().get(PRO.KEYPRO01) == 0;
}

// Fills `name` in both outcomes: the stored name when found, an empty text otherwise. VENDEDORES's
// buffer is replaced either way.
bool readSalesperson(const std::string& code, std::string& name) {
    VENDEDORES.buffer().clear();
    VEN.CODVEN = clipped(code);
    const bool found = !clipped(code).empty() && VENDEDORES.file().get(VEN.KEYVEN01) == 0;
    name = found ? clipped(VEN.NOMBRE.get()) : "";
    return found;
}

bool readWarehouse(const std::string& code, std::string& name) {
    ALMACEN.buffer().clear();
    ALM.CODIGO = clipped(code);
    const bool found = !clipped(code).empty() && ALMACEN.file().get(ALM.KEYALM01) == 0;
    name = found ? clipped(ALM.NOMBRE.get()) : "";
    return found;
}

// Works on the customer readCustomer left in PRO. The three dates are tested separately, so one
// customer can bring up to three boxes.
void birthdayGreetings() {
    const std::int32_t today = rt::today();
    auto sameDay = [today](std::int32_t d) {
        // The year is ignored and a date of 0 means none. A birthday on 29 February matches only
        // in leap years.
        return d > 0 && rt::day(d) == rt::day(today) && rt::month(d) == rt::month(today);
    };
    if (sameDay(PRO.FECHANAC)) ui::Message("El cliente seleccionado está de cumpleaños..", "Felicitaciones");
    if (sameDay(PRO.FECNACCONTACTO))
        ui::Message("El contacto en el cliente seleccionado está de cumpleaños..", "Felicitaciones");
    if (sameDay(PRO.FECNACGERENTE))
        ui::Message("El gerente en el cliente seleccionado está de cumpleaños..", "Felicitaciones");
}

std::string leaveQuestion(Mode m, bool keys) {
    return std::string(keys ? "¿Desea salir totalmente del módulo de " : "¿Desea salir del módulo de ") +
           textsOf(m).module + "?";
}

saving::CustomerCredit customerCredit() {
    saving::CustomerCredit credit;
    credit.limit = PRO.LIMITECRE.get();
    // What is owed is the difference of the two totals: MONTODEB 150 and MONTOCRE 40 give a
    // balance of 110.
    credit.balance = PRO.MONTODEB.get() - PRO.MONTOCRE.get();
    credit.allowed = PRO.PERCREDITO != 0;
    return credit;
}

// Resets what the previous document left in the shared buffers, including both flags that
// insertLoop tests after a form.
void clearHeaderBuffers(core::CPDOCUML_Record& header) {
    core::GLO.NUMFAC = 0;
    header.clear();
    PROCLIML.buffer().clear();
    // The date control of declareHeaderStart shows GLO.FECHA, so a new document starts with
    // DCT.FECHAPROCESO rather than the computer's date.
    core::GLO.FECHA = DCT.FECHAPROCESO;
    GLO.INSERTAR = 0;
    GLO.ESCAPAR = 0;
    SGLO.NROSNE = "";
}

// Copies the party's data from PRO, so it needs a successful readCustomer first. The credit is
// handed back because the header does not carry it.
saving::CustomerCredit customerIntoHeader(core::CPDOCUML_Record& header) {
    saving::CustomerCredit credit = customerCredit();
    header.CODIGO = PRO.CODIGO.get();
    // The same record type readCustomer searches with; type and code together identify the party.
    header.TIPREG = 1;
    header.NOMBRE = PRO.NOMBRE.get();
    header.RIF = PRO.RIF.get();
    header.NIT = PRO.NIT.get();
    header.DIRECCION = PRO.DIRECC1.get();
    header.DIRECCION2 = PRO.DIRECC2.get();
    header.TELEFCLIEV = PRO.NUMTEL.get();
    return credit;
}

// Loads the single parameter record, CONTROL 1, into PAR, where showNextNumber then finds its
// counters. On failure the error is shown and false tells the caller not to go on.
bool readParametersForNewDocument() {
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    if (PARAMEML.file().get(PAR.KEYPAR01) != 0) {
        ui::ShowError(
            "Error:Leyendo parametros, contador en inicio. |Copie este mensaje y comuniquese con "
            "dpto. tecnico.|Error: " +
            rt::errorText());
        return false;
    }
    LDCT.PVPMENOR = PAR.PVPMENOR;
    return true;
}

// Only puts the number on screen: the counter in PAR is not advanced here, so the number is not
// reserved by showing it.
bool showNextNumber(Mode m, int regime) {
    const char* exhausted = textsOf(m).exhausted;
    Long counter = 0;
    switch (m) {
    case Mode::Invoice:
        counter = PAR.NROINIFAC;
        // The regime matters for invoices alone; regime 2 has its own counter and its own
        // exhausted text.
        if (regime == 2) {
            counter = PAR.NROINIFAC2;
            exhausted = "Se ha excedido el contador de facturas régimen especial";
        }
        break;
    case Mode::DeliveryNote: counter = PAR.NROINITRA; break;
    case Mode::Quote: counter = PAR.NROINIPRE; break;
    case Mode::Return: counter = PAR.NROINIDEV; break;
    case Mode::Order: counter = PAR.NROPEDCLI; break;
    }
    // 999998 is still accepted, 999999 is refused. A refusal leaves GLO.NUMFAC as it was.
    if (counter == 999999) {
        ui::Warn(exhausted);
        return false;
    }
    GLO.NUMFAC = counter;
    return true;
}

void showSecondCurrency(const CurrencyAmounts& a) {
    // CONVBC works on text, so each amount goes out as a string and is parsed back to a decimal.
    auto bc = [](const rt::Decimal& v) { return rt::Decimal::parse(CONVBC(v.toString())); };
    GLO.TOTPRODBC = bc(a.products);
    GLO.TOTSERVICIOBC = bc(a.services);
    GLO.MONTOIMPBC = bc(a.tax1);
    GLO.MONTOIMP2BC = bc(a.tax2);
    GLO.MONTOIMP3BC = bc(a.tax3);
    GLO.MONTODESCUENTOBC = bc(a.discount);
    GLO.TOTFACBC = bc(a.total);
    // Takes no arguments, so it must come after the GLO amounts above are set.
    Muestra_Factura_BC();
}

// Drops the open document's lines first, whatever the answer to the reprint question. A failed
// delete is reported but does not stop the question.
void reprintLastAsked(const KeyedDocument& document) {
    const ModeTexts texts = textsOf(document.mode);
    std::optional<std::string> biller;
    if (document.medical) {
        // A medical document names its biller, taking the stored one when the header's salesperson
        // is blank. For other documents the optional stays empty.
        biller = clipped(document.header.CODVEN.get());
        if (biller->empty()) biller = document.storedBiller;
    }
    if (int rc = dropLines(document.control))
        ui::ShowError("Error: eliminando las líneas del documento. Error: " + rt::errorTextFor(rc));
    // An empty question text means the kind has no reprint, and the box is then skipped.
    if (*texts.reprint && ui::Confirm(texts.reprint)) fiscalprint::reprintLastDocument(kindOf(document.mode), biller);
    GLO.CONTROL = "";  // where the reprint left the printed document
}

void greetOnPoleDisplay() { lines::showOnPoleDisplay(rt::Decimal(0), " * BIENVENIDO * CAJA DISPONIBLE *"); }

// The viewers keep a reference to `document` and read its control number when chosen, so they
// follow a change of document; `document` must outlive the menu.
std::unique_ptr<LineMenu> salesLineMenu(ui::BrowseClass& list, int insert, int change, int remove,
                                        const KeyedDocument& document) {
    auto menu = std::make_unique<LineMenu>(list, insert, change, remove);
    menu->AddViewer("Ver Seriales", [&document] { VerSerialesFor(document.control); });
    menu->AddViewer("Ver Componentes", [&document] {
        VerComponentesFor({document.control, document.mode == Mode::Invoice || document.mode == Mode::DeliveryNote});
    });
    menu->AddViewer("Ver Ampliada", [] { VerAmpliada(); });
    menu->AddViewer("Ver Foto", [] { MuestraFoto(); });
    menu->AddViewer("Info Producto", [] { queries::ConsultaProducto(); });
    return menu;
}

// Each row adds 10 units, less one for every ten rows. Row 1 gives originY, row 12 gives originY +
// 109, and row 21, the last one allowed, originY + 198.
int lineFormTop(int originY, int row) {
    row = std::clamp(row, 1, 21);
    return originY + 10 * (row - 1) - row / 10;
}

// True means the caller must stop, either because the user keeps the lines or because the window
// is closing. False means it may go on: nothing was keyed, or the lines were given up and a new
// start worked.
bool keepsKeyedLines(ui::BrowseWindow& w, int lines, bool keyed, const std::function<bool()>& startAgain) {
    if (!keyed) return false;
    if (!ui::Confirm("Desea Ud. anular la carga de esta transacción ?")) {
        w.Select(lines);
        return true;
    }
    // Without a `startAgain` the abandonment is enough. When it is given and fails, the window
    // closes, since there is no fresh document to key into.
    if (!startAgain || startAgain()) return false;
    w.PostClose();
    return true;
}

void noteListPlace(const ui::Rect& window, const ui::Rect& list) {
    if (window.x == 0 && window.y == 0) {
        // A width of 0 is the sign that there is no place to follow; placeForm then leaves
        // GLO.YPOS alone.
        GLO.W = 0;
        return;
    }
    GLO.ORIGENX = list.x + 2;
    GLO.ORIGENY = list.y + 23;
    // The list's offsets were relative to the window and here become absolute: a window at x 10
    // with its list at x 5 gives 17.
    GLO.XPOS = GLO.ORIGENX = window.x + GLO.ORIGENX;
    GLO.YPOS = GLO.ORIGENY = window.y + GLO.ORIGENY;
    // An unsized list borrows the window's width. The floor of 1 keeps a real place from being
    // taken for the 0 that means none.
    GLO.W = std::max((list.w > 0 ? list.w : window.w) - 1, 1);
    GLO.H = list.h;
}

// With no row remembered, the next insert keeps GLO.CHOICE, set here to 1, so the first form opens
// on the top row.
void LineCommands::newDocument() {
    row_ = 0;
    GLO.CHOICE = 1;
}

void LineCommands::placeForm(int request) {
    noteListPlace(w_.window.props().rect, w_.window.control(list_.ListControl()).hint);
    if (request == ui::InsertRecord) {
        // An insert follows the row kept by insertLoop or remove, as the new line has no selected
        // row yet.
        if (row_ != 0) GLO.CHOICE = row_;
    } else {
        // A change opens over the highlighted line; a list with nothing selected counts as row 1.
        GLO.CHOICE = std::max(list_.Selected(), 1);
    }
    if (GLO.CHOICE >= 1 && GLO.W > 0) GLO.YPOS = lineFormTop(GLO.ORIGENY, GLO.CHOICE);
}

// The one way into the line form for inserts and changes. The place and GlobalRequest must be set
// before the form opens, and its result is returned from GlobalResponse.
int LineCommands::runForm(int request) {
    // Cleared before each form, so that an escape found afterwards belongs to this form and not to
    // an earlier one.
    GLO.ESCAPAR = 0;
    placeForm(request);
    ui::GlobalRequest = request;
    w_.window.unhide(keyHelp_);
    // The header and the list stay on screen, current, under the form.
    w_.window.display();
    w_.window.flush();
    if (DCT.ACTIVARTELEFONOS == 1)
        lines::MovimientoINFO_TELEFONO_FrmFor(document_.lineContext());
    else
        lines::MovimientoINFO_FrmFor(document_.lineContext());
    GLO.W = 0;  // a form opened from elsewhere is not placed by this list
    w_.window.hide(keyHelp_);
    return ui::GlobalResponse;
}

// Opens one insert form after another until the form's flags end the loop. True only when the user
// escaped with lines in the list; reaching the limit or a form that does not ask for another line
// returns false.
bool LineCommands::insertLoop(const std::function<int()>& refresh) {
    for (;;) {
        const int lines = refresh();
        // Applies to invoices only, and 0 means no limit. With a maximum of 10, nine lines still
        // open a form (10 > 10 fails) and ten lines do not.
        if (document_.mode == Mode::Invoice && DCT.CANMAXITEM != 0 && lines + 1 > DCT.CANMAXITEM) {
            ui::Message("No puede exceder la cantidad máxima de item, configurada para el usuario.|Cantidad máxima = " +
                            std::to_string(int(DCT.CANMAXITEM)),
                        "Mensaje de Advertencia", rt::Icon::Information);
            return false;
        }
        runForm(ui::InsertRecord);
        list_.ResetFromBottom();
        refresh();
        // ESCAPAR is tested before INSERTAR, so an escape ends the loop even if INSERTAR is still
        // 1.
        if (GLO.ESCAPAR == 1) return list_.Records() > 0;
        if (GLO.INSERTAR != 1) return false;
        // The next form opens a row lower.
        GLO.CHOICE = std::min(GLO.CHOICE + 1, 21);
        row_ = GLO.CHOICE;
    }
}

bool LineCommands::change() {
    if (DCT.FACPUT == 1) return false;
    // UpdateBuffer brings the highlighted line into the record buffer; when it cannot, the form is
    // not opened.
    if (list_.Records() == 0 || !list_.UpdateBuffer(true)) return false;
    runForm(ui::ChangeRecord);
    list_.Refresh();
    return true;
}

// Returns false when the station may not delete, no line can be loaded or the user declines.
// `refresh` must return the number of lines left, as it decides the next form's row.
bool LineCommands::remove(const std::string& control, const std::function<int()>& refresh) {
    if (DCT.FACDEL == 1) return false;
    if (list_.Records() == 0 || !list_.UpdateBuffer(true)) return false;
    // The stamp identifies the line to dropLines, and it is copied out before the list is reread
    // and DET can move to another line.
    const std::string stamp = clipped(DET.FECHORA.get());
    if (!ui::Confirm("¿Está seguro de que desea eliminar el registro resaltado?")) return false;
    // A kit line takes its component lines with it.
    if (int rc = dropLines(control, stamp)) ui::ShowError("Error: eliminando la línea. Error: " + rt::errorTextFor(rc));
    GLO.INSERTAR = 0;
    list_.ResetFromTop();
    // The next form opens a row higher, up to the twentieth row of a long document.
    if (refresh() < 20) {
        GLO.CHOICE = std::max(GLO.CHOICE - 1, 1);
        row_ = GLO.CHOICE;
    } else {
        // Setting row_ alone is enough: placeForm copies it to GLO.CHOICE at the next insert.
        row_ = 20;
    }
    return true;
}

// `customer` is captured by reference and is read and written by the entry for as long as the
// window lives, so it must outlive the window.
HeaderControls declareHeaderStart(ui::Window& w, int parent, const char* numberPicture, const char* datePicture,
                                  const char* codePrompt, const char* codeTip, std::string& customer) {
    const auto shown = [](std::function<std::string()> get) {
        // For display-only controls: the setter accepts a value and discards it, so the globals
        // cannot be changed from the screen.
        return ui::bindWith(std::move(get), [](const std::string&) { return true; });
    };
    HeaderControls c{};
    c.numberPrompt = w.prompt("?CPD:NUMREF:PROMPT", "Factura Número:", parent).id();
    c.number = w.string("?GLO:NUMFAC", parent)
                   .picture(numberPicture)
                   .use(shown([] { return rt::formatNumber(rt::Decimal(GLO.NUMFAC), "@n06"); }))
                   .id();
    // The document's own number stays in view on a fiscal station; the
    // printer's last number has its own caption beside it.
    c.fiscalPrompt = w.prompt("?Prompt:ULTIMOCONTROLFISCAL", "Ult. Control Fiscal:", parent).hidden().id();
    c.fiscalNumber = w.string("?DCT:ULTIMOCONTROLFISCAL", parent)
                         .picture("@n08")
                         .hidden()
                         .use(shown([] { return rt::formatNumber(rt::Decimal(SGLO.ULTIMOCONTROLFISCAL), "@n08"); }))
                         .id();
    w.prompt("?Prompt:FECHA", "Fecha:", parent);
    ui::ControlRef date = w.string("?GLO:FECHA", parent);
    if (datePicture) date.picture(datePicture);
    date.use(shown([] { return rt::formatDate(GLO.FECHA, "@d06"); }));
    w.prompt("?Prompt:CODIGO", codePrompt, parent);
    c.code = w.entry("?GLO:CODIGO", "@s15", parent)
                 .use(ui::bindWith([&customer] { return customer; },
                                   [&customer](const std::string& v) {
                                       // Blanks are stripped as the code is stored, so later
                                       // comparisons and reads get it without padding.
                                       customer = std::string(rt::clip(rt::trim(v)));
                                       return true;
                                   }))
                 .tip(codeTip)
                 .alert(ui::key::F2)
                 .alert(ui::key::ESC)
                 .alert(ui::key::UP)
                 .id();
    return c;
}

// Shows only the lines of one document. `control` is held by reference, so the string must outlive
// the list, and a new control number takes effect when the range is next evaluated.
int listDocumentLines(ui::BrowseClass& list, const std::string& control) {
    using D = DETMOVML_Record::F;
    // Carried without a column: remove needs FECHORA to name the highlighted line.
    list.AddHidden(DET, D::FECHORA);
    list.AddHidden(DET, D::CONTROL);
    const int order = list.AddSortOrder(DET.KEYDET01);
    list.AddRange(order, [&control] { return control; });
    list.AddOrderFilter(
        order, [] { return DET.COMPONENTE == 0; }, "(DET:COMPONENTE = 0)");
    list.StyleRow = lineKindStyle;
    return order;
}

// TIPODET takes precedence over TIPINV: a line with TIPODET 2 and TIPINV 1 shows serial.ico, not
// the service icon.
ui::RowStyle lineKindStyle() {
    if (DET.TIPODET == 2) return ui::RowStyle{"serial.ico"};
    if (DET.TIPODET == 3) return ui::RowStyle{"Ped.ico"};
    if (DET.TIPODET == 4) return ui::RowStyle{"producto.ico"};
    return DET.TIPINV == 1 ? ui::RowStyle{"SERVICIO.ico"} : ui::RowStyle{};
}

namespace {

// Looks up the product of the line now in DET. A product not on file counts as not exempt, so its
// line keeps its full base and gets no mark.
bool lineProductExempt() {
    INVALIAS.buffer().clear();
    AIN.CODPRO = DET.CODPRO.get();
    return INVALIAS.file().get(AIN.KEYINV01) == 0 && AIN.EXENTO == 1;
}

}  // namespace

// An exempt line adds nothing to the base: a total of 250 gives "0" when exempt and 250 otherwise.
std::string lineTaxBase() { return lineProductExempt() ? std::string("0") : DET.TOTAL.get().toString(); }

// Reads the product again on its own account, so it does not depend on lineTaxBase having run
// first.
std::string lineExemptMark() { return lineProductExempt() ? std::string("(E)") : std::string(); }

}  // namespace clinora::sales::keying
