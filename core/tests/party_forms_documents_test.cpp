// The windows of a stored document: observations, totals, lines with their
// serials and kit components, and the daily and monthly summaries.
#include <gtest/gtest.h>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/mensajesnotify.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/notify.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/testing/key_rows.hpp"

namespace clinora::core {
namespace {

using namespace testing;

// Runs the document and summary windows from scripts and compares what they show, store and send
// with amounts worked out by hand. A test stores documents and lines or fills the shared buffers,
// builds a ScriptDriver with its inspections, keys and answers, and hands it to run() with the
// window's procedure. The windows take their input from the global records GLO, DCT, CPD and PAR
// and leave results there, so the order of the assignments before a run matters and the fixtures
// reset what would reach the next test. Amounts are parsed from text, which keeps them exact
// decimals.
rt::Decimal money(const char* text) { return rt::Decimal::parse(text); }

class DocumentWindows : public WindowStation {
protected:
    // These globals outlive a test, so the caller name, movement, currency switch, window position
    // and parameters go back to empty before the base class tears down.
    void TearDown() override {
        GLO.LLAMADADESDE = "";
        GLO.MOVIMIENTO = 0;
        DCT.RECONVERSION = 0;
        GRUPOPOS = {};
        PAR.clear();
        WindowStation::TearDown();
    }
    static std::string storedObservation(int line) {
        if (!fetch(OBSERVACIONES, OBS.KEYOBS01, [] { OBS.CONTROL = "D1"; })) return "<none>";
        return OBS.text(OBS.def().fieldNumber("OBS" + std::to_string(line)));
    }
    // A component points to its kit line by time stamp: base "K" belongs to the line stamped "K".
    // The quantity is 1.5 times qty, so the default stores 1.5 and qty 0 stores a line with no
    // quantity.
    static void line(const char* stamp, const char* product, int tipinv, const char* total, int component = 0,
                     const char* base = "", int tipodet = 0, int qty = 1) {
        put(DETMOVML, [&] {
            DET.CONTROL = "D1";
            DET.FECHORA = stamp;
            DET.CODPRO = product;
            DET.TIPINV = tipinv;
            DET.TOTAL = money(total);
            DET.COMPONENTE = component;
            DET.FHPRODBASE = base;
            DET.TIPODET = tipodet;
            DET.CANTIDAD = money("1.5") * rt::Decimal(qty);
        });
    }
    // Tied to a line by the stamp as well as the product. The product is fixed at "P1", so two
    // lines of that product differ by stamp alone.
    static void serial(const char* stamp, const char* s) {
        put(DETSERIALES, [&] {
            DES.CONTROL = "D1";
            DES.CODPRO = "P1";
            DES.FECHORA = stamp;
            DES.SERIAL = s;
        });
    }
};

TEST_F(DocumentWindows, ObservationsAreAddedReplacedAndNeverClearedByEmptyLines) {
    GLO.CONTROL = "D1";
    // Only the first line gets a caption and a length of its own. The second shows the built-in
    // caption, and the length 20 turns up as the picture "@S20".
    PAR.NOMOBSERV01 = "Entrega:";
    GLO.LONOBS01 = 20;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Prompt:OBS1").text, "Entrega:");
         EXPECT_EQ(s.control("?Prompt:OBS2").text, "Observación 02");
         EXPECT_EQ(s.control("?GLO:OBS1").picture, "@S20");
     })
        .type("?GLO:OBS1", "Por la tarde")
        .accept("?Aceptar");
    ASSERT_TRUE(run(d, Observaciones));
    EXPECT_EQ(storedObservation(1), "Por la tarde");
    EXPECT_EQ(storedObservation(2), "");
    // The window empties its global entry fields after saving, so the text does not show up in the
    // next document.
    EXPECT_TRUE(GLO.OBS1.empty());

    // Again for the same document: all ten lines are replaced.
    GLO.LLAMADADESDE = "ActNCEspecial";
    ScriptDriver again;
    again.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Prompt:OBS1").text, "Observación 01"); })
        .type("?GLO:OBS2", "Segunda")
        .accept("?Aceptar");
    ASSERT_TRUE(run(again, Observaciones));
    // Only the second line was typed this time, yet the first loses "Por la tarde": the record is
    // rewritten as a whole and not merged.
    EXPECT_EQ(storedObservation(1), "");
    EXPECT_EQ(storedObservation(2), "Segunda");

    // Nothing typed, or Esc in the first line, writes nothing.
    {
        // Accepting with all lines empty must leave the stored record alone, or "Segunda" would be
        // wiped by the rule above.
        ScriptDriver empty;
        empty.accept("?Aceptar");
        ASSERT_TRUE(run(empty, Observaciones));
    }
    // The text is already in the entry field before the window opens. Esc must neither store it
    // nor leave it behind.
    GLO.OBS3 = "dada";
    ScriptDriver esc;
    esc.focus("?GLO:OBS1").press(key::ESC);
    ASSERT_TRUE(run(esc, Observaciones));
    EXPECT_EQ(storedObservation(2), "Segunda");
    EXPECT_EQ(storedObservation(3), "");
    EXPECT_TRUE(GLO.OBS3.empty());
}

// The keys that leave the document windows: Esc, Shift+Tab and Up in the
// first observation line close without writing; Shift+Tab on a serial
// viewer's list closes it, and Esc on a line viewer's list.
TEST_F(DocumentWindows, EveryWayOutByKeyIsWalked) {
    using Procedure = void (*)();
    struct Row {
        Procedure window;
        const char* field;
        int key;
    };
    const Row rows[] = {
        {Observaciones, "?GLO:OBS1", key::ESC},  {Observaciones, "?GLO:OBS1", key::SHIFT_TAB},
        {Observaciones, "?GLO:OBS1", key::UP},   {VerSerialesfac, "?Browse:1", key::SHIFT_TAB},
        {VerSerialesfac, "?Browse:1", key::ESC}, {VerSeriales, "?Browse:1", key::SHIFT_TAB},
        {VerSeriales, "?Browse:1", key::ESC},    {VerComponentes, "?Browse:1", key::ESC},
    };
    GLO.CONTROL = "D1";
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ScriptDriver d;
        if (r.window == Observaciones) d.type(r.field, "No va");
        d.focus(r.field).press(r.key);
        ASSERT_TRUE(run(d, r.window));
    }
    EXPECT_EQ(storedObservation(1), "<none>");
    // A key the caller re-mapped to Shift+Tab is no way out of a serial
    // viewer: the re-mappings go as it opens.
    for (Procedure viewer : {VerSerialesfac, VerSeriales}) {
        // Down would arrive as Shift+Tab and close the viewer if the alias were still in force.
        // The focus staying on the list and Down mapping to itself afterwards show that it was
        // dropped.
        ui::setKeyAlias(key::DOWN, key::SHIFT_TAB);
        ScriptDriver d;
        d.focus("?Browse:1")
            .press(key::DOWN)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); })
            .accept("?Close");
        ASSERT_TRUE(run(d, viewer));
        EXPECT_EQ(ui::aliasedKey(key::DOWN), key::DOWN);
    }
    // Aliases are global, so none may be left for later tests.
    ui::clearKeyAliases();
}

TEST_F(DocumentWindows, TheTotalShowsTheSubtotalBeforeLineDiscountsAndTheSecondCurrencyOnlyWhenUsed) {
    // Nothing is stored: the window works from the CPD buffer. The gross amount 90 already has the
    // 10 of line discounts taken off, so the subtotal shown is 90 + 10 = 100.00.
    CPD.MONTOBRU = money("90");
    CPD.MONTODESCUENTO = money("10");
    CPD.MONTOTOT = money("104.4");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:TOTALCOMPLETO"), "100.00");
         EXPECT_FALSE(has(s, "?LOC:TOTALBC"));
     }).accept("?Aceptar");
    ASSERT_TRUE(run(d, VerTotal));

    // Turns the second currency on. With factor 2 and "*", the total 104.4 becomes 208.80.
    DCT.RECONVERSION = 1;
    DCT.FACTORCONVERSION = money("2");
    DCT.MULTIPLICA_DIVIDE = "*";
    ScriptDriver bc;
    bc.inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTALBC"), "208.80"); }).accept("?OK");
    ASSERT_TRUE(run(bc, VerTotal));

    ScriptDriver refused;
    refused.answer(rt::BUTTON_OK);
    // The window only displays, so a request to change a record ends with one message, which the
    // script answers with OK.
    ASSERT_TRUE(run(refused, VerTotal, ui::ChangeRecord));
    ASSERT_EQ(refused.messages().size(), 1u);
    EXPECT_EQ(refused.messages()[0].title, "Solicitud inválida");
}

// The totals show values only: the focus goes between the two buttons, and
// Enter on either presses it, which closes the window.
TEST_F(DocumentWindows, EveryKeyOfTheTotalGoesWhereItShould) {
    const struct {
        const char* at;
        int key;
        ui::testing::KeyLead lead;  // focus "": the window closes
    } rows[] = {
        {"?OK", key::ENTER, {""}},
        {"?Aceptar", key::ENTER, {""}},
        {"?OK", key::TAB, {"?Aceptar"}},
        {"?Aceptar", key::SHIFT_TAB, {"?OK"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(r.key));
        ScriptDriver d;
        // Pins the starting focus, so that a key pressed on "?OK" or "?Aceptar" is judged from a
        // known place.
        d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); });
        ui::testing::pressLeadingTo(d, "VerTotal", r.at, r.key, r.lead, "?Aceptar");
        ASSERT_TRUE(run(d, VerTotal));
        // Must hold for each row, including those where the key only moved the focus and the
        // window was closed afterwards.
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    }
}

// The window's own rows keep the general rate; the reduced and luxury rates
// follow them only when the document carries them.
TEST_F(DocumentWindows, TheTotalAddsTheReducedAndLuxuryRatesTheDocumentCarries) {
    // The expected taxes are base times rate: 10 at 8 % gives 0.80, 5 at 8 % gives 0.40 and 50 at
    // 31 % gives 15.50. An empty tax marks a rate whose rows must be absent.
    const struct {
        const char* name;
        const char *general, *reduced, *luxury;  // bases
        const char *reducedTax, *luxuryTax;
    } cases[] = {
        {"general", "20", "0", "0", "", ""},
        {"reducida", "0", "10", "0", "0.80", ""},
        {"suntuaria", "0", "0", "50", "", "15.50"},
        {"mixta", "20", "5", "50", "0.40", "15.50"},
    };
    // This text becomes the first word of the added captions, as in "IVA 8.00 %".
    GLO.IDIMPUESTO = "IVA";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one buffer, so amounts of the case before must not remain in it.
        CPDOCUML.buffer().clear();
        // All three rates are set in every case, so a rate alone must not bring up its rows; the
        // base decides.
        CPD.PORIMP = money("16"), CPD.PORIMPR = money("8"), CPD.PORIMPL = money("31");
        CPD.BASEIMPONIBLEIVA = money(c.general), CPD.BASEIMPONIBLER = money(c.reduced);
        CPD.BASEIMPONIBLEL = money(c.luxury);
        // Rounded to two decimals, as the amounts are shown.
        const auto tax = [](const char* base, const char* rate) {
            return rt::Value((rt::Decimal::parse(base) * rt::Decimal::parse(rate) / rt::Decimal(100)).round(2));
        };
        CPD.MONTOIMP = tax(c.general, "16"), CPD.MONTOIMPR = tax(c.reduced, "8"), CPD.MONTOIMPL = tax(c.luxury, "31");
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             // The general rate's rows stay, whatever the document carries.
             EXPECT_EQ(s.value("?CPD:BASEIMPONIBLEIVA"), std::string(c.general) + ".00");
             EXPECT_EQ(s.value("?CPD:PORIMP"), "16.00 %");
             const struct {
                 const char *suffix, *base, *tax, *caption;
             } added[] = {{"R", c.reduced, c.reducedTax, "IVA 8.00 %"}, {"L", c.luxury, c.luxuryTax, "IVA 31.00 %"}};
             for (const auto& a : added) {
                 const bool carried = std::string(a.base) != "0";
                 const std::string n = a.suffix;
                 // The assertion leaves only this inspection when it fails, which keeps the lines
                 // below from reading controls that do not exist.
                 ASSERT_EQ(has(s, "?CPD:MONTOIMP" + n), carried) << n;
                 if (!carried) continue;
                 EXPECT_EQ(s.control("?Prompt:IMP" + n).text, a.caption);
                 EXPECT_EQ(s.value("?CPD:BASEIMPONIBLE" + n), std::string(a.base) + ".00");
                 EXPECT_EQ(s.value("?CPD:MONTOIMP" + n), a.tax);
                 // Dropping the four characters of "IVA " from the caption leaves the rate as its
                 // own field shows it, "8.00 %".
                 EXPECT_EQ(s.value("?CPD:PORIMP" + n), std::string(a.caption).substr(4));
             }
         }).accept("?Aceptar");
        ASSERT_TRUE(run(d, VerTotal));
    }
}

TEST_F(DocumentWindows, TheDetailTotalsProductsAndServicesAndOpensALinesOwnSerials) {
    put(CPDOCUML, [] {
        CPD.CONTROL = "D1";
        CPD.NOMBRE = "Clínica Sur";
    });
    // Gives the quantity column three decimals, so 1.5 is shown as "1.500".
    PAR.MASKDECCANT = "@n12.3";
    line("1", "P1", 0, "10");
    line("2", "S1", 1, "5");
    line("3", "X1", 2, "7");
    line("4", "P1", 0, "3");
    line("5", "C1", 0, "100", 1, "1");
    serial("1", "AAA");
    serial("1", "BBB");
    serial("4", "CCC");
    // Leaves just the control number in the buffer, so the customer name on the window can only
    // come from the stored document.
    CPD.clear();
    CPD.CONTROL = "D1";
    GLO.CONTROL = "OTRO";  // another window's document
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?CPD:NOMBRE"), "Clínica Sur");
         EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"P1", "S1", "X1", "P1"}));
         EXPECT_EQ(column(s, "?Browse:1", 3).at(0), "1.500");
         EXPECT_EQ(s.value("?LOC:TOTPROD"), "13.00");
         EXPECT_EQ(s.value("?LOC:TOTSERVICIO"), "5.00");
     })
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:5")
        .expectWindow("VerSerialesfac")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"AAA", "BBB"}));
            EXPECT_EQ(s.value("?GLO:TOTALSERIALES"), "2");
        })
        .accept("?Close")
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:6")
        .expectWindow("VerComponentes")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"C1"})); })
        .accept("?Close")
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:7")
        .expectWindow("MuestraFoto")
        .press(key::ESC)
        .expectWindow("VerdetalleFac")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 4u); })
        .choose("?Browse:1", 4)
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:5")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"CCC"})); })
        .accept("?Close")
        .accept("?Close");
    ASSERT_TRUE(run(d, VerdetalleFac));
    EXPECT_EQ(GLO.TOTALSERIALES, 1);
    EXPECT_EQ(GLO.CONTROL.str(), "OTRO");  // the viewer's popup is handed its document
    // The stamp is clipped before the comparison so that trailing blanks do not count.
    EXPECT_EQ(rt::clip(GLO.FECHORA.str()), "4");

    // The work file's serials of a line that has none.
    GLO.TOTALSERIALES = 7;
    // The viewer opens at 100 + 400 = 500 across and keeps the group's 50 down and height of 300.
    GRUPOPOS = {100, 50, 400, 300};
    ScriptDriver none;
    none.inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?Browse:1").rows.empty());
            EXPECT_EQ(s.state().props.rect, (ui::Rect{500, 50, 0, 300}));  // at the group's right edge
        })
        .accept("?Close");
    ASSERT_TRUE(run(none, VerSeriales));
    EXPECT_EQ(GLO.TOTALSERIALES, 0);
}

TEST_F(DocumentWindows, KitComponentsAreCountedAndAnInvoiceWarnsOnlyOfMissingSerials) {
    // The kit's description comes from the product file, found through DCT.CODPRO.
    put(INVENTML, [] {
        INV.CODPRO = "KIT";
        INV.DESCRIP1 = "Botiquín completo";
    });
    line("K", "KIT", 0, "0", 0, "", 4);
    // Lines a, b and c point to the kit line "K" and add up to 10 + 4 + 1 = 15.00. Line c has the
    // same TIPODET as line a but quantity 0, so it gets no icon. Line d points elsewhere and stays
    // out of the list and the total.
    line("a", "C1", 0, "10", 1, "K", 2);      // serials pending
    line("b", "C2", 1, "4", 1, "K", 3);       // no price
    line("c", "C3", 0, "1", 1, "K", 2, 0);    // nothing to wait for
    line("d", "C4", 0, "50", 1, "OTHER", 2);  // another kit's
    GLO.CONTROL = "D1";
    // The stamp of the kit line picks whose components are listed.
    GLO.FECHORA = "K";
    DCT.CODPRO = "KIT";
    GLO.MOVIMIENTO = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"C1", "C2", "C3"}));
         const auto& styles = s.control("?Browse:1").rowStyles;
         EXPECT_EQ(styles.at(0).icon, "serial.ico");
         EXPECT_EQ(styles.at(1).icon, "Ped.ico");
         EXPECT_EQ(styles.at(2).icon, "");
         EXPECT_EQ(s.value("?LOC:DESCRIPCIONCOMPUESTO1"), "Botiquín completo");
         EXPECT_EQ(s.value("?LOC:TOTFAC"), "15.00");
     })
        .accept("?Close")
        .answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(d, VerComponentes));
    // Two lines carry an icon, but only the missing serials give a message; the line without a
    // price is just marked.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Existen productos a los cuales no se le han asignados los seriales.");
    EXPECT_EQ(GLO.CONTADOR, 3);
    // Line a alone is counted here, while CONTADOR counts all three components.
    EXPECT_EQ(GLO.FALTASERIALES, 1);

    // A quote warns of nothing; a missing kit product says so.
    GLO.MOVIMIENTO = 2;
    DCT.CODPRO = "GONE";
    ScriptDriver quote;
    quote.inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:DESCRIPCIONCOMPUESTO1"), "No existe"); })
        .accept("?Close");
    ASSERT_TRUE(run(quote, VerComponentes));
    EXPECT_TRUE(quote.messages().empty());
}

// Fixes the date, time, user and notification client, so that the texts of the summaries can be
// compared word for word.
class Summaries : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // The recording client keeps the calls in memory for the test to look at.
        setNotificationClient(client);
        // The clock and the process date are set to the same day: the first gives the time in the
        // sent text, the second the day the window opens on.
        rt::setTestClock(day, rt::time(9, 30));
        DCT.FECHAPROCESO = day;
        GLO.CODUSER = "ANA";
        GLO.TIPREG = 1;
    }
    // The client and the clock are global. Both are taken away before the base class tears down,
    // and the switch and token are cleared so that later tests start with notifications off.
    void TearDown() override {
        setNotificationClient(nullptr);
        rt::clearTestClock();
        DCT.ACTIVARORVEXBEACON = 0;
        DCT.TOKENORVEXBEACON = "";
        WindowStation::TearDown();
    }
    // Derives the net amount as total less tax and the balance as total less paid, with a fixed
    // cost of 20. For 116, 16 and 58 that is 100 net and 58 owing. The defaults make a sale of the
    // ordinary document kind.
    void header(const char* control, const char* type, std::int32_t date, const char* total, const char* tax,
                const char* paid, int tipodoc = 0, int tipreg = 1) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPTRAN = type;
            CPD.TIPREG = tipreg;
            CPD.FECEMIS = date;
            CPD.TIPODOC = tipodoc;
            CPD.MONTOTOT = money(total);
            CPD.MONTOIMP = money(tax);
            CPD.MONTOSUB = money(total) - money(tax);
            CPD.MONTOBRU = money(total) - money(tax);
            CPD.MONTOCOS = money("20");
            CPD.MONTOPAGF = money(paid);
            CPD.MONTOSAL = money(total) - money(paid);
        });
    }
    // The last day of January, so that one step forward also crosses into another month.
    std::int32_t day = rt::date(1, 31, 2026);
    std::shared_ptr<RecordingNotificationClient> client = std::make_shared<RecordingNotificationClient>();
};

TEST_F(Summaries, TheDaysInvoicesLessItsReturnsAndTheNextDay) {
    // F1 and F2 alone count for the day: 116 + 58 = 174 in total, 16 + 8 = 24 of tax and 150 net.
    // Two costs of 20 leave a profit of 110.
    header("F1", "FAC", day, "116", "16", "116");
    header("F2", "FAC", day, "58", "8", "58");
    header("F3", "FAC", day, "999", "0", "0", 1);        // another kind of document
    header("F4", "FAC", day, "116", "16", "116", 0, 0);  // a purchase
    // Half of the 232 is paid, so the 200 net splits into 100 cash and 100 credit on the next day.
    header("F5", "FAC", day + 1, "232", "32", "116");    // half on credit
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:ACTIONMESSAJE").text, "Resumen diario ventas");
         EXPECT_EQ(s.value("?LOC:TOTALOPERA"), "174.00");
         EXPECT_EQ(s.value("?LOC:IVA"), "24.00");
         EXPECT_EQ(s.value("?LOC:CONTADO"), "150.00");
         EXPECT_EQ(s.value("?LOC:CREDITO"), "0.00");
         EXPECT_EQ(s.value("?LOC:UTILIDAD"), "110.00");
         EXPECT_EQ(s.value("?LOC:NROFACTURA"), "2");
         EXPECT_EQ(s.value("?LOC:NRODEVOLUCION"), "0");
     })
        .press(key::PGUP)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:FECHA"), "01/02/2026");
            EXPECT_EQ(s.value("?LOC:CONTADO"), "100.00");
            EXPECT_EQ(s.value("?LOC:CREDITO"), "100.00");
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, ResumenDiario));
}

// Page Up, Up and Right step to the next day or month, Page Down, Down and
// Left to the one before.
TEST_F(Summaries, EveryStepKeyMovesTheDayOrTheMonth) {
    using Procedure = void (*)();
    struct Row {
        Procedure window;
        int key;
        const char* shown;
    };
    // A new window is opened for each row, so the steps do not add up. The month window stands on
    // the first of the month, and going back from January 2026 also changes the year.
    const Row rows[] = {
        {ResumenDiario, key::PGUP, "01/02/2026"},  {ResumenDiario, key::UP, "01/02/2026"},
        {ResumenDiario, key::RIGHT, "01/02/2026"}, {ResumenDiario, key::PGDN, "30/01/2026"},
        {ResumenDiario, key::DOWN, "30/01/2026"},  {ResumenDiario, key::LEFT, "30/01/2026"},
        {ResumenMes, key::PGUP, "01/02/2026"},     {ResumenMes, key::UP, "01/02/2026"},
        {ResumenMes, key::RIGHT, "01/02/2026"},    {ResumenMes, key::PGDN, "01/12/2025"},
        {ResumenMes, key::DOWN, "01/12/2025"},     {ResumenMes, key::LEFT, "01/12/2025"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ui::keyName(r.key));
        ScriptDriver d;
        d.press(r.key).inspect([&](const Screen& s) { EXPECT_EQ(s.value("?LOC:FECHA"), r.shown); }).accept("?Close");
        ASSERT_TRUE(run(d, r.window));
    }
}

TEST_F(Summaries, TheMonthSubtractsReturnsAndIsSentOnlyWhileNotificationsAreOn) {
    header("F1", "FAC", day, "116", "16", "116");
    header("F2", "FAC", rt::date(1, 2, 2026), "58", "8", "58");
    // The return is stored with positive amounts and is subtracted because of its type: 116 + 58 -
    // 58 = 116.00. It has a count of its own, so the invoices stay at two.
    header("R1", "DEVxFAC", rt::date(1, 10, 2026), "58", "8", "58");
    header("F3", "FAC", rt::date(2, 1, 2026), "11.6", "1.6", "11.6");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:FECHA"), "01/01/2026");
         EXPECT_EQ(s.value("?LOC:TOTALOPERA"), "116.00");
         EXPECT_EQ(s.value("?LOC:NROFACTURA"), "2");
         EXPECT_EQ(s.value("?LOC:NRODEVOLUCION"), "1");
     })
        .accept("?Enviar")
        .answer(rt::BUTTON_OK)
        .press(key::PGUP)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:FECHA"), "01/02/2026");
            EXPECT_EQ(s.value("?LOC:TOTALOPERA"), "11.60");
        })
        .accept("?OK");
    DCT.TOKENORVEXBEACON = "tok";  // a token alone does not switch them on
    ASSERT_TRUE(run(d, ResumenMes));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Notificación");
    // The request stops at the message and the client is never called.
    EXPECT_TRUE(client->calls().empty());
}

TEST_F(Summaries, ASentSummaryCarriesTheShownValuesAndPurchasesHideTheirCosts) {
    // Type 0 switches the window to purchases, which hides the cost and profit fields.
    GLO.TIPREG = 0;
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "tok";
    // The net is 100, and 58 of 116 paid is one half, so cash and credit are 50.00 each.
    header("F1", "FAC", day, "116", "16", "58", 0, 0);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:ACTIONMESSAJE").text, "Resumen diario compras");
         EXPECT_FALSE(s.shown("?LOC:COSTOS"));
         EXPECT_FALSE(s.shown("?Prompt:UTILIDAD"));
     })
        .accept("?Enviar")
        .answer(rt::BUTTON_OK)
        .accept("?OK");
    ASSERT_TRUE(run(d, ResumenDiario));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_NE(d.messages()[0].text.find("quedó guardada para enviarla"), std::string::npos) << d.messages()[0].text;
    const auto calls = client->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.number, DailySummary);
    EXPECT_EQ(calls[0].args.title, "Notificación de resumen diario del 31/01/2026");
    // The cost of 20 and the profit of 80 are in the sent text although the window hides them for
    // purchases. The amounts follow one another without separators, and the time is the fixed
    // 09:30.
    EXPECT_EQ(calls[0].args.content,
              "Neto: 100.00Impuesto: 16.00Total: 116.00Costos: 20.00Utilidad: 80.00Contado: 50.00Crédito: 50.00"
              "Usuario: ANA Fecha: 31/01/2026 Hora: 09:30AM");
}

// Without a notification service the station keeps what it sends in its
// outbox, to be sent later, and the window says so; one it cannot keep it
// says it could not.
TEST_F(Summaries, ASummarySentWithoutAServiceIsKeptInTheOutboxAndSaidSo) {
    // Takes away the client that the fixture installed, leaving the station without a service.
    setNotificationClient(nullptr);
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "tok-secreto";
    header("F1", "FAC", day, "116", "16", "116");
    ScriptDriver d;
    d.accept("?Enviar").answer(rt::BUTTON_OK).accept("?OK");
    ASSERT_TRUE(run(d, ResumenDiario));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text,
              "La notificación quedó guardada para enviarla: esta estación no tiene conexión con el servicio de "
              "notificaciones.");

    // Opens the outbox directly, apart from any window, to see what was really written: exactly
    // one record, read into the NTS buffer.
    data::RecordFile& f = MENSAJESNOTIFY.file();
    ASSERT_EQ(f.open(), 0);
    ASSERT_EQ(f.records(), 1);
    f.set();
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(NTS.ORIGEN.get(), "sendNotifyToSubscribers");
    EXPECT_EQ(NTS.NUMERO, DailySummary);
    EXPECT_EQ(NTS.MEDIOS.get(), "1|2|3");
    EXPECT_EQ(NTS.TITULO.get(), "Notificación de resumen diario del 31/01/2026");
    // A search limited to position 0 tests that the text starts with the net amount.
    EXPECT_EQ(NTS.CONTENIDO.get().rfind("Neto: 100.00", 0), 0u) << NTS.CONTENIDO.get();
    EXPECT_EQ(NTS.CODUSER.get(), "ANA");
    EXPECT_EQ(NTS.FECHA, day);
    EXPECT_EQ(NTS.ESTADO, 0);
    // The service token must not end up in the stored message, so the text fields are searched for
    // it.
    for (const std::string& field : {NTS.ORIGEN.get(), NTS.MEDIOS.get(), NTS.TITULO.get(), NTS.CONTENIDO.get()})
        EXPECT_EQ(field.find("tok-secreto"), std::string::npos);
    f.close();

    // The folder in this path does not exist, so the outbox cannot be created there and the window
    // has to report the failure.
    DCT.MENSAJESNOTIFY = root + "/no-existe/NOTSALID.TPS";
    ScriptDriver failed;
    failed.accept("?Enviar").answer(rt::BUTTON_OK).accept("?OK");
    ASSERT_TRUE(run(failed, ResumenDiario));
    ASSERT_EQ(failed.messages().size(), 1u);
    EXPECT_EQ(failed.messages()[0].text.rfind("No se pudo guardar la notificación para enviarla. ", 0), 0u)
        << failed.messages()[0].text;
}

}  // namespace
}  // namespace clinora::core
