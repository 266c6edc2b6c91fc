/*
 * Prints the business documents through four report procedures, registered by type name at static
 * initialisation. A procedure binds names to its RunState and to the globals, describes the files
 * and joins in a ReportSetup, and hands that to RunReportProcedure. Where it sets a per-record
 * callback, that callback does the lookups for the current row and refreshes the variables the
 * layout reads by name. The invoice and special formats read TEMPCPDOCU, which PrintFromWorkFile
 * fills with one stored header before the run and empties after it; the other two read CPDOCUML
 * directly. GLO, FRB, formatVars() and the record buffers are shared, so stale values must be
 * cleared.
 */
#include "reports/formats/formats.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/nls.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "reports/books/book_report.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/names.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;
using report::FRB;

namespace {

using rt::clipped;

using Names = ReportNames;

// The state of one run: the procedure variables of the formats.
struct RunState {
    // Carries the running balance from row to row, so a run must start it at zero.
    StatementValues statement;
    // The first twelve rows of a run, bound as codpro1 to precio12. From the thirteenth row on
    // they stay as they are, because NumLinea counts over the whole run and not per document.
    struct Slot {
        std::string codpro, descrip;
        rt::Decimal cantidad, precio;
    } lineSlots[12];
    int NumLinea = 0;
    // The station's three rates, set when the files open; the line's own rate is compared with
    // them to choose the pair below.
    rt::Decimal PorA, PorB, PorC;
    // The base and tax of the current line, not totals: one pair at most is filled for a row and
    // the others are zero.
    rt::Decimal BaseA, MontoA, BaseB, MontoB, BaseC, MontoC;
    core::PrintedVat vat;
    rt::Decimal noteTotal;  // "TotalNota"
};

// The records of the note a caller holds whole; empty while none is.
std::vector<std::string>& wholeNote() {
    // One list per thread: the WholeNote must be built on the thread that runs the report, or
    // EnNota finds nothing.
    thread_local std::vector<std::string> controls;
    return controls;
}

// The rates the current header (TEMPCPDOCU) carries, first to last, under
// "TasaIVA1", "BaseIVA1", "MontoIVA1" .. "MontoIVA3", and their count under
// "LineasIVA": the shipped layouts print one base and tax per rate.
void documentVatNames(Names& n, core::PrintedVat& v) {
    // Static strings keep the c_str() pointers passed below valid after this function returns.
    static const std::string names[3][3] = {{"TasaIVA1", "BaseIVA1", "MontoIVA1"},
                                            {"TasaIVA2", "BaseIVA2", "MontoIVA2"},
                                            {"TasaIVA3", "BaseIVA3", "MontoIVA3"}};
    // The three rows are bound even when the document carries fewer rates; a layout has to test
    // LineasIVA before it prints one. `v` is bound before it holds values and is filled again for
    // each record, so it must outlive the run.
    for (std::size_t i = 0; i < 3; ++i)
        n.value(names[i][0].c_str(), v.rows[i].rate)
            .value(names[i][1].c_str(), v.rows[i].base)
            .value(names[i][2].c_str(), v.rows[i].tax);
    n.value("LineasIVA", v.count);
}

// The names every document format binds first.
void documentNames(Names& n, RunState& s) {
    documentGlobalNames(n);
    partyKindNames(n);
    statementNames(n, s.statement);
}

// The observations, fiscal identifiers, company and warehouses under the
// names the invoice and the cheque bind them by.
Names& invoiceAndChequeNames(Names& n) {
    // Returns `n` so that the caller can go on chaining its own names. The incoming warehouse is
    // "Depentrada" here but "DepositoEntrada" in the special formats; layouts depend on the name
    // their type binds.
    return n.text("Observacion1", GLO.OBS1)
        .text("Observacion2", GLO.OBS2)
        .text("Observacion3", GLO.OBS3)
        .text("IDFiscal1", GLO.IDFISCAL)
        .text("IDFiscal2", GLO.IDFISCAL2)
        .text("GLO:NOMSER", GLO.NOMSER)
        .text("Depentrada", GLO.DEPENTRADA)
        .text("Depsalida", GLO.DEPSALIDA);
}

// `count` may not exceed 20, the size of the name table. The invoice binds 4 because
// packInvoiceSerial fills only the first four texts; the special formats bind all 20.
void serialNames(Names& n, int count) {
    static const std::string names[20] = {"Texto1Seriales",  "Texto2Seriales",  "Texto3Seriales",  "Texto4Seriales",
                                          "Texto5Seriales",  "Texto6Seriales",  "Texto7Seriales",  "Texto8Seriales",
                                          "Texto9Seriales",  "Texto10Seriales", "Texto11Seriales", "Texto12Seriales",
                                          "Texto13Seriales", "Texto14Seriales", "Texto15Seriales", "Texto16Seriales",
                                          "Texto17Seriales", "Texto18Seriales", "Texto19Seriales", "Texto20Seriales"};
    for (int i = 0; i < count; ++i) n.text(names[i].c_str(), formatVars().TextoSeriales[i]);
}

}  // namespace

// Replaces whatever list was held, so holds do not nest: a second WholeNote discards the first
// one's records, and whichever is destroyed first empties the list. The controls are clipped
// because EnNota compares them with the clipped CONTROL of the record.
WholeNote::WholeNote(const std::vector<std::string>& controls) {
    wholeNote().clear();
    for (const std::string& c : controls) wholeNote().push_back(clipped(c));
}

WholeNote::~WholeNote() { wholeNote().clear(); }

// The functions of the formats that the report-script set lacks.
void bindFormatFunctions(rt::Bindings& b) {
    // Pads with asterisks up to 120 characters: a text of 100 gets 20 of them, and one of 120 or
    // more comes back uncut.
    b.bindFunction("RellenarDerecha", 1, rt::ExprType::String, [](std::span<const rt::Value> a) {
        std::string t = clipped(a[0].toString());
        if (t.size() < 120) t.append(120 - t.size(), '*');
        return rt::Value(t);
    });
    b.bindFunction("ConvBC", 1, rt::ExprType::String,
                   [](std::span<const rt::Value> a) { return rt::Value(core::CONVBC(a[0].toString())); });
}
namespace {

// Reads `file` by `key` after `setKey` put the key's value in its buffer;
// true when found.
bool readBy(const core::FileHandle& file, int key) { return file.file().get(key) == 0; }

// The format's bindings: its names, the format functions and, for the
// inventory format, the report-script variables.
void useNames(ReportSetup& setup, Names& names, bool scriptVariables) {
    // `names` is captured by reference, so it must live until the run ends; the procedures keep it
    // beside the setup and run before returning.
    setup.bindNames = [&names, scriptVariables](rt::Bindings& b) {
        names.bind(b);
        if (scriptVariables) bindReportScriptVariables(b);
        bindFormatFunctions(b);
    };
}

// Gives an empty name when the code is not found, so that a row does not show the warehouse of the
// row before it. The key field has to be set before readBy uses it.
std::string readWarehouseName(const std::string& code) {
    auto& ALM = core::ALM;
    ALM.CODIGO = code;
    return readBy(core::ALMACEN, ALM.KEYALM01) ? cut(ALM.NOMBRE.get(), 40) : std::string();
}

// The header reads the invoice and the other documents share, over the
// header in `h` (TEMPCPDOCU's buffer).
template <typename Header>
void headerReads(const Header& h) {
    if (!rt::blank(h.NROSINIESTRO.get())) {
        core::VEHH.NROSINIESTRO = h.NROSINIESTRO.get();
        readBy(core::VEHODCH, core::VEHH.KEYVEHSH03);
    }
    // CODALREC is the warehouse that receives the goods and so gives the entry name; CODALENT is
    // the one that hands them over and gives the exit name. Swapping them would reverse the
    // "Desde" and "Hasta" of a transfer.
    GLO.DEPENTRADA = readWarehouseName(h.CODALREC.get());
    GLO.DEPSALIDA = readWarehouseName(h.CODALENT.get());
    core::VEN.CODVEN = h.CODVEN.get();
    readBy(core::VENDEDORES, core::VEN.KEYVEN01);
    core::CAD.IDTABLAADICIONAL = h.IDTABLAADICIONAL.get();
    readBy(core::CLIENTESAMPLIADA, core::CAD.KEYCAD01);
}

// The serial numbers of the current line, from DETSERIALES by the line's stamp.
void lineSerials(bool invoice) {
    // The texts live in the process-wide format variables, so they are cleared before the test
    // below; otherwise a product without serials would print those of the previous line.
    auto& texts = formatVars().TextoSeriales;
    for (std::string& t : texts) t.clear();
    if (core::INV.USASERIAL != 1) return;
    auto& DES = core::DES;
    data::RecordFile& f = core::DETSERIALES.file();
    const std::string stamp = core::DET.FECHORA.get();
    DES.FECHORA = stamp;
    DES.SERIAL = "";
    if (f.setKeyFrom(DES.KEYDES04) != 0) return;
    // Stops at the first entry with another stamp, which relies on KEYDES04 keeping the entries of
    // one stamp together.
    while (f.next() == 0 && DES.FECHORA.get() == stamp) {
        if (invoice)
            packInvoiceSerial(texts, DES.SERIAL.get());
        else
            packDocumentSerial(texts, DES.SERIAL.get());
    }
    // The packers end each serial with ", "; this drops the separator left after the last one.
    finishSerials(texts);
}

void auxiliaryRead(const std::string& control) {
    core::CPA.CONTROL = control;
    readBy(core::CPDOCUAUX, core::CPA.KEYCPA01);
}

// Reads the rate from the "Sistemas" section of Suite.ini in the program folder. A text that does
// not parse as a number counts as a rate of 0 and raises no error.
rt::Decimal settingRate(const char* key) {
    const std::string file = rt::nativePath(clipped(GLO.RUTAPROG.str()) + "\\Suite.ini");
    bool ok = false;
    const rt::Decimal d = rt::Decimal::parse(clipped(rt::getIni("Sistemas", key, " ", file)), &ok);
    return ok ? d : rt::Decimal(0);
}

}  // namespace

// The company-name object of a layout printed in the stock style: the
// first band of the page header kind, its first object showing GLO:NOMSER.
void restyleCompanyName(report::Definition& d, bool invoice) {
    if (invoice) d.page.bottom = 48;
    for (report::Band& band : d.bands) {
        // Only the first page header is looked at: the loop passes over other bands, and the
        // return after the object loop ends the search even when that header has no company name.
        if (band.kind != report::BandKind::PageHeader) continue;
        for (report::Object& o : band.objects) {
            // The expression may be stored with or without a leading "=" and in either case, so
            // both are evened out before the comparison.
            std::string e = rt::upperAscii(clipped(o.text));
            if (!e.empty() && e.front() == '=') e.erase(0, 1);
            // A plain text object is skipped even if it reads GLO:NOMSER, since it prints those
            // letters and not the company's name.
            if (o.kind == report::ObjectKind::Text || e != "GLO:NOMSER") continue;
            o.x = 5;
            // The width is what remains inside the margins from x = 5, kept between 0 and 200: a
            // page of 210 with side margins of 10 leaves 210 - 10 - 10 - 5 = 185.
            o.width = std::min(200.0, std::max(0.0, d.page.width - d.page.left - d.page.right - o.x));
            // The invoice's name moves up by 2 but not past the top of its band, so a y of 1.5
            // becomes 0.
            if (invoice) o.y = std::max(0.0, o.y - 2);
            o.font = "Arial";
            o.fontSize = 6;
            o.bold = true;  // weight 700
            o.italic = false;
            o.color = 0;              // black text
            o.background = 0xFFFFFF;  // on white
            return;
        }
        return;
    }
}

namespace {

void bindProductAttribute(rt::Bindings& b) {
    b.bindFunction("AtributoxProducto", 1, rt::ExprType::String,
                   [](std::span<const rt::Value> a) { return rt::Value(ATRIBUTO_PRODUCTO(a[0].toString())); });
}

// "Facturas por Lotes": the batch window, its salesperson and purchase order
// then shown as the format's "Vendedor" and "NumeroODC".
int invoiceBatch() {
    // The window leaves its answers in the report globals, and they are copied here because the
    // layout's names are bound to formatVars(). The result is a fixed 0, which lets the same
    // function serve as a layout function and as the call made before the rows.
    SVenFec();
    formatVars().Vendedor = reportGlobals().PROCLIDESDE;
    formatVars().NumeroODC = reportGlobals().NUMEROODC;
    return 0;
}

// The invoice's own functions beside the formats': the batch window and
// the product attributes.
void invoiceBatchNames(ReportSetup& setup) {
    // The earlier binder is copied into the closure before it is replaced. Calling setup.bindNames
    // from inside would call this lambda again without end.
    setup.bindNames = [base = setup.bindNames](rt::Bindings& b) {
        base(b);
        b.bindFunction("SVenFec", 0, rt::ExprType::Long, [](auto) { return rt::Value(invoiceBatch()); });
        bindProductAttribute(b);
    };
}

// A layout the station's settings window picked is named with "/", the
// reports folder joined to a stock name with "\\": the same file either way.
bool isStockLayout(const std::string& setting) {
    // Both sides pass through nativePath, so "C:/Rep/Factura.rpt" in the setting matches
    // "\\Factura.rpt" joined to the folder "C:\\Rep". A layout in another folder or under another
    // name is not stock and keeps its own style.
    const std::string folder = clipped(GLO.RUTAREPORTES.str());
    const std::string s = rt::nativePath(clipped(setting));
    return s == rt::nativePath(folder + "\\Factura.rpt") || s == rt::nativePath(folder + "\\FacturaEspecial.rpt");
}

using Join = data::ViewManager::JoinKind;

// Turns a record's field enumerator into the int that the join tables take.
template <typename R>
constexpr int F(R f) {
    return int(f);
}

// The TEMPCPDOCU view of the invoice and the other stored documents.
void tempHeaderSetup(ReportSetup& s) {
    using T = core::TEMPCPDOCU_Record::F;
    using D = core::DETMOVML_Record::F;
    using P = core::PROCLIML_Record::F;
    using I = core::INVENTML_Record::F;
    s.primary = "TEMPCPDOCU";
    s.order = core::TEMPCPDOCU_Buffer::KEYCPD01;
    s.printerFromFormats = true;
    s.countFile = "AMPLIADA";
    // The order of this list is a contract: FORMATOS_FACTURA inserts at position 4, just after
    // DETMOVML, and FORMATOS_ESPECIALES erases position 2, ZONAS. Adding or moving a join means
    // adjusting both. DETMOVML is the one Child join, so a header with five lines gives five rows;
    // the rest are lookups from a row already found.
    s.joins = {
        {"TEMPCPDOCU",
         "OBSERVACIONES",
         core::OBSERVACIONES_Buffer::KEYOBS01,
         {{F(T::CONTROL), F(core::OBSERVACIONES_Record::F::CONTROL)}}},
        {"TEMPCPDOCU",
         "PROCLIML",
         core::PROCLIML_Buffer::KEYPRO01,
         {{F(T::TIPREG), F(P::TIPREG)}, {F(T::CODIGO), F(P::CODIGO)}}},
        {"PROCLIML", "ZONAS", core::ZONAS_Buffer::KEYZON01, {{F(P::CODZON), F(core::ZONAS_Record::F::CODZON)}}},
        {"TEMPCPDOCU", "DETMOVML", core::DETMOVML_Buffer::KEYDET01, {{F(T::CONTROL), F(D::CONTROL)}}, Join::Child},
        {"DETMOVML",
         "AMPLIADA",
         core::AMPLIADA_Buffer::KEYAMP01,
         {{F(D::CONTROL), F(core::AMPLIADA_Record::F::CONTROL)},
          {F(D::FECHORA), F(core::AMPLIADA_Record::F::FECHORA)}}},
        {"DETMOVML", "INVENTML", core::INVENTML_Buffer::KEYINV01, {{F(D::CODPRO), F(I::CODPRO)}}},
        {"INVENTML",
         "DEPARTML",
         core::DEPARTML_Buffer::KEYDEP01,
         {{F(I::CODIGO), F(core::DEPARTML_Record::F::CODIGO)}}},
    };
}

// The invoice and the document formats ask for the output as the frame does
// and then, for the invoice, whether to preview. A layout whose printer the
// station names in its own window goes to that printer without the question:
// the choice was made there, and a "PDF" picked here would ask for a file.
bool invoiceChoice(OutputChoice& choice, bool& preview) {
    // The station's printer is looked up by the layout's own file name, so FRB must already name
    // the layout when this runs.
    const FormatPrinter station =
        formatPrinter(reportFileName(FRB.ReportSearchPath.str(), FRB.ReportFileName.str()), GLO.RUTAREPORTES.str());
    if (station.found && !station.port.empty()) {
        // With a saved device mode and no station printer neither branch runs, and the target
        // stays as the caller passed it.
        choice.target = OutputTarget::Printer;
    } else if (!FRB.UseSavedDevMode) {
        // The selector without settings: the kept choice of the type is not used.
        const bool skip = FRB.SkipPreview;
        // SkipPreview is put back after the selector, even on a cancel, so that the preview answer
        // below rests on the value from before the question.
        const bool ok = ChooseOutputTarget("Formatos_Factura", nullptr, true, choice);
        FRB.SkipPreview = skip;
        if (!ok) return false;
    }
    preview = false;
    // A non-zero BANDERA skips the preview question and goes on with the print.
    if (GLO.BANDERA != 0) return true;
    const unsigned a =
        rt::message(report::NLS(report::nls::kManager, report::nls::kPreviewMessage,
                                "Do You want to preview this report from screen?"),
                    report::NLS(report::nls::kManager, report::nls::kPreviewCaption, "Print preview"),
                    rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO | rt::BUTTON_CANCEL, rt::BUTTON_YES);
    // Yes previews unless SkipPreview is set, in which case it prints like No. Any other answer
    // returns false and stops the report.
    if (a == rt::BUTTON_YES) preview = !FRB.SkipPreview;
    return a == rt::BUTTON_YES || a == rt::BUTTON_NO;
}

}  // namespace

// "IVAA", "IVAB" and "IVAC" take entries 0, 1 and 2 of the station's rates; another key is looked
// up in Suite.ini.
rt::Decimal stationTaxRate(const char* key) {
    const std::string_view k = key;
    const int at = k == "IVAA" ? 0 : k == "IVAB" ? 1 : k == "IVAC" ? 2 : -1;
    return at < 0 ? settingRate(key) : core::stationTaxRates()[std::size_t(at)];
}

// One instance for the process: its values outlast a run, so whoever fills a field per row must
// clear it first.
FormatVariables& formatVars() {
    static FormatVariables v;
    return v;
}

namespace {

using Codes = std::initializer_list<const char*>;

// One statement row: `named` types print their own number unindented, the
// others are indented under the document they apply to.
void statementRow(StatementValues& v, bool debit, bool named, const std::string& t, const rt::Decimal& total,
                  const std::string& numref, const std::string& numdoc) {
    // A credit is stored negative, so the balance is a plain sum. From a balance of 250, a credit
    // of 100 sets Credito to -100 and Debitos to 0, and leaves 150.
    v.Debitos = debit ? total : rt::Decimal(0);
    v.Credito = debit ? rt::Decimal(0) : -total;
    // A row that is not `named` shows its NUMDOC, falling back to NUMREF when that is blank.
    v.NumDoc = cut(named || rt::blank(numdoc) ? clipped(numref) : clipped(numdoc), 15);
    // The two leading blanks count towards the 10 characters, so an indented type keeps its first
    // eight.
    v.TipoTran = cut(named ? t : "  " + t, 10);
    v.Saldo = v.Saldo + v.Debitos + v.Credito;
}

}  // namespace

void addStatementRow(StatementValues& v, int side, const std::string& tiptran, const rt::Decimal& total,
                     const std::string& numref, const std::string& numdoc, bool receivables) {
    // Any other side leaves the values as they were, the running balance included.
    if (side != 0 && side != 1) return;
    const std::string t = clipped(tiptran);
    const auto is = [&](Codes codes) { return isOneOf(t, codes); };
    bool debit, named;
    if (side == 1) {
        // `named` and `debit` part ways for "N/CxP/A" in receivables: it prints its own number
        // without indent and yet lowers the balance. In payables "GIRO" is not listed, so it is
        // indented and credited.
        named = receivables ? is({"FAC", "N/D", "GIRO", "N/CxP/A"}) : is({"FAC", "N/D"});
        debit = receivables ? is({"FAC", "N/D", "GIRO"}) : named;
    } else {
        named = receivables ? is({"FAC", "N/C", "GIRO", "N/DxP/A"}) : is({"FAC", "N/C"});
        // Side 0 mirrors side 1: the listed types are credits and everything else is a debit. A
        // "FAC" of 100 therefore takes 100 off the balance here and adds 100 on side 1.
        debit = !(receivables ? is({"FAC", "N/C", "GIRO"}) : named);
    }
    statementRow(v, debit, named, t, total, numref, numdoc);
}

// Differs from addStatementRow in that one list decides both the indent and the sign: "GIRO" is in
// it for both sides and the types ending in "P/A" are not.
void addMovementRow(StatementValues& v, int side, const std::string& tiptran, const rt::Decimal& total,
                    const std::string& numref, const std::string& numdoc) {
    if (side != 0 && side != 1) return;
    const std::string t = clipped(tiptran);
    const bool named = side == 1 ? isOneOf(t, {"FAC", "N/D", "GIRO"}) : isOneOf(t, {"FAC", "N/C", "GIRO"});
    statementRow(v, side == 1 ? named : !named, named, t, total, numref, numdoc);
}

// A text takes another serial while it holds 64 characters or fewer, so it may end up longer than
// 64. Serials of 8 characters take 10 each with their separator: a text accepts its seventh at 60
// and is closed at 70. Once the four texts are closed, further serials are dropped.
void packInvoiceSerial(std::string (&texts)[20], const std::string& serial) {
    for (int i = 0; i < 4; ++i)
        if (texts[i].size() <= 64) {
            texts[i] = cut(texts[i] + clipped(serial) + ", ", 254);
            return;
        }
}

// Fills the texts one after another and splits a serial that does not fit. With 240 characters
// used, the room is 12: a serial of 20 leaves its first 12 here, and the other 8 open the next
// text, followed by the separator.
void packDocumentSerial(std::string (&texts)[20], const std::string& serial) {
    const std::string s = cut(clipped(serial), 30);
    for (int i = 0; i < 20; ++i) {
        std::string& line = texts[i];
        // Measured without the blank that ends the separator, so the line can be one character
        // longer than `used`; the limit of 252 leaves space for it within the 254 that the texts
        // are cut to.
        const std::size_t used = rt::clip(line).size();
        if (used >= 252) continue;
        const std::size_t room = 252 - used;
        // The last text takes the serial whole and is cut at 254, because there is no text after
        // it. Without the test on 19, the split below would write past the array.
        if (i == 19 || room >= s.size()) {
            line = cut(line + s + ", ", 254);
        } else {
            line += s.substr(0, room);
            texts[i + 1] = cut(texts[i + 1] + s.substr(room) + ", ", 254);
        }
        return;
    }
}

// Removes one separator from the end of each text that has it. Empty texts and those that end in
// the first half of a split serial stay as they are.
void finishSerials(std::string (&texts)[20]) {
    for (std::string& t : texts)
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, ", ") == 0) t.resize(t.size() - 2);
}

namespace {

// Opens a file for the length of a step when nobody had it open.
class OpenForStep {
public:
    // `opened_` records the state from before the call: true means that this object has to open
    // the file. It must be set before openOrCreate, after which isOpen no longer tells who opened
    // it.
    explicit OpenForStep(data::RecordFile& f) : f_(f), opened_(!f.isOpen()) { ok_ = !opened_ || f.openOrCreate() == 0; }
    // Closes only what this object opened itself, so a caller that already had the file open keeps
    // it open.
    ~OpenForStep() {
        if (opened_ && ok_) f_.close();
    }
    bool ok() const { return ok_; }

private:
    data::RecordFile& f_;
    bool opened_, ok_ = false;
};

}  // namespace

// Does nothing when the file cannot be opened; the callers go on and do not learn of it.
void EmptyWorkFile() {
    data::RecordFile& f = core::TEMPCPDOCU.file();
    OpenForStep open(f);
    if (!open.ok()) return;
    // Goes back to the start after each deletion and ends when no record is left. A failed
    // deletion has to break out, since the next pass would find the same record again and never
    // end.
    while (f.set() == 0 && f.next() == 0)
        if (f.erase() != 0) break;
}

// Copies the stored header into the station's work file, runs the report over it and empties the
// file again. The result tells whether the steps before the report succeeded and the type has a
// procedure; it does not tell whether the user printed or cancelled.
bool PrintFromWorkFile(const std::string& control, const std::string& reportType, const std::string& fileName) {
    // Each step that stops the print says which and where: the user saw nothing happen otherwise.
    auto failed = [](const std::string& what, const data::RecordFile& f) {
        ui::ShowError(what + " (" + f.name() + ").|Error: " + rt::errorText());
        return false;
    };
    {
        // The block closes the stored file again if it was opened here, but the header stays in
        // its buffer, from which the copy below is taken. Nothing in between may read another
        // CPDOCUML record.
        data::RecordFile& stored = core::CPDOCUML.file();
        OpenForStep openStored(stored);
        if (!openStored.ok()) return failed("No se pudo abrir el archivo de documentos para imprimir", stored);
        core::CPD.CONTROL = control;
        if (stored.get(core::CPD.KEYCPD01) != 0)
            return failed("No se encontró el documento " + clipped(control) + " para imprimirlo", stored);
    }
    // Records left by a print that was cut short would otherwise come out as further documents
    // beside this one.
    EmptyWorkFile();
    {
        data::RecordFile& work = core::TEMPCPDOCU.file();
        OpenForStep openWork(work);
        if (!openWork.ok()) return failed("No se pudo abrir la copia de impresión de la estación", work);
        data::Record& copy = core::TEMPCPDOCU.buffer();
        const data::Record& header = core::CPDOCUML.buffer();
        copy.clear();
        // Fields are copied by position, starting at 1, so TEMPCPDOCU must hold CPDOCUML's fields
        // in the same order. A field inserted in only one of them would shift every value after
        // it.
        for (int i = 1; i <= int(header.def().fields.size()); ++i) copy.setValue(i, header.value(i));
        if (work.add() != 0) return failed("No se pudo preparar la copia de impresión de la estación", work);
    }
    FRB.ReportSearchPath = "";
    // The layout travels in FRB because CallReportType is given only the type.
    FRB.ReportFileName = std::string(rt::clip(fileName));
    FRB.ReportEditAction = 0;
    const bool known = CallReportType(reportType);
    // Runs for an unknown type as well, so the copy does not stay in the work file.
    EmptyWorkFile();
    if (!known) ui::ShowError("No hay procedimiento de impresión para \"" + reportType + "\".");
    return known;
}

// CANCOPIAS wins when it is not zero and COPIAS stands in for it otherwise, with a floor of 1: 3
// and 2 give 3, 0 and 2 give 2, 0 and 0 give 1.
int documentCopies() {
    const int n = GLO.CANCOPIAS ? GLO.CANCOPIAS : GLO.COPIAS;
    return std::max(1, n);
}

// ------------------------------------------------------------ the invoice

// NOLINTNEXTLINE(readability-function-size): the names the invoice formats read, a table
void FORMATOS_FACTURA() {
    // Declared before the names and the setup so that it is destroyed after them: both refer to
    // its fields.
    auto state = std::make_unique<RunState>();
    RunState& s = *state;
    // Set by an earlier print, these would otherwise still hold its warehouses until the first
    // record is read.
    GLO.DEPENTRADA = "";
    GLO.DEPSALIDA = "";
    Names names;
    documentNames(names, s);
    invoiceAndChequeNames(names);
    serialNames(names, 4);
    names.text("Cancelo", scriptVars().Cancelo)
        .text("NumeroODC", formatVars().NumeroODC)
        .value("FechaDesde", GLO.FECHADESDE)
        .value("FechaHasta", GLO.FECHAHASTA)
        .text("Vendedor", formatVars().Vendedor)
        .text("SignoMoneda", DCT.SIGNOMONEDA)
        .dec("FactorCambio", DCT.FACTORCAMBIO);
    // Forty-eight names, four per slot in the order the loop below reads them. For i = 2 it starts
    // at entry 8, which gives codpro3, descrip3, cantidad3 and precio3. Changing the order of the
    // prefixes would bind names to the wrong fields.
    static const std::vector<std::string> slotNames = [] {
        std::vector<std::string> v;
        for (int i = 1; i <= 12; ++i)
            for (const char* p : {"codpro", "descrip", "cantidad", "precio"}) v.push_back(p + std::to_string(i));
        return v;
    }();
    for (int i = 0; i < 12; ++i) {
        const std::string* sn = &slotNames[std::size_t(i) * 4];
        names.text(sn[0].c_str(), s.lineSlots[i].codpro)
            .text(sn[1].c_str(), s.lineSlots[i].descrip)
            .value(sn[2].c_str(), s.lineSlots[i].cantidad)
            .value(sn[3].c_str(), s.lineSlots[i].precio);
    }
    names.value("PorA", s.PorA)
        .value("PorB", s.PorB)
        .value("PorC", s.PorC)
        .value("BaseIVA_A", s.BaseA)
        .value("MontoIVA_A", s.MontoA)
        .value("BaseIVA_B", s.BaseB)
        .value("MontoIVA_B", s.MontoB)
        .value("BaseIVA_C", s.BaseC)
        .value("MontoIVA_C", s.MontoC)
        .text("NROAUTORIZA", DCT.NROAUTORIZA)
        .value("FECHAAUTORIZA", DCT.FECHAAUTORIZA)
        .text("NROPTOEMISION", DCT.NROPTOEMISION);
    documentVatNames(names, s.vat);

    ReportSetup setup;
    setup.type = "Formatos_Factura";
    tempHeaderSetup(setup);
    // Position 4 is right behind DETMOVML, the file whose lines this join hangs from.
    setup.joins.insert(setup.joins.begin() + 4,
                       {"DETMOVML",
                        "SERVIDORES",
                        core::SERVIDORES_Buffer::KEYSVD01,
                        {{F(core::DETMOVML_Record::F::CODSER), F(core::SERVIDORES_Record::F::CODSER)}}});
    // The files used outside the joins: the callbacks position most of them by key themselves, so
    // a new readBy needs its file listed here or joined.
    setup.others = {"PARAMEML", "CLIENTESAMPLIADA", "CPDOCUAUX", "BANCOS",     "VENDEDORES",
                    "CPDOCUML", "VEHODCH",          "ALMACEN",   "DETSERIALES"};
    useNames(setup, names, false);
    // Has to follow useNames, which assigns the binder that this call wraps; in the other order
    // the batch functions would be lost.
    invoiceBatchNames(setup);
    // Runs once the files are open, because the company name comes from the PARAMEML buffer. The
    // rates are taken once and hold for the whole run.
    setup.onOpen = [&s] {
        GLO.NOMSER = clipped(core::PAR.NOMBRE.get());
        const auto r = core::stationTaxRates();
        s.PorA = r[0];
        s.PorB = r[1];
        s.PorC = r[2];
    };
    setup.chooseOutput = invoiceChoice;
    setup.directPrint = true;
    // Works on the loaded definition before it prints. Only the stock invoice layouts are
    // restyled; a layout of the station's own keeps its look.
    setup.prepare = [](report::Definition& d) {
        if (isStockLayout(DCT.FACTURA.str())) restyleCompanyName(d, true);
        // The batch is gathered before the rows of the work file are read.
        callOnceBeforeRows(d, {{"SVenFec", invoiceBatch}});
    };
    // Runs for each row of the view, which means once per document line and not once per invoice.
    setup.perRecord = [&s] {
        auto& CPT = core::CPT;
        auto& DET = core::DET;
        auto& INV = core::INV;
        headerReads(CPT);
        s.vat.read(core::TEMPCPDOCU.buffer());
        core::BAN.CODIGO = CPT.CODBANCO.get();
        readBy(core::BANCOS, core::BAN.KEYBAN01);
        addStatementRow(s.statement, GLO.TIPREG, CPT.TIPTRAN.get(), CPT.MONTOTOT.get(), CPT.NUMREF.get(),
                        CPT.NUMDOC.get(), false);
        lineSerials(true);
        core::SVD.CODSER = DET.CODSER.get();
        // A line without a CODSER, or with one that is not found, gets an empty record, so it does
        // not print the data of an earlier line.
        if (rt::blank(DET.CODSER.get()) || !readBy(core::SERVIDORES, core::SVD.KEYSVD01))
            core::SERVIDORES.buffer().clear();
        if (s.NumLinea < 12) {
            RunState::Slot& slot = s.lineSlots[s.NumLinea++];
            slot.codpro = DET.CODPRO.get();
            slot.descrip = cut(INV.DESCRIP1.get(), 50);
            // The quantity is rounded to two decimals for the slot, while the price keeps the
            // decimals it is stored with.
            slot.cantidad = DET.CANTIDAD.get().round(2);
            slot.precio = DET.PRECOSUNI.get();
        }
        auxiliaryRead(CPT.CONTROL.get());
        // Zeroed before the exemption test: an exempt line returns early and would otherwise show
        // the base and tax of the line before it.
        s.BaseA = s.MontoA = s.BaseB = s.MontoB = s.BaseC = s.MontoC = rt::Decimal(0);
        if (INV.EXENTO == 1) return;
        const rt::Decimal rate = DET.IMPPOR.get();
        // Clears the six amounts before filling a pair, so that equal rates do not count the line
        // twice. If PorA and PorB are both 8, a line at 8 ends up in BaseB and MontoB alone. A
        // line whose rate matches none of the three leaves all of them at zero.
        auto group = [&](rt::Decimal& base, rt::Decimal& tax) {
            s.BaseA = s.MontoA = s.BaseB = s.MontoB = s.BaseC = s.MontoC = rt::Decimal(0);
            base = DET.TOTAL.get();
            tax = DET.MONTOIMP.get();
        };
        if (rate == s.PorA) group(s.BaseA, s.MontoA);
        if (rate == s.PorB) group(s.BaseB, s.MontoB);
        if (rate == s.PorC) group(s.BaseC, s.MontoC);
    };
    RunReportProcedure(setup);
}

// ------------------------------------------------ inventory and purchases

void FORMATOS_ESPECIALES() {
    auto state = std::make_unique<RunState>();
    RunState& s = *state;
    GLO.DEPENTRADA = "";
    GLO.DEPSALIDA = "";
    Names names;
    documentNames(names, s);
    observationNames(names);
    // The stock movement layouts read the receiving warehouse as "DepositoEntrada", so that
    // spelling must stay.
    companyNames(names)
        .text("GLO:NOMSER", GLO.NOMSER)
        .text("DepositoEntrada", GLO.DEPENTRADA)
        .text("Depsalida", GLO.DEPSALIDA)
        .dec("FactorCambio", DCT.FACTORCAMBIO)
        .text("SignoMoneda", DCT.SIGNOMONEDA);
    serialNames(names, 20);
    documentVatNames(names, s.vat);

    ReportSetup setup;
    setup.type = "Formatos_Especiales";
    setup.wordQuestion = true;
    tempHeaderSetup(setup);
    // The returns' reason instead of the customer's zone and the provider.
    using T = core::TEMPCPDOCU_Record::F;
    // Position 2 is ZONAS. It is erased before the insertion at the front, which would move it to
    // position 3.
    setup.joins.erase(setup.joins.begin() + 2);
    setup.joins.insert(setup.joins.begin(), {"TEMPCPDOCU",
                                             "TIPOSDEVOLUCION",
                                             core::TIPOSDEVOLUCION_Buffer::KEYDEV01,
                                             {{F(T::CODDEV), F(core::TIPOSDEVOLUCION_Record::F::CODDEV)}}});
    setup.others = {"PARAMEML",    "CLIENTESAMPLIADA", "CPDOCUAUX", "BANCOS",
                    "DETSERIALES", "VENDEDORES",       "VEHODCH",   "ALMACEN"};
    // Binds the report-script variables too, which the other three procedures leave out.
    useNames(setup, names, true);
    setup.bindNames = [base = setup.bindNames](rt::Bindings& b) {
        base(b);
        bindProductAttribute(b);
    };
    setup.onOpen = [&s] {
        GLO.NOMSER = clipped(core::PAR.NOMBRE.get());
        s.statement.Saldo = rt::Decimal(0);
    };
    // Restyles the company name in whichever layout is printed, without the stock test that the
    // invoice makes, and leaves the page's bottom and the object's y alone.
    setup.prepare = [](report::Definition& d) { restyleCompanyName(d, false); };
    setup.perRecord = [&s] {
        auto& CPT = core::CPT;
        headerReads(CPT);
        s.vat.read(core::TEMPCPDOCU.buffer());
        addStatementRow(s.statement, GLO.TIPREG, CPT.TIPTRAN.get(), CPT.MONTOTOT.get(), CPT.NUMREF.get(),
                        CPT.NUMDOC.get(), false);
        // Packs the serials over the 20 texts bound above, splitting them where needed.
        lineSerials(false);
        auxiliaryRead(CPT.CONTROL.get());
    };
    RunReportProcedure(setup);
}

// -------------------------------------------- receivables and payables

// NOLINTNEXTLINE(readability-function-size): the names the document formats read, a table
void FORMATOS_DOCUMENTOS() {
    auto state = std::make_unique<RunState>();
    RunState& s = *state;
    GLO.DEPENTRADA = "";
    GLO.DEPSALIDA = "";
    Names names;
    documentNames(names, s);
    observationNames(names);
    // The payment split comes from the globals that the caller filled, not from the record.
    // "Numero_0tro1", with a zero, and "Numero_Ortro2" are the spellings the receipt layout uses:
    // changing them here alone would leave its expressions without a variable.
    companyNames(names)
        .text("GLO:NOMSER", GLO.NOMSER)
        .text("Depentrada", GLO.DEPENTRADA)
        .text("Depsalida", GLO.DEPSALIDA)
        .dec("MontoEfectivo", GLO.MONTOEFE)
        .dec("MontoCheque", GLO.MONTOCHE)
        .text("NumeroCheque", GLO.NUMCHE)
        .text("Codigobanco", GLO.CODBANCO)
        .dec("MontoTarjeta", GLO.MONTOTAR)
        .text("NumeroTarjeta", GLO.NUMTAR)
        .text("ControlFacturaGiro", DCT.CONTROLGIR)
        .dec("TotalPago", GLO.TOTALPAGO)
        .text("Descripcion1NC", DCT.DESCRIP1)
        .text("Descripcion2NC", DCT.DESCRIP2)
        .text("SignoMoneda", DCT.SIGNOMONEDA)
        .dec("FactorCambio", DCT.FACTORCAMBIO)
        .text("NombreImpuesto", GLO.IDIMPUESTO)
        .dec("Monto_Otro1", GLO.MONTOINSTRU1)
        .text("Numero_0tro1", GLO.NUMINSTRU1)
        .text("Banco_Otro1", GLO.CODBANINSTRU1)
        .text("Tipo_Otro1", GLO.CODTARINSTRU1)
        .dec("Monto_Otro2", GLO.MONTOINSTRU2)
        .text("Numero_Ortro2", GLO.NUMINSTRU2)
        .text("Banco_Otro2", GLO.CODBANINSTRU2)
        .text("Tipo_Otro2", GLO.CODTARINSTRU2)
        .text("DescripGeneral", GLO.DESCRICOBPAG)
        .text("CODCOB", GLO.CODVENCOBPAG)
        .value("TotalNota", s.noteTotal);

    using C = core::CPDOCUML_Record::F;
    ReportSetup setup;
    setup.type = "Formatos_Documentos";
    setup.wordQuestion = true;
    setup.primary = "CPDOCUML";
    setup.order = core::CPDOCUML_Buffer::KEYCPD01;
    setup.countFile = "CPDOCUML";
    setup.printerFromFormats = true;
    setup.joins = {
        {"CPDOCUML",
         "TIPOSDEVOLUCION",
         core::TIPOSDEVOLUCION_Buffer::KEYDEV01,
         {{F(C::CODDEV), F(core::TIPOSDEVOLUCION_Record::F::CODDEV)}}},
        {"CPDOCUML",
         "CONCEPTOSRET",
         core::CONCEPTOSRET_Buffer::KEYRET01,
         {{F(C::CODRET), F(core::CONCEPTOSRET_Record::F::CODRET)}}},
        {"CPDOCUML",
         "PROCLIML",
         core::PROCLIML_Buffer::KEYPRO01,
         {{F(C::TIPREG), F(core::PROCLIML_Record::F::TIPREG)}, {F(C::CODIGO), F(core::PROCLIML_Record::F::CODIGO)}}},
    };
    setup.others = {"PARAMEML", "CLIENTESAMPLIADA", "CPDOCUAUX", "OBSERVACIONES", "BANCOS", "ALMACEN", "CPDALIAS"};
    useNames(setup, names, false);
    setup.bindNames = [base = setup.bindNames](rt::Bindings& b) {
        base(b);
        // Lets a layout's filter accept records beyond the one named by Control: it gives 1 when
        // the current record belongs to the held note. With no WholeNote alive the list is empty
        // and the result is 0, so the filter falls back to the single document.
        b.bindFunction("EnNota", 0, rt::ExprType::Long, [](std::span<const rt::Value>) {
            const std::vector<std::string>& note = wholeNote();
            const bool in = std::find(note.begin(), note.end(), clipped(core::CPD.CONTROL.get())) != note.end();
            return rt::Value(std::int64_t(in ? 1 : 0));
        });
    };
    setup.onOpen = [&s] {
        GLO.NOMSER = clipped(core::PAR.NOMBRE.get());
        s.statement.Saldo = rt::Decimal(0);
        s.noteTotal = rt::Decimal(0);
    };
    setup.perRecord = [&s] {
        // Records of 100, 50 and 25 bring it to 175, the amount that the note's footer writes in
        // words. It is complete only after the last record, so a heading that used it would show a
        // partial sum.
        auto& CPD = core::CPD;
        // One note per run: its records' total is the note's.
        s.noteTotal = s.noteTotal + CPD.MONTOTOT.get();
        GLO.DEPENTRADA = readWarehouseName(CPD.CODALREC.get());
        // The bank is the one of the payment held in the globals, so it is the same for each
        // record of the run.
        core::BAN.CODIGO = GLO.CODBANCO.str();
        // A failed read empties the buffer, here and in the lookups below, so that a missing
        // record prints blank and not with the data of an earlier one.
        if (!readBy(core::BANCOS, core::BAN.KEYBAN01)) core::BANCOS.buffer().clear();
        GLO.DEPSALIDA = readWarehouseName(CPD.CODALENT.get());
        core::CAD.IDTABLAADICIONAL = CPD.IDTABLAADICIONAL.get();
        if (!readBy(core::CLIENTESAMPLIADA, core::CAD.KEYCAD01)) core::CLIENTESAMPLIADA.buffer().clear();
        core::OBS.CONTROL = CPD.CONTROL.get();
        if (!readBy(core::OBSERVACIONES, core::OBS.KEYOBS01)) core::OBSERVACIONES.buffer().clear();
        const std::string type = clipped(CPD.TIPTRAN.get());
        addStatementRow(s.statement, GLO.TIPREG, type, CPD.MONTOTOT.get(), CPD.NUMREF.get(), CPD.NUMDOC.get(), true);
        // The document that such a note refers to is read through CPDALIAS. Reading it through
        // CPDOCUML would overwrite the record that the report is printing.
        if (GLO.TIPREG == 0 && (type == "N/DxRET" || type == "N/DxIMP")) {
            core::ACP.CONTROL = CPD.CONTROLDOC.get();
            if (!readBy(core::CPDALIAS, core::ACP.KEYCPD01)) core::CPDALIAS.buffer().clear();
        }
        auxiliaryRead(CPD.CONTROL.get());
    };
    RunReportProcedure(setup);
}

// ------------------------------------------------- the customer's cheque

void FORMATOS_CHEQUEFACTURA() {
    // Only lends documentNames its variables: this procedure sets no per-record callback, so what
    // a row shows comes from the joins and the globals.
    auto state = std::make_unique<RunState>();
    Names names;
    documentNames(names, *state);
    invoiceAndChequeNames(names)
        .text("Cancelo", scriptVars().Cancelo)
        .text("SignoMoneda", DCT.SIGNOMONEDA)
        .dec("FactorCambio", DCT.FACTORCAMBIO);

    using C = core::CPDOCUML_Record::F;
    using D = core::DETMOVML_Record::F;
    using I = core::INVENTML_Record::F;
    ReportSetup setup;
    setup.type = "Formatos_ChequeFactura";
    setup.primary = "CPDOCUML";
    setup.order = core::CPDOCUML_Buffer::KEYCPD01;
    setup.countFile = "DETMOVML";
    setup.printerFromFormats = true;
    // VENDEDORES hangs from PROCLIML, so the salesperson is the party's own and not the one stored
    // in the document.
    setup.joins = {
        {"CPDOCUML",
         "PROCLIML",
         core::PROCLIML_Buffer::KEYPRO01,
         {{F(C::TIPREG), F(core::PROCLIML_Record::F::TIPREG)}, {F(C::CODIGO), F(core::PROCLIML_Record::F::CODIGO)}}},
        {"PROCLIML",
         "VENDEDORES",
         core::VENDEDORES_Buffer::KEYVEN01,
         {{F(core::PROCLIML_Record::F::CODVEN), F(core::VENDEDORES_Record::F::CODVEN)}}},
        {"CPDOCUML", "DETMOVML", core::DETMOVML_Buffer::KEYDET01, {{F(C::CONTROL), F(D::CONTROL)}}, Join::Child},
        {"DETMOVML", "INVENTML", core::INVENTML_Buffer::KEYINV01, {{F(D::CODPRO), F(I::CODPRO)}}},
        {"INVENTML",
         "DEPARTML",
         core::DEPARTML_Buffer::KEYDEP01,
         {{F(I::CODIGO), F(core::DEPARTML_Record::F::CODIGO)}}},
    };
    setup.others = {"PARAMEML"};
    useNames(setup, names, false);
    setup.onOpen = [] { GLO.NOMSER = clipped(core::PAR.NOMBRE.get()); };
    RunReportProcedure(setup);
}

namespace {
// The initialiser does the work, before main starts or the module is used; the variable itself is
// not read. These names must match the `type` of the shipped definitions, since CallReportType
// finds the procedure by that text.
[[maybe_unused]] const bool formatsRegistered = RegisterReportProcedures({
    {"Formatos_Factura", &FORMATOS_FACTURA},
    {"Formatos_Especiales", &FORMATOS_ESPECIALES},
    {"Formatos_Documentos", &FORMATOS_DOCUMENTOS},
    {"Formatos_ChequeFactura", &FORMATOS_CHEQUEFACTURA},
});
}  // namespace

}  // namespace clinora::reports
