// The day closings: the invoices of a day per station or all, the closing
// counters, the window's refusal of a missing date, and the fiscal printer's
// X and Z reports through the bridge against the simulated printer.
#include <gtest/gtest.h>

#include <algorithm>

#include "fiscal/client.hpp"
#include "fiscal/seams.hpp"
#include "fiscal/sim/sim_port.hpp"
#include "fiscal/standins/standins.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/books/day_closing.hpp"
#include "reports/books/globals.hpp"
#include "reports/script/script_variables.hpp"
#include "reports/tests/books_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;

// Seeds seven documents in CPDOCUML and closes September 14 over them. Four are invoices of that
// day that count; the return, the invoice with TIPREG 0 and the one of the 15th are there to be
// left out.
class DayClosing : public BooksStation {
protected:
    void SetUp() override {
        // The base SetUp prepares the station and its parameter record, so it must run before
        // documents are stored.
        BooksStation::SetUp();
        // Control numbers: day, clock (seven digits), counter, station at 18-19.
        struct I {
            const char *control, *type, *number;
            int tipreg, day;
        } docs[] = {
            {"46280100000100001"
             "01",
             "FAC", "000120", 1, 14},
            {"46280100000200002"
             "02",
             "FAC", "000121", 1, 14},
            {"46280100000300003"
             "01",
             "FAC", "000119", 1, 14},  // met after 120: the file's order
            {"4628010999990004"
             "02",
             "FAC", "000122", 1, 14},  // made before 02:46:40: no station at 18-19
            {"46280100000500005"
             "01",
             "DEVxFAC", "000007", 1, 14},
            {"46280100000600006"
             "01",
             "FAC", "000300", 0, 14},  // a supplier's
            {"46280100000700007"
             "01",
             "FAC", "000123", 1, 15},
        };
        for (const I& d : docs)
            put(CPDOCUML, [&] {
                CPD.CONTROL = d.control;
                CPD.TIPTRAN = d.type;
                CPD.TIPREG = d.tipreg;
                CPD.CODIGO = "C1";
                // rt::date takes month, day, year: (9, 14, 2026) is September 14.
                CPD.FECEMIS = rt::date(9, d.day, 2026);
                CPD.NUMREF = d.number;
            });
        CPDOCUML.access().Close();
    }
    // Reads the record with CONTROL 1 and returns its partial counter first and its final counter
    // second. Both values are copied before the file is closed, so two calls can be compared
    // around a closing.
    static std::pair<std::int64_t, std::int64_t> counters() {
        PARAMEML.access().Open();
        PAR.CONTROL = 1;
        PARAMEML.file().get(PAR.KEYPAR01);
        auto out = std::pair{std::int64_t(PAR.NROCIEPAR), std::int64_t(PAR.NROCIEDEF)};
        PARAMEML.access().Close();
        return out;
    }
    const std::int32_t day = rt::date(9, 14, 2026);
};

TEST_F(DayClosing, PartialPerStationAndFinalForAll) {
    const auto [partial0, final0] = counters();
    // first and last follow the order in which the records are met, not the size of the numbers:
    // station 01 meets 120 and then 119, so its range reads 120 to 119 with two invoices.
    struct Case {
        const char* station;
        std::int32_t first, last, count;
        const char* shown;
    } cases[] = {
        {"01", 120, 119, 2, "01"},
        {"02", 121, 121, 1, "02"},
        {"1", 0, 0, 0, "01"},  // "1" is not "01"
        {"", 120, 122, 4, "00"},
    };
    // Counts the partial closings that found invoices. Station "1" finds none and leaves the
    // stored counter alone, so the four cases raise it by three.
    std::int64_t raised = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(CloseDay(false, day, c.station), 0);
        EXPECT_EQ(scriptVars().NroFacIni, c.first) << c.station;
        EXPECT_EQ(scriptVars().NroFacFin, c.last) << c.station;
        EXPECT_EQ(scriptVars().TotalFacJornada, c.count) << c.station;
        EXPECT_EQ(bookVars().EstacionJornada, c.shown) << c.station;
        if (c.first != 0) ++raised;
        EXPECT_EQ(counters().first, partial0 + raised) << c.station;
    }
    ASSERT_EQ(CloseDay(true, day, "02"), 0);  // the final closing takes every station
    // The range is 120 to 122, as with the blank station, although "02" alone would give 121 to
    // 121.
    EXPECT_EQ(scriptVars().NroFacIni, 120);
    EXPECT_EQ(scriptVars().NroFacFin, 122);
    // This depends on the blank station being the last case of the table, which left 4 here; a
    // case added after it can change the figure.
    EXPECT_EQ(scriptVars().TotalFacJornada, 4);  // the last partial closing's
    EXPECT_EQ(counters(), std::pair(partial0 + raised, final0 + 1));

    // A day without invoices raises nothing.
    ASSERT_EQ(CloseDay(true, rt::date(9, 1, 2026), ""), 0);
    EXPECT_EQ(counters().second, final0 + 1);
}

// The driver is given its steps first and plays them while Fiscal_Parcial_Colombia runs. The first
// OK meets an empty date, brings up the message and leaves the window open; the second one closes
// the day.
TEST_F(DayClosing, TheWindowAsksForTheDateThenCloses) {
    ScriptDriver d;
    d.inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?GLO:ESTACIONJORNADA").value, ""); })
        .type("?GLO:FECHA_COLOMBIA", "")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?GLO:FECHA_COLOMBIA", "14/09/2026")
        .type("?GLO:ESTACIONJORNADA", "3")
        .accept("?OK");
    EXPECT_EQ(Fiscal_Parcial_Colombia(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // Must hold before messages()[0] is read, as an empty list has no first element.
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].title, "Mensaje al usuario");
    EXPECT_EQ(d.messages()[0].text, "No indicó la fecha del proceso...");
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(bookVars().FechaCierre, day);
    // The typed "3" is widened to two digits, the form in which stations stand in the control
    // numbers.
    EXPECT_EQ(bookVars().EstacionJornada, "03");
    EXPECT_EQ(scriptVars().NroFacIni, 0);  // no invoice of station 03
}

TEST_F(DayClosing, AFiscalStationPrintsTheXAndZReports) {
    using namespace fiscal;
    const std::filesystem::path folder = root + "/fiscal";
    std::filesystem::create_directories(folder);
    ManualClock clock;
    standins::StandInPrinters printers{folder};
    sim::SimSerialPort port{printers.printer, printers.log, clock};
    // The seams point at objects local to this test, so the default ones have to be installed
    // again before it ends.
    Seams s;
    s.port = &port;
    s.clock = &clock;
    s.vendors = printers.vendors();
    s.folder = folder;
    s.configure = [&](int model, int country) { printers.configure(model, country); };
    installSeams(s);
    // The option passed by the closing becomes the eighth of the fields parted by bars; the other
    // fields are fixed for the simulated printer.
    SetFiscalReportCall(
        [](const std::string& option) { return ReportesFiscales("40|0|9600|N|1|8|SIM0000001|" + option + "|31|849"); });
    // Searches the whole log by substring. The log is not emptied between closings, so the check
    // that no Z was sent has to come before the final closing.
    auto sent = [&](const std::string& command) {
        return std::any_of(printers.log.lines.begin(), printers.log.lines.end(),
                           [&](const std::string& l) { return l.find(command) != std::string::npos; });
    };

    GLO.IMPFISCAL = 0;  // no fiscal printer: nothing asked
    CloseDay(false, day, "01");
    EXPECT_TRUE(printers.log.lines.empty());
    GLO.IMPFISCAL = 1;
    CloseDay(false, day, "01");
    EXPECT_TRUE(sent("SendCmd(\"I0X\")"));
    EXPECT_FALSE(sent("SendCmd(\"I0Z"));
    CloseDay(true, day, "");
    EXPECT_TRUE(sent("SendCmd(\"I0Z"));
    EXPECT_TRUE(sink.asked.empty());

    // A printer that does not answer: told, the closing stands.
    printers.fail("SendCmd", 0, 1);
    // Taken after the earlier closings, so that only the rise made by the next one is measured.
    const auto before = counters();
    ScriptDriver d;
    // The answer must be queued before CloseDay runs, since the message about the failed report
    // waits for OK.
    d.answer(rt::BUTTON_OK);
    CloseDay(true, day, "");
    EXPECT_EQ(counters().second, before.second + 1);
    bool told = false;
    for (const auto& m : d.messages()) told = told || m.text == "La impresora fiscal no emitió el reporte Z.";
    EXPECT_TRUE(told) << d.account();

    // Puts back settings that outlive this test. The checks above are EXPECTs, which do not leave
    // the function, so a failed one still gets here.
    GLO.IMPFISCAL = 0;
    SetFiscalReportCall(nullptr);
    installSeams(defaultSeams());
}

}  // namespace
}  // namespace clinora::reports
