/*
 * Stores a bank movement and keeps its bank's balances and accounting lines in step with it.
 * saveBankMovement opens a transaction and hands the requested operation to run, whose steps share
 * the record buffers: MOV holds the movement, BAN the bank, PAR the counters, CON one accounting
 * line. The steps answer 0 or an error code, and the first code other than 0 ends the save.
 * Amounts are read from MOV, so they must be used before zeroMoney clears them. makeBankLines
 * rebuilds the bank's lines in a transaction of its own, outside the save.
 */
#include "core/forms/banks/movement_save.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::banks {

namespace {

using rt::dec;

// The last text serves any kind not tested for; takeVoucherNumber has turned away the kinds that
// move no balance, so only "NC" reaches it.
const char* counterText(const std::string& kind) {
    return kind == "CH"   ? "Error leyendo contador de comprobantes de cheques."
           : kind == "ND" ? "Error leyendo contador de comprobantes de notas de débito."
           : kind == "DP" ? "Error leyendo contador de comprobantes de depósitos."
                          : "Error leyendo contador de comprobantes de notas de crédito.";
}

// The kind's counter gives the voucher its number and goes up by one.
int takeVoucherNumber(const std::string& kind, SaveWrites& writes) {
    MOV.NROCOMPROBANTE = 0;
    if (!movesBalances(kind)) return 0;
    PAR.CONTROL = 1;
    int rc = PARAMEML.file().get(PAR.KEYPAR01);
    if (rc == 0) {
        auto& counter = kind == "CH"   ? PAR.NROINIBANCHE
                        : kind == "ND" ? PAR.NROINIBANND
                        : kind == "DP" ? PAR.NROINIBANDEP
                                       : PAR.NROINIBANNC;
        // The voucher takes the counter's current value and the counter is stored one higher: at
        // 41 the movement gets 41 and 42 is written. PARAMEML is part of the save's transaction,
        // so a later failure gives the number back.
        MOV.NROCOMPROBANTE = counter.get();
        counter = std::int64_t(counter.get()) + 1;
        rc = PARAMEML.file().put();
    }
    if (rc != 0) {
        MOV.NROCOMPROBANTE = 0;
        writes.fail(rc, counterText(kind));
    }
    return rc;
}

// The tax of a cheque or debit note, and the amount on its kind's side.
void placeTaxAndAmount(bool applyTax) {
    const std::string kind = MOV.TIPOREF.get();
    if (takesOut(kind)) {
        if (BAN.IDB == 1 && applyTax) {
            // The rate is a percentage and the tax is rounded to two decimals: 0.75 on a credit of
            // 1000 gives 7.50. The movement keeps its own copy of the rate.
            MOV.PORIDB = dec(BAN.PORIDB.get());
            MOV.MONTOIDB = dec((MOV.PORIDB.get() / rt::Decimal(100) * MOV.CREDITOS.get()).round(2));
        } else {
            MOV.PORIDB = dec(0);
            MOV.MONTOIDB = dec(0);
        }
        if (!MOV.DEBITOS.get().isZero() && MOV.CREDITOS.get().isZero()) {
            MOV.CREDITOS = dec(MOV.DEBITOS.get());
            MOV.DEBITOS = dec(0);
        }
    } else {
        MOV.PORIDB = dec(0);
        MOV.MONTOIDB = dec(0);
        if (MOV.DEBITOS.get().isZero() && !MOV.CREDITOS.get().isZero()) {
            MOV.DEBITOS = dec(MOV.CREDITOS.get());
            MOV.CREDITOS = dec(0);
        }
    }
}

// What the balances move by: a cheque of 1000 with 7.50 of tax counts as 1007.50, a deposit as its
// debit alone.
rt::Decimal amountOf(const std::string& kind) {
    return takesOut(kind) ? MOV.CREDITOS.get() + MOV.MONTOIDB.get() : MOV.DEBITOS.get();
}

// Clears the deferral too, so the release date falls back to the movement's own date. Callers that
// need the amounts or the deferral must take them first.
void zeroMoney() {
    for (auto* f : {&MOV.DEBITOS, &MOV.CREDITOS, &MOV.PORIDB, &MOV.MONTOIDB}) *f = dec(0);
    MOV.DIFERIDO = 0;
    MOV.FECHALIB = MOV.FECHA.get();
}

// Replaces whatever BAN held with the stored bank, so the balances are adjusted from their stored
// values and not from a form's older copy.
int readBank(SaveWrites& writes) {
    BAN.CODIGO = MOV.CODIGO.get();
    if (int rc = BANCOS.file().get(BAN.KEYBAN01)) return writes.fail(rc, "Leyendo archivo de bancos.");
    return 0;
}

int writeBank(SaveWrites& writes) {
    if (int rc = BANCOS.file().put()) return writes.fail(rc, "Actualizando archivo de bancos.");
    return 0;
}

// The stored movement is made current again, keeping what the buffer holds.
int positionStored() {
    // Reading by key overwrites the buffer with the stored values, so the form's values are set
    // aside and put back, whether or not the read succeeds. Without this, the put that follows
    // would write the old record over itself. The key fields in MOV must still be those of the
    // stored movement.
    data::Record keep(MOVBANCO.buffer().def());
    keep.copyFrom(MOVBANCO.buffer());
    const int rc = MOVBANCO.file().get(MOV.KEYMOV01);
    MOVBANCO.buffer().copyFrom(keep);
    return rc;
}

int writeMovement(SaveWrites& writes) {
    int rc = positionStored();
    if (rc == 0) rc = MOVBANCO.file().put();
    return rc ? writes.fail(rc, "Modificando movimiento.") : 0;
}

// Every accounting line of the movement removed: 0, or the code of the first
// that could not be.
int eraseLines(const std::string& control) {
    data::RecordFile& f = CONBANCO.file();
    // Each pass seeks again from the movement's first line, because the line found before has been
    // erased. Clearing the buffer keeps that line's values out of the seek.
    for (;;) {
        CONBANCO.buffer().clear();
        CON.CONTROL = control;
        int rc = f.setKeyFrom(CON.KEYCON01);
        if (rc == 0) rc = f.next();
        // Running off the end of the file and reaching another movement's line both mean the work
        // is done, so a movement without lines answers 0.
        if (rc == data::ERR_NOT_AVAILABLE || (rc == 0 && CON.CONTROL.get() != control)) return 0;  // none left
        if (rc == 0) rc = f.erase();
        if (rc != 0) return rc;
    }
}

constexpr const char* kLinesNotRemoved = "Eliminando líneas contables del movimiento.";

int removeLines(SaveWrites& writes) {
    if (int rc = eraseLines(MOV.CONTROL.get())) return writes.fail(rc, kLinesNotRemoved);
    return 0;
}

int run(const MovementSaveInput& in, SaveWrites& writes) {
    const std::string kind = MOV.TIPOREF.get();
    // Taken before any step runs, since zeroMoney resets the deferral.
    const bool deferred = MOV.DIFERIDO == 1;
    switch (in.op) {
    case MovementSave::Insert: {
        if (int rc = takeVoucherNumber(kind, writes)) return rc;
        if (int rc = readBank(writes)) return rc;
        placeTaxAndAmount(in.applyTax);
        if (int rc = MOVBANCO.file().add()) return writes.fail(rc, "Agregando movimiento.");
        applyToBank(1, kind, deferred, amountOf(kind));
        if (takesOut(kind) && !deferred) BAN.MONTOIDB += MOV.MONTOIDB.get();
        // The reference is stored as an integer: "000123" gives 123, and text that does not begin
        // with a number gives 0.
        if (kind == "CH") BAN.CORRELATIVO = std::strtoll(std::string(rt::trim(MOV.REFEREN.get())).c_str(), nullptr, 10);
        return writeBank(writes);
    }
    case MovementSave::InsertVoid: {
        if (int rc = takeVoucherNumber(kind, writes)) return rc;
        if (int rc = readBank(writes)) return rc;
        zeroMoney();
        if (int rc = MOVBANCO.file().add()) return writes.fail(rc, "Agregando movimiento.");
        return removeLines(writes);
    }
    case MovementSave::Change: {
        if (int rc = readBank(writes)) return rc;
        placeTaxAndAmount(in.applyTax);
        if (int rc = writeMovement(writes)) return rc;
        // The old effect is taken back in full before the new one is applied. A cheque going from
        // 1000 plus 7.50 to 1200 plus 9.00 gives back 1007.50 and takes 1209.00, so SALACTLIB
        // drops by 201.50. Both steps use the same kind and deferral, so these must match the
        // stored movement.
        const rt::Decimal old = takesOut(kind) ? in.oldAmount + in.oldTax : in.oldAmount;
        applyToBank(-1, kind, deferred, old);
        applyToBank(1, kind, deferred, amountOf(kind));
        return writeBank(writes);
    }
    case MovementSave::Void: {
        if (int rc = readBank(writes)) return rc;
        // The balances are corrected first because amountOf reads the amounts that zeroMoney is
        // about to clear.
        if (movesBalances(kind)) {
            applyToBank(-1, kind, deferred, amountOf(kind));
            if (int rc = writeBank(writes)) return rc;
        }
        zeroMoney();
        if (int rc = writeMovement(writes)) return rc;
        return removeLines(writes);
    }
    case MovementSave::Delete: {
        if (int rc = readBank(writes)) return rc;
        int rc = positionStored();
        if (rc == 0) rc = MOVBANCO.file().erase();
        if (rc != 0) return writes.fail(rc, "Eliminando movimiento.");
        if (int rc = removeLines(writes)) return rc;
        if (!movesBalances(kind)) return 0;
        applyToBank(-1, kind, deferred, amountOf(kind));
        return writeBank(writes);
    }
    }
    return 0;
}

}  // namespace

bool takesOut(const std::string& kind) { return kind == "CH" || kind == "ND"; }

bool movesBalances(const std::string& kind) { return takesOut(kind) || kind == "DP" || kind == "NC"; }

// A deferred deposit of 500 adds 500 to SALACTLIB and to DEBDIF and leaves SALDISPO alone; one
// that is not deferred adds it to SALACTLIB and SALDISPO. The change is made in the buffer, so the
// caller must write the bank.
void applyToBank(int sign, const std::string& kind, bool deferred, const rt::Decimal& amount) {
    if (!movesBalances(kind)) return;
    const rt::Decimal a = sign < 0 ? -amount : amount;
    if (takesOut(kind)) {
        BAN.SALACTLIB -= a;
        if (deferred)
            BAN.CREDIF += a;
        else
            BAN.SALDISPO -= a;
    } else {
        BAN.SALACTLIB += a;
        if (deferred)
            BAN.DEBDIF += a;
        else
            BAN.SALDISPO += a;
    }
}

// SALACTLIB is left alone because applyToBank counted the amount there when the movement was
// stored. Releasing a deposit of 500 adds 500 to SALDISPO and takes it from DEBDIF.
void releaseInBank(const std::string& kind, const rt::Decimal& debits, const rt::Decimal& creditsAndTax) {
    if (kind == "DP" || kind == "NC") {
        BAN.SALDISPO += debits;
        BAN.DEBDIF -= debits;
    } else if (takesOut(kind)) {
        BAN.SALDISPO -= creditsAndTax;
        BAN.CREDIF -= creditsAndTax;
    }
}

int SaveWrites::fail(int rc, std::string_view action) {
    // The first failure keeps its text, so a later, more general wording cannot hide it. The error
    // text is read here, so call this straight after the operation that failed.
    if (rc != 0 && failure.empty()) failure = std::string(action) + " Error : " + rt::errorText();
    return rc;
}

SaveResult saveBankMovement(const MovementSaveInput& in) {
    SaveWrites writes;
    const int rc = withinTransaction({&PARAMEML.file(), &BANCOS.file(), &MOVBANCO.file(), &CONBANCO.file()}, [&] {
        int rc = run(in, writes);
        if (rc == 0 && in.within) rc = in.within(writes);
        return rc;
    });
    if (rc != 0) {
        // Nothing was kept: the bank in the buffer as stored.
        BAN.CODIGO = MOV.CODIGO.get();
        if (BANCOS.file().isOpen()) BANCOS.file().get(BAN.KEYBAN01);
        writes.fail(rc, "No se guardó el movimiento.");  // a failure the writes did not word: the commit's
        return failedSave(rc, writes.failure);
    }
    // Notices wait until the transaction has ended, so no message box holds it open while the user
    // answers.
    for (const SaveWrites::Notice& n : writes.notices) ui::Message(n.text, n.title);
    SaveResult stored;
    stored.stored = true;
    if (const auto voucher = MOV.NROCOMPROBANTE.get(); voucher != 0) stored.number = std::to_string(voucher);
    return stored;
}

namespace {

int addLine(const std::string& control, int number, const std::string& account, const std::string& text,
            const rt::Decimal& debit, const rt::Decimal& credit) {
    CONBANCO.access().PrimeRecord();
    CON.CONTROL = control;
    CON.NUMLIN = number;
    CON.CUENTACON = account;
    CON.DESCRIP1 = text;
    CON.DEBITOS = dec(debit);
    CON.CREDITOS = dec(credit);
    return CONBANCO.file().add();
}

}  // namespace

Saved<BankLines> makeBankLines(const BankLinesInput& in) {
    const std::string control = MOV.CONTROL.get();
    const std::string kind = MOV.TIPOREF.get();
    const std::string payee = MOV.BENEFICIARIO.get();
    const bool taxed = BAN.IDB == 1 && in.applyTax && takesOut(kind);
    SaveWrites writes;
    // All the lines or none: a movement with only some of the bank's lines could balance wrongly.
    const int rc = withinTransaction({&CONBANCO.file()}, [&] {
        if (int rc = eraseLines(control)) return writes.fail(rc, kLinesNotRemoved);
        int rc = addLine(control, 1, BAN.CUENTACON.get(), kind == "CH" ? "CH-" + payee : BAN.NOMBRE.get(),
                         MOV.DEBITOS.get(), MOV.CREDITOS.get());
        if (rc == 0 && taxed) {
            const rt::Decimal tax = (BAN.PORIDB.get() / rt::Decimal(100) * MOV.CREDITOS.get()).round(2);
            const std::string text = "IDB-" + std::string(rt::clip(kind)) + "-" + payee;
            rc = addLine(control, 2, BAN.CUENTACON.get(), text, 0, tax);
            if (rc == 0) rc = addLine(control, 3, BAN.CUENTAIDB.get(), text, tax, 0);
        }
        return writes.fail(rc, "Agregando línea contable del movimiento.");
    });
    Saved<BankLines> made;
    if (rc != 0) {
        writes.fail(rc, "Agregando línea contable del movimiento.");  // a failed commit too
        made.saved = failedSave(rc, writes.failure);
        return made;
    }
    made.saved.stored = true;
    made.last = taxed ? 3 : 1;
    return made;
}

void notifyChequeAboveMaximum() {
    if (!notificationsOn()) return;
    data::FileManager& subs = SECUSUDNOTIFY.access();
    data::FileManager& users = SECUSUNOTIFY.access();
    if (subs.Open() != data::Level::Benign) return;
    users.Open();
    struct Over {
        std::string user;
        rt::Decimal limit;
    };
    // Matches are gathered before any notice goes out, so the walk through the subscriptions does
    // not depend on what notifying a user does to the buffers.
    std::vector<Over> over;
    data::RecordFile& f = SECUSUDNOTIFY.file();
    SECUSUDNOTIFY.buffer().clear();
    SECD.TIPOMODULO = "BANCOS";
    SECD.NROSUSCRIPCION = ChequeAboveMaximum;
    SECD.POR_MAS_MENOS = 1;
    // The walk stops at the first record outside the wanted group. The comparison is strict: with
    // a maximum of 1000, a cheque of 1000 passes and one of 1000.01 is notified. The tax is not
    // counted.
    if (f.setKeyFrom(SECD.KEYSECD02) == 0)
        while (f.next() == 0 && SECD.TIPOMODULO.get() == "BANCOS" && SECD.NROSUSCRIPCION == ChequeAboveMaximum &&
               SECD.POR_MAS_MENOS == 1)
            if (SECD.MONTOAVALIDAR.get() < MOV.CREDITOS.get())
                over.push_back({SECD.CODUSER.get(), SECD.MONTOAVALIDAR.get()});
    const std::string amount = notifyAmount(MOV.CREDITOS.get());
    for (const Over& o : over) {
        SECN.CODUSER = o.user;
        if (users.TryFetch(SECN.KEYSECN01) != data::Level::Benign) continue;
        notifyUser(SECN.NROREGISTRO, "Notificación de monto sobre el máximo en cheque",
                   "Se emitió un cheque numero " + MOV.REFEREN.get() + ", a nombre de beneficiario " +
                       MOV.BENEFICIARIO.get() + " por un monto que supera lo permitido, monto del cheque " + amount +
                       ", monto máximo " + notifyAmount(o.limit) + ". ");
    }
    users.Close();
    subs.Close();
}

int deleteMovementLines(const std::string& control) {
    const int rc = eraseLines(control);
    // The failure is shown at once, unlike in removeLines, which leaves its text in SaveWrites for
    // the caller.
    if (rc != 0) errors().FileError(kLinesNotRemoved);
    return rc;
}

}  // namespace clinora::core::banks
