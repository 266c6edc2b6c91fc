// Text messages: the record the service takes, the outbox that stands in
// for it, and the three windows that send.
#include "receivables/sms/sms.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/dictionary/files/mensajessms.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/module.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// Keeps what would have gone to the service.
struct Recording final : SmsSender {
    // Takes the sender's place for as long as the object lives, so it has to be declared before
    // the window or the call that sends. A test without one lets its messages go to the outbox.
    Recording() { before = setSmsSender(this); }
    // Puts the earlier sender back; otherwise the pointer to this local object would stay
    // installed after the test had destroyed it.
    ~Recording() override { setSmsSender(before); }
    // Keeps the finished record, password included, and answers 0, so the caller goes on as after
    // a message that was taken.
    std::int32_t sendSMSTxt(const SmsMessage& m) override {
        records.push_back(m.record());
        return 0;
    }
    SmsSender* before = nullptr;
    std::vector<std::string> records;
};

TEST(SmsRecord, FieldsBetweenBarsWithOneOrTwoDestinations) {
    struct Case {
        SmsMessage m;
        const char* record;
    };
    // The first case shows that an empty user and password still keep their bars. In the second,
    // trailing blanks go from user, password and text, while the text's leading blanks and its own
    // bar stay as they are, and an empty area code leaves the number alone. In the third, each
    // destination ends with its own bar.
    const Case cases[] = {
        {{"", "", "Hola", {{"0414", "1234567"}}, ""}, " | | |||Hola|04141234567|"},
        {{"empresa  ", "clave ", "  Saldo |x  ", {{"", "1234567"}}, ""}, " | | |empresa|clave|  Saldo |x|1234567|"},
        {{"u", "p", "Ventas", {{"0414", "111"}, {"0212", "222"}}, ""}, " | | |u|p|Ventas|0414111|0212222|"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.m.record(), c.record);
}

TEST(SmsRecord, OnlyASplitTextLongerThanAHundredGoesAsTwo) {
    Recording sent;
    // The calls below pass no user or password: sendSms() takes them from DCT, and they appear as
    // u and p in the records.
    DCT.USUARIO_SMS_EMP = "u";
    DCT.CLAVE_SMS_EMP = "p";
    const std::string hundred(100, 'a');
    sendSms(hundred, {{"0414", "1"}}, "prueba", true);
    sendSms(hundred + "b", {{"0414", "1"}}, "prueba", true);
    sendSms(hundred + "b", {{"0414", "1"}}, "prueba", false);
    // One record for exactly 100 characters, two for 101 when split (100 and the "b" left over),
    // and one for 101 unsplit: 1 + 2 + 1 = 4. It is an ASSERT because the lines below index the
    // records.
    ASSERT_EQ(sent.records.size(), 4u);
    EXPECT_EQ(sent.records[0], " | | |u|p|" + hundred + "|04141|");
    EXPECT_EQ(sent.records[1], " | | |u|p|" + hundred + "|04141|");
    EXPECT_EQ(sent.records[2], " | | |u|p|b|04141|");
    EXPECT_EQ(sent.records[3], " | | |u|p|" + hundred + "b|04141|");
}

// Sets up one customer with a phone, C1, whose area code and number join as 04145551234, and one
// without, C2, which the free text's list must leave out. Tests that need more customers add them
// before opening the window.
class Messages : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        // The work list of balances is opened here for the tests that go through the options
        // window, and closed again in TearDown().
        ASSERT_EQ(TEMPVENCIDOS.file().openOrCreate(), 0);
        customer([] {
            PRO.PREFIJO_MOVIL = "0414";
            PRO.NUMERO_MOVIL = "5551234";
        });
        store(PROCLIML, [] {  // a customer without a phone
            PRO.TIPREG = 1;
            PRO.CODIGO = "C2";
            PRO.NOMBRE = "Mariana Luz";
        });
        DCT.USUARIO_SMS_EMP = "empresa";
        DCT.CLAVE_SMS_EMP = "secreta";
        // DCT is shared by the tests and one of them fills in the company's numbers, so they are
        // blanked here to start each test with none.
        DCT.NUMERO_MOVIL1 = "";
        DCT.NUMERO_MOVIL2 = "";
        // The lists' heading sorts go to this station's own file.
        sharedSettings_ = recvmod().ownSettings().file();
        // The name in use has to be read before this call, which replaces it. With a file under
        // the test's program folder, a sort kept by one test does not reach the shared settings.
        recvmod().ownSettings().init(program + "/recvmod.INI");
    }
    // Undoes SetUp() from the last step back, leaving the base fixture for the end.
    void TearDown() override {
        recvmod().ownSettings().init(sharedSettings_);
        TEMPVENCIDOS.file().close();
        Account::TearDown();
    }
    // The settings file that was in use before the test, held from SetUp() to TearDown().
    std::string sharedSettings_;
    // "Ana Rosa" (C3) and "Bruno Paz" (C4), beside "Farmacia Sol" (C1).
    void twoMoreWithPhones() {
        // Neither gets an area code, so they are listed and can be marked one by one, but do not
        // count as having a whole phone.
        for (auto [code, name] : {std::pair{"C3", "Ana Rosa"}, {"C4", "Bruno Paz"}})
            store(PROCLIML, [code, name] {
                PRO.TIPREG = 1;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
                PRO.NUMERO_MOVIL = "7770000";
            });
    }
    // The free text's list shows these names, in this order.
    static std::function<void(const Screen&)> names(const char* expected) {
        // Column 2 of a row is the name. Joining the names into one string checks count and order
        // together, and a failure prints the whole list.
        return [expected](const Screen& s) {
            std::string shown;
            for (const auto& row : s.control("?BROWSE:1").rows) shown += (shown.empty() ? "" : ", ") + row.at(2);
            EXPECT_EQ(shown, expected);
        };
    }
    // Stores an invoice of C1 issued on `day`. What `paid` covers counts as cash and the rest as
    // credit in the day's summary: 100 with 100 paid is cash, 40 with 0 paid is credit.
    void sale(const char* control, std::int32_t day, const char* net, const char* paid) {
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.TIPTRAN = "FAC";
            CPD.NUMREF = control;
            CPD.FECEMIS = day;
            CPD.MONTOSUB = d(net);
            CPD.MONTOPAGF = d(paid);
        });
    }
};

TEST_F(Messages, EachMarkedBalanceGoesToItsCustomersPhoneAndTheOutboxKeepsNoPassword) {
    // One invoice overdue and one not yet due, because the two get different wordings. No
    // Recording is set up here, so the messages land in the outbox file that is read below.
    owe("FAC1", "FAC", "457", "1234.5", today - 45);
    owe("FAC2", "FAC", "458", "80", today + 10);
    ScriptDriver d;
    // The script is queued first and played when the window procedure runs. The `true` in choose()
    // makes it a double click, which marks the row; after sending, the total falls back to 0, so
    // the marks are gone.
    d.expectWindow("Pedir_DatosA")
        .accept("?LOC:REINICIAR")
        .accept("?OKBUTTON")
        .expectWindow("SMS_Clientes_CxC")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.control("?TIPOMENSAJE").visible);  // one row per document
            EXPECT_EQ(s.control("?LIST").rows.size(), 2u);
        })
        .choose("?LIST", 1, true)
        .choose("?LIST", 2, true)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALMENSAJES"), "2"); })
        .accept("?BUTTON5")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALMENSAJES"), "0"); })
        .accept("?CLOSE");
    SMS_Clientes_CxC();
    ASSERT_TRUE(d.ok()) << d.account();
    std::vector<std::string> texts;
    MENSAJESSMS.file().openOrCreate();
    MENSAJESSMS.buffer().clear();
    // Positions at the start without a key, so next() gives the messages in file order, which the
    // expected list below relies on; it ends the loop with a nonzero code.
    MENSAJESSMS.file().set();
    while (MENSAJESSMS.file().next() == 0) {
        EXPECT_EQ(SMS.DESTINO.get(), "04145551234");
        texts.push_back(SMS.MENSAJE.get());
        // "secreta" is the password set in SetUp(). The service's record carries it, so this
        // checks that it was not stored along with the text, the numbers or the user.
        for (const auto& field : {SMS.MENSAJE.get(), SMS.DESTINO.get(), SMS.ORIGEN.get(), SMS.CODUSER.get()}) {
            EXPECT_EQ(field.find("secreta"), std::string::npos);
        }
    }
    MENSAJESSMS.file().close();
    // Only the overdue text gives the days, 45. The amounts are padded to one width: three blanks
    // stand before 1,234.50 and six before 80.00, so changing the picture changes these strings.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Ud. presenta un saldo vencido a 45 días de Bs.F   1,234.50 factura nro. 457",
                                        "Ud. presenta un saldo no vencido de Bs.F      80.00 factura nro. 458"}));
}

// The outbox is the table SMSSALID of the station's work database: a
// program that delivers the messages reads and marks them with sqlite3 as
// docs/receivables.md shows.
TEST_F(Messages, ADeliveringProgramReadsTheOutboxAndMarksItsMessagesSent) {
    if (data::testing::onServer()) GTEST_SKIP() << "the server series keeps the program folder's files there too";
    // The probe's output is discarded; only the exit status tells whether the command-line tool
    // can be run.
    if (std::system("sqlite3 -version > /dev/null 2>&1") != 0) CLINORA_WITHOUT("no sqlite3 here");
    sendSms("Su cita es mañana", {{"0414", "5551234"}}, "prueba");
    // The station's own reading of the date and time is kept as the reference for what the SQL
    // must compute, and the file is closed before another process opens the database.
    MENSAJESSMS.file().openOrCreate();
    MENSAJESSMS.buffer().clear();
    MENSAJESSMS.file().set();
    ASSERT_EQ(MENSAJESSMS.file().next(), 0);
    const rt::Ymd day = rt::splitDate(SMS.FECHA);
    const std::int32_t at = SMS.HORA;
    MENSAJESSMS.file().close();
    // The program folder's database, as the file's name gives it.
    std::string name = DCT.MENSAJESSMS.str();
    // The configured name may use backslashes; they become slashes so that the folder can be cut
    // off at the last one. The database lies in that folder.
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::string db = name.substr(0, name.rfind('/')) + "/clinora.db", out = program + "/salida.txt";
    ASSERT_TRUE(std::filesystem::exists(db)) << db;
    auto sqlite = [&](const std::string& sql) {
        // The SQL stands between double quotes for the shell, so it may use only single quotes
        // itself. The timeout waits up to 10 seconds for a lock. Errors go to the same file as the
        // result, so a failed query shows its message in the comparison.
        EXPECT_EQ(
            std::system(("sqlite3 -cmd '.timeout 10000' '" + db + "' \"" + sql + "\" > '" + out + "' 2>&1").c_str()),
            0);
        // The redirection empties the file on each call, so a query without rows reads back as an
        // empty string and not as the previous answer.
        std::ifstream in(out);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    char when[40];
    // The bar between date and time matches sqlite3's default column separator, so this text can
    // be compared with two columns of the output as it stands.
    std::snprintf(when, sizeof when, "%04d-%02d-%02d|%02d:%02d:%02d", day.year, day.month, day.day, rt::hours(at),
                  rt::minutes(at), rt::seconds(at));
    // Day 4 of the stored dates is 1801-01-01, hence the - 4. Times count hundredths of a second
    // from 1 at midnight: 4320001 gives (4320001 - 1) / 100 = 43200 seconds, 12:00:00. The integer
    // division drops the hundredths, as the expected text does.
    const std::string waiting =
        "SELECT _id, date(julianday('1801-01-01') + FECHA - 4), time((HORA - 1) / 100, 'unixepoch'), "
        "CODUSER, DESTINO, MENSAJE FROM SMSSALID WHERE ESTADO = 0 ORDER BY _id";
    const std::string read = sqlite(waiting);
    // The id is 1 because this is the first message in the outbox; the line break is the one
    // sqlite3 puts after each row.
    EXPECT_EQ(read, "1|" + std::string(when) + "|" + GLO.CODUSER.str() + "|04145551234|Su cita es mañana\n");
    // _ver goes up in the same statement as the state, so both change together or not at all.
    sqlite("UPDATE SMSSALID SET ESTADO = 1, _ver = _ver + 1 WHERE _id = 1");
    // The same query finds nothing now, since it takes only rows whose ESTADO is 0.
    EXPECT_EQ(sqlite(waiting), "");
    // The file is opened and read afresh, so that the state comes from the table and not from the
    // buffer filled before the update.
    MENSAJESSMS.file().openOrCreate();
    MENSAJESSMS.buffer().clear();
    MENSAJESSMS.file().set();
    ASSERT_EQ(MENSAJESSMS.file().next(), 0);
    EXPECT_EQ(SMS.ESTADO, 1);  // the station sees it sent
    MENSAJESSMS.file().close();
}

TEST_F(Messages, ASummaryByAgeOrItsOverdueTotal) {
    owe("FAC1", "FAC", "457", "1234.5", today - 45);
    Recording sent;
    ScriptDriver d;
    // The summary has one row per customer. Sending clears its mark, so the row is marked again
    // before the second message, which differs only in the type chosen.
    d.expectWindow("Pedir_DatosA")
        .accept("?LOC:REINICIAR")
        .accept("?LOC:DET_RES:Radio2")
        .accept("?OKBUTTON")
        .expectWindow("SMS_Clientes_CxC")
        .choose("?LIST", 1, true)
        .accept("?BUTTON5")
        .answer(rt::BUTTON_YES)
        .accept("?TIPOMENSAJE:Radio2")
        .choose("?LIST", 1, true)
        .accept("?BUTTON5")
        .answer(rt::BUTTON_YES)
        .accept("?CLOSE");
    SMS_Clientes_CxC();
    ASSERT_TRUE(d.ok()) << d.account();
    // 45 days fall in the range from 31 to 60, shown as "A 60d"; ranges without a balance are left
    // out of the text. The second message gives the overdue total alone.
    EXPECT_EQ(sent.records, (std::vector<std::string>{
                                " | | |empresa|secreta|Resumen de Saldos Vencidos  A 60d 1,234.50|04145551234|",
                                " | | |empresa|secreta|Estimado cliente ud. presenta un saldo vencido de Bs.F     "
                                "1,234.50|04145551234|"}));
}

TEST_F(Messages, TheDaysSalesToTheCompanysNumbersOrWhyNot) {
    sale("F1", today, "100", "100");
    sale("F2", today, "40", "0");
    sale("F3", today - 1, "999", "0");  // another day
    Recording sent;
    // Formatted once and used both as what the user types and as the date expected in the message,
    // so the two cannot differ.
    const std::string day = rt::formatDate(today, "@d06b");
    ScriptDriver none;
    // The first answer is to the question before sending, the second to the notice that there is
    // no number; the window stays open after it and is closed with its button.
    none.type("?LOC:FECHAENTAS", day)
        .press(key::TAB)
        .accept("?BUTTON3")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .accept("?BUTTON1");
    SMS_Ventas_Dia();  // no number to send to
    ASSERT_TRUE(none.ok()) << none.account();
    EXPECT_EQ(none.messages().back().text, "No numeros telefonicos asignados para el envío de mensajes.");
    EXPECT_TRUE(sent.records.empty());

    // Set between the two openings, so the same sales are now sent. The area codes have no leading
    // 0 and none is added: 414 and 111 give 414111.
    DCT.PREFIJO_MOVIL1 = "414";
    DCT.NUMERO_MOVIL1 = "111";
    DCT.PREFIJO_MOVIL2 = "212";
    DCT.NUMERO_MOVIL2 = "222";
    ScriptDriver both;
    both.type("?LOC:FECHAENTAS", day).press(key::TAB).accept("?BUTTON3").answer(rt::BUTTON_YES).accept("?BUTTON1");
    SMS_Ventas_Dia();
    ASSERT_TRUE(both.ok()) << both.account();
    // One record serves both numbers. Cash is F1's 100 and credit is F2's 40; F3's 999 would show
    // up here if the date were not respected.
    EXPECT_EQ(sent.records,
              (std::vector<std::string>{" | | |empresa|secreta|Resumen ventas netas al " + day +
                                        " Contado =       100.00 Credito =        40.00|414111|212222|"}));
}

TEST_F(Messages, AFreeTextToTheMarkedCustomersFoundByName) {
    store(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "C3";
        PRO.NOMBRE = "Ana Rosa";
        PRO.NUMERO_MOVIL = "7770000";  // no area code: the number alone
    });
    Recording sent;
    ScriptDriver d;
    // C1 and C3 are listed. "Mariana Luz" also contains "ana" but has no phone, so she is missing
    // both before the search and after it. The search is typed in small letters and still finds
    // "Ana Rosa".
    d.expectWindow("SMS_Clientes_Libre")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?BROWSE:1").rows.size(), 2u); })  // only those with a phone
        .press(key::F2)
        .type("?GLO:CAMPOINFO", "ana")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            ASSERT_EQ(s.control("?BROWSE:1").rows.size(), 1u);
            EXPECT_EQ(s.control("?BROWSE:1").rows[0].at(2), "Ana Rosa");
        })
        .choose("?BROWSE:1", 1, true)
        .type("?LOC:TEXTOMENSAJE", "Feliz día")
        .accept("?BUTTON7")
        .answer(rt::BUTTON_YES)
        .accept("?CANCEL");
    SMS_Clientes_Libre();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(sent.records, (std::vector<std::string>{" | | |empresa|secreta|Feliz día|7770000|"}));
}

// A heading sorts the balances by the column's values, not their text; the
// same heading again reverses them, and the next opening keeps the choice.
// A mark then goes to the row clicked in the order shown.
TEST_F(Messages, AHeadingSortsTheBalancesByItsValuesAndTheNextOpeningKeepsIt) {
    // Chosen so that text and values sort differently: as text "45" comes before "9" and
    // "1,234.50" before "80.00", while by value both go the other way.
    owe("FAC1", "FAC", "457", "1234.5", today - 45);
    owe("FAC2", "FAC", "458", "80", today - 9);
    auto documents = [](const char* expected) {
        return [expected](const Screen& s) {
            std::string shown;
            for (const auto& row : s.control("?LIST").rows) shown += (shown.empty() ? "" : " ") + row.at(2);
            EXPECT_EQ(shown, expected);
        };
    };
    ScriptDriver d;
    // The second opening leaves out "?LOC:REINICIAR", so it goes back to the rows already built.
    // Going to another column starts in ascending order again, whatever the direction of the last
    // one.
    d.expectWindow("Pedir_DatosA")
        .accept("?LOC:REINICIAR")
        .accept("?OKBUTTON")
        .expectWindow("SMS_Clientes_CxC")
        .inspect(documents("457 458"))
        .clickHeader("?LIST", 6)  // "Dias": 9 before 45
        .inspect(documents("458 457"))
        .clickHeader("?LIST", 6)
        .inspect(documents("457 458"))
        .clickHeader("?LIST", 7)  // "Saldo Actual": 80.00 before 1,234.50
        .inspect(documents("458 457"))
        .choose("?LIST", 1, true)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LIST").rows.at(0).at(0), "✔");
            EXPECT_EQ(s.control("?LIST").rows.at(1).at(0), "");
        })
        .accept("?CLOSE")
        .expectWindow("Pedir_DatosA")
        .accept("?OKBUTTON")
        .expectWindow("SMS_Clientes_CxC")
        .inspect(documents("458 457"))
        .accept("?CLOSE");
    // One script covers both calls: the first ends at the first "?CLOSE", and the second starts at
    // the next expected "Pedir_DatosA".
    SMS_Clientes_CxC();
    SMS_Clientes_CxC();
    ASSERT_TRUE(d.ok()) << d.account();
}

// Each tab's locator moves the list to the first customer at or after what
// is typed, case aside; a heading sorts the free text's customers until
// Shift goes back to the tab's order, or another tab is chosen.
TEST_F(Messages, TheFreeTextsLocatorsAndHeadingsOrderItsCustomers) {
    twoMoreWithPhones();
    struct Locate {
        const char* tab;
        const char* entry;
        const char* typed;
        const char* found;
    };
    // C2 exists but has no phone, so it is not in the list and the locator stops at C3.
    const Locate locates[] = {
        {"?TAB1", "?PRO:CODIGO", "c3", "Ana Rosa"},
        {"?TAB1", "?PRO:CODIGO", "C2", "Ana Rosa"},  // none is C2: the next one
        {"?TAB2", "?PRO:NOMBRE", "b", "Bruno Paz"},
        {"?TAB2", "?PRO:NOMBRE", "FA", "Farmacia Sol"},
    };
    for (const Locate& l : locates) {
        SCOPED_TRACE(std::string(l.entry) + " " + l.typed);
        ScriptDriver d;
        d.expectWindow("SMS_Clientes_Libre")
            .chooseTab(l.tab)
            .type(l.entry, l.typed)
            .press(key::TAB)
            .inspect([&l](const Screen& s) {
                // `selected` counts from 1 and 0 means no row, so it is checked before 1 is taken
                // off to index the rows.
                const auto& list = s.control("?BROWSE:1");
                ASSERT_GT(list.selected, 0);
                EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(2), l.found);
            })
            .accept("?CANCEL");
        SMS_Clientes_Libre();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    ScriptDriver d;
    // The tab's order is by code: C1, C3, C4. Headings count columns from 1, so 3 is the name,
    // found at index 2 in a row. The heading is clicked once more before the tabs change, so that
    // there is a sort for the change to undo.
    d.expectWindow("SMS_Clientes_Libre")
        .inspect(names("Farmacia Sol, Ana Rosa, Bruno Paz"))
        .clickHeader("?BROWSE:1", 3)
        .inspect(names("Ana Rosa, Bruno Paz, Farmacia Sol"))
        .clickHeader("?BROWSE:1", 3)
        .inspect(names("Farmacia Sol, Bruno Paz, Ana Rosa"))
        .clickHeader("?BROWSE:1", 3, key::shift(key::MOUSE_LEFT))
        .inspect(names("Farmacia Sol, Ana Rosa, Bruno Paz"))
        .clickHeader("?BROWSE:1", 3)
        .chooseTab("?TAB2")
        .chooseTab("?TAB1")
        .inspect(names("Farmacia Sol, Ana Rosa, Bruno Paz"))
        .accept("?CANCEL");
    SMS_Clientes_Libre();
    EXPECT_TRUE(d.ok()) << d.account();
}

// A name search stays on the tab where it was made, whose list it then
// orders by name; the other tab keeps its own until one is made there.
TEST_F(Messages, AFreeTextSearchStaysOnItsTab) {
    twoMoreWithPhones();
    // Takes the driver by reference because it adds its steps to the script under construction;
    // the checks are added between one search and the next.
    auto search = [](ScriptDriver& d, const char* text) {
        d.press(key::F2).type("?GLO:CAMPOINFO", text).press(key::ENTER);
    };
    ScriptDriver d;
    d.expectWindow("SMS_Clientes_Libre").chooseTab("?TAB2");
    search(d, "b");
    d.inspect(names("Bruno Paz")).chooseTab("?TAB1").inspect(names("Farmacia Sol, Ana Rosa, Bruno Paz"));
    // All three names have an "a" somewhere, so this search drops nobody; it is the change from
    // code order to name order that shows it was applied.
    search(d, "*a");
    d.inspect(names("Ana Rosa, Bruno Paz, Farmacia Sol"))
        .chooseTab("?TAB2")
        .inspect(names("Bruno Paz"))
        .chooseTab("?TAB1")
        .inspect(names("Ana Rosa, Bruno Paz, Farmacia Sol"));
    search(d, "");  // every name again, still by name
    d.inspect(names("Ana Rosa, Bruno Paz, Farmacia Sol")).accept("?CANCEL");
    SMS_Clientes_Libre();
    EXPECT_TRUE(d.ok()) << d.account();
}

// "Marcar todos" marks the customers whose mobile phone is whole, after its
// question; "Desmarcar todos" clears the marks; an empty text is refused.
TEST_F(Messages, MarkingAllNeedsAWholePhoneAndAnEmptyTextIsRefused) {
    store(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "C3";
        PRO.NOMBRE = "Ana Rosa";
        PRO.NUMERO_MOVIL = "7770000";  // no area code
    });
    // Gives the codes of the rows whose mark column is not empty, in the order listed.
    auto marks = [](const Screen& s) {
        std::vector<std::string> out;
        for (const auto& row : s.control("?BROWSE:1").rows)
            if (!row.at(0).empty()) out.push_back(row.at(1));
        return out;
    };
    using Codes = std::vector<std::string>;
    Recording sent;
    ScriptDriver d;
    d.expectWindow("SMS_Clientes_Libre")
        .accept("?BUTTON7")
        .answer(rt::BUTTON_OK)  // no text
        .accept("?BUTTON4")
        .answer(rt::BUTTON_NO)
        .inspect([&](const Screen& s) { EXPECT_EQ(marks(s), Codes{}); })
        .accept("?BUTTON4")
        .answer(rt::BUTTON_YES)
        .inspect([&](const Screen& s) {
            EXPECT_EQ(marks(s), Codes{"C1"});
            EXPECT_EQ(s.focusName(), "?BROWSE:1");
        })
        .choose("?BROWSE:1", 2, true)  // one by one the number alone will do
        .inspect([&](const Screen& s) {
            EXPECT_EQ(marks(s), (Codes{"C1", "C3"}));
        })
        .accept("?BUTTON6")
        .answer(rt::BUTTON_YES)
        .inspect([&](const Screen& s) { EXPECT_EQ(marks(s), Codes{}); })
        .accept("?BUTTON4")
        .answer(rt::BUTTON_YES)
        .type("?LOC:TEXTOMENSAJE", "Hola")
        .accept("?BUTTON7")
        .answer(rt::BUTTON_YES)
        .accept("?CANCEL");
    SMS_Clientes_Libre();
    ASSERT_TRUE(d.ok()) << d.account();
    // One entry per button pressed, in order: the refusal of the empty text, marking declined,
    // marking accepted, unmarking, marking again, and sending. The texts are compared to the
    // letter, punctuation included.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"No indicó ningún mensaje para enviar..", "Mensaje al usuarios"},
        {"Desea marcar todos los clientes?.", "Mensaje de confirmación"},
        {"Desea marcar todos los clientes?.", "Mensaje de confirmación"},
        {"Desea desmarcar todos los clientes?.", "Mensaje de confirmación"},
        {"Desea marcar todos los clientes?.", "Mensaje de confirmación"},
        {"Esta seguro de enviar mensaje de texto de los registros marcados ?", "Mensaje de confirmación"}};
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& m : d.messages()) shown.push_back({m.text, m.title});
    EXPECT_EQ(shown, expected);
    // A single record proves two things: the refused press sent nothing, and C3 had lost its mark.
    EXPECT_EQ(sent.records, (std::vector<std::string>{" | | |empresa|secreta|Hola|04145551234|"}));
}

// The space bar marks a row of either list as a double click does; in the
// free text a tab gives the list the focus and sets the search's order.
TEST_F(Messages, TheSpaceBarMarksARowOfEitherListAndATabGivesTheListTheFocus) {
    owe("FAC1", "FAC", "457", "1234.5", today - 45);
    ScriptDriver d;
    // With one invoice the total goes from 0 to 1 and back, so the second press on the same row
    // takes the mark away.
    d.expectWindow("Pedir_DatosA")
        .accept("?LOC:REINICIAR")
        .accept("?OKBUTTON")
        .expectWindow("SMS_Clientes_CxC")
        .focus("?LIST")
        .press(key::SPACE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALMENSAJES"), "1"); })
        .press(key::SPACE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALMENSAJES"), "0"); })
        .accept("?CLOSE");
    SMS_Clientes_CxC();
    ASSERT_TRUE(d.ok()) << d.account();

    ScriptDriver free;
    free.expectWindow("SMS_Clientes_Libre")
        .focus("?BROWSE:1")
        .press(key::SPACE)
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?BROWSE:1").rows.at(0).at(0).empty()); })  // marked
        .focus("?LOC:TEXTOMENSAJE");
    // "?TAB2" comes first so that each choice really changes the tab. `mode` is captured by value
    // because the checks run after this loop has ended. The global is clipped before it is
    // compared with the one letter.
    for (auto [tab, mode] : {std::pair{"?TAB2", "N"}, {"?TAB1", "C"}})
        free.chooseTab(tab).inspect([mode](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?BROWSE:1");
            EXPECT_EQ(rt::clip(GLO.SELINFO.str()), mode);
        });
    free.accept("?CANCEL");
    SMS_Clientes_Libre();
    ASSERT_TRUE(free.ok()) << free.account();
}

// The name search of the free text: F2 or "&Buscar" shows it; Enter
// applies it, Up, Down and Esc leave the list as it was; either way the box
// hides and the list has the focus. Esc closes the day's sales window.
TEST_F(Messages, EveryKeyOfTheSearchAndTheDaysSalesGoesWhereItsRowSays) {
    store(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "C3";
        PRO.NOMBRE = "Ana Rosa";
        PRO.NUMERO_MOVIL = "7770000";
    });
    // The steps are a function so that each row can add its own presses to a fresh script; the
    // fields after it are what the window must show once they are played.
    struct Row {
        const char* how;
        std::function<void(ScriptDriver&)> steps;
        const char* focus;
        bool box;          // the search box shown after
        std::size_t rows;  // the customers listed after
    };
    // Two customers have phones and one of them matches "ana": 1 row therefore means the search
    // was applied, and 2 that it was dropped or not yet made.
    const Row rows[] = {
        {"F2", [](ScriptDriver& d) { d.focus("?BROWSE:1").press(key::F2); }, "?GLO:CAMPOINFO", true, 2},
        {"Buscar", [](ScriptDriver& d) { d.accept("?BUSCAR"); }, "?GLO:CAMPOINFO", true, 2},
        {"Enter", [](ScriptDriver& d) { d.press(key::F2).type("?GLO:CAMPOINFO", "ana").press(key::ENTER); },
         "?BROWSE:1", false, 1},
        {"Up", [](ScriptDriver& d) { d.press(key::F2).type("?GLO:CAMPOINFO", "ana").press(key::UP); }, "?BROWSE:1",
         false, 2},
        {"Down", [](ScriptDriver& d) { d.press(key::F2).type("?GLO:CAMPOINFO", "ana").press(key::DOWN); }, "?BROWSE:1",
         false, 2},
        {"Esc", [](ScriptDriver& d) { d.press(key::F2).type("?GLO:CAMPOINFO", "ana").press(key::ESC); }, "?BROWSE:1",
         false, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        ScriptDriver d;
        // The box must be hidden on opening, or the rows that expect it shown would prove nothing.
        d.expectWindow("SMS_Clientes_Libre").inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?GLO:CAMPOINFO")); });
        r.steps(d);
        // Capturing by reference is sound here because the window runs before this pass of the
        // loop ends.
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.focusName(), r.focus);
             EXPECT_EQ(s.shown("?GLO:CAMPOINFO"), r.box);
             EXPECT_EQ(s.control("?BROWSE:1").rows.size(), r.rows);
         }).accept("?CANCEL");
        SMS_Clientes_Libre();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    ScriptDriver day;
    // Esc is the last step and no button follows, so the script is complete only if the key itself
    // closes the window.
    day.expectWindow("SMS_Ventas_Dia").press(key::ESC);
    SMS_Ventas_Dia();
    EXPECT_TRUE(day.ok()) << day.account();
}

}  // namespace
}  // namespace clinora::receivables::testing
