/*
 * Wraps a posting's writes in one transaction and supplies the steps they share. The body given to
 * SavingRun::saved() calls the helpers, and each returns 0 or a code the body passes back; fail()
 * and refuse() also keep the box that explains it, while notices wait for the commit. Most helpers
 * talk through shared record buffers and globals (PRO, CPD, GLO, DCT, PARAMEML) rather than
 * arguments, so the order of calls matters: readCustomer() must have filled PRO before
 * newCustomerDocument() copies the name from it.
 */
#include "receivables/saving/run.hpp"

#include <cstdio>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/shared/cashbox.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables {

namespace {

// The hook lives in a function-local static, so it is built on first use and setFailHook() can
// replace it through the reference.
FailHook& failHook() {
    static FailHook hook;
    return hook;
}

}  // namespace

void setFailHook(FailHook hook) { failHook() = std::move(hook); }

// With an advance of 200, income tax of 20, VAT of 30 and one note of 50 the deductions are 300,
// so a document of 1000 leaves a net of 700 for the means.
Decimal CollectedDocument::deductions() const {
    Decimal d = advance + incomeTax + vat;
    for (const FurtherNote& n : notes) d += n.amount;
    return d;
}

Decimal Collection::total() const {
    Decimal t;
    for (const CollectedDocument& d : documents) t += d.amount;
    return t;
}

Decimal Collection::net() const {
    Decimal t;
    for (const CollectedDocument& d : documents) t += d.net();
    return t;
}

namespace detail {

using namespace core;

// A nonzero code rolls everything back and drops the notices gathered so far.
core::SaveResult SavingRun::saved(std::initializer_list<data::RecordFile*> files, const std::function<int()>& body) {
    const int rc = withinTransaction(files, body, 30);
    if (rc) {
        // The body may stop, or the transaction itself may fail, without a box having been set;
        // the general text then fills the gap, so failure_ always holds a value when it is read
        // below.
        if (!failure_)
            failure_ = Box{"La operación no se guardó. Error: " + rt::errorText(), data::Title::Error, rt::Icon::Hand};
        return core::failedSave(rc, failure_->text, failure_->title);
    }
    for (const Box& b : notices_) rt::message(b.text, b.title, b.icon);
    core::SaveResult stored;
    stored.stored = true;
    return stored;
}

core::Saved<Posted> refused(const std::string& why) {
    core::Saved<Posted> result;
    result.saved = core::failedSave(kRefused, why, data::Title::Warning);
    return result;
}

// With no hook set this costs nothing and returns 0. The hook's code becomes the current file
// error before fail() asks the runtime for its text.
int SavingRun::step(const char* name) {
    const FailHook& hook = failHook();
    if (!hook) return 0;
    if (int rc = hook(name)) {
        data::setFileError(rc);
        return fail(rc, std::string("Grabando (") + name + "). Error: ");
    }
    return 0;
}

// The first box wins: a later failure on the way out does not hide the cause. A zero rc is
// replaced by the transaction error, so a caller that tests the result still stops.
int SavingRun::fail(int rc, const std::string& text) {
    if (!failure_) failure_ = Box{text + rt::errorText(), data::Title::Error, rt::Icon::Hand};
    return rc ? rc : data::setFileError(data::ERR_TRANSACTION);
}

int SavingRun::refuse(const std::string& text) {
    if (!failure_) failure_ = Box{text, data::Title::Warning, rt::Icon::Exclamation};
    return data::setFileError(data::ERR_TRANSACTION);
}

void SavingRun::notice(const std::string& text, const char* title) {
    notices_.push_back(Box{text, title, rt::Icon::Exclamation});
}

// With a limit of 999999, a counter that gives 999998 passes, while 999999 reaches the end: it is
// either refused or handed out as the last number with the counter set back to 1. When refuseAt is
// set, overflow must not be null, because it becomes a std::string; otherwise null or empty just
// means no notice.
int SavingRun::number(const char* field, std::int64_t limit, const char* overflow, bool refuseAt, std::int64_t& n) {
    if (int rc = takeCounter(field, n)) return fail(rc, "Leyendo los contadores de la empresa. Error: ");
    if (n + 1 <= limit) return 0;
    if (refuseAt) return refuse(overflow);  // the rollback gives the counter back
    // The last number is used and the counter starts again, so no number repeats.
    if (overflow && *overflow) notice(overflow, data::Title::Warning);
    PARAMEML.buffer().setValue(field, rt::Value(std::int64_t(1)));
    if (int rc = PARAMEML.file().put()) return fail(rc, "Error actualizando empresa. Error: ");
    return 0;
}

// A blank type, a file that does not open and a type not found all give 0, the same as a stored
// function of 0. The file is closed again only when it was opened here, so a caller's open file
// stays open.
int instrumentFunction(const std::string& type) {
    if (rt::clip(type).empty()) return 0;
    data::RecordFile& f = TIPOSTAR.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return 0;
    TIPOSTAR.buffer().clear();
    TAR.CODTAR = type;
    const int function = f.get(TAR.KEYTAR01) == 0 ? int(TAR.FUNCION) : 0;
    if (opened) f.close();
    return function;
}

namespace {

// The cash-box kind of an other instrument by its type's function; -1 none.
int instrumentKind(int function) {
    switch (function) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    default: return -1;
    }
}

// The update routines take no arguments and read these globals, so every field is assigned on each
// call; otherwise a cheque's number or bank would carry over into the next entry.
int entry(const Decimal& amount, bool instrument, int kind, const std::string& number, const std::string& bank,
          const std::string& card, bool otherPlace) {
    GLO.MONTOCAJA = amount;
    GLO.TIPOCAJA = std::uint8_t(kind);
    GLO.CHETARCAJA = number;
    GLO.BANCOCAJA = bank;
    GLO.TARCAJA = card;
    DCT.OTRAPLAZA = std::uint8_t(otherPlace ? 1 : 0);
    return instrument ? ACTUALIZACHETARCAJA() : ACTUALIZAEFECTIVOCAJA();
}

}  // namespace

// The fields common to the payment are set once, then each means that is not zero makes its own
// entry: cash 100 and cheque 50 give two entries, of kinds 0 and 1. The first error ends the run
// and goes back to the caller, whose transaction must undo the earlier entries.
int cashBoxEntries(const Means& m, const std::string& reference, std::int32_t date, const std::string& description,
                   const std::string& customer, const char* kind, const std::string& documents) {
    if (DCT.USACAJA == 0) return 0;
    DCT.TIPTRANCAJA = kind;
    DCT.NUMDOCCAJA = documents;
    GLO.REFCAJA = reference;
    GLO.FECCAJA = date;
    DCT.DESCRIP1CAJA = description;
    DCT.CODIGOCAJA = customer;
    if (!m.cash.isZero())
        if (int rc = entry(m.cash, false, 0, "", "", "", false)) return rc;
    if (!m.cheque.isZero())
        if (int rc = entry(m.cheque, true, 1, m.chequeNumber, m.bank, "", m.otherPlace)) return rc;
    if (!m.card.isZero())
        if (int rc = entry(m.card, true, 2, m.cardNumber, "", m.cardType, false)) return rc;
    if (!m.instrument.isZero()) {
        // A function outside 0 to 3 gives -1 and no entry; an unknown type counts as function 0
        // and is entered as kind 2.
        const int k = instrumentKind(instrumentFunction(m.instrumentType));
        if (k >= 0)
            if (int rc = entry(m.instrument, true, k, m.instrumentNumber, m.instrumentBank, m.instrumentType, false))
                return rc;
    }
    return 0;
}

int readCustomer(const std::string& code) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    return PROCLIML.file().get(PRO.KEYPRO01);
}

int customerGone(SavingRun& run, const std::string& customer, int rc) {
    if (rc == data::ERR_NOT_FOUND)
        return run.refuse("El cliente " + std::string(rt::clip(customer)) +
                          " ya no existe: fue eliminado desde otra estación. No se guardó nada.");
    return run.fail(rc, "Leyendo el cliente. Error: ");
}

// Only fills the buffer: the caller adds the amounts and writes the record. Both dates are kept
// twice, as a date number and as digits.
void newCustomerDocument(const std::string& control, const std::string& customer, const char* kind,
                         const std::string& number, std::int32_t issue, std::int32_t due) {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control;
    CPD.CONTROLDOC = control;
    CPD.TIPREG = 1;
    CPD.CODIGO = customer;
    CPD.TIPTRAN = kind;
    CPD.NUMREF = number;
    CPD.CONTADOR = 1;
    CPD.TOTCONTADOR = 1;
    CPD.TIPODOC = 1;
    CPD.FECEMIS = issue;
    CPD.FECEMISS = dateDigits(issue);
    CPD.FECVENC = due;
    CPD.FECVENCS = dateDigits(due);
    CPD.NOMBRE = PRO.NOMBRE.get();
    CPD.HORA = rt::clock();
    CPD.CODUSER = GLO.CODUSER.str();
    CPD.FACTORCAMBIO = DCT.FACTORCAMBIO.get();
    CPD.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    CPD.IDCAJERO = DCT.IDCAJERO.str();
}

int statistics(SavingRun& run, const std::string& customer, std::int32_t date, const Decimal& credit,
               const Decimal& tax, const Decimal& paid) {
    if (int rc = run.step("estadisticas")) return rc;
    PartyMonth month;
    month.tipreg = 1;
    month.party = customer;
    month.issue = date;
    month.credit = credit;
    month.tax = tax;
    month.paid = paid;
    if (int rc = ESTADISTICAPROCLI(month)) return run.fail(rc, "Actualizando las estadísticas del cliente. Error: ");
    return 0;
}

// Zero or fewer copies print nothing. The report settings are assigned again for each copy, so no
// copy depends on what the previous run left in them.
void printDocuments(const std::string& format, int copies) {
    for (int i = 0; i < copies; ++i) {
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = std::string(rt::clip(format));
        report::FRB.ReportEditAction = 0;
        reports::CallReportType("Formatos_Documentos");
    }
}

}  // namespace detail
}  // namespace clinora::receivables
