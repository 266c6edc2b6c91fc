// What the purchase line form takes as a line's values: the supplier's tax
// exemption, and the quantities and costs it refuses (negative, or a line
// too large for its amounts).
#include <gtest/gtest.h>

#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class LineValues : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        GLO.MOVIMIENTO = 2;  // an order: no responsible person, no price change
    }
    void TearDown() override {
        DCT.ACTIMP2 = 0;
        PurchaseWindowStation::TearDown();
    }
    static int pendingLines() {
        return count(DETMOVML, [] { return true; });
    }
};

TEST_F(LineValues, ALineOfAnExemptSupplierCarriesNoFirstTax) {
    fetch(PROCLIML, PRO.KEYPRO01, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "S1";
    });
    PRO.TIPOCLI = "Exento";
    ASSERT_EQ(PROCLIML.file().put(), 0);
    fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
    INV.IMPPOR2 = rt::Value(d("3"));
    ASSERT_EQ(INVENTML.file().put(), 0);
    DCT.ACTIMP2 = 1;
    std::vector<std::string> stored;  // "rate amount rate2 amount2" of each pending line
    ScriptDriver s;
    keyLineToList(openLines(s), "A1", "10", "5").inspect([&](const Screen&) {
        count(DETMOVML, [&] {
            stored.push_back(DET.IMPPOR.get().toString(2) + " " + DET.MONTOIMP.get().toString(2) + " " +
                             DET.IMPPOR2.get().toString(2) + " " + DET.MONTOIMP2.get().toString(2));
            return true;
        });
    });
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(stored, (std::vector<std::string>{"0.00 0.00 3.00 1.50"}));  // the other taxes stay
}

TEST_F(LineValues, NegativeValuesAndLinesTooLargeForTheirAmountsAreRefused) {
    struct Case {
        const char *quantity, *cost, *message, *focus;
        bool kept;  // the value stays for correction, and storing refuses it again
    };
    const Case cases[] = {
        {"-5", nullptr, "La cantidad no puede ser negativa.", "?DET:CANTIDAD", false},
        {"2", "-3", "El costo no puede ser negativo.", "?DET:PRECOSUNI", false},
        {"99999999", "99999999",
         "Total: el valor 11599999768000001.16 es demasiado grande (máximo 999999999999999.99).|Indique una "
         "cantidad o un costo menor.",
         "?DET:PRECOSUNI", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptDriver s;
        openLines(s).type("?DET:CODPRO", "A1").press(key::TAB).type("?DET:CANTIDAD", c.quantity).press(key::TAB);
        if (c.cost) s.type("?DET:PRECOSUNI", c.cost).press(key::TAB);
        s.answer(rt::BUTTON_OK).inspect([&](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.focus); });
        if (c.kept) s.accept("?OK").answer(rt::BUTTON_OK);  // storing checks the line again
        int lines = -1;
        s.expectWindow("MovimientoCompras_Frm").inspect([&](const Screen& sc) {
            lines = pendingLines();
            EXPECT_EQ(sc.focusName(), c.focus);
        });
        // Up goes back field by field, and out of the code.
        if (std::string(c.focus) == "?DET:PRECOSUNI") s.press(key::UP);
        s.press(key::UP).press(key::UP);
        leave(s);
        Compras_Frm();
        ASSERT_TRUE(s.ok()) << s.account();
        const std::size_t refusals = c.kept ? 2 : 1;
        ASSERT_EQ(s.messages().size(), refusals + 1);  // and the question on leaving
        for (std::size_t i = 0; i < refusals; ++i) EXPECT_EQ(s.messages()[i].text, c.message);
        EXPECT_EQ(lines, 0);
    }
}

// Enter moves on field by field as Tab does, and stores the line at its end;
// Up and Esc are the way back.
TEST_F(LineValues, EnterMovesOnFieldByFieldAndStoresTheLine) {
    ScriptDriver s;
    openLines(s)
        .type("?DET:CODPRO", "A1")
        .press(key::ENTER)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CODFABRICANTE"); })
        .press(key::ENTER)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD"); })
        .type("?DET:CANTIDAD", "10")
        .press(key::ENTER)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:PRECOSUNI"); })
        .type("?DET:PRECOSUNI", "5")
        .press(key::ENTER)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?OK"); })
        .press(key::ENTER)
        .expectWindow("MovimientoCompras_Frm")
        .inspect([](const Screen&) { EXPECT_EQ(pendingLines(), 1); })
        .press(key::UP);
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
}

// Ctrl+Tab turns the search from code to reference to maker code and back;
// Down is no key of the code: the code typed stays. Esc, Up and Shift+Tab go
// back a field: to the code from the maker code and the quantity, to the
// quantity from the cost (the middle button too); Esc, Up and Down on the
// description leave the form without a line (no focus: back in the list).
// The maker code entered without a product sends the focus to the code.
TEST_F(LineValues, TheLineKeysTurnTheSearchAndGoBackAField) {
    struct Case {
        const char* from;
        int key, times;
        const char *focus, *mode;
        bool coded = true;            // the product is keyed first when the field is past the description
        const char* typed = nullptr;  // typed in the field before the key, and kept
    };
    const Case cases[] = {
        {"?DET:CODPRO", key::ctrl(key::TAB), 1, "?DET:CODPRO", "Referencia"},
        {"?DET:CODPRO", key::ctrl(key::TAB), 2, "?DET:CODPRO", "Fabricante"},
        {"?DET:CODPRO", key::ctrl(key::TAB), 3, "?DET:CODPRO", "Código"},
        {"?DET:CODPRO", key::DOWN, 1, "?DET:CODPRO", "Código", true, "A1"},
        {"?DET:DESCRIP1", key::ESC, 1, nullptr, nullptr},
        {"?DET:DESCRIP1", key::UP, 1, nullptr, nullptr},
        {"?DET:DESCRIP1", key::DOWN, 1, nullptr, nullptr},
        {"?DET:CODFABRICANTE", key::ESC, 1, "?DET:CODPRO", "Código"},
        {"?DET:CODFABRICANTE", key::UP, 1, "?DET:CODPRO", "Código"},
        {"?DET:CODFABRICANTE", key::SHIFT_TAB, 1, "?DET:CODPRO", "Código"},
        {"?DET:CODFABRICANTE", 0, 0, "?DET:CODPRO", "Código", false},
        {"?DET:CANTIDAD", key::ESC, 1, "?DET:CODPRO", "Código"},
        {"?DET:CANTIDAD", key::UP, 1, "?DET:CODPRO", "Código"},
        {"?DET:CANTIDAD", key::SHIFT_TAB, 1, "?DET:CODPRO", "Código"},
        {"?DET:PRECOSUNI", key::ESC, 1, "?DET:CANTIDAD", "Código"},
        {"?DET:PRECOSUNI", key::UP, 1, "?DET:CANTIDAD", "Código"},
        {"?DET:PRECOSUNI", key::SHIFT_TAB, 1, "?DET:CANTIDAD", "Código"},
        {"?DET:PRECOSUNI", key::MOUSE_CENTER, 1, "?DET:CANTIDAD", "Código"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + ui::keyName(c.key) + " x" + std::to_string(c.times));
        GLO.BUSCACODREF = 1;
        const std::string from = c.from;
        ScriptDriver s;
        openLines(s);
        if (c.coded && from != "?DET:CODPRO" && from != "?DET:DESCRIP1") s.type("?DET:CODPRO", "A1").press(key::TAB);
        if (from != "?DET:CODPRO" && from != "?DET:PRECOSUNI") s.focus(c.from);
        if (from == "?DET:PRECOSUNI") s.type("?DET:CANTIDAD", "2").press(key::TAB);
        if (c.typed) s.type(c.from, c.typed);
        for (int i = 0; i < c.times; ++i) s.press(c.key);
        if (!c.focus) {
            s.expectWindow("Compras_Frm").inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?Browse:1");
                EXPECT_EQ(pendingLines(), 0);
            });
            leave(s);
            Compras_Frm();
            ASSERT_TRUE(s.ok()) << s.account();
            continue;
        }
        s.inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), c.focus);
            EXPECT_EQ(sc.control("?Modo").text, c.mode);
            if (c.typed) {
                EXPECT_EQ(sc.value(c.from), c.typed);
            }
        });
        // Up out of the code leaves the form without a line.
        if (std::string(c.focus) == "?DET:CANTIDAD") s.press(key::UP);
        s.press(key::UP);
        leave(s);
        Compras_Frm();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(pendingLines(), 0);
    }
    GLO.BUSCACODREF = 1;
}

}  // namespace
}  // namespace clinora::purchases
