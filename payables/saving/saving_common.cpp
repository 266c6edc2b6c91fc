/*
 * Shared groundwork for the payables postings: postSaved runs a posting's body in one transaction
 * over the documents, parameters, parties and statistics files and turns its return code into a
 * SaveResult. Inside the body, the helpers work on the global record buffers, so order matters:
 * the party is read into PRO before a new document is started in CPD. A Failure travels along with
 * the body and carries the box text out to the caller.
 */
#include "payables/saving/saving_common.hpp"

#include "core/counters/counters.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "payables/globals.hpp"
#include "payables/saving/saving.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

namespace clinora::payables {

using namespace core;

PayablesGlobals PGLO;

namespace detail {

// Only the first failure sets the text and title; later ones leave them alone. The code comes back
// unchanged, so a caller can return the call directly, and 0 records nothing.
int Failure::operator()(int rc, const std::string& prefix, const char* boxTitle) {
    if (rc != 0 && text.empty()) {
        text = prefix + rt::errorText();
        title = boxTitle;
    }
    return rc;
}

core::SaveResult postSaved(const std::function<int(Failure&)>& body) {
    Failure fail;
    const int rc = withinTransaction({&CPDOCUML.file(), &CPDALIAS.file(), &PARAMEML.file(), &PROCLIML.file(),
                                      &CONCEPTOSRET.file(), &HISPROCLI.file(), &HISRESUMEN.file()},
                                     [&] { return body(fail); });
    if (rc == 0) {
        core::SaveResult stored;
        stored.stored = true;
        return stored;
    }
    // A body that failed without describing it, or a transaction that failed by itself, still gets
    // a text for the box.
    if (fail.text.empty()) fail.text = "No se pudo guardar la transacción. Error: " + rt::errorText();
    return core::failedSave(rc, fail.text, fail.title);
}

// The number is assigned even when the counter fails, so it counts only after a return of 0.
int takeReceipt(const char* field, long& number, Failure& fail, const char* prefix) {
    std::int64_t n = 0;
    const int rc = takeReceiptCounter(field, 999999, n);
    number = long(n);
    return fail(rc, prefix, "Mensaje de error");
}

PartyMonth supplierMonth(const Party& party, std::int32_t date) {
    PartyMonth month;
    month.tipreg = std::uint8_t(party.tipreg);
    month.party = party.code;
    month.issue = date;
    return month;
}

int readSupplier(int tipreg, const std::string& code) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = tipreg;
    PRO.CODIGO = code;
    return PROCLIML.file().get(PRO.KEYPRO01);
}

// Fills the CPD buffer but adds no record; the caller completes and stores it. The party fields
// come from PRO, and whatever CPD held before is lost.
int newDocument(const Party& party, std::string& control, Failure& fail) {
    if (int rc = takeControlNumber(control)) return fail(rc, "Error:leyendo parametros en getcontrol.Error: ");
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control;
    CPD.CONTROLDOC = control;
    CPD.TIPREG = party.tipreg;
    CPD.CODIGO = party.code;
    CPD.CONTADOR = 1;
    CPD.TOTCONTADOR = 1;
    CPD.TIPODOC = 1;
    CPD.TIPOCLI = PRO.TIPOCLI.get();
    CPD.TIPOPRO = PRO.TIPOPRO.get();
    CPD.RIF = PRO.RIF.get();
    CPD.NIT = PRO.NIT.get();
    CPD.DIRECCION = PRO.DIRECC1.get() + PRO.DIRECC2.get();
    CPD.HORA = rt::clock();
    CPD.CODUSER = GLO.CODUSER.str();
    CPD.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    CPD.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    return 0;
}

int readDocument(const std::string& control) {
    CPD.CONTROL = control;
    return CPDOCUML.file().get(CPD.KEYCPD01);
}

// Walks the alias, which leaves the CPD buffer untouched, and gathers all positions before the
// caller changes any mark.
int markedPositions(int tipreg, const std::string& code, std::vector<data::Position>& out) {
    out.clear();
    data::RecordFile& f = CPDALIAS.file();
    CPDALIAS.buffer().clear();
    ACP.MARCA = 1;
    ACP.TIPREG = tipreg;
    ACP.CODIGO = code;
    int rc = f.setKeyFrom(ACP.KEYCPD04);
    while (rc == 0 && (rc = f.next()) == 0 && ACP.MARCA.get() == 1 && ACP.TIPREG.get() == tipreg &&
           ACP.CODIGO.get() == code)
        out.push_back(f.position());
    // Running out of records is a normal end, so no marked documents gives 0 and an empty list;
    // after another error the list may be partial.
    return rc == data::ERR_NOT_AVAILABLE || rc == data::ERR_NOT_FOUND ? 0 : rc;
}

void clearChequeHandOver() {
    GLO.PAGOCHEQUE = 0;
    GLO.REFERENCIA = "";
    GLO.BENEFICIARIO = "";
    GLO.MONTOCHE = Decimal(0);
    GLO.FECHACHE = 0;
}

std::string forAmount(const Decimal& amount) {
    return "Por " + std::string(rt::trim(rt::formatNumber(amount, "@n12.2")));
}

}  // namespace detail
}  // namespace clinora::payables
