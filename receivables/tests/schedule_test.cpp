// The collection scheduler: which invoices its options take by age, the
// summary by customer, and the list in which amounts to collect are set.
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/tempvencidos.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "payables/schedule/schedule.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/key_rows.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

TEST(ScheduleAges, EachRangeTakesItsDaysOnce) {
    struct Case {
        long days;
        int range;
    };
    // The range that takes each number of days overdue (0 to 30 also takes
    // the invoice due on the day itself).
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{1, 1}, Case{29, 1}, Case{30, 1}, Case{31, 2}, Case{60, 2},
                         Case{61, 3}, Case{90, 3}, Case{91, 4}, Case{120, 4}, Case{121, 5}}) {
        for (int range = 0; range <= 5; ++range) {
            EXPECT_EQ(takesAge(range, c.days), range == c.range || (c.days == 0 && range == 1))
                << c.days << " days, range " << range;
        }
    }
}

class Scheduling : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        ASSERT_EQ(TEMPVENCIDOS.file().openOrCreate(), 0);
        owe("FAC1", "FAC", "457", "100", today - 31);
        owe("FAC2", "FAC", "458", "250", today - 91);
        owe("FAC3", "FAC", "459", "80", today + 10);
        owe("ND1", "N/D", "12", "40", today - 200);  // debit notes are not scheduled
        store(CPDOCUML, [&] {                        // another customer's invoice, of another salesperson
            CPD.CONTROL = "FAC9";
            CPD.TIPREG = 1;
            CPD.CODIGO = "C2";
            CPD.TIPTRAN = "FAC";
            CPD.NUMREF = "900";
            CPD.FECVENC = today - 61;
            CPD.MONTOSAL = d("70");
            CPD.CODVEN = "V2";
        });
        // A supplier's row of the payment scheduler stays whatever is rebuilt.
        store(TEMPVENCIDOS, [] {
            CPV.CONTROL = "P1";
            CPV.TIPREG = 0;
            CPV.CODIGO = "P001";
            CPV.MONTOSAL = d("10");
        });
    }
    void TearDown() override {
        TEMPVENCIDOS.file().close();
        Account::TearDown();
    }
    // The rows as "TIPREG CODIGO NUMREF DIASVEN MONTOSAL", in key order.
    static std::vector<std::string> rows() {
        std::vector<std::string> out;
        TEMPVENCIDOS.buffer().clear();
        TEMPVENCIDOS.file().setKey(CPV.KEYCPV02);
        while (TEMPVENCIDOS.file().next() == 0)
            out.push_back(std::to_string(int(CPV.TIPREG)) + " " + CPV.CODIGO.get() + " " + CPV.NUMREF.get() + " " +
                          std::to_string(CPV.DIASVEN.get()) + " " + CPV.MONTOSAL.get().toString(2));
        return out;
    }
};

TEST_F(Scheduling, OptionsRebuildTheCustomersRowsByAgeDateAndSalesperson) {
    payables::ScheduleChoice every;
    every.tipreg = 1;
    ASSERT_EQ(payables::rebuildSchedule(every), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0 P001  0 10.00", "1 C1 457 31 100.00", "1 C1 458 91 250.00",
                                                "1 C1 459 0 80.00", "1 C2 900 61 70.00"}));
    payables::ScheduleChoice overdue = every;  // one customer, 31 to 60 days overdue
    overdue.from = overdue.to = "C1";
    overdue.takes = [](long days) { return takesAge(2, days); };
    ASSERT_EQ(payables::rebuildSchedule(overdue), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0 P001  0 10.00", "1 C1 457 31 100.00"}));
    payables::ScheduleChoice byDate = every;  // by due date: days before the due date stay negative
    byDate.byDate = true;
    byDate.dateFrom = today;
    byDate.dateTo = today + 30;
    ASSERT_EQ(payables::rebuildSchedule(byDate), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0 P001  0 10.00", "1 C1 459 -10 80.00"}));
    payables::ScheduleChoice seller = every;
    seller.salesperson = "V2";
    ASSERT_EQ(payables::rebuildSchedule(seller), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0 P001  0 10.00", "1 C2 900 61 70.00"}));
}

TEST_F(Scheduling, ASummaryPutsEachCustomersBalanceInItsAgeBuckets) {
    ScriptDriver d;
    d.expectWindow("Pedir_DatosA")
        .accept("?LOC:REINICIAR")
        .accept("?LOC:DET_RES:Radio2")  // "Resumido"
        .accept("?OKBUTTON");
    EXPECT_EQ(Pedir_DatosA(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(RGLO.LISTARESUMIDA, 1);
    CPV.CONTROL = "FAC1";  // the first invoice of C1 names its row
    ASSERT_EQ(TEMPVENCIDOS.file().get(CPV.KEYCPV01), 0);
    EXPECT_EQ(CPV.TIPO_ANALISIS, 1);
    EXPECT_EQ(CPV.MONTOSAL.get().toString(2), "0.00");
    EXPECT_EQ(CPV.VENCIDO_NO.get().toString(2), "80.00");
    EXPECT_EQ(CPV.VENCIDO_31_60.get().toString(2), "100.00");
    EXPECT_EQ(CPV.VENCIDO_91_120.get().toString(2), "250.00");
    EXPECT_EQ(rows().size(), 3u);  // the supplier's row, C1 and C2
}

TEST_F(Scheduling, AmountsToCollectAreSetMarkedAndTotalled) {
    ScriptDriver d;
    d.expectWindow("Pedir_DatosA")
        .accept("?LOC:REINICIAR")
        .accept("?OKBUTTON")
        .expectWindow("Programador_de_Cobros")
        .inspect([](const Screen& s) {
            ASSERT_EQ(s.control("?LIST").rows.size(), 4u);
            EXPECT_EQ(s.control("?LIST").rows[0].at(2), "458");  // a customer's largest balance first
            EXPECT_EQ(s.value("?LOC:MONTOACOBRAR"), "0.00");
        })
        .choose("?LIST", 1)
        .accept("?CHANGE:2")
        .expectWindow("ProgramadorCxc_Frm")
        .type("?CPV:MONTOABONO", "300")
        .press(key::TAB)
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // more than the balance: brought back to it
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPV:MONTOABONO"), "250.00"); })
        .accept("?OK")
        .expectWindow("Programador_de_Cobros")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LIST").rows[0].at(0), "✔");
            EXPECT_EQ(s.control("?LIST").rows[0].at(6), "0.00");  // nothing left once collected
            EXPECT_EQ(s.value("?LOC:MONTOACOBRAR"), "250.00");
        })
        .chooseAt("?LIST", 1, 1)  // a click on its mark takes it away
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LIST").rows[0].at(0), "");
            EXPECT_EQ(s.value("?LOC:MONTOACOBRAR"), "0.00");
        })
        .accept("?CLOSE");
    Programador_de_Cobros();
    ASSERT_TRUE(d.ok()) << d.account();
    CPV.CONTROL = "FAC2";
    ASSERT_EQ(TEMPVENCIDOS.file().get(CPV.KEYCPV01), 0);
    EXPECT_EQ(CPV.MONTOABONO.get().toString(2), "250.00");
    EXPECT_EQ(CPV.MARCARE, 0);
}

// The keys of the options and of the amount form: F2 opens the customer's
// and the salesperson's lists, a cancelled list keeping the field; Esc
// cancels the options; Esc or Up in the amount leaves the form storing
// nothing.
TEST_F(Scheduling, EveryKeyGoesWhereItsRowSays) {
    struct Row {
        const char* window;
        const char* at;
        int key;
        const char* focus;  // "": the window closes
        const char* opens = nullptr;
        const char* choose = nullptr;  // a radio taken first
    };
    const Row rows[] = {
        {"Pedir_DatosA", "?LOC:DESDE", key::F2, "?LOC:DESDE", "SelecClientes"},
        {"Pedir_DatosA", "?LOC:VDESDE", key::F2, "?LOC:VDESDE", "SeleccVendedores", "?LOC:TODOSLOSPROV:Radio2"},
        {"Pedir_DatosA", "?LOC:DESDE", key::ESC, ""},  // cancelled: the scheduler does not open
        {"ProgramadorCxc_Frm", "?CPV:MONTOABONO", key::ESC, ""},
        {"ProgramadorCxc_Frm", "?CPV:MONTOABONO", key::UP, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + r.at + " " + ui::keyName(r.key));
        ScriptDriver s;
        s.expectWindow("Pedir_DatosA");
        const bool options = std::string(r.window) == "Pedir_DatosA";
        if (options) {
            s.accept("?LOC:REINICIAR");
            if (r.choose) s.accept(r.choose);
            ui::testing::pressLeadingTo(s, r.window, r.at, r.key, {r.focus, r.opens}, "?CANCELBUTTON");
        } else {
            s.accept("?LOC:REINICIAR")
                .accept("?OKBUTTON")
                .expectWindow("Programador_de_Cobros")
                .choose("?LIST", 1)
                .accept("?CHANGE:2")
                .expectWindow(r.window)
                .type(r.at, "100")
                .press(r.key)
                .expectWindow("Programador_de_Cobros")
                .accept("?CLOSE");
        }
        Programador_de_Cobros();
        EXPECT_TRUE(s.ok()) << s.account();
        if (options) continue;
        CPV.CONTROL = "FAC2";
        ASSERT_EQ(TEMPVENCIDOS.file().get(CPV.KEYCPV01), 0);
        EXPECT_EQ(CPV.MONTOABONO.get().toString(2), "0.00");
        EXPECT_EQ(CPV.MARCARE, 0);
    }
    // A press on a row's mark column marks the row pressed, at once in the
    // work list; a press elsewhere only selects.
    struct Click {
        const char* gesture;
        std::vector<std::pair<int, int>> presses;  // row, column
        const char* marks;                         // of the first two rows (458, 457), "1" marked
    };
    const Click clicks[] = {
        {"on the mark", {{1, 1}}, "10"},
        {"on the second row's mark, the first selected", {{1, 2}, {2, 1}}, "01"},
        {"on the name", {{1, 2}}, "00"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.gesture);
        std::string shown;
        ScriptDriver s;
        s.expectWindow("Pedir_DatosA")
            .accept("?LOC:REINICIAR")
            .accept("?OKBUTTON")
            .expectWindow("Programador_de_Cobros");
        for (auto [row, column] : c.presses) s.chooseAt("?LIST", row, column);
        s.inspect([&shown](const Screen& sc) {
             for (int i = 0; i < 2; ++i) shown += sc.control("?LIST").rows.at(std::size_t(i)).at(0).empty() ? "0" : "1";
         }).accept("?CLOSE");
        Programador_de_Cobros();
        EXPECT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(shown, c.marks);
        std::string stored;
        for (const char* control : {"FAC2", "FAC1"}) {
            CPV.CONTROL = control;
            ASSERT_EQ(TEMPVENCIDOS.file().get(CPV.KEYCPV01), 0);
            stored += CPV.MARCARE == 1 ? "1" : "0";
        }
        EXPECT_EQ(stored, c.marks);
    }
}

}  // namespace
}  // namespace clinora::receivables::testing
