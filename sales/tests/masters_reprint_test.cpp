// The reprint of issued invoices: the listing by kind and dates, and a
// marked invoice printed through its salesperson's format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"
#include "sales/tests/masters_fixture.hpp"

namespace clinora::sales::testing {
namespace {

using MedicalReprint = MastersStation;

// The four documents are told apart by kind and age. K3 is dated today but is a DEVxFAC, and K4 is
// a FAC nine days old, so the expected listing holds neither; K1 and K2 remain.
TEST_F(MedicalReprint, ListsOneKindBetweenTheDatesAndPrintsTheMarkedInvoice) {
    VEN.CODVEN = "01";
    // The salesperson's record is read before the format name is set, because put() rewrites the
    // record that was read and the other fields should keep their stored values.
    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "01"; }));
    VEN.NOMBREFORMATOFAC = "Factura01.rpt";
    ASSERT_EQ(VENDEDORES.file().put(), 0);
    // The day is taken once, so the dates below stay the same number of days apart even if
    // midnight passes during the test.
    const int today = rt::today();
    // 0002 is stored before 0001, so the expected order 0001, 0002 cannot come from the order of
    // storing.
    for (auto [control, kind, number, date] : {std::tuple{"K1", "FAC", "0002", today},
                                               {"K2", "FAC", "0001", today - 1},
                                               {"K3", "DEVxFAC", "0003", today},
                                               {"K4", "FAC", "0009", today - 9}})
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = 1;
            CPD.TIPTRAN = kind;
            CPD.NUMREF = number;
            CPD.FECEMIS = date;
            CPD.CODVEN = "01";
            CPD.MONTOSAL = rt::Decimal(0);
        });
    std::vector<std::string> printed;
    reports::ReportProcedureStandIn print("Formatos_Factura", [&] {
        printed.push_back(GLO.CONTROL.str() + " " + report::FRB.ReportFileName.str() + " " + GLO.TIPO.str());
    });
    ScriptDriver d;
    // The list stays empty until "?Mostrar:FAC" is pressed; the dates are left as the window
    // proposes them.
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .accept("?Mostrar:FAC")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"0001", "0002"}));
        })
        .choose("?Browse:1", 2)  // a click marks it
        .accept("?ImprimirFAC")
        .answer(rt::BUTTON_YES)
        .accept("?Close");
    // The steps above are only queued; they play while the window procedure runs here.
    ASSERT_TRUE(run(d, ReimprimeFactura_SER_Brw));
    // Row 2 of the list is number 0002, which is control K1. A single entry also shows that the
    // unmarked K2 was not printed.
    EXPECT_EQ(printed, (std::vector<std::string>{"K1 Factura01.rpt CONTADO"}));
}

// The format the new folder's salesperson names lives on another
// installation's disk: the station's shipped invoice prints in its place.
TEST_F(MedicalReprint, AFormatOfAnotherInstallationPrintsAsTheShippedInvoice) {
    const std::string reports = root + "/reportes";
    std::filesystem::create_directories(reports);
    std::ofstream(reports + "/Factura.rpt") << "{}";
    GLO.RUTAREPORTES = reports;
    VEN.CODVEN = "01";
    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "01"; }));
    VEN.NOMBREFORMATOFAC = "C:\\OrvexSuite\\DatosSuite\\Reportes\\Modelo-Factura(Medico).rpt";
    ASSERT_EQ(VENDEDORES.file().put(), 0);
    put(CPDOCUML, [&] {
        CPD.CONTROL = "K1";
        CPD.TIPREG = 1;
        CPD.TIPTRAN = "FAC";
        CPD.NUMREF = "0001";
        CPD.FECEMIS = rt::today();
        CPD.CODVEN = "01";
    });
    std::vector<std::string> printed;
    reports::ReportProcedureStandIn print("Formatos_Factura",
                                          [&] { printed.push_back(report::FRB.ReportFileName.str()); });
    ScriptDriver d;
    d.accept("?Mostrar:FAC").choose("?Browse:1", 1).accept("?ImprimirFAC").answer(rt::BUTTON_YES);
    d.accept("?Close");
    // The result is kept instead of asserted at once: a failed ASSERT leaves the test, and the
    // reports folder set in the global would then stay behind for later tests.
    const bool ran = run(d, ReimprimeFactura_SER_Brw);
    GLO.RUTAREPORTES = "";
    ASSERT_TRUE(ran);
    // The folder and the file name are joined with a backslash, though the file was created with a
    // slash; the comparison is of plain text, so the separator matters.
    EXPECT_EQ(printed, (std::vector<std::string>{reports + "\\Factura.rpt"}));
}

}  // namespace
}  // namespace clinora::sales::testing

namespace clinora::sales::testing {
namespace {

// The line list shows when each line was keyed as a date and a time, not
// the raw digits of its stamp.
TEST_F(MedicalReprint, TheLinesShowTheDateAndTimeTheyWereKeyed) {
    const int today = rt::today();
    put(CPDOCUML, [&] {
        CPD.CONTROL = "K1";
        CPD.TIPREG = 1;
        CPD.TIPTRAN = "FAC";
        CPD.NUMREF = "0001";
        CPD.FECEMIS = today;
    });
    put(DETMOVML, [&] {
        DET.CONTROL = "K1";
        // The time part counts hundredths of a second from midnight, starting at 1: 10 hours are
        // 36000 seconds, or 3600000 hundredths, plus 1 gives 3600001. It follows the day number
        // directly, without a separator.
        DET.FECHORA = std::to_string(today) + "3600001" + "00007" + "EST1";  // 10:00 today
        DET.CODPRO = "P1";
        DET.CANTIDAD = rt::Value(rt::Decimal(2));
    });
    ScriptDriver d;
    // Choosing the invoice in the first list is what fills the second one with its lines.
    d.accept("?Mostrar:FAC")
        .choose("?Browse:1", 1)
        .inspect([&](const Screen& s) {
            const auto& rows = s.control("?Browse:2").rows;
            // The size is asserted before rows[0] is read, as indexing an empty list would be
            // undefined. A failure leaves only this lambda; the script goes on.
            ASSERT_EQ(rows.size(), 1u);
            // Cells count from 0, so this is the fifth column. Both halves of the stamp must show,
            // and the digits after the time must not.
            EXPECT_EQ(rows[0].at(4), rt::formatDate(today, "@d06") + " 10:00:00");
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, ReimprimeFactura_SER_Brw));
}

}  // namespace
}  // namespace clinora::sales::testing
