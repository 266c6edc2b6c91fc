// The save of a return: one transaction on the data folder holds its number,
// header, the returned quantities of the source document (checked there, so
// two stations never give back more than was sold or bought), the lines with
// stock, costs and serials, the statistics, the cash box, the commissions and
// the credit or debit note with the party's balance. Its boxes come after the
// rollback; printing and the station's work rows after the commit.
#include <cstdio>
#include <optional>
#include <vector>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/reprint/reprint.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/last_document.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/progress.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/posting/posting.hpp"
#include "sales/returns/returns.hpp"
#include "sales/saving/saving.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::sales::returns {

using namespace core;

namespace {

constexpr std::int64_t kLastNumber = 999999;

std::function<int(std::string_view)>& hook() {
    static std::function<int(std::string_view)> h;
    return h;
}

using rt::clipped;

struct Notice {
    std::string text, title;
    rt::Icon icon;
};

enum class Source { Invoice, DeliveryNote };

class ReturnSaver {
public:
    ReturnSaver(Source source, const InvoiceReturn* r, const ReturnDraft& draft)
        : source_(source),
          r_(r),
          control_(clipped(draft.document.control)),
          customer_(draft.document.customer),
          warehouse_(draft.document.warehouse),
          side_(draft.side),
          sales_(draft.side == 1),
          copies_(draft.copies),
          returned_(draft.source) {
        handed_.copyFrom(draft.header);
    }
    core::SaveResult run();

private:
    int body();
    int step(const char* name);
    int fail(int rc, const std::string& text);
    int refuse(const std::string& text);

    int takeNumber();
    int readParty();
    int copyInvoiceHeader();
    void fillHeader();
    int dropEmptyLines();
    int consumeSource();
    int postLines();
    int ownLinePass();
    int cashBox();
    int returnNote();
    int advanceNote();
    int paidStatistics(const Decimal& paid);
    int readStored();

    // The return as the posting and the commissions take it.
    saving::Document document() const { return {saving::DocumentKind::InvoiceReturn, control_, customer_, warehouse_}; }
    void afterCommit();
    void print(const std::string& procedure, const std::string& format, int copies);

    Source source_;
    const InvoiceReturn* r_;
    std::string control_, customer_, warehouse_;
    std::uint8_t side_;  // the party's register: 1 a customer, 0 a supplier
    bool sales_;
    int copies_;
    ReturnSource returned_;   // the document given back
    std::int64_t taken_ = 0;  // the return's number
    std::string number_;
    std::string noteControl_, advanceControl_;  // the notes stored, for their prints
    std::optional<Notice> failure_;
    std::vector<Notice> notices_;
    std::string logEntry_;
    // The header as the totals window handed it; the header as the save
    // completes it and, once added, as added; the header as stored at the
    // end of the save, for the formats. The file's buffer is only where its
    // writes take their record from.
    CPDOCUML_Record handed_{CPDOCUML.def()};
    CPDOCUML_Record header_{CPDOCUML.def()};
    CPDOCUML_Record stored_{CPDOCUML.def()};
    Decimal refund_, note_, advance_;
    std::int32_t issue_ = 0;
    std::string returnTypeName_;
    std::string invoiceNumber_;
};

int ReturnSaver::step(const char* name) {
    if (!hook()) return 0;
    if (int rc = hook()(name)) {
        data::setFileError(rc);
        return fail(rc, std::string("Grabando la devolución (") + name + "). Error: ");
    }
    return 0;
}

int ReturnSaver::fail(int rc, const std::string& text) {
    if (!failure_) {
        failure_ = Notice{text + rt::errorText(), data::Title::Error, rt::Icon::Hand};
        logEntry_ = text;
    }
    return rc ? rc : data::setFileError(data::ERR_TRANSACTION);
}

int ReturnSaver::refuse(const std::string& text) {
    if (!failure_) failure_ = Notice{text, data::Title::Warning, rt::Icon::Exclamation};
    return data::setFileError(data::ERR_TRANSACTION);
}

int ReturnSaver::takeNumber() {
    std::int64_t n = 0;
    if (source_ == Source::DeliveryNote) {
        if (int rc = takeCounter("NROINIDEV", n)) return fail(rc, "Error actualizando empresa 4. Error: ");
        if (n + 1 > kLastNumber) return refuse("Se ha excedido el contador de devoluciones ");
    } else {
        const char* field = sales_ ? "NRO_NC_DEV_VENTAS" : "NRO_ND_DEV_COMPRAS";
        if (int rc = takeCounter(field, n)) return fail(rc, "Error actualizando empresa 4. Error: ");
        bool write = false;
        if (n == 0) {  // a counter never used starts at 1
            n = 1;
            PARAMEML.buffer().setValue(field, rt::Value(2));
            write = true;
        }
        if (PAR.NROINIDEV == 0) {
            PAR.NROINIDEV = 1;
            write = true;
        }
        if (write)
            if (int rc = PARAMEML.file().put()) return fail(rc, "Error actualizando empresa 4. Error: ");
    }
    taken_ = n;
    number_ = saving::sixDigits(n);
    return 0;
}

int ReturnSaver::readParty() {
    PROCLIML.buffer().clear();
    PRO.TIPREG = side_;
    PRO.CODIGO = customer_;
    const int rc = PROCLIML.file().get(PRO.KEYPRO01);
    if (rc == data::ERR_NOT_FOUND)
        return refuse(std::string(sales_ ? "El cliente " : "El proveedor ") + clipped(customer_) +
                      " ya no existe: fue eliminado desde otra estación. La devolución no se guardó.");
    if (rc) return fail(rc, "Leyendo el cliente o proveedor. Error: ");
    return 0;
}

// The purchase totals window: the return is the invoice's header again.
int ReturnSaver::copyInvoiceHeader() {
    CPDALIAS.buffer().clear();
    ACP.CONTROL = returned_.control;
    if (int rc = CPDALIAS.file().get(ACP.KEYCPD01))
        return fail(rc, "Error leyendo factura a devolver, el proceso se cancelará. Error: ");
    // The amounts stay those of what comes back (a part of the invoice returns a part of it).
    static const char* const kAmounts[] = {"MONTOBRU",         "MONTODESCUENTO", "MONTODES",  "MONTOSUB",
                                           "MONTOIMP",         "MONTOIMP2",      "MONTOIMP3", "MONTOTOT",
                                           "BASEIMPONIBLEIVA", "MONTOCOS",       "PORIMPR",   "MONTOIMPR",
                                           "BASEIMPONIBLER",   "PORIMPL",        "MONTOIMPL", "BASEIMPONIBLEL"};
    std::vector<rt::Value> amounts;
    for (const char* f : kAmounts) amounts.push_back(header_.value(f));
    header_.copyFrom(CPDALIAS.buffer());
    for (std::size_t i = 0; i < amounts.size(); ++i) header_.setValue(kAmounts[i], amounts[i]);
    customer_ = header_.CODIGO.get();
    side_ = header_.TIPREG.get();
    sales_ = side_ == 1;
    const std::string received = header_.CODALREC.get(), delivered = header_.CODALENT.get();
    header_.CODALREC = sales_ ? delivered : std::string();
    header_.CODALENT = sales_ ? std::string() : received;
    header_.CODDEV = r_->returnType;
    header_.FECEMIS = r_->issue;
    header_.DIASVEN = 0;
    header_.FECVENC = r_->issue;
    header_.DESCRIP2 = "";
    return 0;
}

void ReturnSaver::fillHeader() {
    const bool invoice = source_ == Source::Invoice;
    CPDOCUML_Record& h = header_;
    h.CONTROL = control_;
    if (!(r_ && r_->copyInvoice)) h.CONTROLDOC = control_;
    h.TIPREG = side_;
    h.CODIGO = customer_;
    h.TIPTRAN = invoice ? "DEVxFAC" : "DEVxN/E";
    h.NUMREF = number_;
    h.CONTADOR = 1;
    h.TOTCONTADOR = r_ && r_->copyInvoice ? 1 : 0;
    if (invoice) {
        h.NUMDOC = invoiceNumber_;
        h.DESCRIP1 = "Devolución Factura " + clipped(invoiceNumber_);
        h.NUMREFDEV = invoiceNumber_;
        h.MONTOPA = v2(advance_);
        h.MONTOPAGF = v2(refund_);
        h.MONTOPAG = v2(Decimal(0));
        h.TIPODOC = 0;
        if (!r_->copyInvoice) {
            h.CODVEN = r_->salesperson;
            // The stored total is the one before the tax withheld.
            h.MONTOTOT = v2(h.MONTOTOT.get() + h.MONTORETIMP.get());
        }
        h.IDCAJERO = DCT.IDCAJERO.str();
        h.NROAUTORIZA = DCT.NROAUTORIZA.str();
        h.FECHAAUTORIZA = DCT.FECHAAUTORIZA;
        h.NROPTOEMISION = DCT.NROPTOEMISION.str();
    } else {
        h.NUMDOC = "";
        h.DESCRIP1 = "Devolución Nota Entrega " + clipped(h.NUMPRE.get());
        h.NUMPRE = "";
        h.CODVEN = "";
        h.DESCRIP2 = returnTypeName_;
    }
    h.FECHAEMISIONCOMPRA = h.FECEMIS.get();
    h.FECEMISS = saving::dateDigits(h.FECEMIS);
    h.FECVENCS = saving::dateDigits(h.FECVENC);
    h.TIPOCLI = PRO.TIPOCLI.get();
    h.TIPOPRO = PRO.TIPOPRO.get();
    if (!(r_ && r_->copyInvoice)) {
        h.CODALREC = sales_ ? warehouse_ : std::string();
        h.CODALENT = sales_ ? std::string() : warehouse_;
    }
    h.HORA = rt::clock();
    h.CODUSER = GLO.CODUSER.str();
    h.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    h.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    // The general rate's base in both fields, as an invoice keeps it.
    h.BASEIMPONIBLE = rt::Value(h.BASEIMPONIBLEIVA.get());
}

// Lines left at 0 are not part of the return.
int ReturnSaver::dropEmptyLines() {
    data::RecordFile& f = DETMOVML.file();
    std::vector<data::Position> empty;
    DETMOVML.buffer().clear();
    DET.CONTROL = control_;
    if (int rc = f.setKeyRange(DET.KEYDET01, 1); rc && rc != data::ERR_NOT_FOUND)
        return fail(rc, "Leyendo las líneas de la devolución. Error: ");
    while (f.next() == 0 && clipped(DET.CONTROL.get()) == control_)
        if (DET.CANTIDAD.get().sign() <= 0) empty.push_back(f.position());
    for (const data::Position& at : empty) {
        if (f.get(at) == 0)
            if (int rc = f.erase()) return fail(rc, "Eliminando las líneas en cero de la devolución. Error: ");
    }
    return 0;
}

// Each returned quantity is taken from its source line here, inside the
// transaction: the line's balance is read as stored now, so a return saved
// meanwhile on another station counts, and nothing more than what was sold
// or bought ever comes back.
int ReturnSaver::consumeSource() {
    data::RecordFile& lines = DETMOVML.file();
    data::RecordFile& source = DETALIAS.file();
    const bool deliveryNote = source_ == Source::DeliveryNote;
    struct Taken {
        std::string stamp, product;
        Decimal quantity;
    };
    std::vector<Taken> taken;
    DETMOVML.buffer().clear();
    DET.CONTROL = control_;
    if (lines.setKeyRange(DET.KEYDET01, 1) == 0)
        while (lines.next() == 0 && clipped(DET.CONTROL.get()) == control_)
            if (DET.CANTIDAD.get().sign() > 0 && !rt::blank(DET.FHIMPORTAR.get()))
                taken.push_back({clipped(DET.FHIMPORTAR.get()), DET.CODPRO.get(), DET.CANTIDAD.get()});
    for (const Taken& t : taken) {
        DETALIAS.buffer().clear();
        ADE.FECHORA = t.stamp;
        ADE.CODPRO = t.product;
        int rc = source.get(ADE.KEYDET05);
        if (rc == data::ERR_NOT_FOUND || (rc == 0 && clipped(ADE.CONTROL.get()) != clipped(returned_.control)))
            return refuse(
                "La línea del producto " + clipped(t.product) +
                " ya no está en el documento devuelto: otra estación la modificó. La devolución no se guardó.");
        if (rc) return fail(rc, "Leyendo el documento a devolver. Error: ");
        Decimal open = ADE.CANTIDAD.get() - ADE.CANTIDADDEV.get();
        if (deliveryNote) open -= ADE.CANTIDADFAC.get();
        if (t.quantity.round(2) > open.round(2)) {
            if (open.sign() < 0) open = Decimal(0);
            return refuse("Cantidad a devolver del producto " + clipped(t.product) + " es mayor al saldo (" +
                          rt::formatNumber(open.round(2), "@n12.2") +
                          ").|Otra estación pudo haber devuelto parte del documento. La devolución no se guardó.");
        }
        ADE.CANTIDADDEV = v2(ADE.CANTIDADDEV.get() + t.quantity);
        // A delivery note is never marked: it is offered again while something is open.
        if (!deliveryNote) ADE.DEVUELTA = ADE.CANTIDADDEV.get() >= ADE.CANTIDAD.get().round(2) ? 1 : 0;
        if ((rc = source.put())) return fail(rc, "Actualizando el documento devuelto. Error: ");
        if (!deliveryNote && ADE.DEVUELTA == 1) {
            // The serials of a line given back whole are returned with it.
            data::RecordFile& s = DETSERIALES.file();
            std::vector<data::Position> serials;
            DETSERIALES.buffer().clear();
            DES.CONTROL = ADE.CONTROL.get();
            DES.CODPRO = ADE.CODPRO.get();
            if (s.setKeyFrom(DES.KEYDES03) == 0)
                while (s.next() == 0 && DES.CONTROL.get() == ADE.CONTROL.get() && DES.CODPRO.get() == ADE.CODPRO.get())
                    if (rt::clip(DES.FECHORA.get()) == rt::clip(ADE.FECHORA.get())) serials.push_back(s.position());
            for (const data::Position& at : serials) {
                if (s.get(at)) continue;
                DES.DEVUELTA = 1;
                if ((rc = s.put())) return fail(rc, "Actualizando los seriales del documento devuelto. Error: ");
            }
        }
    }
    if (deliveryNote) return 0;
    // The invoice is returned when all of it came back.
    bool whole = true;
    DETALIAS.buffer().clear();
    ADE.CONTROL = returned_.control;
    if (source.setKeyRange(ADE.KEYDET01, 1) == 0)
        while (source.next() == 0 && ADE.CONTROL.get() == returned_.control)
            if (ADE.CANTIDAD.get().sign() > 0 && ADE.DEVUELTA != 1) whole = false;
    CPDALIAS.buffer().clear();
    ACP.CONTROL = returned_.control;
    if (int rc = CPDALIAS.file().get(ACP.KEYCPD01)) return fail(rc, "Leyendo la factura devuelta. Error: ");
    ACP.DEVUELTA = whole ? 1 : 0;
    if (int rc = CPDALIAS.file().put()) return fail(rc, "Actualizando la factura devuelta. Error: ");
    return 0;
}

int ReturnSaver::postLines() {
    if (source_ == Source::Invoice && sales_) {
        // A customer's invoice return is the line posting's own kind.
        saving::TotalsValues values;
        values.salesperson = r_->salesperson;
        if (int rc = posting::postDocumentLines(document(), values))
            return fail(rc, "Grabando las líneas de la devolución. Error: ");
        return 0;
    }
    return ownLinePass();
}

// Delivery-note returns and returns to a supplier: stock in (customer) or
// out (supplier) of each line's warehouse, serials with it.
int ReturnSaver::ownLinePass() {
    data::RecordFile& lines = DETMOVML.file();
    const bool invoice = source_ == Source::Invoice;
    std::vector<data::Position> all;
    DETMOVML.buffer().clear();
    DET.CONTROL = control_;
    if (lines.setKeyRange(DET.KEYDET01, 1) == 0)
        while (lines.next() == 0 && clipped(DET.CONTROL.get()) == control_) all.push_back(lines.position());
    Decimal cost, exempt;
    for (const data::Position& at : all) {
        if (int rc = lines.get(at)) return fail(rc, "Leyendo las líneas de la devolución. Error: ");
        if (DET.CANTIDAD.get().sign() <= 0) continue;
        const std::string code = clipped(DET.CODPRO.get());
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        int rc = INVENTML.file().get(INV.KEYINV01);
        if (rc == data::ERR_NOT_FOUND)
            return refuse("El producto " + code +
                          " ya no existe: fue eliminado desde otra estación. La devolución no se guardó.");
        if (rc) return fail(rc, "Error leyendo producto : " + code + " error : ");
        if (invoice && INV.PROCOMPUESTO != 0) continue;
        data::TextRef& own = sales_ ? DET.CODALREC : DET.CODALENT;
        std::string warehouse = clipped(own.get());
        if (!stock::isWarehouse(warehouse)) warehouse = "01";
        own = warehouse;
        (sales_ ? DET.CODALENT : DET.CODALREC) = "";
        DET.CODIGODEP = INV.CODIGO.get();
        DET.GRUPOINV = INV.GRUPOINV.get();
        DET.LINEAOINV = INV.LINEAINV.get();
        const Decimal quantity = DET.CANTIDAD.get();
        if (INV.TIPINV == 0 && rt::utf8Left(INV.DESCRIP1.get(), 1) != "?") {
            const Decimal stockNow = stock::warehouseStock(warehouse);
            stock::setWarehouseStock(warehouse, sales_ ? stockNow + quantity : stockNow - quantity);
            INV.MOVMES = 1;
            if ((rc = INVENTML.file().put())) return fail(rc, "Error actualizando inventario devolución. Error: ");
        }
        DET.TIPTRAN = header_.TIPTRAN.get();
        DET.FECEMIS = header_.FECEMIS.get();
        DET.FECEMISS = saving::dateDigits(header_.FECEMIS);
        if (invoice) {
            Decimal net = (DET.PRECOSUNI.get() - DET.PRECOSUNI.get() * DET.PORDES.get() / Decimal(100)).round(2);
            rc = core::ESTADISTICAPRO({side_, quantity, (net - net * header_.PORDES.get() / Decimal(100)).round(2)});
            if (rc) return fail(rc, "Error actualizando estadísticas del producto. Error: ");
            cost += DET.COSTOPRO.get() * quantity;
            if (INV.EXENTO == 1) exempt += quantity * DET.PRECOSUNI.get();
        }
        DET.DEVUELTA = 0;
        DET.CANTIDADDEV = v2(Decimal(0));
        if ((rc = lines.put())) return fail(rc, "Error actualizando movimiento devolución. Error: ");
        if (INV.USASERIAL == 1) {
            // Back into stock from a customer; out of stock to a supplier.
            rc = sales_ ? posting::postReturnSerials(control_) : posting::postSaleSerials(control_);
            if (rc) return fail(rc, "Moviendo los seriales de la devolución. Error: ");
        }
    }
    if (!invoice || (r_ && r_->copyInvoice)) return 0;
    if (int rc = readStored()) return fail(rc, "Leyendo la devolución. Error: ");
    header_.copyFrom(stored_);
    header_.MONTOCOS = v2(cost);
    header_.TOTALEXENTAS = v2(exempt);
    CPDOCUML.buffer().copyFrom(header_);
    if (int rc = CPDOCUML.file().put()) return fail(rc, "Actualizando la devolución. Error: ");
    return 0;
}

int ReturnSaver::cashBox() {
    CPDOCUML_Record paid(CPDOCUML.def());
    paid.copyFrom(header_);
    if (r_->copyInvoice) {
        // The purchase window refunds in cash only.
        paid.MONTOEFE = v2(refund_);
        paid.CAMBIO = v2(Decimal(0));
        for (auto* f : {&paid.MONTOCHE, &paid.MONTOTAR, &paid.MONTOINSTRU1, &paid.MONTOINSTRU2}) *f = v2(Decimal(0));
    }
    if (int rc = saving::cashBoxEntries(paid, customer_, true))
        return fail(rc, "Grabando los movimientos de caja. Error: ");
    return 0;
}

std::string noteKind(bool advance, bool sales) {
    if (advance) return sales ? "N/CxP/A" : "N/DxP/A";
    return sales ? "N/CxFAC" : "N/DxFAC";
}

// What is not refunded becomes a note applied to the invoice.
int ReturnSaver::returnNote() {
    if (note_.isZero()) return 0;
    if (int rc = readParty()) return rc;
    CPDALIAS.buffer().clear();
    ACP.CONTROL = returned_.control;
    if (int rc = CPDALIAS.file().get(ACP.KEYCPD01)) return fail(rc, "Error modificando factura ");
    const std::int32_t applied = ACP.TOTCONTADOR;
    Decimal balance = ACP.MONTOSAL.get() - note_;
    if (balance.sign() < 0) balance = Decimal(0);
    ACP.MONTOSAL = v2(balance);
    ACP.MONTOPAG = v2(Decimal(0));
    ACP.MARCA = 0;
    ACP.TOTCONTADOR = applied + 1;
    if (int rc = CPDALIAS.file().put()) return fail(rc, "Error modificando factura ");
    std::string control;
    if (int rc = takeControlNumber(control)) return fail(rc, "Error agregando N/C, o N/D por devolución. Error: ");
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    noteControl_ = control;
    ACP.CONTROLDOC = returned_.control;
    ACP.TIPREG = side_;
    ACP.CODIGO = customer_;
    ACP.TIPTRAN = noteKind(false, sales_);
    ACP.NUMREF = returned_.number;
    ACP.NUMDOC = number_;
    ACP.DESCRIP1 = "Devolución factura Nro. " + clipped(returned_.number);
    ACP.DESCRIP2 = returnTypeName_;
    ACP.FECEMIS = issue_;
    ACP.FECVENC = issue_;
    ACP.FECEMISS = saving::dateDigits(issue_);
    ACP.FECVENCS = saving::dateDigits(issue_);
    ACP.MONTOBRU = v2(note_);
    ACP.MONTOSUB = v2(note_);
    ACP.MONTOTOT = v2(note_);
    ACP.NOMBRE = PRO.NOMBRE.get();
    ACP.RIF = PRO.RIF.get();
    ACP.NIT = PRO.NIT.get();
    ACP.TIPOCLI = PRO.TIPOCLI.get();
    ACP.TIPOPRO = PRO.TIPOPRO.get();
    ACP.CONTADOR = applied + 1;
    ACP.HORA = rt::clock();
    ACP.TIPODOC = 3;
    ACP.CODUSER = GLO.CODUSER.str();
    ACP.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    ACP.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    ACP.IDCAJERO = DCT.IDCAJERO.str();
    if (int rc = CPDALIAS.file().add()) return fail(rc, "Error agregando N/C, o N/D por devolución. Error: ");
    // The party owes (or is owed) that much less.
    if (sales_) {
        PRO.MONTOCRE = v2(PRO.MONTOCRE.get() + note_);
        PRO.FECHA1 = issue_;
        PRO.FECHA1S = saving::dateDigits(issue_);
    } else {
        PRO.MONTODEB = v2(PRO.MONTODEB.get() + note_);
        PRO.FECHA2 = issue_;
        PRO.FECHA2S = saving::dateDigits(issue_);
    }
    if (int rc = PROCLIML.file().put()) return fail(rc, "Error actualizando cliente ");
    return paidStatistics(note_);
}

// A paid amount not given back stays with the party as an advance.
int ReturnSaver::advanceNote() {
    if (advance_.isZero()) return 0;
    std::int64_t n = 0;
    const char* counter = sales_ ? "NROININC" : "NROININD";
    if (int rc = takeCounter(counter, n)) return fail(rc, "Error actualizando empresa 4. Error: ");
    if (sales_ ? n + 1 > kLastNumber : n + 1 == kLastNumber)
        notices_.push_back({sales_ ? "Se ha excedido en contador de notas de crédito"
                                   : "Se ha excedido el contador de notas de débito",
                            data::Title::Warning, rt::Icon::Exclamation});
    if (int rc = readParty()) return rc;
    std::string control;
    if (int rc = takeControlNumber(control))
        return fail(rc, "Error: agregando nota de crédito o débito anticipo. Error ");
    CPDOCUML_Record note(CPDOCUML.def());
    note.CONTROL = control;
    advanceControl_ = control;
    note.CONTROLDOC = control;
    note.TIPREG = side_;
    note.CODIGO = customer_;
    note.TIPTRAN = noteKind(true, sales_);
    note.NUMREF = saving::sixDigits(n);
    note.NUMDOC = "";
    note.DESCRIP1 = "P/A Dev.factura Nro " + clipped(returned_.number);
    note.DESCRIP2 = sales_ ? "N/C pago anticipado" : "N/D pago anticipado";
    note.FECEMIS = issue_;
    note.FECVENC = issue_;
    note.FECHAEMISIONCOMPRA = issue_;
    note.FECEMISS = saving::dateDigits(issue_);
    note.FECVENCS = saving::dateDigits(issue_);
    note.DIASVEN = 0;
    for (auto* f : {&note.MONTOBRU, &note.MONTOSUB, &note.MONTOTOT, &note.MONTOSAL}) *f = v2(advance_);
    note.NOMBRE = PRO.NOMBRE.get();
    note.RIF = PRO.RIF.get();
    note.NIT = PRO.NIT.get();
    note.TIPOCLI = PRO.TIPOCLI.get();
    note.TIPOPRO = PRO.TIPOPRO.get();
    note.CONTADOR = 1;
    note.TOTCONTADOR = 1;
    note.TIPODOC = 1;
    note.HORA = rt::clock();
    note.CODUSER = GLO.CODUSER.str();
    note.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    note.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    note.IDCAJERO = DCT.IDCAJERO.str();
    note.NROAUTORIZA = DCT.NROAUTORIZA.str();
    note.FECHAAUTORIZA = DCT.FECHAAUTORIZA;
    note.NROPTOEMISION = DCT.NROPTOEMISION.str();
    CPDOCUML.buffer().copyFrom(note);
    if (int rc = CPDOCUML.file().add()) return fail(rc, "Error: agregando nota de crédito o débito anticipo. Error ");
    PRO.ANTICIPOS = v2(PRO.ANTICIPOS.get() + advance_);
    if (int rc = PROCLIML.file().put()) return fail(rc, "Error actualizando cliente ");
    return paidStatistics(advance_);
}

// A note's amount into the party's month as paid, dated by the note.
int ReturnSaver::paidStatistics(const Decimal& paid) {
    core::PartyMonth month;
    month.tipreg = side_;
    month.party = customer_;
    month.issue = issue_;
    month.paid = paid;
    if (int rc = core::ESTADISTICAPROCLI(month)) return fail(rc, "Grabando las estadísticas del cliente. Error: ");
    return 0;
}

int ReturnSaver::readStored() {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control_;
    if (int rc = CPDOCUML.file().get(CPD.KEYCPD01)) return rc;
    stored_.copyFrom(CPDOCUML.buffer());
    return 0;
}

int ReturnSaver::body() {
    const bool invoice = source_ == Source::Invoice;
    header_.copyFrom(handed_);
    if (int rc = takeNumber()) return rc;
    if (int rc = step("numero")) return rc;
    if (invoice && r_->copyInvoice)
        if (int rc = copyInvoiceHeader()) return rc;
    if (int rc = readParty()) return rc;
    issue_ = header_.FECEMIS;
    fillHeader();
    CPDOCUML.buffer().copyFrom(header_);
    if (int rc = CPDOCUML.file().add())
        return fail(rc, invoice ? "Creando devolución factura. Error: "
                                : "Creando devolución de nota de entrega o remisión. Error: ");
    header_.copyFrom(CPDOCUML.buffer());
    if (int rc = step("cabecera")) return rc;
    if (invoice) {
        if (int rc = saving::customerStatistics(header_, customer_, side_))
            return fail(rc, "Grabando las estadísticas del cliente. Error: ");
        if (!refund_.isZero())
            if (int rc = cashBox()) return rc;
    }
    if (invoice && !r_->copyInvoice)
        if (int rc = dropEmptyLines()) return rc;
    if (int rc = consumeSource()) return rc;
    if (int rc = step("origen")) return rc;
    // The line posting reads the document's header where the file leaves it.
    CPDOCUML.buffer().copyFrom(header_);
    if (int rc = postLines()) return rc;
    if (int rc = step("lineas")) return rc;
    if (!invoice) return 0;
    // The salesperson gives back the paid share of the invoice's collection commission.
    posting::CollectionDocument own;
    own.control = control_;
    own.total = returned_.total;
    own.paid = returned_.paid;
    own.givenShare = !returned_.total.isZero() || r_->copyInvoice;
    if (r_->copyInvoice) own.total = own.paid = Decimal(1);  // the purchase window keeps the sum whole
    if (int rc = posting::computeCommissions(document(), own)) return fail(rc, "Calculando las comisiones. Error: ");
    if (int rc = step("comisiones")) return rc;
    if (int rc = returnNote()) return rc;
    if (int rc = advanceNote()) return rc;
    return step("notas");
}

core::SaveResult ReturnSaver::run() {
    if (control_.empty())
        return core::failedSave(data::ERR_TRANSACTION, "La devolución no tiene número de control. No se guardó.",
                                data::Title::Error);
    if (r_) {
        refund_ = r_->refund;
        note_ = r_->note;
        advance_ = r_->advance;
    }
    invoiceNumber_ = clipped(returned_.number);
    returnTypeName_ = DEV.NOMBRE.get();
    ui::ProgressWindow progress;
    GLO.MENSAJE = "Un momento por favor.....";
    progress.open(GLO.MENSAJE.str(), "Procesando transacciones.....");
    const int rc = withinTransaction(
        {&CPDOCUML.file(),   &CPDALIAS.file(),   &PARAMEML.file(),   &SELLOCONTROL.file(), &PROCLIML.file(),
         &DETMOVML.file(),   &DETALIAS.file(),   &INVENTML.file(),   &CAJAH.file(),        &CAJAM.file(),
         &HISPROCLI.file(),  &HISRESUMEN.file(), &HISPRO.file(),     &DETSERIALES.file(),  &SERIALES.file(),
         &VENDEDORES.file(), &TIPOSTAR.file(),   &SERVIDORES.file(), &MOVPROD.file(),      &AMPALIAS.file()},
        [this] { return body(); }, 30);
    progress.close();
    if (rc) {
        if (!failure_)
            failure_ =
                Notice{"La devolución no se guardó. Error: " + rt::errorText(), data::Title::Error, rt::Icon::Hand};
        if (!logEntry_.empty()) {
            data::setFileError(rc);
            posting::writeSalesLog(logEntry_);
        }
        GLO.NUMFAC = 0;
        // Nothing stored: the totals window goes on with the header it handed.
        CPDOCUML.buffer().copyFrom(handed_);
        return core::failedSave(rc, failure_->text, failure_->title);
    }
    afterCommit();
    core::SaveResult stored;
    stored.stored = true;
    stored.number = number_;
    return stored;
}

void ReturnSaver::print(const std::string& procedure, const std::string& format, int copies) {
    for (int i = 0; i < copies; ++i) {
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = format;
        report::FRB.ReportEditAction = 0;
        reports::CallReportType(procedure);
    }
}

// The stored return published where its observations and formats read it.
void ReturnSaver::afterCommit() {
    const bool read = readStored() == 0;
    if (!read) stored_.clear();
    GLO.CODIGO = customer_;
    // The formats' statement rows take the party's side from it.
    GLO.TIPREG = side_;
    GLO.NUMFAC = std::int32_t(taken_);
    // The reprints of the station's last document print as many copies.
    core::GLO.CANCOPIAS = std::uint8_t(copies_);
    posting::dropPostedSerialRows(control_);
    for (const Notice& n : notices_) rt::message(n.text, n.title, n.icon);
    core::noteLastDocument(4, control_);
    if (GLO.OBSERVACION == 1) {
        GLO.CONTROL = control_;
        Observaciones();
    }
    CPDOCUML.buffer().copyFrom(stored_);
    ui::Notice(read ? "Devolución " + clipped(stored_.NUMREF.get()) + " guardada" : "Devolución guardada");
    const int copies = copies_;
    const bool invoice = source_ == Source::Invoice;
    SGLO.CONTROLPARAFISCAL = "";
    if (GLO.IMPFISCAL != 0) {
        if (invoice) SGLO.CONTROLPARAFISCAL = control_;
    } else if (copies > 0) {
        GLO.CONTROL = control_;
        // Its condition is the returned invoice's, not what the last document left.
        GLO.TIPO = core::reprint::returnedCondition(stored_);
        saving::fillPrintCopy(CPDOCUML.buffer());
        // A station that names no return format prints with the shipped one.
        const std::string format =
            reports::documentFormat(invoice ? (sales_ ? "devolucionfactura" : "devolucioncompra")
                                            : (sales_ ? "devolucionneventas" : "devolucionnecompras"));
        print("Formatos_Especiales", format, copies);
        saving::emptyPrintCopy();
    }
    // The note's format reads the invoice it was applied to in CPD:.
    if (invoice && copies > 0) {
        if (!note_.isZero()) {
            CPDOCUML.buffer().clear();
            CPD.CONTROL = returned_.control;
            CPDOCUML.file().get(CPD.KEYCPD01);
            // The note's format prints the document GLO:CONTROL names: the note, not the return.
            GLO.CONTROL = noteControl_;
            print("Formatos_Documentos", reports::documentFormat(sales_ ? "nc" : "ndcxp"), copies);
        }
        if (!advance_.isZero() && sales_) {
            GLO.CONTROL = advanceControl_;
            print("Formatos_Documentos", reports::documentFormat("recibonc"), copies);
        }
    }
    CPDOCUML.buffer().copyFrom(stored_);
    GLO.CONTROL = "";
    if (invoice) GLO.CODIGO = "";
}

}  // namespace

void setStepHook(std::function<int(std::string_view)> h) { hook() = std::move(h); }

core::SaveResult saveInvoiceReturn(const InvoiceReturn& r) { return ReturnSaver(Source::Invoice, &r, r.draft).run(); }
core::SaveResult saveDeliveryNoteReturn(const ReturnDraft& draft) {
    return ReturnSaver(Source::DeliveryNote, nullptr, draft).run();
}

}  // namespace clinora::sales::returns
