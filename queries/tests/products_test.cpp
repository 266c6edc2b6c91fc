// The product and service queries: what they list, the statistics they
// prepare, and the windows they open.
#include <gtest/gtest.h>

#include "core/dictionary/files/hispro.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

class ServiceQuery : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        store(core::INVENTML, {{"INV:CODPRO", "S1"}, {"INV:DESCRIP1", "Consulta"}, {"INV:TIPINV", "1"},
                               {"INV:PRECIO1", "100"}});
        store(core::INVENTML, {{"INV:CODPRO", "S2"}, {"INV:DESCRIP1", "Cura"}, {"INV:TIPINV", "1"}});
        store(core::INVENTML, {{"INV:CODPRO", "P1"}, {"INV:DESCRIP1", "Gasa"}});
    }
    static void sale(const char* control, const char* tiptran, int tipreg, std::int32_t day, const char* code,
                     const char* discount) {
        document(control, tiptran, tipreg, day, {{"CPD:PORDES", discount}});
        const std::string reg = std::to_string(tipreg), date = std::to_string(day);
        store(core::DETMOVML, {{"DET:CONTROL", control}, {"DET:CODPRO", code}, {"DET:TIPTRAN", tiptran},
                               {"DET:TIPREG", reg.c_str()}, {"DET:FECEMIS", date.c_str()},
                               {"DET:FECHORA", control}, {"DET:CODIGO", "C1"}, {"DET:CANTIDAD", "2"},
                               {"DET:PRECOSUNI", "100"}});
    }
};

TEST_F(ServiceQuery, ListsServicesAndTheSalesOfTheMonth) {
    const std::int32_t day = rt::date(3, 10, 2026);
    sale("F1", "FAC", 1, day, "S1", "10");
    sale("F2", "DEVxFAC", 1, day, "S1", "0");
    sale("F3", "FAC", 1, GLO.FECPROHAS + 1, "S1", "0");  // next month
    sale("F4", "FAC", 0, day, "S1", "0");                // a purchase
    sale("F5", "N/E", 1, day, "S1", "0");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Consulta servicio");
         EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"S1", "S2"}));
         EXPECT_EQ(s.value("?LOC:PRECIO1"), "100.00");
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            const auto& l = s.control("?Browse:2");
            EXPECT_EQ(column(l, 1), (std::vector<std::string>{"F2", "F1"}));
            EXPECT_EQ(column(l, 3), (std::vector<std::string>{"-100.00", "90.00"}));
            EXPECT_EQ(column(l, 2), (std::vector<std::string>{"-2.000", "2.000"}));
            ASSERT_EQ(l.rowStyles.size(), 2u);
            EXPECT_EQ(l.rowStyles[0].fontColor, 0x0000FF);
        })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:CODPRO"), "S2");
            EXPECT_TRUE(s.control("?Browse:2").rows.empty());
        })
        .accept("?Close");
    ConsultaServicios();
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(ServiceQuery, StatisticsAddTheMissingMonthsOnce) {
    store(core::HISPRO, {{"HPR:CODPRO", "S1"}, {"HPR:ANIOH", "2026"}, {"HPR:MESH", "3"}, {"HPR:CANVENTA", "7"}});
    for (int round = 0; round < 2; ++round) {
        ScriptDriver d;
        d.accept("?Estadisticas")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.state().props.title, "Productos o servicios");
                EXPECT_EQ(s.control("?Browse:1").rows.size(), 12u);
                EXPECT_EQ(s.value("?LOC:UNITTOTAL3"), "7.000");
            })
            .accept("?Anterior")
            .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
            .accept("?Close")
            .accept("?Close");
        ConsultaServicios();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(count(core::HISPRO), 12);
        EXPECT_EQ(GLO.FECPRODES, rt::date(3, 1, 2026));  // the year stepped back stays in the window
    }
}

}  // namespace
}  // namespace clinora::queries::testing
