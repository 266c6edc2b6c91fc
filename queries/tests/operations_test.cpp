// The operations summary: the figures it keeps for the report.
#include <gtest/gtest.h>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempresop.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

TEST_F(QueryStation, OperationsSummaryKeepsOneRecordOfTheMonth) {
    // The process date picks the month of the summary: 20 March 2026 gives the period 03/2026 and
    // so the two HISRESUMEN records stored for it.
    core::DCT.FECHAPROCESO = rt::date(3, 20, 2026);
    store(core::HISRESUMEN, {{"HRE:ANIOH", "2026"},
                             {"HRE:MESH", "3"},
                             {"HRE:TIPREG", "1"},
                             {"HRE:CONTADO", "100"},
                             {"HRE:CREDITO", "50"},
                             {"HRE:COSTOSMERCANCIA", "90"},
                             {"HRE:IMPUESTO", "24"}});
    // The purchase side of the same month. Its tax is set against that of the sales: 24 - 10 = 14.
    store(core::HISRESUMEN, {{"HRE:ANIOH", "2026"}, {"HRE:MESH", "3"}, {"HRE:TIPREG", "0"}, {"HRE:IMPUESTO", "10"}});
    store(core::PROCLIML, {{"PRO:TIPREG", "1"},
                           {"PRO:CODIGO", "C1"},
                           {"PRO:MONTODEB", "80"},
                           {"PRO:MONTOCRE", "30"},
                           {"PRO:ANTICIPOS", "5"}});
    // The two suppliers are netted together: (10 - 70) + 20 = -40, shown as 40. The advance of 7
    // stays out of that figure.
    store(core::PROCLIML, {{"PRO:TIPREG", "0"}, {"PRO:CODIGO", "S1"}, {"PRO:MONTODEB", "10"}, {"PRO:MONTOCRE", "70"}});
    store(core::PROCLIML, {{"PRO:TIPREG", "0"}, {"PRO:CODIGO", "S2"}, {"PRO:MONTODEB", "20"}, {"PRO:ANTICIPOS", "7"}});
    store(core::INVENTML,
          {{"INV:CODPRO", "A1"}, {"INV:EXISTENCIA", "2"}, {"INV:EXISTENCIA5", "1"}, {"INV:COSTOPRO", "10"}});
    // Would add 100 x 1 to the stock value if it were counted. The expected 30.00 is A1 alone: (2
    // + 1) x 10.
    store(core::INVENTML, {{"INV:CODPRO", "#9"}, {"INV:EXISTENCIA", "100"}, {"INV:COSTOPRO", "1"}});  // before "0"
    store(core::BANCOS, {{"BAN:CODIGO", "01"}, {"BAN:NOMBRE", "Banco"}, {"BAN:SALDISPO", "300"}});
    // An internal bank: neither its name nor its 999 may appear, which leaves one row and a total
    // of 300.
    store(core::BANCOS,
          {{"BAN:CODIGO", "02"}, {"BAN:NOMBRE", "Interno"}, {"BAN:SALDISPO", "999"}, {"BAN:BANCOINTERNO", "1"}});
    // The second round finds the record written by the first, so the count of one afterwards shows
    // that it is replaced and not added again.
    for (int round = 0; round < 2; ++round) {
        ScriptDriver d;
        d.answer(rt::BUTTON_YES)
            .inspect([](const Screen& s) {
                // Sales are 100 + 50 = 150, and less the cost of 90 they leave a gross profit of
                // 60.
                EXPECT_EQ(s.value("?RES:TOTVENSINIVA"), "150.00");
                EXPECT_EQ(s.value("?RES:UTILIDADBRUTA"), "60.00");
                EXPECT_EQ(s.value("?RES:CXP"), "40.00");  // netted, then made positive
                EXPECT_EQ(s.value("?RES:COSTOSINVENTARIO"), "30.00");
                // The figure adds up as 80 - 30 = 50 for the customer, 30 of stock and the 7
                // advanced to supplier S2.
                EXPECT_EQ(s.value("?RES:SUBTOTAL1"), "87.00");
                EXPECT_EQ(s.value("?RES:DIFERENCIAIMPUESTO"), "14.00");
                EXPECT_EQ(s.value("?Periodo:CREDITO"), "03/2026");
                EXPECT_EQ(column(s.control("?Browse:1")), std::vector<std::string>{"Banco"});
                EXPECT_EQ(s.value("?LOC:TOTLDISPO"), "300.00");
                EXPECT_TRUE(s.control("?Imprimir").enabled);  // its report is registered
            })
            .accept("?Close");
        ResumenOperaciones();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(count(core::TEMPRESOP), 1);
    ScriptDriver no;
    // Declining the question ends the procedure with no further step in the script, and the stored
    // record count stays as it was.
    no.answer(rt::BUTTON_NO);
    ResumenOperaciones();
    ASSERT_TRUE(no.ok()) << no.account();
    EXPECT_EQ(count(core::TEMPRESOP), 1);
}

}  // namespace
}  // namespace clinora::queries::testing
