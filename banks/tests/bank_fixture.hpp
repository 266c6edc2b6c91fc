/*
 * Gives each test a stored bank with known balances, plus helpers that write movements and read
 * results back from the files. The helpers work through the global record buffers BAN, MOV and
 * PAR, so each read replaces what a test had left in that buffer. After readMovement or balances,
 * the record read is still in its buffer for further checks.
 */
#pragma once
// A station with one company account "B01" (tax 0.60 %) and its files.
#include <memory>

#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "platform/data/driver.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/testing/refusal.hpp"

namespace clinora::banks::testing {

using namespace core::testing;
using core::BAN;
using core::CON;
using core::MOV;
using core::PAR;
using core::SAB;

// Amounts are given as text so that 0.30 reaches Decimal without passing through a binary
// fraction.
inline rt::Decimal amount(const char* text) { return rt::Decimal::parse(text); }

class Bank : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        // A failure here ends SetUp before the bank is stored, and the test body does not run.
        ASSERT_EQ(core::testing::seedParameters(), 0);
        store(core::BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
            BAN.CUENTA = "0102-1";
            BAN.CUENTACON = "1.1.01";
            BAN.SALACTLIB = rt::Value(amount("5000"));
            BAN.SALDISPO = rt::Value(amount("5000"));
            BAN.SALANTCON = rt::Value(amount("5000"));
            // With this as the last reconciliation, February 2024 is the earliest month that can
            // still be reconciled.
            BAN.FECHACON = rt::date(1, 31, 2024);
            BAN.IDB = 1;
            BAN.PORIDB = rt::Value(amount("0.6"));
            BAN.CUENTAIDB = "5.1.09";
        });
        core::DCT.FECHAPROCESO = rt::date(3, 10, 2024);
    }
    // Stores a movement as the form would leave it saved.
    void storeMovement(const char* control, const char* kind, std::int32_t date, const char* debit, const char* credit,
                       int deferred = 0, std::int32_t release = 0, const char* tax = "0", int marked = 0) {
        store(core::MOVBANCO, [=] {
            MOV.CONTROL = control;
            MOV.CODIGO = "B01";
            MOV.TIPOREF = kind;
            MOV.REFEREN = control;
            MOV.FECHA = date;
            // A release of 0 means none was given, and the movement's own date is used.
            MOV.FECHALIB = release ? release : date;
            MOV.DEBITOS = rt::Value(amount(debit));
            MOV.CREDITOS = rt::Value(amount(credit));
            MOV.MONTOIDB = rt::Value(amount(tax));
            MOV.DIFERIDO = deferred;
            MOV.MARCAR = marked;
        });
    }
    // The stored movement in the MOV buffer.
    bool readMovement(const char* control) {
        data::RecordFile& f = core::MOVBANCO.file();
        // Opens the file only if it was closed, and closes only what it opened, so a test that
        // holds the file open keeps it open.
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        MOV.CONTROL = control;
        const bool ok = f.get(MOV.KEYMOV01) == 0;
        if (opened) f.close();
        return ok;
    }
    // "SALACTLIB SALDISPO DEBDIF CREDIF" of the stored bank.
    std::string balances() {
        // Reads from the file, so the text shows what was stored and not what a test left in BAN.
        readBank("B01");
        return BAN.SALACTLIB.get().toString(2) + " " + BAN.SALDISPO.get().toString(2) + " " +
               BAN.DEBDIF.get().toString(2) + " " + BAN.CREDIF.get().toString(2);
    }
    std::int64_t chequeCounter() {
        data::RecordFile& f = core::PARAMEML.file();
        f.openOrCreate();
        PAR.CONTROL = 1;
        f.get(PAR.KEYPAR01);
        // Copied out before the file is closed.
        const std::int64_t v = PAR.NROINIBANCHE.get();
        f.close();
        return v;
    }
    // From now on the accounting lines refuse every `operation`
    // (data::fileop::Delete, Add), as a full disk or a damaged page would.
    void refuseOnLines(int operation) {
        refusal = std::make_unique<ui::test::Refusal>(core::CONBANCO.file(), std::initializer_list<int>{operation});
    }
    // Owned by the fixture, so it lasts until the test's object is destroyed or another
    // refuseOnLines call replaces it.
    std::unique_ptr<ui::test::Refusal> refusal;
};

}  // namespace clinora::banks::testing
