// What follows a stored purchase, outside its transaction: the copies, the
// withholding receipts, the bank movement of a cheque and the cheque itself.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/reprint/reprint.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"
#include "purchases/saving/saving.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::purchases {

using core::BAN;
using core::CPD;
using core::DCT;
using core::GLO;
using core::SEC;

namespace {

using rt::clipped;

std::string formatOf(Kind k) {
    switch (k) {
    case Kind::Invoice: return reports::documentFormat("compra");
    case Kind::DeliveryNote: return reports::documentFormat("notaentregacompra");
    case Kind::Order: return reports::documentFormat("ordendecompra");
    case Kind::Return: return reports::documentFormat("devolucioncompra");
    case Kind::PriceRequest: return reports::documentFormat("solicitud");
    }
    return {};
}

void runFormat(const std::string& file, const char* type) {
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = clipped(file);
    report::FRB.ReportEditAction = 0;
    reports::CallReportType(type);
}

// Reads a stored header into CPD:; false when it is not there.
bool readDocument(const std::string& control) {
    data::RecordFile& h = core::CPDOCUML.file();
    h.buffer().clear();
    CPD.CONTROL = control;
    return h.get(CPD.KEYCPD01) == 0;
}

// A file opened for a step when the caller had it closed.
class OpenFile {
public:
    explicit OpenFile(data::RecordFile& f) : f_(f), opened_(!f.isOpen() && f.openOrCreate() == 0) {}
    ~OpenFile() {
        if (opened_) f_.close();
    }

private:
    data::RecordFile& f_;
    bool opened_;
};

bool userMayUseBanks() {
    data::RecordFile& s = core::SECUSUML.file();
    const bool opened = !s.isOpen();
    if (opened && s.openOrCreate()) return false;
    s.buffer().clear();
    SEC.CODUSER = GLO.CODUSER.str();
    const bool ok = s.get(SEC.KEYSEC01) == 0 && SEC.ACCBAN == 1;
    if (opened) s.close();
    return ok;
}

// The bank movement of the payment by cheque, through the banks' movement
// window, whose save is the one every bank movement takes. The payment keeps
// its pending mark (ACTBANCO 1) until the movement is stored.
void chequeMovement(const core::Saved<PurchaseWritten>& r) {
    OpenFile documents(core::CPDOCUML.file());
    if (r.paymentControl.empty() || !readDocument(r.paymentControl)) return;
    if (CPD.MONTOCHE.get().isZero() || CPD.NUMCHE.get().empty() || !userMayUseBanks()) return;
    if (!ui::Confirm("Desea crear movimiento en bancos.")) return;
    GLO.PAGOCHEQUE = 1;
    GLO.REFERENCIA = CPD.NUMCHE.get();
    GLO.BENEFICIARIO = r.partyName;
    GLO.MONTOCHE = CPD.MONTOCHE.get();
    GLO.FECHACHE = CPD.FECEMIS;
    GLO.CONCEPTOCH = "Pago con cheque " + clipped(CPD.DESCRIP1.get());
    GLO.CONTROLCH = r.chequeControl;
    const std::string bank = CPD.CODBANCO.get();
    data::RecordFile& b = core::BANCOS.file();
    const bool opened = !b.isOpen();
    if (opened) b.openOrCreate();
    b.buffer().clear();
    BAN.CODIGO = bank;
    b.get(BAN.KEYBAN01);
    ui::GlobalRequest = ui::InsertRecord;
    const int answer = core::MovBancoPagos();
    const std::string report = BAN.NOMBRERPT.get();
    if (opened) b.close();
    if (answer != ui::RequestCompleted) {
        ui::Warn("No indicó los datos del movimiento bancario.|Los mismos no serán actualizados.");
        return;
    }
    if (core::withinTransaction({&core::CPDOCUML.file()}, [&] {
            if (!readDocument(r.paymentControl)) return 0;
            CPD.ACTBANCO = 0;
            return core::CPDOCUML.file().put();
        }) != 0)
        core::tellFailedWrite("El pago no quedó marcado con su movimiento bancario.");
    if (!ui::Confirm("Desea imprimir el cheque.")) return;
    do runFormat(report, "Formatos_ChequePago");
    while (ui::Confirm("Finalizada la impresión de cheque|Desea re-imprimir el cheque."));
}

}  // namespace

void finishPurchase(const PurchaseInput& in, const core::Saved<PurchaseWritten>& r) {
    // The print formats name the document and its supplier from the globals.
    GLO.CONTROL = in.control;
    GLO.CODIGO = in.supplier;
    // The invoice's voucher prints its condition ("Condición:"); the other
    // kinds none, whatever another window's print left.
    GLO.TIPO = "";
    if (in.kind == Kind::Invoice) {
        OpenFile documents(core::CPDOCUML.file());
        if (readDocument(in.control))
            GLO.TIPO = core::reprint::issuedCondition(CPD.TIPOFACTURA.get(), CPD.MONTOSAL.get());
    }
    stock::printMovement(in.control, formatOf(in.kind), in.copies);
    if (in.kind != Kind::Invoice) return;
    if (!in.islr.total.isZero())
        while (ui::Confirm("Desea imprimir recibo de retención ISLR."))
            runFormat(DCT.RETFUENTECOM.str(), "Formatos_Documentos");
    if (!r.vatNote.empty())
        while (ui::Confirm("Desea imprimir recibo de retención " + clipped(GLO.IDIMPUESTO.str())))
            runFormat(DCT.FORMATORETIMP.str(), "Formatos_Documentos");
    chequeMovement(r);
    GLO.PAGOCHEQUE = 0;
    GLO.REFERENCIA = "";
    GLO.BENEFICIARIO = "";
    GLO.CONCEPTOCH = "";
    GLO.MONTOCHE = rt::Decimal();
    GLO.FECHACHE = 0;
    // The receipts are printed: the notes lose their print mark, every one of them.
    const int unmarked = core::withinTransaction({&core::CPDOCUML.file()}, [&] {
        data::RecordFile& h = core::CPDOCUML.file();
        std::vector<data::Position> marked;
        h.buffer().clear();
        CPD.CONTROLDOC = in.control;
        if (h.setKeyFrom(CPD.KEYCPD11) == 0)
            while (h.next() == 0 && CPD.CONTROLDOC.get() == in.control)
                if (CPD.MARCA == 1) marked.push_back(h.position());
        for (const data::Position& p : marked)
            if (h.get(p) == 0) {
                CPD.MARCA = 0;
                if (int rc = h.put()) return rc;
            }
        return 0;
    });
    if (unmarked != 0) core::tellFailedWrite("La marca de impresión de los recibos de la compra no se quitó.");
}

}  // namespace clinora::purchases
