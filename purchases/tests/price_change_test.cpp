// "Actualizar precio" driven as a user would: the warnings of negative prices
// and margins on the way to "&Aceptar" and the values it leaves in the line,
// and a price with tax that no net price reproduces.
#include <gtest/gtest.h>

#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class PriceChangeWindow : public PurchaseStation {
protected:
    void SetUp() override {
        PurchaseStation::SetUp();
        prepare();
    }
    // A1's line of 10 at 7 in the buffers, as the line form leaves it.
    static void prepare() {
        ASSERT_TRUE(fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; }));  // 10 at an average of 5
        INV.IMPPOR = rt::Value(d("16"));
        DETMOVML.buffer().clear();
        DET.CODPRO = "A1";
        DET.CANTIDAD = rt::Value(d("10"));
        DET.PRECOSUNI = rt::Value(d("7"));
        DET.IMPPOR = rt::Value(d("16"));
        DET.PRECIO1 = rt::Value(d("12"));
        DET.PRECIO2 = rt::Value(d("12"));
        DET.PRECIO3 = rt::Value(d("12"));
    }
};

// Up and Esc step back as Shift+Tab and Down goes on as Tab from the second
// and third prices, the margins and the buttons; the first price takes none
// of them (Esc there leaves the window, its prices as they stood).
TEST_F(PriceChangeWindow, TheKeysStepBackAndOnPastTheFirstPrice) {
    const struct {
        const char* field;
        int key;
        const char* to;  // "" closes the window
    } rows[] = {
        {"?DET:PRECIO2", key::UP, "?LOC:PRECIOIVA1"},
        {"?DET:PRECIO2", key::ESC, "?LOC:PRECIOIVA1"},
        {"?DET:PRECIO2", key::DOWN, "?DET:UTILPRECIO2"},
        {"?DET:UTILPRECIO1", key::UP, "?DET:PRECIO1"},
        {"?DET:UTILPRECIO3", key::DOWN, "?LOC:PRECIOIVA3"},
        {"?OK", key::ESC, "?Prestablecido"},
        {"?DET:PRECIO1", key::UP, "?DET:PRECIO1"},
        {"?DET:PRECIO1", key::DOWN, "?DET:PRECIO1"},
        {"?DET:PRECIO1", key::ESC, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        prepare();
        ScriptDriver s;
        s.expectWindow("CambioPrecio").focus(r.field).press(r.key);
        if (*r.to) s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.to); }).close();
        CambioPrecio();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(ui::aliasedKey(key::UP), key::UP);  // the line form gets its keys back
        EXPECT_EQ(DET.PRECIO1.get(), d("12"));
    }
}

// The prices are a table: each price on its row with its margin, its price
// with tax and its preset margin, under captions shown once.
TEST_F(PriceChangeWindow, EachPriceIsARowUnderCaptionsShownOnce) {
    ScriptDriver s;
    s.expectWindow("CambioPrecio")
        .inspect([](const Screen& sc) {
            for (const char* caption : {"Nueva Utilidad:", "Precio con IVA", "Utilidad Prestablecida:"}) {
                int shown = 0;
                for (const ui::ControlState& c : sc.state().controls)
                    if (c.text.starts_with(caption)) ++shown;
                EXPECT_EQ(shown, 1) << caption;
            }
            const auto at = [&](const std::string& name) { return sc.control(name).hint; };
            EXPECT_EQ(at("?Prompt:UTILIDAD").x, at("?DET:UTILPRECIO1").x);
            EXPECT_EQ(at("?Prompt:PRECIOIVA").x, at("?LOC:PRECIOIVA1").x);
            EXPECT_EQ(at("?Prompt:PRESTABLECIDA").x, at("?INV:UTILPRECIO1").x);
            for (const char* n : {"1", "2", "3"}) {
                SCOPED_TRACE(n);
                const std::string k = n;
                const int row = at("?DET:PRECIO" + k).y;
                EXPECT_GT(row, at("?Prompt:UTILIDAD").y);
                for (const std::string& cell : {"?Prompt:PRECIO" + k, "?Prompt:UTILPRECIO" + k, "?DET:UTILPRECIO" + k,
                                                "?LOC:PRECIOIVA" + k, "?INV:UTILPRECIO" + k})
                    EXPECT_EQ(at(cell).y, row) << cell;
            }
        })
        .close();
    CambioPrecio();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(PriceChangeWindow, NegativePricesAndMarginsAreWarnedOfAndLeaveAsZero) {
    struct Case {
        const char *price2, *margin3;
        std::vector<std::string> warnings;
    } cases[] = {
        {"-5", "-10", {"Existen precios con monto negativo.", "Existen porcentaje de utilidad en negativo."}},
        {"-5", "20", {"Existen precios con monto negativo."}},
        {"9", "-10", {"Existen porcentaje de utilidad en negativo."}},
        {"9", "20", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price2) + " " + c.margin3);
        prepare();
        ScriptDriver s;
        s.expectWindow("CambioPrecio")
            .type("?DET:PRECIO2", c.price2)
            .press(key::TAB)
            .type("?DET:UTILPRECIO3", c.margin3)
            .press(key::TAB)
            .focus("?OK");
        for (std::size_t i = 0; i < c.warnings.size(); ++i) s.answer(rt::BUTTON_OK);
        s.accept("?OK");
        CambioPrecio();
        ASSERT_TRUE(s.ok()) << s.account();
        std::vector<std::string> texts;
        for (const auto& m : s.messages()) texts.push_back(m.text);
        EXPECT_EQ(texts, c.warnings);
        for (const auto& m : s.messages()) EXPECT_EQ(m.title, "Mensaje de Advertencia");
        EXPECT_EQ(DET.PRECIO2.get(), d(c.price2).sign() < 0 ? d("0") : d(c.price2));
        EXPECT_GE(DET.UTILPRECIO3.get(), d("0"));
        EXPECT_EQ(DET.PRECIO1.get(), d("12"));      // untouched
        EXPECT_EQ(DET.UTILPRECIO1.get(), d("50"));  // over the new average of 6
    }
}

TEST_F(PriceChangeWindow, APriceWithTaxNoNetPriceGivesIsWarnedOfAndReplaced) {
    ScriptDriver s;
    s.expectWindow("CambioPrecio")
        .type("?LOC:PRECIOIVA1", "0.11")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?LOC:PRECIOIVA1");
            EXPECT_EQ(sc.value("?DET:PRECIO1"), "0.09");
        })
        .type("?LOC:PRECIOIVA2", "0.11")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .accept("?OK");
    CambioPrecio();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[0].text,
              "El precio con IVA indicado, no se corresponde al calculo de IVA sobre el PVP.|Precio calculado      = "
              "        0.09|IVA calculado =         0.01|Precio + IVA calculado=         0.10");
    EXPECT_EQ(s.messages()[1].text,
              "El precio con IVA indicado, no se corresponde al calculo de iva sobre el PVP.|Precio calculado      = "
              "        0.09|IVA calculado         =         0.01|Precio + IVA calculado=         0.10");
    EXPECT_EQ(DET.PRECIO1.get(), d("0.09"));
}

}  // namespace
}  // namespace clinora::purchases
