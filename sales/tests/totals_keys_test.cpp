// The totals windows' keys, one row each: from the field that has the focus,
// where Up, Esc, Shift+Tab (back) and Down, Tab (on) take it, which list F2
// opens, and which of them close the window without storing.
#include <functional>
#include <string>
#include <vector>

#include "sales/tests/totals_fixture.hpp"

namespace clinora::sales::totals::testing {
namespace {

struct TotalsKey {
    const char* from;
    int key;
    std::function<void()> setting;  // before the window opens
    const char* focus = nullptr;    // null: the window closes, nothing stored
    const char* opens = nullptr;
};

class TotalsKeys : public TotalsStation {
protected:
    template <class Procedure>
    void walk(Procedure procedure, const char* window, const std::vector<TotalsKey>& rows) {
        for (const TotalsKey& r : rows) {
            SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
            const std::uint8_t movement = GLO.MOVIMIENTO;
            const std::uint8_t discount = DCT.ACTDESCTOGLOBAL;
            customer({});
            if (r.setting) r.setting();
            saved_.clear();
            lines("1000", "600", "300", "100");
            GLO.CONTROL = "DOC1";
            SGLO.GRABO = 1;
            ScriptDriver s;
            s.focus(r.from).press(r.key);
            if (r.opens) s.expectWindow(r.opens).close().expectWindow(window);
            if (r.focus) s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.focus); }).close();
            ASSERT_TRUE(run(s, procedure));
            EXPECT_TRUE(saved_.empty());
            EXPECT_EQ(SGLO.GRABO, 0);
            GLO.MOVIMIENTO = movement;
            DCT.ACTDESCTOGLOBAL = discount;
        }
    }
};

void noDiscount() { DCT.ACTDESCTOGLOBAL = 0; }
void quote() { GLO.MOVIMIENTO = 2; }

TEST_F(TotalsKeys, TheFullWindowsFieldsGoBackAndLeaveAsTheirKeysSay) {
    const auto special = [this] { customer({{"CONESPECIAL", "1"}, {"PORRETIMP", "75"}}); };
    std::vector<TotalsKey> rows;
    for (int back : {key::UP, key::ESC, key::SHIFT_TAB}) {
        const std::vector<TotalsKey> some = {
            {"?LOC:MONTODES", back, {}},
            {"?LOC:MONTORETSOBREIMP", back, special, "?LOC:MONTODES"},
            {"?LOC:MONTORETSOBREIMP", back,
             [special] {
                 special();
                 noDiscount();
             }},
            {"?CPD:MONTOPAG", back, {}, "?LOC:MONTODES"},
            {"?CPD:MONTOPAG", back, special, "?LOC:MONTORETSOBREIMP"},
            {"?CPD:MONTOPAG", back, noDiscount},
            {"?CPD:FECEMIS", back, {}, "?CPD:MONTOPAG"},
            {"?CPD:FECEMIS", back, quote},
            {"?CPD:ODC", back, {}, "?CPD:MONTOPAG"},
            {"?CPD:OPERACIONES", back, {}},
        };
        rows.insert(rows.end(), some.begin(), some.end());
    }
    rows.push_back({"?CPD:OPERACIONES", key::F2, {}, "?CPD:OPERACIONES", "Tipos_Operaciones"});
    rows.push_back({"?LOC:MONTODES", key::DOWN, {}, "?CPD:MONTOPAG"});
    walk(TotalFac, "TotalFac", rows);
}

// The cash-only window: each field back to the one above it, the amount
// received out of the window.
TEST_F(TotalsKeys, TheCashOnlyWindowsFieldsGoBackOneAndLeaveFromTheFirst) {
    std::vector<TotalsKey> rows;
    for (int back : {key::UP, key::ESC, key::SHIFT_TAB}) {
        const std::vector<TotalsKey> some = {
            {"?CPD:MONTOPAG", back, {}},
            {"?CPD:MONTOEFE", back, {}, "?CPD:MONTOPAG"},
            {"?CPD:MONTOCHE", back, {}, "?CPD:MONTOEFE"},
            {"?CPD:MONTOTAR", back, {}, "?CPD:MONTOCHE"},
            {"?OK", back, {}, "?CPD:MONTOTAR"},
        };
        rows.insert(rows.end(), some.begin(), some.end());
    }
    walk(Totalfaccorto, "Totalfaccorto", rows);
}

}  // namespace
}  // namespace clinora::sales::totals::testing
