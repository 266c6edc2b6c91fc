// The totals windows shown by the Qt view on the offscreen 1366x768 screen:
// each must pass the layout check, and its picture is saved for review.
#include "sales/tests/totals_fixture.hpp"

#include <functional>

#include "platform/qtview/tests/window_shots.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::totals::testing {
namespace {

class TotalsScreenshot : public TotalsStation {
protected:
    void shows(const std::string& procedure, const std::function<void()>& run) {
        qtview::testing::showChecked(procedure, [&] {
            core::DataThread data;
            lines("1000", "600", "300", "100");
            CPD.MONTOTOT = rt::Value(d("1145"));
            CPD.MONTOPAG = rt::Value(d("1145"));
            CPD.BASEIMPONIBLE = rt::Value(d("600"));
            CPD.BASEIMPONIBLER = rt::Value(d("300"));
            CPD.BASEIMPONIBLEL = rt::Value(d("100"));
            splitPayment();
            run();
        });
    }
};

TEST_F(TotalsScreenshot, TheFullWindowOfASpecialTaxpayer) {
    customer({{"CONESPECIAL", "1"}, {"PORRETIMP", "75"}});
    DCT.ACTIMP2 = 1;
    DCT.IDIMPUESTO2 = "ISLR";
    SGLO.PORIMP2 = d("1");
    DCT.ACTESPERA = 1;
    shows("TotalFac", TotalFac);
}

TEST_F(TotalsScreenshot, TheCashOnlyWindow) { shows("Totalfaccorto", Totalfaccorto); }

TEST_F(TotalsScreenshot, ThePaymentDetailWithEveryPart) {
    customer({{"CALCIMPUESTO", "1"}, {"PORRET", "3"}});
    DCT.GIRFAC = 1;
    shows("DetallePagoFAC", DetallePagoFAC);
}

TEST_F(TotalsScreenshot, TheCreditLimit) {
    customer({{"MONTODEB", "5000"}, {"MONTOCRE", "3000"}, {"ANTICIPOS", "500"}, {"LIMITECRE", "3000"}});
    SGLO.ESTATRAN = d("2000");
    shows("Limite", Limite);
}

}  // namespace
}  // namespace clinora::sales::totals::testing
