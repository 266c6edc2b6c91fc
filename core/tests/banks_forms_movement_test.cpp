// The accounting line of a bank movement and the bank movement of a payment:
// the proposed amounts and line numbers, the required cost centre, the lines
// generated for a cheque, the voucher, the bank's balances and the
// notifications of an accepted movement, and what leaving keeps.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/shared/notify.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using namespace testing;
namespace key = ui::key;

// Parses amounts from text, so a fraction such as 1.5 never passes through a binary floating-point
// value and can be compared with EXPECT_EQ.
rt::Decimal amount(const char* text) { return rt::Decimal::parse(text); }

// Station for the line form Act_Cuentas1. The tests play its caller: before each opening they set
// the last line number, the entry's difference and the control in the globals and in the CON
// buffer.
class Movements : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        storeAccount("1.1.01", "Banco Central");
        storeAccount("2.1.01", "Proveedores");
        // The extra argument marks this account as one that needs a cost centre. The line form
        // shows ?CON:CODCC for it and hides the field for 2.1.01.
        storeAccount("6.1.01", "Gastos de oficina", 1);
        store(CENTROSCOSTOS, [] { CEN.CENTROCOSTO = "ADMINISTRACION"; });
    }
    // Puts back the globals that the tests set in the caller's place, before the base station is
    // taken down, so no line number, difference or payment mode is left behind.
    void TearDown() override {
        GLO.LINEA = 0;
        GLO.DIFERENCIAS = rt::Decimal(0);
        GLO.PAGOCHEQUE = 0;
        BankStation::TearDown();
    }
    // The lines of a movement, as "number account debit credit".
    std::vector<std::string> storedLines(const std::string& control) {
        // Reads through the key from the start of the control until another control or the end of
        // the file comes up. It overwrites the CON buffer and leaves the control in it, and some
        // tests go on from there.
        std::vector<std::string> v;
        data::RecordFile& f = CONBANCO.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        // Clearing first leaves the rest of the key empty, so the position set below lies ahead of
        // the control's first line whatever the buffer held before.
        CONBANCO.buffer().clear();
        CON.CONTROL = control;
        if (f.setKeyFrom(CON.KEYCON01) == 0)
            while (f.next() == 0 && CON.CONTROL.get() == control)
                v.push_back(std::to_string(CON.NUMLIN.get()) + " " + CON.CUENTACON.get() + " " +
                            CON.DEBITOS.get().toString(2) + " " + CON.CREDITOS.get().toString(2));
        f.close();
        return v;
    }
};

// The difference is debits less credits. At -150.00 the credits lead by 150, so the form proposes
// a debit of 150.00. At 80.00 it proposes a credit, and at zero both amounts stay blank.
TEST_F(Movements, ANewLineProposesWhatBalancesTheEntry) {
    struct Case {
        const char* difference;
        const char* debit;
        const char* credit;
    } cases[] = {{"-150.00", "150.00", ""}, {"80.00", "", "80.00"}, {"0", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        GLO.LINEA = 3;
        GLO.DIFERENCIAS = amount(c.difference);
        CON.CONTROL = "M1";
        // The steps are queued here and played once runWith has the form open. They may refer to
        // the loop's case because they run before the iteration ends.
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.value("?CON:DEBITOS"), c.debit);
             EXPECT_EQ(s.value("?CON:CREDITOS"), c.credit);
         }).accept("?Cancel");
        EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas1), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GLO.LINEA, 4);  // reserved at the opening; the caller gives it back
    }
}

// Every key of the line form from each field: the account's Esc and Up
// leave without a line, F2 opens each field's look-up, the others step back
// and on, and Down on "&Aceptar" presses it.
TEST_F(Movements, EveryKeyOfTheLineFormIsWalked) {
    struct Row {
        const char* field;
        int key;
        const char* to;  // the focus; "" closes; "=Procedure" opens that window
        // The account typed before the key is tried. It matters for the look-up rows, whose fields
        // depend on the account: 6.1.01 for the cost centre and 7.1.01 for the payee name.
        const char* account = "1.1.01";
    };
    // Stored with the last flag set so that ?CON:NOMBRE can take the focus for its F2 row, as
    // 6.1.01 does for ?CON:CODCC.
    storeAccount("7.1.01", "Honorarios", 0, 1);
    const Row rows[] = {
        {"?CON:CUENTACON", key::ESC, ""},
        {"?CON:CUENTACON", key::UP, ""},
        {"?CON:CUENTACON", key::F2, "=Cuentas_Bancos_Brw"},
        {"?CON:CODCC", key::F2, "=CentrosCosto_Brw", "6.1.01"},
        {"?CON:NOMBRE", key::F2, "=Beneficiarios_Brw", "7.1.01"},
        {"?CON:DESCRIP1", key::ESC, "?CON:CUENTACON"},
        {"?CON:DESCRIP1", key::UP, "?CON:CUENTACON"},
        {"?CON:DESCRIP1", key::SHIFT_TAB, "?CON:CUENTACON"},
        {"?CON:DESCRIP1", key::DOWN, "?CON:DEBITOS"},
        {"?CON:DEBITOS", key::ESC, "?CON:DESCRIP1"},
        {"?CON:DEBITOS", key::UP, "?CON:DESCRIP1"},
        {"?CON:DEBITOS", key::SHIFT_TAB, "?CON:DESCRIP1"},
        {"?CON:DEBITOS", key::DOWN, "?CON:CREDITOS"},
        {"?CON:CREDITOS", key::ESC, "?CON:DEBITOS"},
        {"?CON:CREDITOS", key::UP, "?CON:DEBITOS"},
        {"?CON:CREDITOS", key::SHIFT_TAB, "?CON:DEBITOS"},
        {"?CON:CREDITOS", key::DOWN, "?OK"},
        {"?OK", key::ESC, "?CON:CREDITOS"},
        {"?OK", key::UP, "?CON:CREDITOS"},
        {"?OK", key::SHIFT_TAB, "?CON:CREDITOS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        GLO.LINEA = 1;
        GLO.DIFERENCIAS = amount("-10");
        CON.CONTROL = "M1";
        const std::string to = r.to;
        ScriptDriver d;
        // The two rows that close the form start on the untouched account field. The others need
        // an accepted account before the later fields can be walked.
        if (!to.empty()) d.type("?CON:CUENTACON", r.account).accept("?CON:CUENTACON");
        d.focus(r.field).press(r.key);
        if (!to.empty()) {
            // A leading "=" is cut off and the rest is the window the key must open. That window
            // is closed again before the line form itself is left.
            if (to[0] == '=')
                d.expectWindow(to.substr(1)).accept("?Close");
            else
                d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
            // Rows with an empty target skip this step, since the key under test has already
            // closed the form.
            d.accept("?Cancel");
        }
        EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas1), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    // Every row ended without saving, so not one of the walks may have left a line behind.
    EXPECT_TRUE(storedLines("M1").empty());
    // Down on "&Aceptar" stores the line.
    GLO.LINEA = 1;
    // With a difference of -10 the form proposes a debit of 10.00, and this is the amount stored
    // without being typed. CON.CONTROL still holds M1 from the storedLines call above.
    GLO.DIFERENCIAS = amount("-10");
    ScriptDriver d;
    // Saving does not end the form: it goes on to another new line, so the script needs a Cancel
    // after the Down key.
    d.type("?CON:CUENTACON", "1.1.01").accept("?CON:CUENTACON").focus("?OK").press(key::DOWN).accept("?Cancel");
    runWith(ui::InsertRecord, Act_Cuentas1);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto stored = storedLines("M1");
    ASSERT_EQ(stored.size(), 1u);
    // Compares the end of the text alone, so the line number does not matter to this check.
    EXPECT_TRUE(stored[0].ends_with(" 1.1.01 10.00 0.00")) << stored[0];
    // Ctrl+' in the next line brings back what the field held in the line saved last.
    ScriptDriver next;
    next.type("?CON:CUENTACON", "1.1.01")
        .accept("?CON:CUENTACON")
        .type("?CON:DESCRIP1", "Pago de luz")
        .accept("?OK")
        .focus("?CON:DESCRIP1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:DESCRIP1"), ""); })
        .press(key::CTRL_QUOTE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:DESCRIP1"), "Pago de luz"); })
        .accept("?Cancel");
    runWith(ui::InsertRecord, Act_Cuentas1);
    ASSERT_TRUE(next.ok()) << next.account();
}

// Opening the form moves GLO.LINEA from 1 to 2, and each save moves it on again before the line is
// stored. The two lines therefore get 3 and 4, and number 2 stays unused.
TEST_F(Movements, ALineSeriesNumbersOnAndAnAccountWithCostCentresNeedsOne) {
    GLO.LINEA = 1;
    // Starting from a balanced entry, the first line gets no proposal. The 100 typed as its debit
    // makes the difference +100, which the second line then proposes as a credit of 100.00.
    GLO.DIFERENCIAS = rt::Decimal(0);
    CON.CONTROL = "M1";
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?CON:CODCC")); })
        .type("?CON:CUENTACON", "6.1.01")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // The field appears once Tab has left the account, because that is when the account is
            // looked up. The same step fills the description with the account's name.
            EXPECT_TRUE(s.shown("?CON:CODCC"));
            EXPECT_EQ(s.value("?CON:DESCRIP1"), "Gastos de oficina");
        })
        .type("?CON:DEBITOS", "100")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // no cost centre
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CON:CODCC"); })
        .type("?CON:CODCC", "ADMINISTRACION")
        .accept("?OK")
        .expectWindow("Act_Cuentas1")
        .type("?CON:CUENTACON", "2.1.01")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?CON:CODCC")); })
        .focus("?CON:DEBITOS")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?CON:DEBITOS"), "");
            EXPECT_EQ(s.value("?CON:CREDITOS"), "100.00");
        })
        .accept("?OK")
        .accept("?Cancel");
    EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas1), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    // The refused ?OK keeps the form open with the typed debit and moves the focus to the missing
    // cost centre, so filling in that field is enough to save.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Debe indicar el centro de costo.");
    EXPECT_EQ(storedLines("M1"), (std::vector<std::string>{"3 6.1.01 100.00 0.00", "4 2.1.01 0.00 100.00"}));
    EXPECT_EQ(GLO.LINEA, 4);
    // The form keeps the running difference up to date as lines are saved: 0 + 100 - 100 = 0.
    EXPECT_TRUE(GLO.DIFERENCIAS.get().isZero());
}

// Row 2 of the account list is 2.1.01, the line's own account, so choosing it keeps the typed
// description. Row 1 is 1.1.01, a different account, and its name replaces the text.
TEST_F(Movements, AChangedLineKeepsItsDescriptionForTheSameAccountAndDropsAThirdPartyNotAsked) {
    store(CONBANCO, [] {
        CON.CONTROL = "M1";
        CON.NUMLIN = 2;
        CON.CUENTACON = "2.1.01";
        CON.DESCRIP1 = "Mi texto";
        // A third party on an account that does not ask for one; saving the changed line has to
        // empty it.
        CON.CODTER = "X-1";
        CON.DEBITOS = rt::Value(amount("40"));
    });
    // The caller's list holds the line it read.
    ASSERT_EQ(CONBANCO.relate().Open(), data::Level::Benign);
    CON.CONTROL = "M1";
    CON.NUMLIN = 2;
    ASSERT_EQ(CONBANCO.file().get(CON.KEYCON01), 0);
    ScriptDriver d;
    d.focus("?CON:CUENTACON")
        .press(key::F2)
        .expectWindow("Cuentas_Bancos_Brw")
        .choose("?Browse:1", 2)
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:DESCRIP1"), "Mi texto"); })
        .focus("?CON:CUENTACON")
        .press(key::F2)
        .choose("?Browse:1", 1)
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:DESCRIP1"), "Banco Central"); })
        .accept("?OK");
    EXPECT_EQ(runWith(ui::ChangeRecord, Act_Cuentas1), ui::RequestCompleted);
    CONBANCO.relate().Close();
    ASSERT_TRUE(d.ok()) << d.account();
    // A change keeps the line's number 2 and its debit of 40.00; unlike an insert, it takes no new
    // number.
    EXPECT_EQ(storedLines("M1"), (std::vector<std::string>{"2 1.1.01 40.00 0.00"}));
    ASSERT_EQ(CONBANCO.file().openOrCreate(), 0);
    // No key is set here: storedLines left the control and number of the line it read in the
    // buffer, and this get uses them.
    ASSERT_EQ(CONBANCO.file().get(CON.KEYCON01), 0);
    EXPECT_EQ(CON.CODTER.get(), "");
    EXPECT_EQ(CON.DESCRIP1.get(), "Banco Central");
    CONBANCO.file().close();
}

// The counterpart line typed through the line form: the proposed amount on
// the given account, then the series ended.
ScriptDriver& balanceWith(ScriptDriver& d, const char* account) {
    // Works where ?Insert has just been accepted, as it starts in the line form. After ?OK the
    // form offers one more line, so ?Cancel is what leads back to the movement, and the caller can
    // chain further steps on the returned driver.
    return d.type("?CON:CUENTACON", account).press(key::TAB).accept("?OK").accept("?Cancel");
}

// Station for MovBancoPagos with one bank, two users with maximum amounts and a client that
// records notifications. It starts as a cheque payment prepared by a caller; tests of a movement
// keyed by hand set GLO.PAGOCHEQUE to 0.
class PaymentMovement : public Movements {
protected:
    void SetUp() override {
        Movements::SetUp();
        store(BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
            BAN.CUENTACON = "1.1.01";
            BAN.SALACTLIB = rt::Value(amount("5000"));
            BAN.SALDISPO = rt::Value(amount("5000"));
            // Turns on the bank-debit tax for this bank. At 1.5 percent a cheque of 1000 costs 15
            // more, so the balances fall by 1015, and the tax is booked against 5.1.09.
            BAN.IDB = 1;
            BAN.PORIDB = rt::Value(amount("1.5"));
            BAN.CUENTAIDB = "5.1.09";
        });
        data::RecordFile& par = PARAMEML.file();
        ASSERT_EQ(par.openOrCreate(), 0);
        PAR.CONTROL = 1;
        // The parameter record is read before it is written back, so the values seeded by the base
        // set-up stay and the voucher number alone changes.
        ASSERT_EQ(par.get(PAR.KEYPAR01), 0);
        PAR.NROINIBANCHE = 7;
        ASSERT_EQ(par.put(), 0);
        par.close();
        // The two maximums lie on either side of the 1000 paid in the cheque tests: ANA's 500 is
        // exceeded and LUIS's 2000 is not, so a warning may go to registration 11 but not to 22.
        for (auto [user, limit, reg] : {std::tuple{"ANA", "500", 11}, {"LUIS", "2000", 22}}) {
            store(SECUSUDNOTIFY, [user = user, limit = limit] {
                SECD.CODUSER = user;
                SECD.TIPOMODULO = "BANCOS";
                SECD.NROSUSCRIPCION = 90;
                SECD.POR_MAS_MENOS = 1;
                SECD.MONTOAVALIDAR = rt::Value(amount(limit));
            });
            store(SECUSUNOTIFY, [user = user, reg = reg] {
                SECN.CODUSER = user;
                SECN.NROREGISTRO = reg;
            });
        }
        setNotificationClient(client);
        DCT.ACTIVARORVEXBEACON = 1;
        DCT.TOKENORVEXBEACON = "tok";
        // rt::date takes month, day and year, so this is 10 March, which the form shows as
        // 10/03/2026. A fixed clock keeps the dates and the days of deferral the same on every
        // run.
        rt::setTestClock(rt::date(3, 10, 2026), rt::time(9, 0));
        DCT.FECHAPROCESO = rt::date(3, 10, 2026);
        // The last day of the process period; a movement dated later is refused.
        GLO.FECPROHAS = rt::date(3, 31, 2026);
        // Makes the form take the kind, reference, payee, amount and concept from the GLO fields
        // below instead of asking for them all.
        GLO.PAGOCHEQUE = 1;
        GLO.FECHACHE = rt::date(3, 10, 2026);
        GLO.REFERENCIA = "000123";
        GLO.BENEFICIARIO = "Proveedor Uno";
        GLO.MONTOCHE = amount("1000");
        GLO.CONCEPTOCH = "Pago de la factura 55";
        GLO.CONTROLCH = "CTRL1";
        readBank("B01");  // the caller has the bank in its buffer
    }
    void TearDown() override {
        // Takes the recording client out of the global slot before the fixture goes, so later code
        // cannot send to this test's recorder.
        setNotificationClient(nullptr);
        DCT.ACTIVARORVEXBEACON = 0;
        DCT.TOKENORVEXBEACON = "";
        rt::clearTestClock();
        GLO.ESTEBANCOCH = "";
        GLO.CONTROLCH = "";
        Movements::TearDown();
    }
    // GoogleTest builds a new fixture object for each test, so the recorded calls begin empty and
    // the counts below cover one test alone.
    std::shared_ptr<RecordingNotificationClient> client = std::make_shared<RecordingNotificationClient>();
};

// The generated lines are a bank credit of 1000, a bank credit of 15 for the tax and a tax debit
// of 15. Debits less credits give 15 - 1015 = -1000, which the typed counterpart must cover.
TEST_F(PaymentMovement, AnAcceptedChequeTakesItsVoucherTaxAndBalancesAndWarnsAboveAMaximum) {
    ScriptDriver d;
    d.press(key::ENTER)     // date
        .press(key::ENTER)  // release date: the kind, reference and payee are the caller's
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?MOV:CONCEPTO"); })
        .press(key::ENTER)
        .press(key::ENTER)  // the lines are generated
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List");
            // ?OK stays hidden while the lines do not balance, so an unbalanced movement cannot be
            // accepted. Once the counterpart is in, Esc on the list reaches it.
            EXPECT_FALSE(s.shown("?OK"));
            EXPECT_EQ(s.value("?LOC:DIFERENCIA"), "-1,000.00");
        })
        .press(key::ESC)  // not balanced: back to the concept, the lines made again later
        .press(key::ENTER)
        .accept("?Insert")
        .expectWindow("Act_Cuentas1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:DEBITOS"), "1,000.00"); });
    balanceWith(d, "2.1.01")
        .expectWindow("MovBancoPagos")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Hint")); })
        .focus("?List")
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?OK");
    // MovBancoPagos takes no argument; it learns through this global that a record is to be
    // inserted, so the value must be set before the call.
    ui::GlobalRequest = ui::InsertRecord;
    EXPECT_EQ(MovBancoPagos(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();

    // The lines were generated twice, yet they run from 1 to 3 without doubles, so going back
    // removed the first set. Opening the line form took 4 and its save took 5.
    EXPECT_EQ(storedLines("CTRL1"), (std::vector<std::string>{"1 1.1.01 0.00 1000.00", "2 1.1.01 0.00 15.00",
                                                              "3 5.1.09 15.00 0.00", "5 2.1.01 1000.00 0.00"}));
    data::RecordFile& mov = MOVBANCO.file();
    ASSERT_EQ(mov.openOrCreate(), 0);
    MOV.CONTROL = "CTRL1";
    ASSERT_EQ(mov.get(MOV.KEYMOV01), 0);
    // The movement takes the voucher number held in the parameters, 7, and the parameter record
    // moves on to 8, as checked further down.
    EXPECT_EQ(MOV.NROCOMPROBANTE, 7);
    EXPECT_EQ(MOV.MONTOIDB.get(), amount("15"));
    // Zero for a movement that came from the payment window; one keyed by hand gets 1, as the
    // deposit test shows.
    EXPECT_EQ(MOV.AUTMAN, 0);
    EXPECT_EQ(MOV.CONCEPTO.get(), "Pago de la factura 55");
    mov.close();
    // Reads the bank from its file again, so the checks see the stored balances and not what was
    // in the buffer. Both fall by the cheque and its tax: 5000 - 1000 - 15 = 3985.
    readBank("B01");
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("3985"));
    EXPECT_EQ(BAN.SALDISPO.get(), amount("3985"));
    // The bank remembers the cheque's number as a number, so the reference "000123" loses its
    // leading zeros.
    EXPECT_EQ(BAN.CORRELATIVO, 123);
    data::RecordFile& par = PARAMEML.file();
    ASSERT_EQ(par.openOrCreate(), 0);
    PAR.CONTROL = 1;
    ASSERT_EQ(par.get(PAR.KEYPAR01), 0);
    EXPECT_EQ(PAR.NROINIBANCHE, 8);
    par.close();

    const auto calls = client->calls();  // the payee is the caller's: only the maximum
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "sendNotifyToUser");
    EXPECT_EQ(calls[0].args.number, 11);
    // rfind with position 0 tests for a prefix: the text must start this way, while what follows
    // "Usuario: " is left out of the comparison.
    EXPECT_EQ(
        calls[0].args.content.rfind(
            "Se emitió un cheque numero 000123, a nombre de beneficiario Proveedor Uno por un monto que supera lo "
            "permitido, monto del cheque 1000, monto máximo 500. Usuario: ",
            0),
        0u)
        << calls[0].args.content;
}

// The list shows the three generated lines before the window is closed, so the empty result
// afterwards proves that leaving took them away and not that they were never made.
TEST_F(PaymentMovement, LeavingKeepsNoLineAndTouchesNeitherBankNorVoucher) {
    // A caller that names the bank by its code only.
    BANCOS.buffer().clear();
    GLO.ESTEBANCOCH = "B01";
    ScriptDriver d;
    d.press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, 0, "?List"), (std::vector<std::string>{"1.1.01", "1.1.01", "5.1.09"}));
            EXPECT_EQ(s.value("?MOV:CODIGO"), "B01");
        })
        .close();
    ui::GlobalRequest = ui::InsertRecord;
    EXPECT_EQ(MovBancoPagos(), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(storedLines("CTRL1").empty());
    EXPECT_EQ(storedRecords(MOVBANCO), 0);
    readBank("B01");
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("5000"));
    EXPECT_TRUE(client->calls().empty());
}

TEST_F(PaymentMovement, AChequeDatedAfterTheProcessPeriodIsRefused) {
    // This is 2 April, two days past the end of the process period on 31 March.
    GLO.FECHACHE = rt::date(4, 2, 2026);
    ScriptDriver d;
    d.press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?MOV:FECHA");
            // The refused date is replaced by 10 March, the date of both the clock and the
            // process, and the focus stays on the field.
            EXPECT_EQ(s.value("?MOV:FECHA"), "10/03/2026");
        })
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    ui::GlobalRequest = ui::InsertRecord;
    EXPECT_EQ(MovBancoPagos(), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    // Two boxes appear: the refusal, then the confirmation that Esc on the date asks for while a
    // cheque payment is under way. Without such a payment Esc leaves at once.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Fecha de la transacción no puede ser mayor al mes de proceso:|" +
                                        rt::formatDate(rt::date(3, 31, 2026), "@d14"));
    EXPECT_EQ(d.messages()[1].title, "Mensaje de Confirmación");
}

// The payee typed here differs from the one left in GLO.BENEFICIARIO, which counts as a change of
// payee. The amount of 1000 also exceeds ANA's maximum, so two notifications go out.
TEST_F(PaymentMovement, AChequeKeyedByHandSendsThePayeeChangeAndTheMaximum) {
    GLO.PAGOCHEQUE = 0;  // no payment window: GLO:BENEFICIARIO is what an earlier one left
    ScriptDriver d;
    d.press(key::ENTER)
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?TIPOREF:CH"); })
        .press(key::ENTER)
        .type("?MOV:REFEREN", "000124")
        .press(key::ENTER)
        .type("?MOV:BENEFICIARIO", "Otro Beneficiario")
        .press(key::ENTER)
        .type("?MOV:CONCEPTO", "Pago a mano")
        .press(key::ENTER)
        .press(key::ENTER)
        .type("?MOV:CREDITOS", "1000")
        .press(key::ENTER)
        .accept("?Insert");
    balanceWith(d, "2.1.01").focus("?List").press(key::ESC).accept("?OK");
    ui::GlobalRequest = ui::InsertRecord;
    EXPECT_EQ(MovBancoPagos(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto calls = client->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "sendNotifyToSubscribers");
    // The change of payee goes to the subscribers and comes first. Its text writes the amount as
    // 1000.00, whereas the warning about the maximum writes 1000.
    EXPECT_EQ(calls[0].args.content.rfind("Se cambió el beneficiario en pago con cheque numero 000124, beneficiario "
                                          "original Proveedor Uno nuevo beneficiario, Otro Beneficiario, banco B01, "
                                          "monto 1000.00. Usuario: ",
                                          0),
              0u)
        << calls[0].args.content;
    EXPECT_EQ(calls[1].function, "sendNotifyToUser");
    EXPECT_EQ(calls[1].args.number, 11);
}

// The payment movement form's keyboard route by hand: Enter and Down go forward field by
// field, Esc, Shift+Tab and Up go back, back from "Fecha:" leaves; on the
// balanced lines Esc and Shift+Tab reach "&Totalizar", Right and Left walk
// between it and "&Salir", and a back key there returns to the amount.
TEST_F(PaymentMovement, EveryRouteKeyIsWalked) {
    GLO.PAGOCHEQUE = 0;
    struct Stop {
        const char* field;
        const char* typed;  // nullptr: nothing typed
    };
    // The fields in the order in which the form visits them. The reference and the amount have to
    // be typed, since the form stops with a message when they are missing or zero.
    const std::vector<Stop> route = {
        {"?MOV:FECHA", nullptr},     {"?MOV:FECHALIB", nullptr},    {"?TIPOREF:CH", nullptr},
        {"?MOV:REFEREN", "000124"},  {"?MOV:BENEFICIARIO", "Otro"}, {"?MOV:CONCEPTO", "Pago a mano"},
        {"?MOV:CONCEPTO1", nullptr}, {"?MOV:CREDITOS", "1000"},     {"?List", nullptr}};
    const int forwardKeys[] = {key::ENTER, key::DOWN};
    const int backKeys[] = {key::ESC, key::SHIFT_TAB, key::UP};
    for (int forward : forwardKeys)
        for (int back : backKeys) {
            SCOPED_TRACE(::testing::Message() << "forward " << forward << " back " << back);
            ScriptDriver d;
            // The loop ends one stop early because the last entry, the list, is just a place to
            // arrive at.
            for (std::size_t i = 0; i + 1 < route.size(); ++i) {
                if (route[i].typed) d.type(route[i].field, route[i].typed);
                // The name is captured by value because the script plays after this loop has
                // ended, when a reference to the loop's counter would no longer be valid.
                d.press(forward).inspect(
                    [next = route[i + 1].field](const Screen& s) { EXPECT_EQ(s.focusName(), next); });
            }
            // Back from the amount, field by field to the date.
            d.focus("?MOV:CREDITOS");
            // Starts at the amount, entry 7 of the route, and ends on entry 0, the date, after
            // seven presses.
            for (std::size_t i = route.size() - 2; i > 0; --i)
                d.press(back).inspect([prev = route[i - 1].field](const Screen& s) { EXPECT_EQ(s.focusName(), prev); });
            d.press(back);  // from the date: no cheque payment, it leaves at once
            ui::GlobalRequest = ui::InsertRecord;
            EXPECT_EQ(MovBancoPagos(), ui::RequestCancelled);
            // EXPECT and not ASSERT, so one failing pair of keys does not stop the remaining pairs
            // from being tried.
            EXPECT_TRUE(d.ok()) << d.account();
        }

    for (int back : {key::ESC, key::SHIFT_TAB}) {
        SCOPED_TRACE(back);
        // The three first Enter presses pass the date, the release date and the kind of document.
        // The rest fills in and balances a cheque, because the walk below needs ?OK to be visible.
        ScriptDriver d;
        d.press(key::ENTER).press(key::ENTER).press(key::ENTER);
        d.type("?MOV:REFEREN", "000124").press(key::ENTER);
        d.type("?MOV:BENEFICIARIO", "Otro").press(key::ENTER);
        d.type("?MOV:CONCEPTO", "Pago").press(key::ENTER).press(key::ENTER);
        d.type("?MOV:CREDITOS", "1000").press(key::ENTER).accept("?Insert");
        balanceWith(d, "2.1.01")
            .focus("?List")
            .press(back)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
            .press(key::RIGHT)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Cancel"); })
            .press(key::LEFT)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
            .press(key::UP)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?MOV:CREDITOS"); })
            .close()
            .answer(rt::BUTTON_YES);
        ui::GlobalRequest = ui::InsertRecord;
        MovBancoPagos();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The release date of 13 March is three days after the movement's 10 March, which makes it
// deferred. Choosing ?TIPOREF:DP also swaps the amount field from credits to debits.
TEST_F(PaymentMovement, ADeferredDepositGrowsTheBookAndTheDeferredIncreasesOnly) {
    GLO.PAGOCHEQUE = 0;
    ScriptDriver d;
    d.press(key::ENTER)
        .type("?MOV:FECHALIB", "13/03/2026")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:DESDIFERIDO"), "Diferido por 3 días");
            EXPECT_EQ(s.focusName(), "?TIPOREF:CH");
            EXPECT_TRUE(s.shown("?MOV:CREDITOS"));
        })
        .accept("?TIPOREF:DP")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?MOV:REFEREN");
            EXPECT_TRUE(s.shown("?MOV:DEBITOS"));
            EXPECT_FALSE(s.shown("?MOV:CREDITOS"));
        })
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)  // no reference
        .type("?MOV:REFEREN", "D-1")
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?MOV:DEBITOS"); })
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)  // zero
        .type("?MOV:DEBITOS", "500")
        .press(key::ENTER)
        .accept("?Insert")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:CREDITOS"), "500.00"); });
    balanceWith(d, "2.1.01").focus("?List").press(key::ESC).accept("?OK");
    ui::GlobalRequest = ui::InsertRecord;
    EXPECT_EQ(MovBancoPagos(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d),
              (std::vector<std::string>{"No ha indicado la referencia del documento.", "Monto no puede ser cero (0)"}));
    readBank("B01");
    // The book balance grows at once, 5000 + 500 = 5500, and the same 500 is added to the deferred
    // debits. The available balance stays at 5000 because the release date is still ahead.
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("5500"));
    EXPECT_EQ(BAN.DEBDIF.get(), amount("500"));
    EXPECT_EQ(BAN.SALDISPO.get(), amount("5000"));
    // MOV is checked as the form left it in the buffer, with no new read from the file.
    EXPECT_EQ(MOV.DIFERIDO, 1);
    EXPECT_EQ(MOV.AUTMAN, 1);
    EXPECT_TRUE(MOV.MONTOIDB.get().isZero());  // a deposit pays no bank-debit tax
    // The bank line and its counterpart; with no tax to book, the two extra lines of a cheque are
    // not generated.
    EXPECT_EQ(storedLines(MOV.CONTROL.get()).size(), 2u);
    EXPECT_TRUE(client->calls().empty());
}

}  // namespace
}  // namespace clinora::core
