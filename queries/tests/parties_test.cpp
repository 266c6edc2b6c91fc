// The customer and supplier queries: the records they make sure of, the
// panel of the highlighted party and the actions on it.
#include <gtest/gtest.h>

#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

TEST_F(QueryStation, CustomerLookupPreparesItsRecordsOnce) {
    // The day within the closing month does not matter: closing on 15 December still gives the
    // whole of January 2026, checked at the end.
    setClosing(rt::date(12, 15, 2025));
    core::GLO.IDFISCAL = "RIF";
    core::GLO.IDFISCAL2 = "";
    // The first round starts without parties and creates what the lookup needs; the second must
    // find those records and add nothing.
    for (int round = 0; round < 2; ++round) {
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_EQ(column(s.control("?Browse:1")), std::vector<std::string>{"00"});
             EXPECT_EQ(s.value("?PRO:NOMBRE"), "?Eventual");
             EXPECT_TRUE(s.shown("?PRO:RIF"));
             EXPECT_FALSE(s.shown("?PRO:NIT"));
         })
            .chooseTab("?Tab:2")
            .accept("?Close");
        ConsultaClientesVentas();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    // Two records are created but the list shows only "00". The other, whose code is ten dots, is
    // fetched by key below to prove that it exists.
    EXPECT_EQ(count(core::PROCLIML), 2);
    EXPECT_EQ(count(core::ZONAS), 1);
    EXPECT_TRUE(fetch(core::PROCLIML, core::PRO.KEYPRO01, {{"PRO:TIPREG", "1"}, {"PRO:CODIGO", ".........."}}));
    EXPECT_EQ(rt::clip(GLO.SELINFO.str()), "N");
    EXPECT_EQ(GLO.FECPRODES, rt::date(1, 1, 2026));
    EXPECT_EQ(GLO.FECPROHAS, rt::date(1, 31, 2026));
}

TEST_F(QueryStation, CustomerPanelAndStatistics) {
    // Names run against the codes, Beatriz for C1 and Alberto for C2, so the order by code and the
    // order by name cannot be mistaken for each other. V9 is deliberately not stored as a
    // salesperson.
    store(core::PROCLIML, {{"PRO:TIPREG", "1"},
                           {"PRO:CODIGO", "C1"},
                           {"PRO:NOMBRE", "Beatriz"},
                           {"PRO:CODVEN", "V9"},
                           {"PRO:CODZON", "01"}});
    store(core::PROCLIML, {{"PRO:TIPREG", "1"}, {"PRO:CODIGO", "C2"}, {"PRO:NOMBRE", "Alberto"}, {"PRO:CODVEN", "V1"}});
    // Shares the code C1 with a customer; only TIPREG keeps it out of the customer list.
    store(core::PROCLIML, {{"PRO:TIPREG", "0"}, {"PRO:CODIGO", "C1"}, {"PRO:NOMBRE", "Proveedor C1"}});
    store(core::VENDEDORES, {{"VEN:CODVEN", "V1"}, {"VEN:NOMBRE", "Vendedor Uno"}});
    store(core::ZONAS, {{"ZON:CODZON", "01"}, {"ZON:NOMBRE", "Centro"}});
    setClosing(rt::date(2, 28, 2026));
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"C1", "C2"}));
         EXPECT_EQ(s.value("?VEN:NOMBRE"), "");  // no such salesperson
         EXPECT_EQ(s.value("?ZON:NOMBRE"), "Centro");
     })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?VEN:NOMBRE"), "Vendedor Uno"); })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            // On the second tab the rows go by name, so row 1 is now C2, and the statistics and
            // the movements that follow are opened for Alberto.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"C2", "C1"}));
        })
        .choose("?Browse:1", 1)
        .accept("?Estadisticas")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?PRO:NOMBRE"), "Alberto");
            EXPECT_EQ(s.control("?Browse:1").rows.size(), 12u);
        })
        .accept("?Close")
        .accept("?Movimiento")
        .expectWindow("ConsultaMovimientoCli")
        .accept("?Close")
        .accept("?Close");
    ConsultaClientes();
    ASSERT_TRUE(d.ok()) << d.account();
    // Twelve months for one party: C1 was highlighted too, but the history is prepared only for
    // the customer whose statistics were opened.
    EXPECT_EQ(count(core::HISPROCLI), 12);
    // The party chosen is handed to the inner windows through these two globals, which still hold
    // it after the query closes.
    EXPECT_EQ(rt::clip(GLO.CODIGO.str()), "C2");
    EXPECT_EQ(GLO.TIPREG, 1);
}

// A customer and a supplier with the same code C1 are stored, so a lookup by code without TIPREG
// would show up as a wrong name or an extra row.
TEST_F(QueryStation, SupplierQueryListsSuppliersOnly) {
    store(core::PROCLIML, {{"PRO:TIPREG", "1"}, {"PRO:CODIGO", "C1"}, {"PRO:NOMBRE", "Cliente"}});
    store(core::PROCLIML, {{"PRO:TIPREG", "0"},
                           {"PRO:CODIGO", "C1"},
                           {"PRO:NOMBRE", "Droguería"},
                           {"PRO:TIPOPRO", "Extranjero"},
                           {"PRO:NUMFAX", "555"}});
    setClosing(rt::date(12, 31, 2025));
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Consulta proveedor");
         EXPECT_EQ(column(s.control("?Browse:1"), 1), std::vector<std::string>{"Droguería"});
         EXPECT_EQ(s.value("?PRO:NUMFAX"), "555");
         EXPECT_EQ(s.value("?PRO:TIPOPRO"), "Extranjero");
     })
        .accept("?Estadisticas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Prompt:CODIGO").text, "Proveedor:"); })
        .accept("?Close")
        .accept("?Close");
    ConsultaProveedores();
    ASSERT_TRUE(d.ok()) << d.account();
    // Unlike ConsultaClientesVentas, this query adds no party of its own, so the count stays at
    // the two stored above.
    EXPECT_EQ(count(core::PROCLIML), 2);  // nothing created
    // The history must be filed under TIPREG 0, not under the customer C1. January 2026 belongs to
    // the year that follows the closing of 31 December 2025.
    ASSERT_TRUE(fetch(core::HISPROCLI, core::HPC.KEYHPC01,
                      {{"HPC:ANIOH", "2026"}, {"HPC:MESH", "1"}, {"HPC:TIPREG", "0"}, {"HPC:CODIGO", "C1"}}));
}

}  // namespace
}  // namespace clinora::queries::testing
