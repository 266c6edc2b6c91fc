// The totals windows shown by the Qt view on the offscreen 1366x768 screen:
// each must pass the layout check, and its picture is saved for review.
#include "sales/tests/totals_fixture.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qtview/tests/window_shots.hpp"
#include "platform/qtview/window_view.hpp"
#include "platform/ui/keys.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::totals::testing {
namespace {

class TotalsScreenshot : public TotalsStation {
protected:
    void shows(const std::string& procedure, const std::function<void()>& run,
               const std::vector<std::pair<std::string, qtview::testing::ShotAct>>& pictures = {}) {
        const std::vector<std::pair<std::string, qtview::testing::ShotAct>> opened = {{rt::lower(procedure), nullptr}};
        qtview::testing::showChecked(
            procedure,
            [&] {
                core::DataThread data;
                lines("1000", "600", "300", "100");
                CPD.MONTOTOT = rt::Value(d("1145"));
                CPD.MONTOPAG = rt::Value(d("1145"));
                CPD.BASEIMPONIBLE = rt::Value(d("600"));
                CPD.BASEIMPONIBLER = rt::Value(d("300"));
                CPD.BASEIMPONIBLEL = rt::Value(d("100"));
                splitPayment(CPD);
                run();
            },
            pictures.empty() ? opened : pictures);
    }
    // An amount typed where the focus is, and accepted with Tab.
    static qtview::testing::ShotAct types(const char* entry, const char* amount) {
        return [entry, amount](int w, const std::function<int(const char*)>& id) {
            for (ui::Input::Kind kind : {ui::Input::Kind::Type, ui::Input::Kind::Key}) {
                ui::Input in;
                in.kind = kind;
                in.control = id(entry);
                if (kind == ui::Input::Kind::Type) in.text = amount;
                if (kind == ui::Input::Kind::Key) in.key = ui::key::TAB;
                qtview::testing::sendAsUser(w, in);
            }
        };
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

// The card's rows appear once its amount is typed: the window holds them,
// with no scroll bar and no prompt cut, also after a window manager sent it
// late the size it was mapped with.
TEST_F(TotalsScreenshot, ThePaymentDetailGrowsWithTheRowsItShows) {
    // One amount a picture: each is checked once the window has taken it.
    shows("DetallePagoFAC", DetallePagoFAC,
          {{"detallepagofac", nullptr},
           {"detallepagofac-mapeada", qtview::testing::mappedSizeArrivesLate},
           {"detallepagofac-efectivo", types("?CPD:MONTOEFE", "145")},
           {"detallepagofac-cheque", types("?CPD:MONTOCHE", "0")},
           {"detallepagofac-tarjeta", types("?CPD:MONTOTAR", "500")}});
}

// The amounts keep their place as the cheque's and the card's rows show: a
// click meant for "En Tarjeta" landed in the cheque's rows that had pushed
// it down.
TEST_F(TotalsScreenshot, TheAmountsStayPutAsTheChequeAndCardRowsShow) {
    std::vector<QPoint> places;
    const qtview::testing::ShotAct measure = [&places](int w, const std::function<int(const char*)>& id) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<qtview::WindowView*>(top); v && v->windowId() == w)
                for (const char* amount : {"?CPD:MONTOTAR", "?CPD:MONTOINSTRU1", "?ACEPTAR"})
                    if (QWidget* c = v->controlWidget(id(amount))) places.push_back(c->mapTo(v, QPoint(0, 0)));
    };
    const auto then = [&measure](qtview::testing::ShotAct act) {
        return [&measure, act](int w, const std::function<int(const char*)>& id) {
            measure(w, id);
            act(w, id);
        };
    };
    shows("DetallePagoFAC", DetallePagoFAC,
          {{"detallepagofac-quieta", nullptr},
           {"detallepagofac-quieta-cheque", then(types("?CPD:MONTOEFE", "145"))},
           {"detallepagofac-quieta-tarjeta", then(types("?CPD:MONTOCHE", "0"))},
           {"detallepagofac-quieta-fin", then(types("?CPD:MONTOTAR", "500"))},
           {"detallepagofac-quieta-medida", measure}});
    ASSERT_EQ(places.size(), 12u);
    for (std::size_t i = 3; i < places.size(); ++i) EXPECT_EQ(places[i], places[i % 3]) << i;
}

// Opened from the invoice window, the totals and the payment window open
// centred over it, as wide as their titles.
TEST_F(TotalsScreenshot, ThePaymentWindowsOpenCentredOverTheWindowTheyCameFrom) {
    shows("TotalFac", qtview::testing::overAnOwner(TotalFac), {{"totalfac-sobre-factura", nullptr}});
    shows("DetallePagoFAC", qtview::testing::overAnOwner(DetallePagoFAC), {{"detallepagofac-sobre-factura", nullptr}});
}

TEST_F(TotalsScreenshot, TheCreditLimit) {
    customer({{"MONTODEB", "5000"}, {"MONTOCRE", "3000"}, {"ANTICIPOS", "500"}, {"LIMITECRE", "3000"}});
    shows("Limite", [] { Limite(d("2000")); });
}

}  // namespace
}  // namespace clinora::sales::totals::testing
