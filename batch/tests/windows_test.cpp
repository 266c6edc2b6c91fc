// The module's entries, and the adjustment windows driven as a user would.
#include "batch/module.hpp"
#include "batch/tests/batch_fixture.hpp"

namespace clinora::batch::testing {
namespace {

class BatchWindows : public BatchStation {};

TEST_F(BatchWindows, InitWithoutErrorsKeepsTheModulesOwnAndASecondInitChangesNothing) {
    static rt::Settings a(program + "/a.INI"), b(program + "/b.INI");
    static data::ErrorClass other;
    data::ErrorClass* own = &batchmod().ownErrors();
    batchmod_INIT(nullptr, &a);
    batchmod_INIT(&other, &b);
    EXPECT_EQ(&batchmod().errors(), own);
    EXPECT_EQ(&batchmod().settings(), &a);
    batchmod_KILL();
    batchmod_KILL();
}

TEST_F(BatchWindows, TheTaxWindowRefusesNoRateAndEmptiesTheCategories) {
    product("A1", "1", "1");
    CodCat[5] = "X";
    ScriptDriver s;
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:OLDIMPUESTO"), "0.00"); })
        .accept("?Aceptar")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:NEWIMP"); })
        .type("?GLO:NEWIMP", "12")
        .accept("?Aceptar")
        .answer(rt::BUTTON_YES);
    AjusteImpuesto();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(boxTexts(s),
              (std::vector<std::string>{"No se ha indicado el nuevo impuesto.", "Desea Ud. actualizar el Impuesto."}));
    EXPECT_EQ(CodCat[5], "");
    readProduct("A1");
    EXPECT_EQ(INV.IMPPOR.get(), d("12"));
    readParameters();
    EXPECT_EQ(PAR.IMPPOR.get(), d("12"));
}

TEST_F(BatchWindows, APriceWindowAnsweredNoChangesNothing) {
    product("A1", "50", "100");
    ScriptDriver s;
    s.type("?LOC:POR1", "10").accept("?Aceptar").answer(rt::BUTTON_NO);
    AjustePrecios();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    readProduct("A1");
    EXPECT_EQ(INV.PRECIO1.get(), d("100"));
}

}  // namespace
}  // namespace clinora::batch::testing
