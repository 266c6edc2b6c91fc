// The warranty of a purchase line: a product sold with one asks its days
// after the cost (and the price change), the expiry date follows from today,
// no days must be confirmed; other products store neither.
#include <gtest/gtest.h>

#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class Warranty : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        GLO.MOVIMIENTO = 1;  // a supplier's invoice
        GLO.TIPCOMPRA = 0;
        fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
        INV.GARANTIA = 1;
        ASSERT_EQ(INVENTML.file().put(), 0);
        product("B1", "Gasa", "0", "0", "3");
    }
    struct Stored {
        std::string product;
        long days;
        std::int32_t expires;
        bool operator==(const Stored&) const = default;
    };
    static std::vector<Stored> lines() {
        std::vector<Stored> out;
        count(DETMOVML, [&] {
            out.push_back({DET.CODPRO.get(), long(DET.MESVENC), std::int32_t(DET.FECHAVENCE)});
            return true;
        });
        return out;
    }
    // A line of `code` up to the price change, accepted as it comes.
    static ScriptDriver& keyLine(ScriptDriver& s, const char* code) {
        return s.type("?DET:CODPRO", code)
            .press(key::TAB)
            .type("?DET:CANTIDAD", "1")
            .press(key::TAB)
            .type("?DET:PRECOSUNI", "5")
            .press(key::TAB)
            .expectWindow("CambioPrecio")
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm");
    }
};

TEST_F(Warranty, DaysGiveTheExpiryDateAndNoDaysAreConfirmed) {
    ScriptDriver s;
    s.expectWindow("Compras_Frm").type("?GLO:CODIGO", "S1").press(key::TAB);
    s.type("?CPD:CODRESPCOMP", "V1").press(key::TAB).type("?GLO:NUMCOMPRA", "F-9").press(key::TAB);
    s.type("?GLO:CODALMREC", "01").press(key::TAB).expectWindow("MovimientoCompras_Frm").inspect([](const Screen& sc) {
        EXPECT_FALSE(sc.shown("?DET:MESVENC"));  // hidden until a product with a warranty
    });
    keyLine(s, "A1")
        .inspect([](const Screen& sc) {
            EXPECT_TRUE(sc.shown("?DET:MESVENC"));
            EXPECT_EQ(sc.control("?Prompt:MESVENC").text, "Días garantía:");
            EXPECT_EQ(sc.control("?Prompt:FECHAVENCE").text, "Fec. Vcto. garantía:");
            EXPECT_EQ(sc.focusName(), "?DET:MESVENC");
        })
        .type("?DET:MESVENC", "30")
        .press(key::TAB)
        .inspect(
            [](const Screen& sc) { EXPECT_EQ(sc.value("?DET:FECHAVENCE"), rt::formatDate(rt::today() + 30, "@d06")); })
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .inspect([](const Screen& sc) { EXPECT_FALSE(sc.shown("?DET:MESVENC")); });
    keyLine(s, "A1")
        .type("?DET:MESVENC", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:MESVENC"); })
        .press(key::TAB)
        .answer(rt::BUTTON_YES)
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm");
    keyLine(s, "B1").accept("?OK").expectWindow("MovimientoCompras_Frm").press(key::UP);
    s.expectWindow("Compras_Frm").inspect([](const Screen&) {
        // B1 has no warranty: neither is stored for it.
        EXPECT_EQ(lines(), (std::vector<Stored>{{"A1", 30, rt::today() + 30}, {"A1", 0, 0}, {"B1", 0, 0}}));
    });
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "No indicó el vencimiento, está seguro de continuar?");
    EXPECT_EQ(s.messages().at(0).defaultButton, rt::BUTTON_NO);
}

}  // namespace
}  // namespace clinora::purchases
