// A definition of the users' own calls each pick list its report's catalogue
// offers: the report runs, the list opens while the pages are laid out and
// the chosen value prints in the preview.
#include <gtest/gtest.h>

#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "platform/report/output.hpp"
#include "platform/ui/keys.hpp"
#include "reports/cash_reports/cash_reports.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/purchase_reports/purchase_reports.hpp"
#include "reports/sales_reports/sales_reports.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using ui::testing::ScriptDriver;

// Writes small definitions whose title calls a pick list, runs each through its report with a
// scripted user and looks for the picked value in the text of the resulting document. SetUp stores
// the records the lists offer, define() saves the definition, and the test then names that file in
// FRB.ReportFileName before the run. A script answers windows in the order they appear: the
// report's own dialog, the list or options window the formula opens, then the preview. A step out
// of that order fails the driver even when the printed text is right.
class PickListDefinitions : public testing::SalesReportStation {
protected:
    void SetUp() override {
        SalesReportStation::SetUp();
        // The scripts end by leaving the PrintPreview window, so the preview has to open.
        report::FRB.SkipPreview = false;
        putDocument("0001", "C001", "FAC", "F-1", 10);
        add(core::CAJAM, [] { core::CAM.CONTROL = "0001", core::CAM.CODCAJA = "01"; });
        add(core::SECUSUML, [] { core::SEC.CODUSER = "CAJERA1", core::SEC.DESCRIP = "Rosa Cajera"; });
        add(core::CENTROSCOSTOS, [] { core::CEN.CENTROCOSTO = "Laboratorio"; });
        // The three region records form a chain by name: Venezuela holds Carabobo, which holds
        // Valencia. Each level repeats the name of its parent.
        add(core::ENTIDADGEO1, [] { core::ENG1.NOMBREEGEO1 = "Venezuela"; });
        add(core::ENTIDADGEO2, [] { core::ENG2.NOMBREEGEO1 = "Venezuela", core::ENG2.NOMBREEGEO2 = "Carabobo"; });
        add(core::ENTIDADGEO3, [] { core::ENG3.NOMBREEGEO2 = "Carabobo", core::ENG3.NOMBREEGEO3 = "Valencia"; });
        add(core::SERBAREMOSA, [] { core::BARA.NOMBREBAREMO = "Baremo general"; });
        // TIPINV 1 makes S001 a service, which the services list must offer; the products case
        // expects P001 instead.
        add(core::INVENTML, [] { core::INV.CODPRO = "S001", core::INV.DESCRIP1 = "Consulta", core::INV.TIPINV = 1; });
    }
    // A definition of `type` whose title prints what `call` answers.
    void define(const std::string& file, const std::string& type, const std::string& call) {
        // The call is pasted into the title's expression as it stands, so it may be a compound
        // such as SelOpciones() & '/' & ProDes. The detail band prints fixed text and plays no
        // part in the check.
        report::Definition d;
        d.type = type;
        d.name = file;
        d.bands = {{report::BandKind::Title, 5, "", {layout::expression(0, 190, "'Valor: ' & " + call)}},
                   {report::BandKind::Detail, 5, "", {layout::text(0, 20, "fila")}}};
        std::string error;
        ASSERT_TRUE(report::saveDefinition(reportsDir + "/" + file, d, error)) << error;
    }
};

TEST_F(PickListDefinitions, EachListRunsFromADefinitionToThePreview) {
    // Returns the steps as a function, so that a table row can hold them until its driver exists.
    // The names are captured by value because the parameters are gone by then.
    auto pickFirst = [](const char* window, const char* list = "?List") {
        return [=](ScriptDriver& d) { d.expectWindow(window).choose(list, 1).accept("?Select"); };
    };
    // The options windows open the department-ranged lists for a code not on file.
    auto options = [](const char* window, const char* list) {
        // Tab takes the typed X out of the field, and that is when the list opens. Once a row is
        // selected the options window is in front again and needs its own OK.
        return [=](ScriptDriver& d) {
            d.expectWindow(window)
                .accept("?LOC:PROD")
                .type("?GLO:PRODES", "X")
                .press(ui::key::TAB)
                .expectWindow(list)
                .choose("?List", 1)
                .accept("?Select")
                .accept("?OK");
        };
    };
    // These two reports are started from a setup, so they are wrapped to fit the same call without
    // arguments as RunCaja and the others.
    auto clientes = [] { return RunReportProcedure(customerMasterSetup()); };
    auto inventario = [] { return RunReportProcedure(productMasterSetup("Inventario")); };
    // For the options windows the call itself answers 0 and the chosen code is read from ProDes,
    // hence 'Valor: 0/P001'. For the others the call answers the picked value directly.
    struct Case {
        const char* type;
        std::string call;
        std::function<RunOutcome()> run;
        std::function<void(ScriptDriver&)> pick;
        const char* printed;
    } cases[] = {
        {"Caja", "SeleccionCaja()", RunCaja, pickFirst("SelecCajero"), "Valor: CAJERA1"},
        {"Ventas", "SelecUSUARIOS()", RunVentas, pickFirst("SelecUSUARIOS"), "Valor: CAJERA1"},
        {"Compras", "SelecCentroCosto()", RunCompras, pickFirst("SelecCentroCosto"), "Valor: Laboratorio"},
        {"Clientes", "SelectRegion1REP_Brw()", clientes, pickFirst("SelectRegion1REP_Brw", "?Browse:1"),
         "Valor: Venezuela"},
        {"Clientes", "SelectRegion2REP_Brw()", clientes, pickFirst("SelectRegion2REP_Brw", "?Browse:1"),
         "Valor: Carabobo"},
        {"Clientes", "SelectRegion3REP_Brw()", clientes, pickFirst("SelectRegion3REP_Brw", "?Browse:1"),
         "Valor: Valencia"},
        {"Clientes", "SelectBaremo_Brw()", clientes, pickFirst("SelectBaremo_Brw"), "Valor: Baremo general"},
        {"Inventario", "SelOpciones() & '/' & ProDes", inventario, options("SeleccionarOpciones", "SelecInventarioDep"),
         "Valor: 0/P001"},
        {"Inventario", "OpcionesServicios() & '/' & ProDes", inventario,
         options("SeleccionarOpcionesServicios", "SelecServiciosDep"), "Valor: 0/S001"},
    };
    // Numbers the files Lista1.rpt, Lista2.rpt and so on, because several cases share a report
    // type and could not be told apart by it.
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "Lista" + std::to_string(++n) + ".rpt";
        define(file, c.type, c.call);
        report::FRB.ReportFileName = file;
        ScriptDriver d;
        d.accept("?Target2").accept("?OK");
        // The list's steps go between the dialog's and the preview's, since the formula runs after
        // OK and before the preview is shown.
        c.pick(d);
        d.expectWindow("PrintPreview").accept("?Exit");
        const RunOutcome out = c.run();
        // The driver and the document are checked apart: the account tells which step went wrong,
        // the text tells what was printed instead.
        EXPECT_TRUE(d.ok()) << c.call << "\n" << d.account();
        EXPECT_NE(report::documentText(out.document).find(c.printed), std::string::npos)
            << c.call << "\n"
            << report::documentText(out.document);
    }
}

}  // namespace
}  // namespace clinora::reports
