#pragma once
// A station with one company account "B01" (tax 0.60 %) and its files.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "platform/data/driver.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "platform/rt/date.hpp"

namespace clinora::banks::testing {

using namespace core::testing;
using core::BAN;
using core::CON;
using core::MOV;
using core::PAR;
using core::SAB;

inline rt::Decimal amount(const char* text) { return rt::Decimal::parse(text); }

class Bank : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        ASSERT_EQ(core::testing::seedParameters(), 0);
        store(core::BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
            BAN.CUENTA = "0102-1";
            BAN.CUENTACON = "1.1.01";
            BAN.SALACTLIB = rt::Value(amount("5000"));
            BAN.SALDISPO = rt::Value(amount("5000"));
            BAN.SALANTCON = rt::Value(amount("5000"));
            BAN.FECHACON = rt::date(1, 31, 2024);
            BAN.IDB = 1;
            BAN.PORIDB = rt::Value(amount("0.6"));
            BAN.CUENTAIDB = "5.1.09";
        });
        core::DCT.FECHAPROCESO = rt::date(3, 10, 2024);
    }
    // Stores a movement as the form would leave it saved.
    void storeMovement(const char* control, const char* kind, std::int32_t date, const char* debit,
                       const char* credit, int deferred = 0, std::int32_t release = 0, const char* tax = "0",
                       int marked = 0) {
        store(core::MOVBANCO, [=] {
            MOV.CONTROL = control;
            MOV.CODIGO = "B01";
            MOV.TIPOREF = kind;
            MOV.REFEREN = control;
            MOV.FECHA = date;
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
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        MOV.CONTROL = control;
        const bool ok = f.get(MOV.KEYMOV01) == 0;
        if (opened) f.close();
        return ok;
    }
    // "SALACTLIB SALDISPO DEBDIF CREDIF" of the stored bank.
    std::string balances() {
        readBank("B01");
        return BAN.SALACTLIB.get().toString(2) + " " + BAN.SALDISPO.get().toString(2) + " " +
               BAN.DEBDIF.get().toString(2) + " " + BAN.CREDIF.get().toString(2);
    }
    std::int64_t chequeCounter() {
        data::RecordFile& f = core::PARAMEML.file();
        f.openOrCreate();
        PAR.CONTROL = 1;
        f.get(PAR.KEYPAR01);
        const std::int64_t v = PAR.NROINIBANCHE.get();
        f.close();
        return v;
    }
    // From now on the store refuses every `statement` ("DELETE", "INSERT")
    // on the accounting lines, as a full disk or a damaged page would.
    void refuseOnLines(const char* statement) {
        data::PhysicalName where;
        ASSERT_TRUE(data::splitPhysicalName(core::CONBANCO.file().name(), where)) << core::CONBANCO.file().name();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((where.folder + "/clinora.db").c_str(), &db), SQLITE_OK);
        const std::string& table = where.table;
        const std::string sql = std::string("CREATE TRIGGER refused_") + statement + " BEFORE " + statement + " ON \"" +
                                table + "\" BEGIN SELECT RAISE(ABORT, 'refused'); END";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

}  // namespace clinora::banks::testing
