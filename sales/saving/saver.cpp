// One saver for every sales document kind. The kind's rules (counter,
// labels, messages, extra steps) come from a table; the save itself runs in
// one transaction on the data folder: number, header, satellites, lines,
// statistics, cash box, commissions, bills and balances are stored together
// or not at all. Messages of a failed save are shown after the rollback, so
// that no station waits on a box; printing, the drawer and the station's
// work files come after the commit.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/last_document.hpp"
#include "core/shared/programs.hpp"
#include "core/shared/transaction.hpp"
#include "fiscal/client.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/record_file.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/progress.hpp"
#include "reports/formats/formats.hpp"
#include "reports/formats/invoice_format.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/bills/bills.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/posting/posting.hpp"
#include "sales/saving/saving.hpp"
#include "sales/saving/stored_notice.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::saving {

using namespace core;
using rt::Decimal;

namespace {

constexpr std::int64_t kLastNumber = 999999;
constexpr const char* kWait = "Un momento por favor.....";
constexpr const char* kProcessing = "Procesando transacciones.....";

StepHook& stepHook() {
    static StepHook hook;
    return hook;
}

using Kind = DocumentKind;

// What tells the kinds apart.
struct KindRules {
    Kind kind;
    const char* tiptran;
    const char* label;                           // CPD:DESCRIP1 before the number
    const char* counter;                         // the PARAMEML counter field
    const char* overflow;                        // the counter's warning past 999999
    const char* headerError;                     // the failed add of the header
    int lastDocument;                            // ULT:CODDOC, 0 none
    std::string (*format)(std::uint8_t regime);  // the print format
};

using rt::clipped;

const KindRules kRules[] = {
    {Kind::Invoice, "FAC", "Factura ", "NROINIFAC", "Se ha excedido el contador de facturas",
     "Creando factura. Error: ", 1,
     [](std::uint8_t regime) { return reports::documentFormat(regime != 0 ? "factura2" : "factura"); }},
    {Kind::DeliveryNote, "N/E", "N/E o remisión ", "NROINITRA", "Se ha excedido el contador de notas de entrega",
     "Creando Nota de Entrega o remisión. Error: ", 2,
     [](std::uint8_t) { return reports::documentFormat("notaentrega"); }},
    {Kind::Quote, "PRE", "Cotizaciones ", "NROINIPRE", "Se ha excedido el contador de cotizaciones - pedidos",
     "Creando cotizaciones. Error: ", 3, [](std::uint8_t) { return reports::documentFormat("presupuesto"); }},
    {Kind::CustomerOrder, "PEDxCLI", "Pedido cliente ", "NROPEDCLI",
     "Se ha excedido el contador de cotizaciones - pedidos", "Creando cotización. Error: ", 0,
     [](std::uint8_t) { return reports::documentFormat("pedidosdecliente"); }},
    {Kind::InvoiceReturn, "DEVxFAC", "Devolución Factura ", "NRO_NC_DEV_VENTAS",
     "Se ha excedido el contador unico de N/C devoluciones facturas", "Creando devolución factura. Error: ", 4,
     [](std::uint8_t) { return reports::documentFormat("devolucionfactura"); }},
    {Kind::HeldInvoice, "FACxESP", "Factura sin Reserva ", "NROFACESP", "", "Creando factura. Error: ", 0,
     [](std::uint8_t) { return std::string(); }},
};

const KindRules& rulesOf(Kind k) {
    for (const KindRules& r : kRules)
        if (r.kind == k) return r;
    return kRules[0];
}

rt::Value v(const Decimal& d) { return rt::Value(d.round(2)); }

// A box to show once the transaction is over.
struct Notice {
    std::string text, title;
    rt::Icon icon;
};

class DocumentSaver {
public:
    DocumentSaver(const KindRules& rules, const Draft& draft)
        : rules_(rules),
          draft_(draft),
          values_(draft.values),
          control_(clipped(draft.document.control)),
          customer_(draft.document.customer),
          warehouse_(draft.document.warehouse) {}

    // Stored, or the save failed or was refused and nothing is stored.
    core::SaveResult run();

private:
    int body();
    const char* draftRefusal() const;
    int headerMatchesLines();
    int step(const char* name);
    int fail(int rc, const std::string& text, const char* title = data::Title::Error, bool withError = true);
    int refuse(const std::string& text);

    int takeNumber();
    int readCustomer();
    void keepAmounts();
    int spreadDiscount();
    void fillInvoiceHeader();
    void fillDocumentHeader();
    void fillHeldHeader();
    int addHeader();
    int auxiliaryRecord();
    int satellites();
    int satellite(const char* tiptran, int counter, const std::string& numdoc, const std::string& descrip1,
                  const Decimal& amount, const char* error);
    int vatCreditNote();
    int customerBalances();
    int heldLines();
    int invoiceRest();
    int findSoldSerials();
    std::vector<data::ReadAhead> ownRowsAhead();
    int numberPosted();
    int numberHeader();
    int readStored();

    Document document() const {
        return {rules_.kind,         control_, customer_, warehouse_, draft_.document.medical, draft_.document.regime,
                draft_.document.kept};
    }
    void publish();
    void afterCommit();
    void drawer();
    void printInvoice();
    void printDocument();
    void printCheque();
    void printBills();
    void lastDocumentNote();
    void dropSerialWork();
    void printFormat(const char* procedure, const std::string& format);

    const KindRules& rules_;
    const Draft& draft_;
    TotalsValues values_;  // the advances left to apply change as the save goes
    std::string control_, customer_, warehouse_, number_;
    std::int64_t taken_ = 0;
    std::optional<Notice> failure_;
    std::vector<Notice> notices_;
    std::string logEntry_;
    // The header as the save completes it, from the draft's; once added, as
    // added. The file's buffer is only where its writes take it from.
    CPDOCUML_Record header_{CPDOCUML.def()};
    // The header as stored at the end of the save: what the formats print.
    CPDOCUML_Record stored_{CPDOCUML.def()};
    // Amounts kept before the header is completed.
    Decimal total_, paidBeforeChange_, change_, netPaid_, advance_, bills_, cheque_, incomeTax_, vatWithholding_;
    std::int32_t issue_ = 0, due_ = 0;
    std::string bank_;
    std::vector<std::pair<std::string, std::string>> heldSerials_;  // stamp and product of the moved serials
    // The lines' product sides, posted last; what the posting stored that
    // carries the number: last sales, serials sold.
    posting::PostedLines posted_;
    std::vector<data::Position> lastSales_, soldSerials_;
};

int DocumentSaver::step(const char* name) {
    const StepHook& hook = stepHook();
    if (!hook) return 0;
    if (int rc = hook(name)) {
        data::setFileError(rc);
        return fail(rc, std::string("Grabando el documento (") + name + "). Error: ");
    }
    return 0;
}

int DocumentSaver::fail(int rc, const std::string& text, const char* title, bool withError) {
    if (!failure_) {
        const std::string why = withError ? rt::errorText() : std::string();
        failure_ = Notice{text + why, title, rt::Icon::Hand};
        logEntry_ = text;
    }
    return rc ? rc : data::setFileError(data::ERR_TRANSACTION);
}

// A refusal that is not a failed write: a warning, no log line.
int DocumentSaver::refuse(const std::string& text) {
    if (!failure_) failure_ = Notice{text, data::Title::Warning, rt::Icon::Exclamation};
    return data::setFileError(data::ERR_TRANSACTION);
}

int DocumentSaver::takeNumber() {
    const char* field = rules_.counter;
    if (rules_.kind == Kind::Invoice && draft_.document.regime == 2) field = "NROINIFAC2";
    std::int64_t n = 0;
    if (int rc = takeCounter(field, n)) {
        if (rules_.kind == Kind::Invoice)
            return fail(rc, "Error al leer contador de facturas. Error: ", "Mensaje de advertencia");
        return fail(rc, "Leyendo los contadores de la empresa. Error: ");
    }
    if (rules_.kind == Kind::HeldInvoice) {
        ++n;  // the held-invoice counter is raised first
    } else if (n + 1 > kLastNumber) {
        // The rollback gives the counter back as it was.
        return refuse(rules_.overflow);
    }
    taken_ = n;
    number_ = sixDigits(n);
    return 0;
}

int DocumentSaver::readCustomer() {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = customer_;
    int rc = PROCLIML.file().get(PRO.KEYPRO01);
    if (rc == data::ERR_NOT_FOUND)
        return refuse("El cliente " + clipped(customer_) +
                      " ya no existe: fue eliminado desde otra estación. El documento no se guardó.");
    if (rc) return fail(rc, "Leyendo el cliente. Error: ");
    return 0;
}

void DocumentSaver::keepAmounts() {
    total_ = header_.MONTOTOT.get();
    paidBeforeChange_ = header_.MONTOPAG.get();
    change_ = header_.CAMBIO.get();
    netPaid_ = paidBeforeChange_ - change_;
    advance_ = header_.MONTOPA.get();
    bills_ = header_.MONTOGIROS.get();
    cheque_ = header_.MONTOCHE.get();
    incomeTax_ = header_.MONTORET.get();
    vatWithholding_ = values_.vatWithholding.get();
    issue_ = header_.FECEMIS;
    due_ = header_.FECVENC;
    bank_ = header_.CODBANCO.get();
}

// The global discount of the header spread over the invoice's lines.
int DocumentSaver::spreadDiscount() {
    data::RecordFile& lines = DETMOVML.file();
    const Decimal percent = header_.PORDES.get();
    const data::UnlockedReads products{&INVENTML.file()};  // their taxes only; the posting writes them
    const std::string kind = clipped(draft_.document.kept.customerKind);
    const bool untaxedCustomer = kind == "Exento" || kind == "Exportacion" || kind == "Gubernamental";
    // The lines first, then each one: on the server the lines are locked and
    // their products read, each file at once.
    posting::lockLinesAhead(control_);
    DETMOVML.buffer().clear();
    DET.CONTROL = control_;
    if (int rc = lines.setKeyRange(DET.KEYDET01, 1)) return fail(rc, "Error asignando clave. Error : ");
    std::vector<data::Position> discounted;
    std::set<std::string> codes;
    for (;;) {
        int rc = lines.next();
        if (rc == data::ERR_NOT_AVAILABLE) break;
        if (rc) return fail(rc, "Leyendo las líneas de la factura. Error: ");
        if (DET.CONTROL.get() != control_) break;
        if (DET.COMPONENTE == 1) continue;
        discounted.push_back(lines.position());
        codes.insert(DET.CODPRO.get());
    }
    if (!untaxedCustomer) posting::readProductsAhead(codes);
    for (const data::Position& at : discounted) {
        int rc = lines.get(at);
        if (rc) return fail(rc, "Leyendo las líneas de la factura. Error: ");
        DET.PORDESGLO = rt::Value(percent);
        const Decimal discount = (DET.TOTAL.get() * percent / Decimal(100)).round(2);
        DET.MONTODESCUENTOGLO = v(discount);
        DET.TOTAL = v(DET.TOTAL.get() - discount);
        const Decimal total = DET.TOTAL.get();
        auto tax = [&](const Decimal& rate) { return v(total * rate / Decimal(100)); };
        if (untaxedCustomer) {
            DET.IMPPOR = v(0);
            DET.MONTOIMP = v(0);
        } else {
            INVENTML.buffer().clear();
            INV.CODPRO = DET.CODPRO.get();
            rc = INVENTML.file().get(INV.KEYINV01);
            if (rc == data::ERR_NOT_FOUND)
                return refuse("El producto " + clipped(DET.CODPRO.get()) +
                              " ya no existe: fue eliminado desde otra estación. El documento no se guardó.");
            if (rc) return fail(rc, "Leyendo el producto " + clipped(DET.CODPRO.get()) + ". Error: ");
            if (INV.EXENTO == 1) {
                DET.IMPPOR = v(0);
                DET.MONTOIMP = v(0);
            } else {
                DET.MONTOIMP = tax(DET.IMPPOR.get());
            }
            if (DET.IMPPOR2.get().isZero() || DCT.ACTIMP2 != 1) {
                if (DCT.ACTIMP2 != 1) DET.IMPPOR2 = v(0);
                DET.MONTOIMP2 = v(0);
            } else {
                DET.MONTOIMP2 = tax(DET.IMPPOR2.get());
            }
            if (DET.IMPPOR3.get().isZero() || DCT.ACTIMP3 != 1) {
                if (DCT.ACTIMP3 != 1) DET.IMPPOR3 = v(0);
                DET.MONTOIMP3 = v(0);
            } else {
                DET.MONTOIMP3 = tax(DET.IMPPOR3.get());
            }
        }
        if (LDCT.CONTRIFORMAL == 1)
            for (auto* f : {&DET.IMPPOR, &DET.MONTOIMP, &DET.IMPPOR2, &DET.MONTOIMP2, &DET.IMPPOR3, &DET.MONTOIMP3})
                *f = v(0);
        if ((rc = lines.put())) return fail(rc, "Grabando las líneas de la factura. Error: ");
    }
    return 0;
}

// What every header of the savers takes.
void commonHeader(CPDOCUML_Record& h, const KindRules& r, const std::string& control, const std::string& customer,
                  const std::string& number) {
    h.CONTROL = control;
    h.CONTROLDOC = control;
    h.TIPREG = 1;
    h.CODIGO = customer;
    h.TIPTRAN = r.tiptran;
    h.NUMREF = number;
    h.CONTADOR = 1;
    h.NUMDOC = "";
    h.DESCRIP1 = std::string(r.label) + number;
    h.FECEMISS = dateDigits(h.FECEMIS);
    h.FECVENCS = dateDigits(h.FECVENC);
    h.TIPOCLI = PRO.TIPOCLI.get();
    h.TIPOPRO = PRO.TIPOPRO.get();
    h.TIPODOC = 0;
    h.HORA = rt::clock();
    h.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    h.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    h.NROAUTORIZA = core::DCT.NROAUTORIZA.str();
    h.FECHAAUTORIZA = core::DCT.FECHAAUTORIZA;
    h.NROPTOEMISION = core::DCT.NROPTOEMISION.str();
}

void DocumentSaver::fillInvoiceHeader() {
    commonHeader(header_, rules_, control_, customer_, number_);
    header_.TOTCONTADOR = netPaid_.isZero() ? 1 : advance_.isZero() ? 2 : 3;
    header_.CODVEN = values_.salesperson.str();
    header_.CODALREC = "";
    header_.CODALENT = warehouse_;
    header_.CODUSER = GLO.CODUSER.str();
    header_.PORRETIMP = rt::Value(values_.vatWithholdingPercent.get());
    header_.MONTORETIMP = v(vatWithholding_);
    header_.MONTOTOT = v(total_ + vatWithholding_);
    header_.MONTOPAG = v(0);
    header_.MONTOPAGF = v(netPaid_);
    header_.IDCAJERO = DCT.IDCAJERO.str();
    header_.OPERACIONES = draft_.document.kept.operations;
    const bool credit = netPaid_ != total_;
    if (!netPaid_.isZero() || !credit) header_.FECULTIMOPAGO = issue_;
    header_.DESDEMODULO = "Ventas";
    header_.TIPOFACTURA = credit ? "CREDITO" : "CONTADO";
    header_.COMISV = 1;
    header_.TIPOREGIMEN = draft_.document.regime;
    header_.PORIMP = rt::Value(values_.rateGeneral.get());
    header_.MONTOIMP = v(values_.vatGeneral.get());
    header_.PORIMPR = rt::Value(values_.rateReduced.get());
    header_.MONTOIMPR = v(values_.vatReduced.get());
    header_.PORIMPL = rt::Value(values_.rateLuxury.get());
    header_.MONTOIMPL = v(values_.vatLuxury.get());
    header_.BASEPARARET_ISLR = v(values_.baseGeneral.get() + values_.baseReduced.get() + values_.baseLuxury.get());
    // A walk-in customer ("?" name) keeps what the form keyed.
    const std::string name = PRO.NOMBRE.get();
    if (name.empty() || name.front() != '?') {
        header_.NOMBRE = name;
        header_.RIF = PRO.RIF.get();
        header_.NIT = PRO.NIT.get();
        header_.DIRECCION = PRO.DIRECC1.get();
        header_.DIRECCION2 = PRO.DIRECC2.get();
        header_.TELEFCLIEV = PRO.NUMTEL.get();
    } else if (rt::blank(header_.NOMBRE.get())) {
        header_.NOMBRE = draft_.document.kept.walkInName;
    }
}

void DocumentSaver::fillDocumentHeader() {
    const bool isReturn = rules_.kind == Kind::InvoiceReturn;
    const Decimal paid = rules_.kind == Kind::DeliveryNote ? values_.amountPaid.get() : header_.MONTOPAG.get();
    commonHeader(header_, rules_, control_, customer_, number_);
    header_.TOTCONTADOR = rules_.kind == Kind::DeliveryNote ? 1 : 0;
    header_.CODVEN = values_.salesperson.str();
    header_.CODALENT = isReturn ? std::string() : warehouse_;
    header_.CODALREC = isReturn ? warehouse_ : std::string();
    header_.MONTOPAGF = v(paid);
    header_.MONTOPAG = v(0);
    header_.CODUSER = GLO.CODUSER.str();
    header_.PORRETIMP = rt::Value(values_.vatWithholdingPercent.get());
    header_.MONTORETIMP = v(values_.vatWithholding.get());
    header_.MONTOTOT = v(header_.MONTOTOT.get() + values_.vatWithholding.get());
    header_.IDCAJERO = DCT.IDCAJERO.str();
    if (!isReturn) header_.TIPOREGIMEN = draft_.document.regime;
    if (isReturn) {
        header_.CODDEV = "SINFACTURA";
        header_.DESDEMODULO = "Ventas";
        header_.BASEIMPONIBLEIVA = v(values_.baseGeneral.get());
    }
}

void DocumentSaver::fillHeldHeader() {
    const Decimal paid = values_.amountPaid.get();
    commonHeader(header_, rules_, control_, customer_, number_);
    header_.MONTOPAG = v(0);
    header_.MONTOPAGF = v(paid);
    header_.TOTCONTADOR = 1;
    header_.CODALREC = "";
    header_.CODALENT = warehouse_;
}

int DocumentSaver::addHeader() {
    CPDOCUML.buffer().copyFrom(header_);
    if (int rc = CPDOCUML.file().add()) return fail(rc, rules_.headerError);
    header_.copyFrom(CPDOCUML.buffer());
    return 0;
}

int DocumentSaver::auxiliaryRecord() {
    if (rt::blank(draft_.document.kept.sources)) return 0;
    CPDOCUAUX.buffer().clear();
    CPA.CONTROL = control_;
    CPA.NROSNE = draft_.document.kept.sources;
    if (int rc = CPDOCUAUX.file().add()) return fail(rc, "Creando el registro auxiliar del documento. Error: ");
    return 0;
}

// One satellite document of the invoice, from the kept header.
int DocumentSaver::satellite(const char* tiptran, int counter, const std::string& numdoc, const std::string& descrip1,
                             const Decimal& amount, const char* error) {
    const CPDOCUML_Record& h = header_;
    std::string control;
    if (int rc = takeControlNumber(control)) return fail(rc, error);
    CPDOCUML_Record r(CPDOCUML.def());
    auto copy = [&](const char* field) { r.setValue(field, h.value(field)); };
    auto cut = [&](const char* field, std::size_t width) {
        r.setText(field, std::string(rt::utf8Left(h.text(field), width)));
    };
    r.CONTROL = control;
    r.CONTROLDOC = control_;
    r.TIPREG = 1;
    r.CODIGO = customer_;
    r.NUMREF = number_;
    r.FECEMIS = issue_;
    r.FECVENC = issue_;
    r.FECEMISS = dateDigits(issue_);
    r.FECVENCS = dateDigits(issue_);
    for (const char* f : {"TIPOCLI",       "TIPOPRO",       "HORA",        "CODUSER",          "FACTORCAMBIO",
                          "SIGNOMONEDA",   "IDCAJERO",      "OPERACIONES", "TIPOREGIMEN",      "NROAUTORIZA",
                          "FECHAAUTORIZA", "NROPTOEMISION", "MONTORET",    "PORRET",           "CODRET",
                          "PORIMP",        "MONTOIMP",      "PORIMPR",     "MONTOIMPR",        "PORIMPL",
                          "MONTOIMPL",     "PORRETIMP",     "MONTORETIMP", "BASEPARARET_ISLR", "TOTALEXENTAS"})
        copy(f);
    cut("NOMBRE", 40);
    cut("DIRECCION", 79);
    cut("DIRECCION2", 60);
    cut("TELEFCLIEV", 40);
    cut("RIF", 15);
    cut("NIT", 15);
    r.DESDEMODULO = "Ventas";
    r.BASEIMPONIBLE = v(values_.baseGeneral.get());
    r.BASEIMPONIBLEIVA = v(values_.baseGeneral.get());
    r.TIPTRAN = tiptran;
    r.CONTADOR = counter;
    r.NUMDOC = numdoc;
    r.DESCRIP1 = descrip1;
    r.MONTOBRU = v(amount);
    r.MONTOSUB = v(amount);
    r.MONTOTOT = v(amount);
    r.DESCRIP2 = "Por " + rt::formatNumber(amount.round(2), "@n12.2");
    const bool vat = counter == 6;
    if (!vat) {
        r.CODVEN = values_.salesperson.str();
        r.CODALENT = posting::postedWarehouse(warehouse_);
        if (counter != 4) r.FECULTIMOPAGO = issue_;
    }
    if (counter == 2) {
        for (const char* f : {"MONTOEFE",      "MONTOCHE",      "MONTOTAR",      "NUMCHE",       "NUMTAR",
                              "CODTAR",        "MONTOPA",       "CODBANCO",      "OTRAPLAZA",    "MONTOINSTRU1",
                              "NUMINSTRU1",    "CODBANINSTRU1", "CODTARINSTRU1", "MONTOINSTRU2", "NUMINSTRU2",
                              "CODBANINSTRU2", "CODTARINSTRU2", "FUNCION1",      "FUNCION2",     "MONTOIMP2"})
            copy(f);
        r.MONTOPAG = v(0);
        r.DESCRIP2 = "Por " + rt::formatNumber((netPaid_ - advance_ - bills_).round(2), "@n12.2");
    }
    if (vat) {
        r.MONTOBRU = h.MONTOBRU;
        r.MONTOSUB = h.MONTOBRU;
        r.CODALENT = draft_.document.kept.receivingWarehouse;
        r.CONTROLCH = draft_.document.kept.chequeControl;
        r.NROCOMRET = numdoc;
        for (const char* f : {"PORIMP2", "MONTOIMP2", "PORIMP3", "MONTOIMP3"}) copy(f);
        r.MARCA = 0;
    }
    CPDOCUML.buffer().copyFrom(r);
    if (int rc = CPDOCUML.file().add()) return fail(rc, error);
    return 0;
}

int DocumentSaver::vatCreditNote() {
    std::int64_t n = 0;
    if (int rc = takeCounter("NRO_NC_DEV_VENTAS", n)) return fail(rc, "Error actualizando empresa 4. Error: ");
    if (n + 1 > kLastNumber) {
        PAR.NRO_NC_DEV_VENTAS = 1;  // this counter starts again
        if (int rc = PARAMEML.file().put()) return fail(rc, "Error actualizando empresa 4. Error: ");
        notices_.push_back({"Se ha excedido el contador unico de N/C devoluciones facturas", data::Title::Warning,
                            rt::Icon::Exclamation});
    }
    const std::string note = sixDigits(n);
    return satellite("N/CxFAC", 6, note, "N/C Retención sobre " + clipped(GLO.IDIMPUESTO.str()) + " " + note,
                     vatWithholding_, "Creando la retención sobre impuesto IVA del pago. Error: ");
}

int DocumentSaver::satellites() {
    const std::string& n = number_;
    if (!netPaid_.isZero() && netPaid_ != bills_)
        if (int rc = satellite("PAGxFAC", 2, n + "R", "Pago factura " + n, netPaid_ - advance_ - bills_ - incomeTax_,
                               "Creando el pago de factura. Error: "))
            return rc;
    if (!advance_.isZero())
        if (int rc = satellite("P/AxFAC", 3, n + " P/A", "Pago factura con anticipo " + n, advance_,
                               "Creando el pago de factura con anticipo. Error: "))
            return rc;
    if (!incomeTax_.isZero())
        if (int rc = satellite("N/CxIMP", 4, n + " IMP", "N/C por retención de impuesto ISLR, factura " + n, incomeTax_,
                               "Creando la retención del impuesto del pago. Error: "))
            return rc;
    if (!bills_.isZero()) {
        if (int rc = satellite("N/CxFAC", 5, n + " P/G", "N/C por giros a factura " + n, bills_,
                               "Creando el pago de factura con giros o letras de cambio. Error: "))
            return rc;
        const WindowKept& k = draft_.document.kept;
        if (int rc = bills::postBills(
                {customer_, control_, k.billsDescription, k.billsCollector, k.billsIssue, k.billsDays}))
            return fail(rc, "Grabando los giros o letras de cambio. Error: ");
        if (int rc = step("giros")) return rc;
    }
    if (!vatWithholding_.isZero())
        if (int rc = vatCreditNote()) return rc;
    return 0;
}

int DocumentSaver::customerBalances() {
    if (int rc = readCustomer()) return rc;
    // The limit holds against the balance as stored now: another station may
    // have sold on credit to this customer since the totals were shown.
    const Decimal credit = total_ - netPaid_;
    const Decimal limit = PRO.LIMITECRE.get();
    const Decimal balance = PRO.MONTODEB.get() - PRO.MONTOCRE.get();
    if (credit.sign() > 0 && !limit.isZero() && balance + credit > limit) {
        auto amount = [](const Decimal& d) { return std::string(rt::trim(rt::formatNumber(d.round(2), "@n18.2"))); };
        return refuse("El cliente " + clipped(customer_) + " excede su límite de crédito: saldo " + amount(balance) +
                      " más esta venta a crédito " + amount(credit) + " supera el límite de " + amount(limit) +
                      ".|La factura no se guardó.");
    }
    const std::string issueText = dateDigits(issue_);
    if (!netPaid_.isZero()) {
        PRO.FECHA1 = issue_;
        PRO.FECHA1S = issueText;
        PRO.MONTOCRE = v(PRO.MONTOCRE.get() + netPaid_);
    }
    if (!advance_.isZero()) {
        PRO.ANTICIPOS = v(PRO.ANTICIPOS.get() - advance_);
        Decimal left = values_.advancesToApply.get();
        if (left.isZero()) left = advance_;
        if (int rc = applyAdvanceCreditNotes(customer_, left))
            return fail(rc, "Aplicando los anticipos del cliente. Error: ");
        values_.advancesToApply = left;
    }
    if (!vatWithholding_.isZero()) {
        PRO.FECHA1 = issue_;
        PRO.FECHA1S = issueText;
        PRO.MONTOCRE = v(PRO.MONTOCRE.get() + vatWithholding_);
    }
    PRO.FECHA2 = issue_;
    PRO.FECHA2S = issueText;
    PRO.MONTODEB = v(PRO.MONTODEB.get() + total_ + vatWithholding_);
    if (int rc = PROCLIML.file().put()) return fail(rc, "Actualizando los saldos del cliente. Error: ");
    return 0;
}

// The held invoice's lines: taxes from the product, the header's data, and
// the serials moved to the document (they stay in stock).
int DocumentSaver::heldLines() {
    data::RecordFile& lines = DETMOVML.file();
    DETMOVML.buffer().clear();
    DET.CONTROL = control_;
    if (int rc = lines.setKeyRange(DET.KEYDET01, 1)) return fail(rc, "Error asignando clave. Error : ");
    data::RecordFile& work = TEMPDETSERIALES.file();
    const bool workOpened = !work.isOpen();
    if (workOpened && work.openOrCreate()) return fail(rt::errorCode(), "Abriendo los seriales de trabajo. Error: ");
    int result = 0;
    for (;;) {
        int rc = lines.next();
        if (rc == data::ERR_NOT_AVAILABLE) break;
        if (rc) {
            result = fail(rc, "Leyendo las líneas de la factura. Error: ");
            break;
        }
        if (DET.CONTROL.get() != control_) break;
        INVENTML.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        rc = INVENTML.file().get(INV.KEYINV01);
        if (rc) {
            result = rc == data::ERR_NOT_FOUND
                         ? refuse("El producto " + clipped(DET.CODPRO.get()) +
                                  " ya no existe: fue eliminado desde otra estación. El documento no se guardó.")
                         : fail(rc, "Leyendo el producto " + clipped(DET.CODPRO.get()) + ". Error: ");
            break;
        }
        const Decimal total = DET.TOTAL.get();
        DET.IMPPOR = rt::Value(INV.IMPPOR.get());
        DET.MONTOIMP = v(total * INV.IMPPOR.get() / Decimal(100));
        DET.MONTOIMP2 = v(total * INV.IMPPOR2.get() / Decimal(100));
        DET.MONTOIMP3 = v(total * INV.IMPPOR3.get() / Decimal(100));
        DET.TIPTRAN = header_.TIPTRAN.get();
        DET.FECEMIS = header_.FECEMIS.get();
        DET.FECEMISS = dateDigits(header_.FECEMIS);
        DET.TIPINV = INV.TIPINV.get();
        DET.TIPPRO = INV.TIPPRO.get();
        DET.TIPREG = 1;
        DET.CODIGO = header_.CODIGO.get();
        if (DET.COSTOACT.get().isZero()) DET.COSTOACT = rt::Value(DET.COSTOPRO.get());
        if ((rc = lines.put())) {
            result = fail(rc, "Grabando las líneas de la factura. Error: ");
            break;
        }
        // A line brought from a quote or an order takes its quantity out of the source now.
        if (!rt::blank(DET.FHIMPORTAR.get()))
            if ((rc = posting::consumeHeldInvoiceSource())) {
                result = fail(rc, "Error consumiendo el documento de origen. Error: ");
                break;
            }
        if (INV.USASERIAL != 1) continue;
        const std::string stamp = DET.FECHORA.get();
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = control_;
        for (rc = work.setKeyFrom(TDE.KEYTDE03); rc == 0 && (rc = work.next()) == 0;) {
            if (TDE.CONTROL.get() != control_) break;
            if (rt::clip(TDE.FECHORA.get()) != rt::clip(stamp)) continue;
            DETSERIALES.buffer().clear();
            DES.CONTROL = control_;
            DES.CODPRO = TDE.CODPRO.get();
            DES.SERIAL = TDE.SERIAL.get();
            DES.FECHORA = stamp;
            if (int w = DETSERIALES.file().add()) {
                rc = fail(w, "Grabando los seriales de la factura. Error: ");
                break;
            }
            heldSerials_.emplace_back(stamp, TDE.CODPRO.get());
        }
        if (rc != 0 && rc != data::ERR_NOT_AVAILABLE) {
            result = failure_ ? rc : fail(rc, "Leyendo los seriales de la factura. Error: ");
            break;
        }
    }
    if (workOpened) work.close();
    return result;
}

// What no window should hand over, refused before anything is taken. Every
// kind keeps its amounts positive: a return's sign is its statistics' and
// its cash box's, never its header's.
const char* DocumentSaver::draftRefusal() const {
    const CPDOCUML_Record& h = draft_.header;
    if (h.MONTOTOT.get().sign() < 0 || h.MONTOBRU.get().sign() < 0)
        return "El total del documento no puede ser negativo. El documento no se guardó.";
    for (const Decimal& amount :
         {h.MONTODES.get(), h.MONTOSUB.get(), h.MONTOIMP.get(), h.MONTOIMPR.get(), h.MONTOIMPL.get(), h.MONTOIMP2.get(),
          h.MONTOIMP3.get(), h.MONTORETIMP.get(), h.MONTOSAL.get(), values_.vatGeneral.get(), values_.vatReduced.get(),
          values_.vatLuxury.get(), values_.vatWithholding.get()})
        if (amount.sign() < 0)
            return "Los montos del documento (impuestos, descuento, saldo) no pueden ser negativos. El documento no "
                   "se guardó.";
    if (h.MONTOSAL.get() > h.MONTOTOT.get())
        return "El saldo del documento no puede ser mayor que su total. El documento no se guardó.";
    if (!rt::isValidDate(h.FECEMIS))
        return "La fecha de emisión del documento no es una fecha válida. El documento no se guardó.";
    if (h.FECVENC != 0 && !rt::isValidDate(h.FECVENC))
        return "La fecha de vencimiento del documento no es una fecha válida. El documento no se guardó.";
    return nullptr;
}

namespace {

std::string amountText(const Decimal& d) { return d.round(2).toString(2); }

// A line's quantity as the line forms store it: above 0. A kit's component,
// and a line copied from a document whose quantity was all returned, carry
// 0 with no amount; no line is negative.
bool quantityAllowed(const Decimal& quantity, bool component, const Decimal& total, const Decimal& tax) {
    if (quantity.sign() > 0) return true;
    return quantity.isZero() && (component || (total.isZero() && tax.isZero()));
}

// The header's totals against its lines' gross and tax (before a global
// discount spreads over them): the sub-total is the gross less the discount,
// the taxes are the lines' less that discount (a cent a line for the
// rounding), and the total the one every totals window computes. Empty when
// they agree.
std::string totalsRefusal(const data::Record& h, const TotalsValues& values, bool invoice, const Decimal& linesTax,
                          int lines) {
    const Decimal gross = h.value("MONTOBRU").toDecimal(), discount = h.value("MONTODES").toDecimal();
    const Decimal sub = h.value("MONTOSUB").toDecimal();
    const Decimal tax =
        h.value("MONTOIMP").toDecimal() + h.value("MONTOIMPR").toDecimal() + h.value("MONTOIMPL").toDecimal();
    const std::string notSaved = ". El documento no se guardó.";
    if (sub.round(2) != (gross - discount).round(2))
        return "El subtotal del documento (" + amountText(sub) + ") no es su monto bruto menos el descuento (" +
               amountText(gross - discount) + ")" + notSaved;
    Decimal expected = linesTax;
    if (!gross.isZero()) expected = linesTax * sub / gross;
    if ((tax - expected).abs() > Decimal(lines + 1) / Decimal(100))
        return "El impuesto del documento (" + amountText(tax) + ") no corresponde al de sus líneas guardadas (" +
               amountText(expected) + ")" + notSaved;
    if (invoice &&
        (values.vatGeneral.get() + values.vatReduced.get() + values.vatLuxury.get()).round(2) != tax.round(2))
        return "El impuesto del documento (" + amountText(tax) + ") no es el de sus tasas (" +
               amountText(values.vatGeneral.get() + values.vatReduced.get() + values.vatLuxury.get()) + ")" + notSaved;
    const Decimal total = h.value("MONTOTOT").toDecimal();
    const Decimal computed = sub + tax + h.value("MONTOIMP2").toDecimal() + h.value("MONTOIMP3").toDecimal() -
                             h.value("MONTORETIMP").toDecimal();
    if (total.round(2) != computed.round(2))
        return "El total del documento (" + amountText(total) + ") no corresponde a sus líneas y sus impuestos (" +
               amountText(computed) + ")" + notSaved;
    return {};
}

}  // namespace

// The header's amounts are its stored lines' (kit components apart), and
// each line's quantity one a line form stores, read before anything is
// written: a header over lines that are not there, or other than them,
// stores nothing.
int DocumentSaver::headerMatchesLines() {
    data::RecordFile& lines = DETMOVML.file();
    DETMOVML.buffer().clear();
    DET.CONTROL = control_;
    if (int rc = lines.setKeyRange(DET.KEYDET01, 1)) return fail(rc, "Error asignando clave. Error : ");
    int count = 0;
    Decimal gross, tax;
    for (;;) {
        const int rc = lines.next();
        if (rc == data::ERR_NOT_AVAILABLE) break;
        if (rc) return fail(rc, "Leyendo las líneas del documento. Error: ");
        if (clipped(DET.CONTROL.get()) != control_) break;
        if (!quantityAllowed(DET.CANTIDAD.get(), DET.COMPONENTE != 0, DET.TOTAL.get(), DET.MONTOIMP.get()))
            return refuse("La cantidad de la línea de " + clipped(DET.CODPRO.get()) + " (" +
                          DET.CANTIDAD.get().toString() +
                          ") no es válida: debe ser mayor que cero. El documento no "
                          "se guardó.");
        if (DET.COMPONENTE != 0) continue;
        ++count;
        gross += DET.TOTAL.get();
        tax += DET.MONTOIMP.get();
    }
    if (count == 0) return refuse("El documento no tiene líneas guardadas. El documento no se guardó.");
    const Decimal header = draft_.header.MONTOBRU.get();
    if (gross.round(2) != header.round(2))
        return refuse("El monto bruto del documento (" + header.round(2).toString(2) +
                      ") no corresponde a sus líneas guardadas (" + gross.round(2).toString(2) +
                      "). El documento no se guardó.");
    const std::string why = totalsRefusal(draft_.header, values_, rules_.kind == Kind::Invoice, tax, count);
    return why.empty() ? 0 : refuse(why);
}

int DocumentSaver::body() {
    const Kind k = rules_.kind;
    if (int rc = headerMatchesLines()) return rc;
    // An invoice takes its number last (invoiceRest): from the take to the
    // commit every other station's invoice waits for the number.
    if (k != Kind::Invoice) {
        if (int rc = takeNumber()) return rc;
        if (int rc = step("numero")) return rc;
    }
    {
        // For the header only: the invoice's balances read it again, locked,
        // where they are written, so that no other station's save on this
        // customer waits for the whole of this one.
        const data::UnlockedReads early{&PROCLIML.file()};
        if (int rc = readCustomer()) return rc;
    }
    if (k == Kind::Invoice) {
        keepAmounts();
        if (!header_.PORDES.get().isZero())
            if (int rc = spreadDiscount()) return rc;
        fillInvoiceHeader();
    } else if (k == Kind::HeldInvoice) {
        fillHeldHeader();
    } else {
        fillDocumentHeader();
    }
    if (int rc = addHeader()) return rc;
    if (k == Kind::HeldInvoice) {
        if (int rc = heldLines()) return rc;
        return step("lineas");
    }
    if (int rc = auxiliaryRecord()) return rc;
    if (int rc = step("cabecera")) return rc;
    if (k == Kind::Invoice) return invoiceRest();
    const bool isReturn = k == Kind::InvoiceReturn;
    if (isReturn) {
        if (int rc = customerStatistics(header_, customer_))
            return fail(rc, "Grabando las estadísticas del cliente. Error: ");
        if (int rc = step("estadisticas")) return rc;
    }
    if (int rc = isReturn ? posting::postSoldLines(document(), values_, nullptr)
                          : posting::postDocumentLines(document(), values_))
        return fail(rc, "Grabando las líneas del documento. Error: ");
    if (int rc = step("lineas")) return rc;
    if (isReturn) {
        if (int rc = step("comisiones")) return rc;
        // The cash box reads the return's header as stored.
        if (int rc = cashBoxEntries(header_, customer_)) return fail(rc, "Grabando los movimientos de caja. Error: ");
        if (int rc = step("caja")) return rc;
    }
    return 0;
}

// The invoice after its header: the lines, the commissions, the customer's
// balances and the products' stock, which need no number, then the number
// and what carries it, the month's totals and the cash box, which every
// station's invoice writes too, so that two stations' invoices wait for each
// other only over this last part, which on the server reads only what is
// shared (the parameters, the month's summary, the control stamp) and adds
// the cash-box lines and the payments. On the server the customer's record is
// locked from its balances on and the products from their stock on: the rows
// more stations want, the later.
int DocumentSaver::invoiceRest() {
    if (int rc = posting::postSoldLines(document(), values_, &posted_))
        return fail(rc, "Grabando las líneas del documento. Error: ");
    if (int rc = step("lineas")) return rc;
    if (int rc = step("comisiones")) return rc;
    if (int rc = customerBalances()) return rc;
    if (int rc = step("saldos")) return rc;
    if (int rc = findSoldSerials()) return rc;
    if (int rc = posting::postProducts(posted_, ownRowsAhead(), lastSales_))
        return fail(rc, "Grabando las líneas del documento. Error: ");
    if (int rc = takeNumber()) return rc;
    if (int rc = step("numero")) return rc;
    header_.setText("NUMREF", number_);
    header_.setText("DESCRIP1", std::string(rules_.label) + number_);
    if (int rc = numberHeader()) return rc;
    if (int rc = numberPosted()) return rc;
    if (int rc = customerStatistics(header_, customer_))
        return fail(rc, "Grabando las estadísticas del cliente. Error: ");
    if (int rc = step("estadisticas")) return rc;
    if (int rc = cashBoxEntries(header_, customer_)) return fail(rc, "Grabando los movimientos de caja. Error: ");
    if (int rc = step("caja")) return rc;
    if (int rc = satellites()) return rc;
    return step("satelites");
}

// The header as the save left it stored, for what comes after the commit.
int DocumentSaver::readStored() {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control_;
    if (int rc = CPDOCUML.file().get(CPD.KEYCPD01)) return fail(rc, rules_.headerError);
    stored_.copyFrom(CPDOCUML.buffer());
    return 0;
}

// The serials the lines' posting sold, which carry the number once it is taken.
int DocumentSaver::findSoldSerials() {
    soldSerials_.clear();
    return withinTransaction({&DETSERIALES.file()}, [&] {
        data::RecordFile& serials = DETSERIALES.file();
        DETSERIALES.buffer().clear();
        DES.CONTROL = control_;
        int rc = serials.setKeyFrom(DES.KEYDES01);
        while (rc == 0 && (rc = serials.next()) == 0 && DES.CONTROL.get() == control_)
            if (rt::blank(DES.NUMREF.get())) soldSerials_.push_back(serials.position());
        if (rc != 0 && rc != data::ERR_NOT_AVAILABLE) return fail(rc, "Leyendo los seriales de la factura. Error: ");
        return 0;
    });
}

// On the server, the rows the numbered stretch reads that no other station's
// invoice shares (this customer's month, this station's cash box), locked
// before the number, with the products and before them: the stretch then
// finds them without the server. A failure there fails the reads after it,
// each with its own message.
std::vector<data::ReadAhead> DocumentSaver::ownRowsAhead() {
    std::vector<data::ReadAhead> reads;
    HISPROCLI.buffer().clear();
    HPC.ANIOH = rt::year(issue_);
    HPC.MESH = rt::month(issue_);
    HPC.TIPREG = 1;
    HPC.CODIGO = customer_;
    reads.push_back(
        {&HISPROCLI.file(), HPC.KEYHPC01, 4, {data::keyValuesOf(HISPROCLI.def(), HPC.KEYHPC01, HISPROCLI.buffer())}});
    if (DCT.USACAJA == 0) return reads;
    CAJAH.buffer().clear();
    CAH.CODCAJA = DCT.IDCAJERO.str();
    reads.push_back({&CAJAH.file(), CAH.KEYCAJ01, 1, {data::keyValuesOf(CAJAH.def(), CAH.KEYCAJ01, CAJAH.buffer())}});
    return reads;
}

// The number into the last sales and the serials sold.
int DocumentSaver::numberPosted() {
    return withinTransaction({&MOVPROD.file(), &DETSERIALES.file()}, [&] {
        for (const data::Position& at : lastSales_) {
            int rc = MOVPROD.file().get(at);
            if (rc == 0) {
                MPRD.NUMULTVENT = number_;
                rc = MOVPROD.file().put();
            }
            if (rc)
                return fail(rc,
                            "Error actualizando última venta del producto " + clipped(MPRD.CODPRO.get()) + ". Error: ");
        }
        for (const data::Position& at : soldSerials_) {
            int rc = DETSERIALES.file().get(at);
            if (rc == 0) {
                DES.NUMREF = std::string(rt::utf8Left(number_, 20));
                rc = DETSERIALES.file().put();
            }
            if (rc) return fail(rc, "Grabando los seriales de la factura. Error: ");
        }
        return 0;
    });
}

// The stored header (as the posting left it) with its number.
int DocumentSaver::numberHeader() {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control_;
    if (int rc = CPDOCUML.file().get(CPD.KEYCPD01)) return fail(rc, rules_.headerError);
    CPD.NUMREF = number_;
    CPD.DESCRIP1 = std::string(rules_.label) + number_;
    if (int rc = CPDOCUML.file().put()) return fail(rc, rules_.headerError);
    return 0;
}

core::SaveResult DocumentSaver::run() {
    core::SaveResult result;
    header_.copyFrom(draft_.header);
    auto refused = [](const char* text, const char* title) {
        return core::failedSave(data::ERR_TRANSACTION, text, title);
    };
    if (control_.empty()) return refused("El documento no tiene número de control. No se guardó.", data::Title::Error);
    if (rules_.kind == Kind::Invoice) {
        // A negative part would raise another one and take money out of the cash box.
        const CPDOCUML_Record& h = draft_.header;
        for (const auto* part : {&h.MONTOPAG, &h.MONTOEFE, &h.MONTOCHE, &h.MONTOTAR, &h.MONTOPA, &h.MONTOGIROS,
                                 &h.MONTORET, &h.MONTOINSTRU1, &h.MONTOINSTRU2, &h.CAMBIO})
            if (part->get().sign() < 0)
                return refused("Los montos del pago no pueden ser negativos. La factura no se guardó.",
                               data::Title::Warning);
    }
    if (const char* why = draftRefusal()) return refused(why, data::Title::Warning);
    ui::ProgressWindow progress;
    GLO.MENSAJE = rules_.kind == Kind::HeldInvoice ? "Un momento por favor ......  " : kWait;
    MSG.MENSAJE2 = rules_.kind == Kind::HeldInvoice ? "" : kProcessing;
    progress.open(GLO.MENSAJE.str(), MSG.MENSAJE2.str());
    // A save that met another station's on the server runs again from the draft.
    const posting::PostingFilesOpen postingFiles;
    const int rc = withinTransaction(
        {&CPDOCUML.file(), &PARAMEML.file(), &SELLOCONTROL.file(), &PROCLIML.file(), &DETMOVML.file(), &INVENTML.file(),
         &CPDOCUAUX.file(), &CAJAH.file(), &CAJAM.file(), &HISPROCLI.file(), &HISRESUMEN.file(), &DETSERIALES.file()},
        [this] {
            const int stored = body();
            return stored ? stored : readStored();
        },
        30,
        [&] {
            header_.copyFrom(draft_.header);
            values_ = draft_.values;
            failure_.reset();
            notices_.clear();
            logEntry_.clear();
            heldSerials_.clear();
            posted_ = {};
            lastSales_.clear();
            soldSerials_.clear();
        });
    progress.close();
    if (rc) {
        const std::string why = rt::errorText();
        if (!failure_)
            failure_ = Notice{"El documento no se guardó. Error: " + why, data::Title::Error, rt::Icon::Hand};
        if (!logEntry_.empty()) {
            data::setFileError(rc);
            posting::writeSalesLog(logEntry_);
        }
        if (rules_.kind != Kind::HeldInvoice) core::GLO.NUMFAC = 0;
        // The window's header as it handed it over, whatever the file's
        // writes left in the buffer.
        CPDOCUML.buffer().copyFrom(draft_.header);
        return core::failedSave(rc, failure_->text, failure_->title);
    }
    publish();
    // Before the prints, so that a PDF's own notice follows it.
    ui::Notice(storedNotice(rules_.kind, number_));
    afterCommit();
    result.stored = true;
    result.number = number_;
    return result;
}

// --- after the commit ---

void DocumentSaver::printFormat(const char* procedure, const std::string& format) {
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = format;
    report::FRB.ReportEditAction = 0;
    reports::CallReportType(procedure);
}

void DocumentSaver::drawer() {
    if (GLO.GAVETA == 1) openCashDrawer();
}

}  // namespace

void openCashDrawer() {
    if (GLO.IMPFISCAL == 1) {
        // The drawer hangs on the fiscal printer.
        if (!fiscal::drawerStringUsable(DCT.STRINGAVETA.str())) {
            ui::Warn(fiscal::storedDrawerStringRefused());
            rt::logWarning("fiscal", "La gaveta de la impresora fiscal no abrió: su cadena lleva \"|\".");
            return;
        }
        const std::string config = std::to_string(DCT.NROCOLUMNAS) + "|" + std::to_string(DCT.PUERTOSERIAL) + "|" +
                                   std::to_string(DCT.BAUDIOS) + "|" + std::to_string(DCT.PARIDAD) + "|" +
                                   std::to_string(DCT.BITSPARADA) + "|" + std::to_string(DCT.BITSDATOS) + "||" +
                                   clipped(DCT.STRINGAVETA.str()) + "|" + std::to_string(DCT.MODELOIMPFISCAL) + "|" +
                                   clipped(DCT.PAISLICENCIA.str());
        // The sale stands whatever the drawer did; one that did not open is
        // left on record for whoever looks for the money.
        if (const std::string reply = fiscal::AbrirGaveta(config); reply != "1")
            rt::logWarning("fiscal", "La gaveta de la impresora fiscal (modelo " + std::to_string(DCT.MODELOIMPFISCAL) +
                                         ") no abrió: respuesta \"" + reply + "\".");
        return;
    }
    const std::string port = clipped(std::string_view(GLO.PUERTOGAVETA.str()).substr(0, 20));
    rt::LaunchOptions o;
    o.wait = false;
    rt::launch({programPath("drawerkick"), port + "/" + clipped(DCT.STRINGAVETA.str())}, o);
}

namespace {

// The invoice formats read the header from the station's print copy, made
// for them and emptied after them.
void DocumentSaver::printInvoice() {
    const int copies = draft_.copies;
    bool copied = false;
    auto print = [&](const std::string& format) {
        if (!copied) fillPrintCopy(stored_);
        copied = true;
        printFormat("Formatos_Factura", format);
    };
    if (GLO.IMPFISCAL != 1 && copies != 0) {
        std::string format;
        bool ok = true;
        if (draft_.document.medical) {
            VENDEDORES.buffer().clear();
            VEN.CODVEN = values_.salesperson.str();
            data::RecordFile& f = VENDEDORES.file();
            const bool opened = !f.isOpen();
            if (!opened || f.openOrCreate() == 0) {
                f.get(VEN.KEYVEN01);
                if (opened) f.close();
            }
            format = reports::salespersonInvoiceFormat(VEN.NOMBREFORMATOFAC.get());
            if (format.empty()) {
                rt::message("El facturador no posee formato de factura asignada.", data::Title::Warning,
                            rt::Icon::Exclamation);
                ok = false;
            }
        } else {
            format = rules_.format(draft_.document.regime);
        }
        for (int i = 0; ok && i < copies; ++i) {
            core::GLO.BANDERA = 1;
            print(format);
            core::GLO.BANDERA = 0;
        }
    }
    if (DCT.USANE == 1 && (GLO.IMPFISCAL == 1 || copies != 0)) {
        if (rt::message("Desea imprimir nota entrega de esta factura.", data::Title::Confirm, rt::Icon::Question,
                        rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES)
            for (int i = 0; i < copies; ++i) print(clipped(DCT.NEFAC.str()));
    }
    if (copied) emptyPrintCopy();
}

void DocumentSaver::printCheque() {
    if (GLO.CHEQUEFACTURA != 1 || cheque_.isZero()) return;
    data::RecordFile& f = BANCOS.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return;
    BANCOS.buffer().clear();
    BAN.CODIGO = bank_;
    const int found = f.get(BAN.KEYBAN01);
    if (opened) f.close();
    if (found != 0) {
        rt::message("No se puede leer el formato asociado. No se puede imprimir el cheque.", data::Title::Warning,
                    rt::Icon::Exclamation);
        return;
    }
    const std::string format = clipped(BAN.NOMBRECHE.get());
    if (format.empty()) {
        rt::message("No hay formato de cheque asociado para este banco. No se puede imprimir el cheque.",
                    data::Title::Warning, rt::Icon::Exclamation);
        return;
    }
    const unsigned yesNo = rt::BUTTON_YES | rt::BUTTON_NO;
    if (rt::message("Desea imprimir el cheque del cliente.", data::Title::Confirm, rt::Icon::Question, yesNo,
                    rt::BUTTON_YES) != rt::BUTTON_YES)
        return;
    do printFormat("Formatos_ChequeFactura", format);
    while (rt::message("Finalizada la impresión de cheque|Desea re-imprimir el cheque.", data::Title::Confirm,
                       rt::Icon::Question, yesNo, rt::BUTTON_NO) == rt::BUTTON_YES);
}

void DocumentSaver::printBills() {
    if (bills_.isZero()) return;
    const unsigned yesNo = rt::BUTTON_YES | rt::BUTTON_NO;
    if (rt::message("Desea imprimir los giros o letras de cambio.", data::Title::Confirm, rt::Icon::Question, yesNo,
                    rt::BUTTON_YES) != rt::BUTTON_YES)
        return;
    do printFormat("Formatos_Documentos", clipped(DCT.GIROS.str()));
    while (rt::message("Finalizada la impresión de giros o letras de cambio|Desea re-imprimir los giros o letras de "
                       "cambio.",
                       data::Title::Confirm, rt::Icon::Question, yesNo, rt::BUTTON_NO) == rt::BUTTON_YES);
}

void DocumentSaver::printDocument() {
    if (rules_.kind == Kind::InvoiceReturn) {
        SGLO.CONTROLPARAFISCAL = "";
        if (GLO.IMPFISCAL != 0) {
            markForFiscalPrinter(control_);
            return;
        }
    }
    const std::string format = rules_.format(draft_.document.regime);
    for (int i = 0; i < draft_.copies; ++i) {
        fillPrintCopy(stored_);
        printFormat("Formatos_Especiales", format);
        emptyPrintCopy();
    }
}

void DocumentSaver::lastDocumentNote() {
    if (rules_.lastDocument != 0) core::noteLastDocument(rules_.lastDocument, control_);
}

// The station's serial work rows of the document, taken by the posting.
void DocumentSaver::dropSerialWork() {
    releaseDocumentSerials(control_, false);
    data::RecordFile& work = TEMPDETSERIALES.file();
    const bool opened = !work.isOpen();
    if (opened && work.openOrCreate()) return;
    TEMPDETSERIALES.buffer().clear();
    TDE.CONTROL = control_;
    bool left = false;
    if (work.setKeyFrom(TDE.KEYTDE03) == 0)
        while (work.next() == 0 && TDE.CONTROL.get() == control_)
            if (work.erase() != 0) left = true;
    if (opened) work.close();
    if (left) tellFailedWrite("Algún serial de trabajo del documento no se quitó.");
}

// The stored document to the globals the print formats, the observations
// and the window's summary of the sale read, set here only and once the
// save has committed; the header buffer holds the stored header. The
// control and the customer are emptied once the formats are done.
void DocumentSaver::publish() {
    CPDOCUML.buffer().copyFrom(stored_);
    GLO.CONTROL = control_;
    GLO.CODIGO = customer_;
    // The formats' statement rows take the party's side from it; another
    // window (a supplier's) may have left its own.
    GLO.TIPREG = std::uint8_t(header_.TIPREG);
    core::GLO.NUMFAC = std::int32_t(taken_);
    const Kind k = rules_.kind;
    if (k == Kind::HeldInvoice) return;
    // The reprints of the station's last document print as many copies.
    core::GLO.CANCOPIAS = std::uint8_t(draft_.copies);
    GLO.CODALMENT = posting::postedWarehouse(warehouse_);
    if (k != Kind::Invoice) return;
    SGLO.TOTALFACTURA = draft_.header.MONTOTOT.get();
    SGLO.TOTALPAGOFACTURA = draft_.header.MONTOPAG.get();
    SGLO.TOTALCAMBIO = draft_.header.CAMBIO.get();
    // The sale's notices name the number the invoice was given.
    SGLO.NUMEROVENTA = number_;
    SGLO.MONTOPACIENTE = draft_.document.medical ? Decimal::parse(rt::trim(values_.discountText)) : Decimal(0);
    core::GLO.TIPO = netPaid_ != total_ ? "CREDITO" : "CONTADO";
    SGLO.CONTROLPARAFISCAL = "";
    if (GLO.IMPFISCAL == 1) markForFiscalPrinter(control_);
    core::DCT.CONTROLGIR = control_;
}

void DocumentSaver::afterCommit() {
    for (const Notice& n : notices_) rt::message(n.text, n.title, n.icon);
    const Kind k = rules_.kind;
    if (k == Kind::HeldInvoice) {
        dropSerialWork();
        CPDOCUML.buffer().clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        return;
    }
    if (GLO.OBSERVACION == 1) Observaciones();
    if (k == Kind::Invoice) {
        drawer();
        printInvoice();
        printCheque();
        printBills();
    } else {
        printDocument();
    }
    lastDocumentNote();
    dropSerialWork();
    GLO.CODIGO = "";
    GLO.CONTROL = "";
}

}  // namespace

void setStepHook(StepHook hook) { stepHook() = std::move(hook); }

core::SaveResult save(const Draft& draft) {
    if (draft.document.kind == DocumentKind::HeldInvoice &&
        rt::message("Desea guardar como factura en espera.", data::Title::Confirm, rt::Icon::Question,
                    rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) != rt::BUTTON_YES) {
        SGLO.FACESPERA = 0;
        return {};
    }
    return DocumentSaver(rulesOf(draft.document.kind), draft).run();
}

}  // namespace clinora::sales::saving
