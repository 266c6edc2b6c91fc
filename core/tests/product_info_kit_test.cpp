// The kit components window: each component at its quantity, and totals
// over every component, not only the page shown.
#include <gtest/gtest.h>

#include "core/dictionary/files/propro.hpp"
#include "core/products/info/info.hpp"
#include "core/tests/product_info_fixture.hpp"

namespace clinora::core::testing::product_info {
namespace {

// Checks the components window of a kit and the price and cost sums it leaves in GLO. PROPRO ties
// a kit's code to each component and its quantity, INVENTML gives the component's prices and
// costs. A test stores both, puts the kit into INV with current and then calls the window, which
// works on that record.
class KitWindow : public InfoStation {
protected:
    void SetUp() override {
        InfoStation::SetUp();
        store(INVENTML, {{"INV:CODPRO", "KIT"}, {"INV:PROCOMPUESTO", "1"}});
        // The three costs differ, so at half a unit they give 2.00, 1.50 and 1.00 and a mixed-up
        // field would show.
        store(INVENTML, {{"INV:CODPRO", "C1"},
                         {"INV:DESCRIP1", "Gasa"},
                         {"INV:PRECIO1", "10"},
                         {"INV:COSTOACT", "4"},
                         {"INV:COSTOPRO", "3"},
                         {"INV:COSTOANT", "2"}});
        store(INVENTML,
              {{"INV:CODPRO", "S1"}, {"INV:DESCRIP1", "Curación"}, {"INV:TIPINV", "1"}, {"INV:PRECIO1", "7.5"}});
        // A leftover from an earlier use: sums that did not start at zero would end at 119 instead
        // of 20.
        GLO.P1 = rt::Decimal(99);
    }
    static std::string text(const rt::Decimal& d) { return d.toString(2); }
};

TEST_F(KitWindow, AddsUpEveryComponentAtItsQuantity) {
    store(PROPRO, {{"RPP:CODPRO", "KIT"}, {"RPP:CODPROPRO", "C1"}, {"RPP:CANTIDAD", "0.5"}});
    store(PROPRO, {{"RPP:CODPRO", "KIT"}, {"RPP:CODPROPRO", "S1"}, {"RPP:CANTIDAD", "2"}, {"RPP:TIPINV", "1"}});
    // ZZ has no inventory record; its row is still listed, under a fixed text, and adds nothing.
    store(PROPRO, {{"RPP:CODPRO", "KIT"}, {"RPP:CODPROPRO", "ZZ"}, {"RPP:CANTIDAD", "3"}});
    // A line of another kit with the same component; counted by mistake, it would add 9 x 10.
    store(PROPRO, {{"RPP:CODPRO", "OTRO"}, {"RPP:CODPROPRO", "C1"}, {"RPP:CANTIDAD", "9"}});
    current("KIT");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         const auto& l = s.control("?Browse:1");
         EXPECT_EQ(column(l, 1), (std::vector<std::string>{"C1", "S1", "ZZ"}));
         EXPECT_EQ(column(l, 2), (std::vector<std::string>{"Gasa", "Curación", "Producto Desconocido"}));
         ASSERT_EQ(l.rowStyles.size(), 3u);
         EXPECT_EQ(l.rowStyles[1].icon, "~..\\imagenes\\servicio.ico");
         EXPECT_EQ(s.value("?GLO:P1"), "20.00");
     }).accept("?Close");
    ConsultaInfoProPro();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(text(GLO.P1), "20.00");  // 0.5 x 10.00 + 2 x 7.50 + 0 for the unknown one
    EXPECT_EQ(text(GLO.COSTOACT), "2.00");
    EXPECT_EQ(text(GLO.COSTOPRO), "1.50");
    EXPECT_EQ(text(GLO.COSTOANT), "1.00");
    EXPECT_EQ(INV.CODPRO.get(), "KIT");  // the components are read through the alias
}

TEST_F(KitWindow, TotalsCoverComponentsBeyondThePageAndAnEmptyKitGivesZero) {
    for (int n = 0; n < 20; ++n) {
        const std::string code = "C" + std::to_string(100 + n);
        store(INVENTML, {{"INV:CODPRO", code.c_str()}, {"INV:PRECIO2", "1"}});
        store(PROPRO, {{"RPP:CODPRO", "KIT"}, {"RPP:CODPROPRO", code.c_str()}, {"RPP:CANTIDAD", "1"}});
    }
    current("KIT");
    {
        ScriptDriver d;
        // The script closes at once without scrolling, so the sum of 20 components at 1 each
        // cannot depend on the rows visited.
        d.accept("?Close");
        ConsultaInfoProPro();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(text(GLO.P2), "20.00");
    }
    current("C1");  // no components
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); }).accept("?Close");
    ConsultaInfoProPro();
    ASSERT_TRUE(d.ok()) << d.account();
    // The run before left 20.00 here, so a kit without lines must write the zero itself.
    EXPECT_EQ(text(GLO.P2), "0.00");
}

}  // namespace
}  // namespace clinora::core::testing::product_info
