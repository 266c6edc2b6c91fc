// The payment scheduler walked with its keys: F2 in the supplier range of
// its options, Esc in the amount of a row; its headings, and the amount
// form's tips.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dictionary/files/tempvencidos.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

namespace key = ui::key;

class ScheduleKeys : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        scheduleRows();
    }
};

// One key in one control of the options, the scheduler's list or its
// amount form, and the control with the focus after it.
struct ScheduleKeyRow {
    const char* window;
    const char* at;
    int key;
    const char* focus;
    const char* opens = nullptr;  // a window it opens, closed again
};

TEST_F(ScheduleKeys, EveryKeyOfTheSchedulerGoesWhereItsRowSays) {
    const char* options = "Pedir_Datos";
    const char* list = "Programador_de_Pagos";
    const char* form = "ProgramadorCxp_Frm";
    const ScheduleKeyRow rows[] = {
        {options, "?LOC:DESDE", key::F2, "?LOC:DESDE", "SelecProveedores"},
        {options, "?LOC:HASTA", key::F2, "?LOC:HASTA", "SelecProveedores"},
        {list, "?LIST", key::ENTER, "?LIST"},          // the list's own handling: nothing opens
        {form, "?CPV:MONTOABONO", key::ESC, "?LIST"},  // the form closes, back on the list
    };
    for (const ScheduleKeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + r.at + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.expectWindow(options);
        if (r.window == options) d.accept("?LOC:REINICIAR").accept("?LOC:TODOSLOSPROV");  // the range opens
        if (r.window != options) d.accept("?OKBUTTON").expectWindow(list).choose("?LIST", 1);
        if (r.window == form) d.accept("?CHANGE:2");
        d.expectWindow(r.window).focus(r.at).press(r.key);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow(r.window);
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); });
        d.close();  // the options (the scheduler then does not open), or the scheduler
        Programador_de_Pagos();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    // The mouse on the list: a press on a row's mark (column 1) marks or
    // unmarks the row pressed, at once in the work list; elsewhere it only selects.
    struct Click {
        const char* gesture;
        std::vector<std::pair<int, int>> presses;  // row, column; a negative row: a double click
        const char* marks;                         // of the two rows after them, "1" marked
    };
    const Click clicks[] = {
        {"on the mark", {{1, 1}}, "10"},
        {"on the second row's mark, the first selected", {{1, 2}, {2, 1}}, "01"},
        {"on the name", {{1, 2}}, "00"},
        {"twice on the mark", {{1, 1}, {1, 1}}, "00"},
        {"a double click on the mark", {{1, 1}, {-1, 1}}, "10"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.gesture);
        std::string shown;
        ScriptDriver d;
        d.expectWindow(options).accept("?OKBUTTON").expectWindow(list);
        for (auto [row, column] : c.presses) d.chooseAt("?LIST", row < 0 ? -row : row, column, row < 0);
        d.inspect([&shown](const Screen& s) {
             for (const auto& row : s.control("?LIST").rows) shown += row.at(0).empty() ? "0" : "1";
         }).accept("?CLOSE");
        Programador_de_Pagos();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(shown, c.marks);
        std::string stored;
        ASSERT_EQ(TEMPVENCIDOS.file().openOrCreate(), 0);
        for (const char* control : {"CP001", "CP002"}) {
            CPV.CONTROL = control;
            ASSERT_EQ(TEMPVENCIDOS.file().get(CPV.KEYCPV01), 0);
            stored += CPV.MARCARE == 1 ? "1" : "0";
            CPV.MARCARE = 0;  // the next gesture starts unmarked
            ASSERT_EQ(TEMPVENCIDOS.file().put(), 0);
        }
        TEMPVENCIDOS.file().close();
        EXPECT_EQ(stored, c.marks);
    }
}

// A heading sorts the rows by the column's values, not their text; the
// same one again reverses them, Shift gives back the suppliers' order, and
// the choice is there again at the next opening. The other register's rows
// never show.
TEST_F(ScheduleKeys, AHeadingSortsTheRowsUntilShiftGivesBackTheirOrder) {
    ASSERT_EQ(TEMPVENCIDOS.file().openOrCreate(), 0);
    for (auto [control, days, balance] : {std::tuple{"CP001", 45, "1234.5"}, {"CP002", 9, "80"}}) {
        CPV.CONTROL = control;
        ASSERT_EQ(TEMPVENCIDOS.file().get(CPV.KEYCPV01), 0);
        CPV.DIASVEN = days;
        CPV.MONTOSAL = rt::Value(amount(balance));
        ASSERT_EQ(TEMPVENCIDOS.file().put(), 0);
    }
    store(TEMPVENCIDOS, [] {  // a collection row
        CPV.CONTROL = "CC001";
        CPV.TIPREG = 1;
        CPV.CODIGO = "C001";
        CPV.MONTOSAL = rt::Value(amount("5"));
    });
    TEMPVENCIDOS.file().close();
    rt::Settings& settings = paymod().ownSettings();
    const std::string shared = settings.file();
    settings.init(program + "/paymod.INI");
    auto balances = [](const char* expected) {
        return [expected](const Screen& s) {
            std::string shown;
            for (const auto& row : s.control("?LIST").rows) shown += (shown.empty() ? "" : " ") + row.at(7);
            EXPECT_EQ(shown, expected);
        };
    };
    const char* options = "Pedir_Datos";
    const char* list = "Programador_de_Pagos";
    ScriptDriver d;
    d.expectWindow(options)
        .accept("?OKBUTTON")
        .expectWindow(list)
        .inspect(balances("1,234.50 80.00"))
        .clickHeader("?LIST", 6)  // "Dias": 9 before 45
        .inspect(balances("80.00 1,234.50"))
        .clickHeader("?LIST", 6)
        .inspect(balances("1,234.50 80.00"))
        .clickHeader("?LIST", 8)  // "Saldo Anterior"
        .inspect(balances("80.00 1,234.50"))
        .clickHeader("?LIST", 8, ui::key::shift(ui::key::MOUSE_LEFT))
        .inspect(balances("1,234.50 80.00"))
        .clickHeader("?LIST", 8)
        .accept("?CLOSE")
        .expectWindow(options)
        .accept("?OKBUTTON")
        .expectWindow(list)
        .inspect(balances("80.00 1,234.50"))
        .accept("?CLOSE");
    Programador_de_Pagos();
    Programador_de_Pagos();
    EXPECT_EQ(settings.fetchNumber(list, "SortHeader_3", 0), 8);  // the list is the window's third control
    settings.init(shared);
    EXPECT_TRUE(d.ok()) << d.account();
}

// A code typed in the supplier range opens the supplier list only when no
// such supplier is on file: a customer another window left in GLO:TIPREG
// changes nothing, and the file need not be open already.
TEST_F(ScheduleKeys, ATypedCodeIsLookedUpAmongTheSuppliersAlone) {
    store(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        PRO.NOMBRE = "Cliente Uno";
    });
    GLO.TIPREG = 1;
    GLO.CODIGO = "C1";
    const std::pair<const char*, bool> codes[] = {{"P001", false}, {"C1", true}, {"P999", true}};
    for (bool open : {false, true})
        for (auto [code, listed] : codes) {
            SCOPED_TRACE(std::string(code) + (open ? " the file open" : ""));
            ScriptDriver d;
            d.expectWindow("Pedir_Datos")
                .accept("?LOC:REINICIAR")
                .accept("?LOC:TODOSLOSPROV")
                .type("?LOC:DESDE", code)
                .press(key::TAB);
            if (listed) d.expectWindow("SelecProveedores").close().expectWindow("Pedir_Datos");
            d.inspect([code](const Screen& s) { EXPECT_EQ(s.value("?LOC:DESDE"), code); }).close();
            if (open) {
                ASSERT_EQ(PROCLIML.file().openOrCreate(), 0);
            }
            Pedir_Datos();
            if (open) PROCLIML.file().close();
            EXPECT_TRUE(d.ok()) << d.account();
        }
    GLO.TIPREG = 0;
}

// The amount form's own tips, "&Todo" the payables' alone.
TEST_F(ScheduleKeys, TheAmountFormShowsItsTips) {
    ScriptDriver d;
    d.expectWindow("Pedir_Datos")
        .accept("?OKBUTTON")
        .expectWindow("Programador_de_Pagos")
        .choose("?LIST", 1)
        .accept("?CHANGE:2")
        .expectWindow("ProgramadorCxp_Frm")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?BUTTON3").tip, "Abonar el total");
            EXPECT_EQ(s.control("?CPV:MONTOABONO").tip, "Monto Pagado");
        })
        .accept("?Cancel")
        .expectWindow("Programador_de_Pagos")
        .accept("?CLOSE");
    Programador_de_Pagos();
    EXPECT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::payables::testing
