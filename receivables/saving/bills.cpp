// Bills of exchange: the split, their documents, and invoices turned into bills.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/statistics.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/notice.hpp"
#include "receivables/saving/run.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::receivables {

using namespace core;
using detail::SavingRun;

// Writes one GIRO document per bill and raises the customer's debits by its amount. It stops at
// the first error and returns the code without a message; bills written before it stay written
// unless the caller's transaction undoes them, so call it inside one.
int writeBills(const BillIssue& issue, const std::string& group, std::vector<std::string>* controls) {
    for (const Bill& b : issue.bills) {
        GLO.MENSAJE = " Procesando giro o letra de cambio número " + b.number;
        // Bills of a customer gone meanwhile would owe nothing to anyone.
        if (int rc = detail::readCustomer(issue.customer)) return rc;
        std::string control;
        if (int rc = takeControlNumber(control)) return rc;
        detail::newCustomerDocument(control, issue.customer, "GIRO", b.number, issue.issue, b.due);
        CPD.DESCRIP1 = issue.description;
        CPD.DIASVEN = issue.days;
        CPD.MONTOBRU = b.amount;
        CPD.MONTOSUB = b.amount;
        CPD.MONTOTOT = b.amount;
        // MONTOSAL starts at the full amount: nothing of a new bill has been collected yet.
        CPD.MONTOSAL = b.amount;
        CPD.TIPOCLI = PRO.TIPOCLI.get();
        CPD.TIPOPRO = PRO.TIPOPRO.get();
        CPD.CODVEN = issue.salesperson;
        // The shared group ties the bills of one issue together, while each keeps a control of its
        // own; printBills goes by the group.
        CPD.CONTROLGIR = group;
        CPD.DESDEMODULO = issue.module;
        if (issue.authorization) {
            CPD.NROAUTORIZA = DCT.NROAUTORIZA.str();
            CPD.FECHAAUTORIZA = DCT.FECHAAUTORIZA;
            CPD.NROPTOEMISION = DCT.NROPTOEMISION.str();
        }
        if (int rc = CPDOCUML.file().add()) return rc;
        // Added to the record read at the top of this round and written back before the next bill
        // reads it again. Two bills of 500 thus raise MONTODEB by 500 twice; with the write moved
        // after the loop, only the last bill would count.
        PRO.MONTODEB = PRO.MONTODEB.get() + b.amount;
        if (int rc = PROCLIML.file().put()) return rc;
        // A caller that needs no controls passes null.
        if (controls) controls->push_back(control);
    }
    return 0;
}

namespace {

// Why the issue cannot be stored as keyed; nullptr when it may go on.
const char* issueRefusal(const BillIssue& issue) {
    // The checks run in this order and the first that fails gives the message. An empty bill list
    // stops here, so the loop below has at least one bill.
    if (issue.bills.empty()) return "No ha indicado el numero de giros o letras de cambio.";
    if (rt::clip(issue.description).empty()) return "No ha indicado la descripción.";
    if (issue.issue == 0) return "No ha indicado la fecha de emisión o expedición";
    for (const Bill& b : issue.bills) {
        if (b.amount.sign() <= 0) return "No se permite monto de giro o letra de cambio en cero (0).";
        // A bill due on the issue date itself passes.
        if (b.due < issue.issue) return "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición";
    }
    return nullptr;
}

void printBills(const std::string& group) {
    DCT.CONTROLGIR = group;
    detail::printDocuments(reports::documentFormat("giros"), 1);
}

// The issue's bills under one group number.
int storeBills(SavingRun& run, const BillIssue& issue, std::string& group, std::vector<std::string>& controls) {
    // Emptied so that a body run more than once reports only the controls of its last run.
    controls.clear();
    if (int rc = takeControlNumber(group)) return run.fail(rc, "Tomando el número de control. Error: ");
    if (int rc = writeBills(issue, group, &controls)) {
        // This code is taken to mean that the customer was deleted in the meantime and gets its
        // own message; other codes get the general one.
        if (rc == data::ERR_NOT_FOUND) return detail::customerGone(run, issue.customer, rc);
        return run.fail(rc, "Agregando Giro o letra de cambio. Error ");
    }
    return run.step("documentos");
}

}  // namespace

core::Saved<Posted> saveBills(const BillIssue& issue) {
    // Refused before the transaction opens, so nothing has to be undone.
    if (const char* why = issueRefusal(issue)) return detail::refused(why);
    SavingRun run;
    std::string group;
    std::vector<std::string> controls;
    core::Saved<Posted> result;
    result.saved = run.saved({&CPDOCUML.file(), &PROCLIML.file(), &PARAMEML.file(), &SELLOCONTROL.file()},
                             [&] { return storeBills(run, issue, group, controls); });
    if (!result.saved.stored) return result;
    result.saved.number = group;
    // The group's control comes first, then those of the bills: three bills give four entries.
    result.controls = {group};
    result.controls.insert(result.controls.end(), controls.begin(), controls.end());
    // Before the print, so that a PDF's own notice follows it.
    ui::Notice("Giros o letras de cambio guardados");
    if (issue.print) printBills(group);
    return result;
}

namespace {

// Why the conversion cannot be posted as keyed; nullptr when it may go on.
const char* conversionRefusal(const BillConversion& c) {
    const Collection& notes = c.notes;
    if (notes.documents.empty() || notes.total().sign() <= 0) return "No ha indicado los documentos a financiar.";
    if (const char* why = issueRefusal(c.bills)) return why;
    // The bills must add up exactly to the credited amounts plus both charges: notes of 1000 with
    // handling 20 and interest 30 need bills of 1050. The notes credit only the 1000, so the
    // customer's debt rises by the 50.
    if (sumOf(c.bills.bills) != notes.total() + c.handling + c.interest)
        return "El monto total de los giros o letras es diferente al monto inicial.";
    return nullptr;
}

// The credit note (in ACP) that pays the document in CPD with its part of the bills.
void fillBillCreditNote(const BillConversion& c, const CollectedDocument& d, const std::string& kind,
                        const std::string& control, std::int64_t n) {
    // Expects the document in CPD and a cleared ACP, since fields not set here keep what the
    // buffer held.
    ACP.CONTROL = control;
    ACP.CONTROLDOC = CPD.CONTROL.get();
    ACP.TIPREG = 1;
    ACP.CODIGO = c.notes.customer;
    ACP.TIPTRAN = "N/Cx" + kind;
    ACP.NUMREF = CPD.NUMREF.get();
    // The count this document will have once creditNote has raised TOTCONTADOR: from 3, the note
    // gets 4 and the document is stored with 4.
    ACP.CONTADOR = CPD.TOTCONTADOR + 1;
    ACP.NUMDOC = sixDigits(n) + " P/G";
    ACP.DESCRIP1 = "N/C por giros a factura " + std::string(rt::clip(CPD.NUMREF.get()));
    ACP.DESCRIP2 = "Por " + std::string(rt::trim(rt::formatNumber(d.amount, "@n12.2")));
    ACP.FECEMIS = c.bills.issue;
    ACP.FECVENC = c.bills.issue;
    ACP.FECEMISS = dateDigits(c.bills.issue);
    ACP.FECVENCS = dateDigits(c.bills.issue);
    ACP.MONTOBRU = d.amount;
    ACP.MONTOSUB = d.amount;
    ACP.MONTOTOT = d.amount;
    ACP.TIPOCLI = CPD.TIPOCLI.get();
    ACP.TIPOPRO = CPD.TIPOPRO.get();
    ACP.NOMBRE = CPD.NOMBRE.get();
    ACP.DIRECCION = CPD.DIRECCION.get();
    ACP.RIF = CPD.RIF.get();
    ACP.NIT = CPD.NIT.get();
    ACP.CODVEN = c.notes.collector;
    ACP.HORA = rt::clock();
    ACP.CODUSER = GLO.CODUSER.str();
    ACP.FACTORCAMBIO = DCT.FACTORCAMBIO.get();
    ACP.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    ACP.DESDEMODULO = "CxC";
}

// Holds one conversion while it is saved. run drives it: body does the writes within the
// transaction, and the members it fills give run what it reports and prints afterwards.
class ConversionSaver {
public:
    explicit ConversionSaver(const BillConversion& c) : c_(c) {}
    core::Saved<Posted> run();

private:
    int body();
    int creditNote(const CollectedDocument& d);
    int customer();

    // A reference: the caller's conversion must live as long as the saver.
    const BillConversion& c_;
    SavingRun run_;
    std::int64_t n_ = 0;
    std::string group_;
    std::vector<std::string> controls_;
};

core::Saved<Posted> ConversionSaver::run() {
    if (const char* why = conversionRefusal(c_)) return detail::refused(why);
    core::Saved<Posted> result;
    result.saved = run_.saved({&CPDOCUML.file(), &CPDALIAS.file(), &PROCLIML.file(), &PARAMEML.file(),
                               &SELLOCONTROL.file(), &HISPROCLI.file(), &HISRESUMEN.file()},
                              [this] { return body(); });
    if (!result.saved.stored) return result;
    const Collection& notes = c_.notes;
    // The print works from these globals, so they are set once the save has succeeded and before
    // the format is called.
    GLO.NUMFAC = std::int32_t(n_);
    GLO.MONTO = notes.total();
    GLO.TOTALPAGO = notes.total();
    GLO.FECHA = c_.bills.issue;
    GLO.CODVENCOBPAG = notes.collector;
    result.saved.number = sixDigits(n_);
    result.number = n_;
    result.controls = controls_;
    // Before the prints, so that a PDF's own notice follows it.
    ui::Notice("Nota de crédito " + result.saved.number + " guardada");
    // Printed once stored: no transaction waits on the printer.
    detail::printDocuments(reports::documentFormat("nc"), notes.copies);
    if (c_.bills.print) printBills(group_);
    return result;
}

// One credit-note number for every document's note, the customer, then the
// bills under one group.
int ConversionSaver::body() {
    controls_.clear();
    const Collection& notes = c_.notes;
    if (int rc =
            run_.number("NROININC", detail::kLastNumber, "Se ha excedido en contador de notas de crédito", true, n_))
        return rc;
    // Checked before the first note is written, so a deleted customer is reported as such.
    if (int rc = detail::readCustomer(notes.customer)) return detail::customerGone(run_, notes.customer, rc);
    for (const CollectedDocument& d : notes.documents)
        if (int rc = creditNote(d)) return rc;
    if (int rc = run_.step("documentos")) return rc;
    // The credit must be written before writeBills, which reads the customer afresh for each bill
    // and adds its debit to what it finds.
    if (int rc = customer()) return rc;
    if (int rc = takeControlNumber(group_)) return run_.fail(rc, "Tomando el número de control. Error: ");
    if (int rc = writeBills(c_.bills, group_, &controls_))
        return run_.fail(rc, "Agregando Giro o letra de cambio. Error ");
    return run_.step("giros");
}

// The document's credit note for its part of the bills, and its balance lowered.
int ConversionSaver::creditNote(const CollectedDocument& d) {
    const Collection& notes = c_.notes;
    CPDOCUML.buffer().clear();
    CPD.CONTROL = d.control;
    int rc = CPDOCUML.file().get(CPD.KEYCPD01);
    // Only invoices and debit notes can be turned into bills; a bill cannot be financed by
    // another.
    const std::string kind(rt::clip(CPD.TIPTRAN.get()));
    if (rc || rt::clip(CPD.CODIGO.get()) != rt::clip(notes.customer) || (kind != "FAC" && kind != "N/D"))
        return run_.refuse(
            "Se seleccionaron giros o letras de cambio. El sistema no permite financiar "
            "giros o letras de cambio.");
    const Decimal balance = CPD.MONTOSAL.get();
    // An amount equal to the balance passes and leaves the document at zero.
    if (d.amount > balance)
        return run_.refuse("El monto a financiar del documento " + std::string(rt::clip(CPD.NUMREF.get())) +
                           " es mayor que su saldo.|No se guardó nada.");
    if (CPD.FECEMIS.get() > c_.bills.issue)
        return run_.refuse(
            "La fecha de emisión o expedición de los giros o letras de cambio no puede ser menor a la "
            "fecha del documento.");
    // ACP and CPD are separate buffers, so the note can be filled from the document without losing
    // it before its own write.
    CPDALIAS.buffer().clear();
    std::string control;
    if ((rc = takeControlNumber(control))) return run_.fail(rc, "Tomando el número de control. Error: ");
    fillBillCreditNote(c_, d, kind, control, n_);
    if ((rc = CPDALIAS.file().add()))
        return run_.fail(rc, "Creando el pago de factura con giros o letras de cambio. Error: ");
    controls_.push_back(control);
    // A balance of 300 with 200 turned into bills leaves 100. The pending payment amount and the
    // mark go back to zero in the same write.
    CPD.MONTOSAL = balance - d.amount;
    CPD.MONTOPAG = Decimal(0);
    CPD.MARCA = 0;
    CPD.TOTCONTADOR = CPD.TOTCONTADOR + 1;
    if ((rc = CPDOCUML.file().put())) return run_.fail(rc, "Error modificando factura ");
    return 0;
}

// The customer's credits take what the notes paid, into the month's statistics.
int ConversionSaver::customer() {
    const Collection& notes = c_.notes;
    if (int rc = detail::readCustomer(notes.customer)) return run_.fail(rc, "Error actualizando cliente ");
    // The notes' total alone, without handling and interest, which reach the account as part of
    // the bills' debits.
    PRO.MONTOCRE = PRO.MONTOCRE.get() + notes.total();
    PRO.FECHA1 = c_.bills.issue;
    PRO.FECHA1S = dateDigits(c_.bills.issue);
    if (int rc = PROCLIML.file().put()) return run_.fail(rc, "Error actualizando cliente ");
    return detail::statistics(run_, notes.customer, c_.bills.issue, Decimal(0), Decimal(0), notes.total());
}

}  // namespace

core::Saved<Posted> saveBillConversion(const BillConversion& c) { return ConversionSaver(c).run(); }

}  // namespace clinora::receivables
