// The extended description of a line and the stock window of its product.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "sales/linewin/linewin.hpp"

namespace clinora::sales {
namespace {

using namespace core;
using namespace core::testing;

// Fixture for the windows that edit the extended description. The sales line itself, DOC1/L1, is
// only set in the DET buffer and is not stored, while the description records go through AMPLIADA.
// The helpers below and the windows share the one AMP buffer, so each call changes what the next
// one finds there.
class Description : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        PARAMEML.access().Open();
        PAR.CONTROL = 1;
        // The parameter record must be fetched before its two widths are changed, since the put
        // below rewrites the record that was read.
        ASSERT_EQ(PARAMEML.access().TryFetch(PAR.KEYPAR01), data::Level::Benign);
        // A width of 0 stands for no company width: the first test then expects the third line to
        // show as @s40, while 70 in the next field gives the fourth line @s70.
        PAR.setText(PAR.def().fieldNumber("DESAMP03"), "0");
        PAR.setText(PAR.def().fieldNumber("DESAMP04"), "70");
        ASSERT_EQ(PARAMEML.file().put(), 0);
        DET.CONTROL = "DOC1";
        DET.FECHORA = "L1";
        DET.DESCRIP1 = "Monitor 24";
    }
    // The line form's read before F4: the record, or the key and a blank first line.
    static void readForLine() {
        // DescripcionAmpliada works on what is left in AMP, so this must run just before it. A
        // blank first line is what makes the window start as an insertion, and a filled one makes
        // it a change.
        AMPLIADA.access().Open();
        AMP.clear();
        AMP.CONTROL = "DOC1";
        AMP.FECHORA = "L1";
        if (AMPLIADA.access().TryFetch(AMP.KEYAMP01) != data::Level::Benign) {
            AMP.clear();
            AMP.CONTROL = "DOC1";
            AMP.FECHORA = "L1";
        }
    }
    // Reads the L1 record back from the file, so a test sees what was really stored and not what a
    // window left in the buffer. "(none)" tells a missing record from a blank field, which comes
    // back as "". The call overwrites AMP, so readForLine is needed again before another run of
    // DescripcionAmpliada.
    static std::string stored(const char* field) {
        AMP.clear();
        AMP.CONTROL = "DOC1";
        AMP.FECHORA = "L1";
        if (AMPLIADA.access().TryFetch(AMP.KEYAMP01) != data::Level::Benign) return "(none)";
        return AMP.text(AMP.def().fieldNumber(field));
    }
};

TEST_F(Description, ANewDescriptionStartsFromTheLineAndTakesTheCompanyWidths) {
    readForLine();
    // Holds 75 characters, five more than the 70 allowed for the fourth line, so the first OK must
    // be answered with a message and the window stays open for the corrected text.
    const std::string long70(75, 'x');
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Accion").text, "Incluyendo Descripción Ampliada");
         EXPECT_EQ(s.value("?AMP:DESAPLIADA"), "Monitor 24");
         EXPECT_EQ(s.control("?AMP:DESAPLIADA3").picture, "@s40");
         EXPECT_EQ(s.control("?AMP:DESAPLIADA4").picture, "@s70");
         EXPECT_EQ(s.control("?AMP:DESAPLIADA10").tip, "Descripción Ampliada del Producto 10");
     })
        .type("?AMP:DESAPLIADA4", long70)
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // longer than the company's width: refused, never cut
        .type("?AMP:DESAPLIADA4", std::string(70, 'x'))
        .accept("?OK");
    ASSERT_TRUE(run(d, DescripcionAmpliada));
    EXPECT_EQ(stored("DESAPLIADA"), "Monitor 24");
    EXPECT_EQ(stored("DESAPLIADA4"), std::string(70, 'x'));

    // Again: a change of the stored record.
    readForLine();
    // The first run stored "Monitor 24" as the first line, so the same read now yields a change
    // and not an insertion.
    ScriptDriver again;
    again.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Accion").text, "Modificando Descripción Ampliada"); })
        .type("?AMP:DESAPLIADA2", "Garantía de un año")
        .accept("?OK");
    ASSERT_TRUE(run(again, DescripcionAmpliada));
    EXPECT_EQ(stored("DESAPLIADA2"), "Garantía de un año");
    EXPECT_EQ(stored("DESAPLIADA4"), std::string(70, 'x'));
}

// The blank first line makes the window take an existing record for a new one. Its insertion then
// meets the key DOC1/L1 already in the file, gives one message and leaves the stored texts alone.
TEST_F(Description, AStoredRecordWithABlankFirstLineIsRefusedAsADuplicateAndKept) {
    insert(AMPLIADA, [] {
        AMP.CONTROL = "DOC1";
        AMP.FECHORA = "L1";
        AMP.DESAPLIADA2 = "Guardado";
    });
    readForLine();
    ScriptDriver d;
    d.type("?AMP:DESAPLIADA2", "Otro texto").accept("?OK").answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(d, DescripcionAmpliada));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(stored("DESAPLIADA2"), "Guardado");
    EXPECT_EQ(stored("DESAPLIADA"), "");
}

// Enter moves on through the lines and presses "&Aceptar", which alone
// stores; Esc or the close box leave without storing what was typed; the
// history key recalls what was stored.
TEST_F(Description, EnterMovesOnAndOnlyAceptarStores) {
    // The storing row has to stay last: the others expect "(none)", which holds only while nothing
    // has been written for L1. It also supplies the record that the history key recalls after the
    // loop.
    const struct {
        const char* at;
        int key;
        const char* focus;  // null: the window closes
        bool stored;
    } rows[] = {
        {"?AMP:DESAPLIADA", key::ENTER, "?AMP:DESAPLIADA2", false},
        {"?AMP:DESAPLIADA9", key::ENTER, "?AMP:DESAPLIADA10", false},
        {"?AMP:DESAPLIADA10", key::ENTER, "?OK", false},
        {"?AMP:DESAPLIADA2", key::ESC, nullptr, false},
        {"?OK", key::ENTER, nullptr, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(r.key));
        readForLine();
        ScriptDriver d;
        d.type("?AMP:DESAPLIADA2", "Escrito").focus(r.at).press(r.key);
        // When the key only moves the focus the window is still open, so the script checks the
        // focus and closes it. Otherwise the key itself must end the run.
        if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
        ASSERT_TRUE(run(d, DescripcionAmpliada));
        EXPECT_EQ(stored("DESAPLIADA2"), r.stored ? "Escrito" : "(none)");
    }
    // Ctrl+' brings back into a line what the last stored record had there.
    DET.FECHORA = "L3";
    // The buffer is blank and keyed to L3, which has no record, so "Escrito" can only come from
    // the history.
    AMP.clear();
    AMP.CONTROL = "DOC1";
    AMP.FECHORA = "L3";
    ScriptDriver next;
    next.focus("?AMP:DESAPLIADA2")
        .press(key::CTRL_QUOTE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?AMP:DESAPLIADA2"), "Escrito"); })
        .close();
    ASSERT_TRUE(run(next, DescripcionAmpliada));
}

// VerAmpliada shows the third line at its full 80 characters although the company width for it is
// 0, which the other window shows as 40. An 80-character text must also survive a change made to
// another line.
TEST_F(Description, AStoredLineShowsItsEightyCharactersAndSalirKeepsThem) {
    const std::string eighty(80, 'z');
    insert(AMPLIADA, [&] {
        AMP.CONTROL = "DOC1";
        AMP.FECHORA = "L1";
        AMP.DESAPLIADA = "Primera";
        AMP.DESAPLIADA3 = eighty;
    });
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(s.value("?AMP:DESAPLIADA3"), eighty);
         EXPECT_EQ(s.control("?AMP:DESAPLIADA3").picture, "@s80");
     })
        .type("?AMP:DESAPLIADA", "Cambiada")
        .accept("?Cancel");
    ASSERT_TRUE(run(d, VerAmpliada));
    EXPECT_EQ(stored("DESAPLIADA"), "Primera");

    ScriptDriver change;
    change.type("?AMP:DESAPLIADA", "Cambiada").accept("?OK");
    ASSERT_TRUE(run(change, VerAmpliada));
    EXPECT_EQ(stored("DESAPLIADA"), "Cambiada");
    EXPECT_EQ(stored("DESAPLIADA3"), eighty);

    // A line without a record gets one from what is typed.
    DET.FECHORA = "L2";
    // Only DET.FECHORA was changed before this run, so the new record's key, DOC1/L2, is taken
    // from the line and not from AMP, which still holds L1.
    ScriptDriver none;
    none.type("?AMP:DESAPLIADA", "Nueva").accept("?OK");
    ASSERT_TRUE(run(none, VerAmpliada));
    DET.FECHORA = "L1";
    // The record is fetched by hand because stored() looks only at L1.
    AMP.clear();
    AMP.CONTROL = "DOC1";
    AMP.FECHORA = "L2";
    ASSERT_EQ(AMPLIADA.access().TryFetch(AMP.KEYAMP01), data::Level::Benign);
    EXPECT_EQ(AMP.DESAPLIADA.get(), "Nueva");
}

class Stock : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // Warehouse 03 is left out so that its row has no name to show and reads "Desconocido".
        for (const char* w : {"01", "02", "04", "05"})
            put(ALMACEN, [&] {
                ALM.CODIGO = w;
                ALM.NOMBRE = std::string("Depósito ") + w;
            });
        // The two customer orders add up to 2 + 3 = 5 and the supplier order gives 4. The invoice
        // of 9 must count in neither figure.
        for (auto [type, qty] : {std::pair{"PEDxCLI", "2"}, {"PEDxCLI", "3"}, {"PED", "4"}, {"FAC", "9"}}) {
            // Gives each line its own key, D1/F1 to D4/F4 on the first pass, so that none replaces
            // another.
            static int n = 0;
            ++n;
            put(DETMOVML, [&] {
                DET.CONTROL = "D" + std::to_string(n);
                DET.FECHORA = "F" + std::to_string(n);
                DET.TIPTRAN = type;
                DET.CODPRO = "TV";
                DET.CANTIDAD = rt::Value(rt::Decimal::parse(qty));
            });
        }
        INV.clear();
        INV.CODPRO = "TV";
        // The stocks are 5 in the first warehouse and 10 in the third, 15 in total. The other
        // three stay at zero after the clear.
        INV.EXISTENCIA = rt::Value(rt::Decimal(5));
        INV.EXISTENCIA3 = rt::Value(rt::Decimal(10));
        INV.UBICACION1 = "Pasillo 3";
        // DET was the buffer used to write the lines above, so it is cleared before it becomes the
        // line being weighed.
        DET.clear();
        DET.CODPRO = "TV";
        GLO.TIPREG = 1;
        GLO.CODALMNEW = "01";
    }
};

TEST_F(Stock, TheLinesWarehouseIsWeighedAndAnotherCanBeChosen) {
    struct Case {
        const char* what;
        const char* quantity;
        int right, tipreg;
        int key;  // pressed once the window opens, 0 none
        const char* chosen;
        const char* balance;  // of the chosen warehouse
        const char* totalBalance;
        bool isShort;
        int before = 0;  // pressed before the key
    };
    // The balance is the chosen warehouse's stock less the quantity: 5 - 6 = -1 in 01, 10 - 6 = 4
    // in 03 and 0 - 6 = -6 elsewhere. The total is 15 - 6 = 9, or 15 + 6 = 21 when tipreg is 0,
    // though the warehouse balance is still reduced. Short means a negative balance in the chosen
    // warehouse, whatever the total; exactly zero is not short.
    const Case cases[] = {
        {"quantity equal to the stock", "5", 0, 1, 0, "01", "0", "10", false},
        {"short where the line is", "6", 1, 1, 0, "01", "-1", "9", true},
        {"another warehouse chosen with F3", "6", 1, 1, key::F3, "03", "4", "9", false},
        {"F12 goes back to the first", "6", 1, 1, key::F12, "01", "-1", "9", true},
        {"F2 chooses the second", "6", 1, 1, key::F2, "02", "-6", "9", true},
        {"F4 chooses the fourth", "6", 1, 1, key::F4, "04", "-6", "9", true},
        {"F5 chooses the fifth", "6", 1, 1, key::F5, "05", "-6", "9", true},
        {"F1 acts as F12", "6", 1, 1, key::F1, "01", "-1", "9", true, key::F3},
        {"without the right F2 does nothing", "6", 0, 1, key::F2, "01", "-1", "9", true},
        {"without the right the keys do nothing", "6", 0, 1, key::F3, "01", "-1", "9", true},
        {"a row chosen in the list", "6", 1, 1, key::DOWN, "02", "-6", "9", true},
        {"Up from the first wraps to the fifth", "6", 1, 1, key::UP, "05", "-6", "9", true},
        {"Down from the fifth wraps to the first", "6", 1, 1, key::DOWN, "01", "-1", "9", true, key::F5},
        {"a supplier's line adds to the total", "6", 0, 0, 0, "01", "-1", "21", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DET.CANTIDAD = rt::Value(rt::Decimal::parse(c.quantity));
        DCT.CAMBIARDEPOSITO = c.right;
        GLO.TIPREG = c.tipreg;
        // The previous case leaves its chosen warehouse here, so each one starts again from 01.
        GLO.CODALMNEW = "01";
        ScriptDriver d;
        // Moves the choice off the first warehouse, or onto the fifth, so that the key under test
        // has a visible effect.
        if (c.before) d.press(c.before);
        if (c.key) d.press(c.key);
        d.inspect([&](const Screen& s) {
             const auto& rows = s.control("?Almacenes").rows;
             ASSERT_EQ(rows.size(), 5u);
             EXPECT_EQ(rows[1][1], "Depósito 02");
             EXPECT_EQ(rows[2][1], "Desconocido");
             // The unknown warehouse reads 0.00 here even though INV.EXISTENCIA3 is 10, and
             // choosing it still weighs the 10.
             EXPECT_EQ(rows[2][2], "0.00");
             EXPECT_EQ(rows[0][4], "Pasillo 3");
             // These three figures are the same in every case, as they depend on neither the
             // quantity nor the warehouse chosen.
             EXPECT_EQ(s.value("?LOC:SALANT"), "15.00");
             EXPECT_EQ(s.value("?LOC:PEDIDOCLI"), "5.00");
             EXPECT_EQ(s.value("?LOC:PEDIDOPRO"), "4.00");
             EXPECT_EQ(s.shown("?Almacen:1"), c.right == 1);
             // Turns the code into a row index from zero: "03" gives 2. The list's own selection
             // counts from one, hence the at + 1 below.
             const int at = c.chosen[1] - '1';
             const rt::Decimal balance = rt::Decimal::parse(c.balance);
             for (int i = 0; i < 5; ++i) {
                 // Only the chosen row carries a balance, so moving the choice must also blank the
                 // row it left.
                 EXPECT_EQ(rows[i][3], i == at ? balance.toString(2) : "") << i;
                 EXPECT_EQ(s.control("?Almacenes").rowStyles.at(i).fontColor, i != at     ? 0
                                                                              : c.isShort ? 0x0000FF
                                                                                          : 0x800000)
                     << i;
             }
             EXPECT_EQ(s.control("?Almacenes").selected, at + 1);
             EXPECT_EQ(s.value("?LOC:TOTSALDO"), rt::Decimal::parse(c.totalBalance).toString(2));
             EXPECT_EQ(s.value("?LOC:DESCRIP"), c.isShort ? "Existencia disponible menor a la transacción" : "");
         }).accept("?OK");
        ASSERT_TRUE(run(d, Existencia));
        // The choice leaves the window through this global. Without the right to change, it must
        // still be 01 after the keys.
        EXPECT_EQ(GLO.CODALMNEW.str(), c.chosen);
    }
}

}  // namespace
}  // namespace clinora::sales
