/*
 * Prepares the records the cash tests start from, reads back what the windows stored, and scripts
 * the keystrokes the deposit tests share. A test adds its movements, queues keys on a
 * ScriptDriver, runs the window and then checks the files. Records pass through the global
 * buffers, so what a reader leaves there lasts only until the next use of that buffer. The script
 * helpers build on each other: header fills the top of the form, and balance needs the bank's line
 * already in the list.
 */
#pragma once
// A station with a bank, two accounts and the cash movements of two cash
// boxes, and helpers to read back what the windows stored.
#include <string>
#include <vector>

#include "cash/cash.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajad.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::cash::testing {

using namespace core;
using namespace core::testing;
namespace key = ui::key;

inline rt::Decimal amount(const char* text) { return rt::Decimal::parse(text); }

// One movement of a cash box.
struct Movement {
    const char* control;
    const char* box;
    // The instrument code, 0 to 4, which is also the number of the tab that lists it.
    int instrument;
    const char* amount;
    const char* reference;
    // Left at 0 the movement can show in its tab; any other value keeps it out.
    int deposited = 0;
};

class CashStation : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        setParameters([] {
            PAR.NOMBRE = "Clinica Central";
            // The next voucher number: the first deposit stored takes 40, the second 41.
            PAR.NROINIBANDEP = 40;
        });
        storeAccount("1.1.01", "Banco Uno");
        storeAccount("1.1.05", "Caja principal");
        store(BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
            BAN.CUENTACON = "1.1.01";
            // Both balances start equal, so a deferred deposit shows in the difference: 250 brings
            // SALACTLIB to 1250 and leaves SALDISPO at 1000.
            BAN.SALACTLIB = rt::Value(amount("1000"));
            BAN.SALDISPO = rt::Value(amount("1000"));
        });
        // Each code is stored both as a user and as a cash box, which lets the box list find a
        // cashier's name.
        for (const char* user : {"ANA", "BETO"}) {
            store(SECUSUML, [user] {
                SEC.CODUSER = user;
                SEC.DESCRIP = std::string("Cajero ") + user;
            });
            store(CAJAH, [user] { CAH.CODCAJA = user; });
        }
        // The clock and the working date are the same fixed day, and the period ends on March 31,
        // so a date such as 02/04/2026 is refused in any year the tests run.
        rt::setTestClock(rt::date(3, 10, 2026), rt::time(9, 0));
        DCT.FECHAPROCESO = rt::date(3, 10, 2026);
        GLO.FECPROHAS = rt::date(3, 31, 2026);
        DCT.ELIMINACAJA = 1;
        DCT.GENERADEP = 1;
        // Storing the boxes left BETO in the buffer, which the movements window would take as the
        // chosen box.
        CAJAH.buffer().clear();
    }
    void TearDown() override {
        rt::clearTestClock();
        // These globals outlive a test, so they are reset here to keep one test's amount or cancel
        // mark out of the next.
        GLO.LINEA = 0;
        GLO.DIFERENCIAS = rt::Decimal(0);
        GLO.MONTOCHE = rt::Decimal(0);
        GLO.CODUSER = "";
        DepositoCancelado = 0;
        BancoDeposito = "";
        ReferenciaDeposito = "";
        BankStation::TearDown();
    }

    template <class Fill>
    void setParameters(Fill fill) {
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        // The record is read before fill runs, so fields that fill does not set keep their stored
        // values.
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        fill();
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    PARAMEML_Buffer& parameters() {
        data::RecordFile& f = PARAMEML.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        EXPECT_EQ(f.get(PAR.KEYPAR01), 0);
        f.close();
        // This is the global buffer and not a copy; a later read of PARAMEML changes what the
        // caller sees.
        return PAR;
    }

    void storeMovements(std::initializer_list<Movement> list) {
        for (const Movement& m : list)
            store(CAJAM, [&m] {
                CAM.CONTROL = m.control;
                CAM.CODCAJA = m.box;
                CAM.TIPOCOBRO = m.instrument;
                CAM.MONTOCOBRADO = rt::Value(amount(m.amount));
                CAM.NUMREF = m.reference;
                CAM.FECEMIS = rt::date(3, 9, 2026);
                CAM.TIPTRAN = "FAC";
                CAM.DEPOSITADO = m.deposited;
            });
    }

    // Reads one movement into the CAM buffer.
    void readMovement(const char* control) {
        data::RecordFile& f = CAJAM.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        // get looks the record up by the key value in the buffer, so the control is set first.
        CAM.CONTROL = control;
        ASSERT_EQ(f.get(CAM.KEYCAJM01), 0) << control;
        f.close();
    }

    // The controls in the deposit list, in its order.
    std::vector<std::string> depositList() {
        std::vector<std::string> v;
        data::RecordFile& f = CAJAD.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        // The same key orders the window's deposit list, so the two can be compared row by row. An
        // empty file gives an empty vector.
        if (f.setKey(CAM1.KEYCAJD01) == 0)
            while (f.next() == 0) v.push_back(CAM1.CONTROL.get());
        f.close();
        return v;
    }
};

// Date, release date, bank and reference keyed; the focus on the first
// concept line.
inline ScriptDriver& header(ScriptDriver& d, const char* release = nullptr) {
    // The first Enter accepts the date. Without a release date the next one passes over that field
    // and leaves the form's own value.
    d.press(key::ENTER);
    if (release) d.type("?MOV:FECHALIB", release);
    return d.press(key::ENTER)
        .type("?MOV:CODIGO", "B01")
        .press(key::ENTER)
        .type("?MOV:REFEREN", "DEP-1")
        .press(key::ENTER);
}

// The counterpart line on the cash account, and Esc to the totals.
inline ScriptDriver& balance(ScriptDriver& d) {
    // Call it once the bank's line is in the list, which takes two more Enters after header. Esc
    // reaches the totals only when the lines balance; otherwise the form drops them and goes back
    // to the second concept line.
    return d.accept("?Insert")
        .type("?CON:CUENTACON", "1.1.05")
        .press(key::TAB)
        .accept("?OK")
        .accept("?Cancel")
        .focus("?List")
        .press(key::ESC);
}

inline ScriptDriver& balanceAndAccept(ScriptDriver& d) {
    return balance(d).accept("?OK").answer(rt::BUTTON_OK);  // no deposit format
}

}  // namespace clinora::cash::testing
