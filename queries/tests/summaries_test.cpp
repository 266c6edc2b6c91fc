// The yearly summaries: all sales or purchases, and one party's.
#include <gtest/gtest.h>

#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

// A first run adds the eleven missing purchase months of 2026 to the stored February, and a second
// run must add no more. Both rounds play the same script, so the window has to give the same
// totals and leave the same globals each time.
TEST_F(QueryStation, YearlySummaryAddsTheMissingMonthsAndCompares) {
    store(core::HISRESUMEN, {{"HRE:ANIOH", "2026"},
                             {"HRE:MESH", "2"},
                             {"HRE:TIPREG", "0"},
                             {"HRE:CONTADO", "10"},
                             {"HRE:CREDITO", "5"},
                             {"HRE:COBPAG", "7"}});
    // A sales record for the same month: its 99 must stay out of the purchase totals.
    store(core::HISRESUMEN, {{"HRE:ANIOH", "2026"}, {"HRE:MESH", "2"}, {"HRE:TIPREG", "1"}, {"HRE:CONTADO", "99"}});
    GLO.TIPREG = 0;
    // rt::date takes month, day, year: this is 2 May 2026.
    core::DCT.FECHAPROCESO = rt::date(5, 2, 2026);
    for (int round = 0; round < 2; ++round) {
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_EQ(s.state().props.title, "Consolidado de compras...");
             EXPECT_EQ(s.control("?Browse:1").rows.size(), 12u);
             // February is the sole month with amounts, so the totals equal its own figures.
             EXPECT_EQ(s.value("?LOC:TOTAL1"), "10.00");
             EXPECT_EQ(s.value("?LOC:TOTAL5"), "7.00");
         })
            .accept("?Proximo")
            .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
            .chooseTab("?Tab:2")
            .inspect([](const Screen& s) {
                EXPECT_FALSE(s.shown("?Anterior"));
                EXPECT_EQ(s.value("?LOC:DESTIPO1"), "Compras Año 2026");
            })
            .accept("?LOC:TIPO2:Radio5")  // Cob./Pág.
            .accept("?Procesar")
            .inspect([](const Screen& s) {
                // Cash 10 plus credit 5 in the row of February; the second column holds the 7
                // paid.
                EXPECT_EQ(s.value("?LOC:MATRIZ_2_1"), "15.00");
                EXPECT_EQ(s.value("?LOC:MATRIZ_2_2"), "7.00");
                EXPECT_EQ(s.value("?LOC:DESTIPO2"), "Pagos Año 2026");
                EXPECT_EQ(s.value("?LOC:TOTCOMPARA_1"), "15.00");
            })
            .type("?LOC:ANIO1", "2027")
            .accept("?Procesar")
            .answer(rt::BUTTON_OK)
            .accept("?Close");
        EstadisticasResumen();
        ASSERT_TRUE(d.ok()) << d.account();
        // 2027 was typed as the first year against 2026, so the window refuses with this one
        // message, which the script answered with OK.
        EXPECT_EQ(texts(d), std::vector<std::string>{"Año 1 no puede ser mayor a año 2."});
        EXPECT_EQ(count(core::HISRESUMEN), 13);  // twelve purchase months and the sales one
        // March, although the process date is in May: the month does not follow that date.
        EXPECT_EQ(GLO.FECPRODES, rt::date(3, 1, 2026));
    }
}

// Customer and supplier share the code P1, with GLO.TIPREG telling them apart.
TEST_F(QueryStation, PartyStatisticsBalanceAndHeadings) {
    for (const char* reg : {"1", "0"})
        store(core::PROCLIML, {{"PRO:TIPREG", reg},
                               {"PRO:CODIGO", "P1"},
                               {"PRO:NOMBRE", "Ana"},
                               {"PRO:MONTODEB", "1000"},
                               {"PRO:MONTOCRE", "300"},
                               {"PRO:ANTICIPOS", "50"}});
    store(core::HISPROCLI, {{"HPC:ANIOH", "2026"},
                            {"HPC:MESH", "4"},
                            {"HPC:TIPREG", "1"},
                            {"HPC:CODIGO", "P1"},
                            {"HPC:DEVOLUCIONES", "3"},
                            {"HPC:CONTADO", "8"}});
    store(core::HISPROCLI,
          {{"HPC:ANIOH", "2026"}, {"HPC:MESH", "4"}, {"HPC:TIPREG", "0"}, {"HPC:CODIGO", "P1"}, {"HPC:CONTADO", "20"}});
    core::DCT.FECHAPROCESO = rt::date(5, 2, 2026);
    GLO.CODIGO = "P1";
    struct Case {
        int tipreg;
        // The advance of 50 lowers a customer's balance and raises a supplier's: 1000 - 300 - 50 =
        // 650, and 1000 - 300 + 50 = 750.
        const char *prompt, *balance, *total;
    } cases[] = {{1, "Cliente:", "650.00", "8.00"}, {0, "Proveedor:", "750.00", "20.00"}};
    for (const Case& c : cases) {
        GLO.TIPREG = c.tipreg;
        ScriptDriver d;
        d.inspect([&c](const Screen& s) {
             EXPECT_EQ(s.control("?Prompt:CODIGO").text, c.prompt);
             EXPECT_EQ(s.value("?LOC:SALDO"), c.balance);
             EXPECT_EQ(s.value("?LOC:TOTAL1"), c.total);
         })
            .chooseTab("?Tab:2")
            .accept("?LOC:TIPO1:Radio3")  // Devoluciones
            .accept("?Procesar")
            .inspect([&c](const Screen& s) {
                EXPECT_EQ(s.value("?LOC:DESTIPO1"), "Devoluciones Año 20");
                // April has returns of 3 for the customer; the supplier's record has none, and the
                // cell stays blank instead of showing 0.00.
                EXPECT_EQ(s.value("?LOC:MATRIZ_4_1"), c.tipreg == 1 ? "3.00" : "");
            })
            .accept("?Close");
        EstadisticasCli();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    // Unlike the general summary, this window adds no month records: the two stored above remain
    // the count after both runs.
    EXPECT_EQ(count(core::HISPROCLI), 2);
}

}  // namespace
}  // namespace clinora::queries::testing
