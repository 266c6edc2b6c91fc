// Report dispatch: the catalogue rows, the menu codes started on threads of
// their own with the kit's globals as they were, the heading procedures.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

#include "platform/report/definition.hpp"
#include "platform/report/kit.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports {
namespace {

using report::FRB;

// Rows count from 1, so the last type, Cuestionario, has the same number as the table's size, and
// 0 means no such type. Trailing blanks are ignored but case is not: "clientes" gives 0.
TEST(ReportTypes, RowsAreTheMenuGroups) {
    ASSERT_EQ(reportTypes().size(), 42u);
    struct Case {
        const char* type;
        int row;
    } cases[] = {{"Formatos_Factura", 1}, {"Tablastitulo", 12}, {"Clientes", 15},
                 {"Clientes   ", 15},     {"clientes", 0},      {"", 0},
                 {"Cuestionario", 42}};
    for (const Case& c : cases) EXPECT_EQ(reportTypeRow(c.type), c.row) << c.type;
}

class Dispatch : public testing::ReportStation {};

TEST_F(Dispatch, MenuCodesStartTheirReportOnAThreadOfItsOwn) {
    std::mutex m;
    std::vector<std::string> seen;
    const int mainThread = ui::threadNumber();
    // In place of the accounts report for this test only: the tests after it find the real one.
    std::optional<ReportProcedureStandIn> accounts(std::in_place, "Cuentas", [&] {
        // This runs on the report's thread while the test's own thread goes on, hence the lock
        // around seen.
        std::lock_guard lock(m);
        seen.push_back(FRB.ReportFileName.str() + "|" + std::to_string(FRB.ReportEditAction) + "|" +
                       (ui::threadNumber() == mainThread ? "same" : "other"));
    });
    FRB.ReportFileName = "Cuentas.rpt";
    FRB.ReportEditAction = 0;
    // Code 13 starts Cuentas. The globals must be set before this call: the report works on the
    // values they had when it was started, so the name assigned next must not show up in seen.
    PROCESOS("13");
    FRB.ReportFileName = "Otro.rpt";  // the frame goes on with the next item at once
    for (const char* code : {"", "1", "11", "43", " 13", "013", "Cuentas"}) PROCESOS(code);
    WaitForReports();
    accounts.reset();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Cuentas.rpt|0|other");
}

TEST_F(Dispatch, HeadingsAndUnbuiltReportsSayTheyAreNotDefined) {
    // A catalogue type whose module registered nothing (taken away for the test).
    const ReportProcedure kept = ReportProcedureRegistered("Citas") ? reportProcedure("Citas") : ReportProcedure{};
    RegisterReportProcedure("Citas", {});
    ui::testing::ScriptDriver d;
    d.answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
    EXPECT_TRUE(CallReportType("Bancostitulo"));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    EXPECT_TRUE(CallReportType("Citas"));
    // A name outside the catalogue returns false and opens no box, so two queued answers are
    // enough for three calls. The known types return true even with nothing to run.
    EXPECT_FALSE(CallReportType("NoExiste"));
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "El procedimiento Bancostitulo no se ha definido.");
    EXPECT_EQ(d.messages()[1].text, "El procedimiento Citas no se ha definido.");
    RegisterReportProcedure("Citas", kept);
}

TEST_F(Dispatch, ManagerActionsSetTheKitsGlobals) {
    std::vector<std::string> calls;
    std::optional<ReportProcedureStandIn> accounts(std::in_place, "Cuentas", [&] {
        // No lock here, and no wait before calls is read: the manager's actions are expected to
        // run the procedure before they return, unlike PROCESOS.
        calls.push_back(FRB.ReportFileName.str() + "|" + FRB.ReportSearchPath.str() + "|" +
                        std::to_string(FRB.ReportEditAction) + "|" + (FRB.UseSavedDevMode ? "saved" : "-"));
    });
    const std::string longName(100, 'a');
    // The two prints differ in the fourth argument, which ends up in UseSavedDevMode. Printing
    // leaves the edit action at 0; designing and creating set it to 1.
    EXPECT_TRUE(PrintByType("Cuentas", longName, "R", true, true));
    EXPECT_TRUE(PrintByType("Cuentas", "c.rpt", "R", false, true));
    EXPECT_TRUE(DesignByType("Cuentas", "c.rpt", "R"));
    EXPECT_TRUE(NewByType("Cuentas", "R"));
    // A blank type is refused before the procedure runs, so five calls leave four entries.
    EXPECT_FALSE(DesignByType("  ", "c.rpt", "R"));
    accounts.reset();
    EXPECT_EQ(FRB.ReportManagerThread, ui::threadNumber());
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], longName + "|R|0|saved");  // held whole
    EXPECT_EQ(calls[1], "c.rpt|R|0|-");
    EXPECT_EQ(calls[2], "c.rpt|R|1|-");
    EXPECT_EQ(calls[3], "|R|1|-");
}

TEST_F(Dispatch, NewDefinitionIsAFileOfTheTypeToEdit) {
    ui::testing::ScriptDriver d;
    d.answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
    EXPECT_TRUE(NewByType("Clientes", reportsDir));
    // Clientes_1.rpt is taken by now, so the number moves on to Clientes_2.rpt, the file loaded
    // below.
    EXPECT_TRUE(NewByType("Clientes", reportsDir));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // The design slot is free again; left nonzero, it would make the next design request be
    // ignored.
    EXPECT_EQ(FRB.DesktopThread, 0);
    report::Definition def;
    std::string error;
    ASSERT_TRUE(report::loadDefinition(reportsDir + "/Clientes_2.rpt", def, error)) << error;
    EXPECT_EQ(def.type, "Clientes");
    EXPECT_EQ(def.name, "New report");
    EXPECT_FALSE(def.bands.empty());
    EXPECT_EQ(d.messages()[0].text,
              "Se creó la definición " + reportsDir + "/Clientes_1.rpt.|Se modifica como texto (JSON).");
}

// With the language file beside the program a new definition takes its name from it.
TEST_F(Dispatch, NewDefinitionIsNamedInTheLanguageFilesWords) {
    const std::string own = root + "/" + report::kLanguageFileName;
    // The section without the space is a decoy: a lookup there would name the report "No es esta".
    std::ofstream(own) << "[ReportManager]\nNewReportName=No es esta\n[Report Manager]\nNewReportName=Nuevo reporte\n";
    report::setLanguageFile(own);
    ui::testing::ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    EXPECT_TRUE(NewByType("Clientes", reportsDir));
    ASSERT_TRUE(d.ok()) << d.account();
    report::Definition def;
    std::string error;
    ASSERT_TRUE(report::loadDefinition(reportsDir + "/Clientes_1.rpt", def, error)) << error;
    EXPECT_EQ(def.name, "Nuevo reporte");
}

}  // namespace
}  // namespace clinora::reports
