// A withholding by concept: its amount at the concept's percentage of the base.
#include <gtest/gtest.h>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/shared/withholding.hpp"
#include "core/tests/params_fixture.hpp"

namespace clinora::core {
namespace {

class Withholding : public testing::NamedStation {};

// Half a cent goes up to the next cent, never down nor to the even cent.
TEST_F(Withholding, AHalfCentOfTheAmountGoesUp) {
    data::RecordFile& f = CONCEPTOSRET.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    f.buffer().clear();
    RET.CODRET = "R1";
    RET.NOMBRE = "Honorarios";
    ASSERT_EQ(f.add(), 0);
    struct Case {
        const char *rate, *base, *amount;
    };
    const Case cases[] = {
        {"3", "100.50", "3.02"},    // 3.015
        {"2", "1000.25", "20.01"},  // 20.005
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        RET.CODRET = "R1";
        ASSERT_EQ(f.get(RET.KEYRET01), 0);
        RET.PNR_PORRETENCION = rt::Value(rt::Decimal::parse(c.rate));
        RET.PNR_APLICAR = 0;  // on the taxable bases
        ASSERT_EQ(f.put(), 0);
        CPDOCUML.buffer().clear();
        CPD.BASEIMPONIBLEIVA = rt::Value(rt::Decimal::parse(c.base));
        ConceptWithholding w;
        w.code = "R1";
        ASSERT_TRUE(fillFromConcept(w, 0));
        EXPECT_EQ(w.amount.toString(2), c.amount);
        EXPECT_EQ(w.total.toString(2), c.amount);
    }
    f.close();
}

}  // namespace
}  // namespace clinora::core
