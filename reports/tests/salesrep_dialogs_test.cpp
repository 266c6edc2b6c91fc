// The customer and supplier range dialogs of report definitions.
#include <gtest/gtest.h>

#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using core::GLO;
using ui::testing::Screen;
using ui::testing::ScriptDriver;

class RangeDialogs : public testing::SalesReportStation {
protected:
    void SetUp() override {
        SalesReportStation::SetUp();
        addParty(1, "C002", "Luis Pérez");
        addParty(0, "P001", "Droguería Central");
        reportGlobals().PROCLIDESDE = "OLD";
    }
};

TEST_F(RangeDialogs, TextsFollowTheRegisterTypeAndAllTakesTheWholeRange) {
    struct Case {
        int tipreg;
        const char *heading, *from;
    } cases[] = {{1, "Seleccionar Cliente", "Cliente Desde:"},
                 {0, "Seleccionar Proveedor", "Proveedor Desde:"},
                 {2, "", "Desde:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipreg);
        GLO.TIPREG = c.tipreg;
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, c.heading);
             EXPECT_EQ(s.control("?Prompt:Desde").text, c.from);
             EXPECT_EQ(s.focusName(), "?LOC:TODOS");
             EXPECT_EQ(s.value("?Desde"), "");  // an earlier range is never offered again
         })
            .accept("?LOC:TODOS")
            .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Desde")); })
            .accept("?OK");
        EXPECT_EQ(SProCli(), 0);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(reportGlobals().PROCLIDESDE, "");
        EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
    }
}

TEST_F(RangeDialogs, TypedCodesAndTheDateCheck) {
    GLO.TIPREG = 0;
    GLO.FECPRODES = rt::date(1, 1, 2024);
    GLO.FECPROHAS = rt::date(1, 31, 2024);
    ScriptDriver d;
    // A customer's code where a supplier's is asked: found by code alone, kept.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:FECHADESDE"), "01/01/2024"); })
        .type("?Desde", "C001")
        .type("?Hasta", "P001")
        .type("?GLO:FECHADESDE", "15/01/2024")
        .type("?GLO:FECHAHASTA", "10/01/2024")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:FECHADESDE"); })
        .type("?GLO:FECHAHASTA", "20/01/2024")
        .accept("?OK");
    SProCliFec();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "La fecha desde no puede ser mayor a la fecha hasta.");
    EXPECT_EQ(d.messages()[0].title, "Mensaje al Usuario");
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "C001");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "P001");
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(1, 20, 2024));
}

TEST_F(RangeDialogs, AnUnknownCodeOpensTheListOfTheRegisterType) {
    GLO.TIPREG = 1;
    ScriptDriver d;
    d.type("?Desde", "X9")
        .press(ui::key::TAB)
        .expectWindow("SeleccionarCLIPRO")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").rows.size(), 2u); })  // customers only
        .choose("?List", 2)
        .accept("?Select")
        .expectWindow("SProCli")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Desde"), "C002"); })
        .accept("?OK");
    SProCli();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "C002");
}

TEST_F(RangeDialogs, SalespersonRangeAndDates) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Opciones");
         EXPECT_EQ(s.control("?Prompt:FechaDesde").text, "Desde la fecha:");
     })
        .accept("?LOC:TODOS")
        .accept("?OK");
    EXPECT_EQ(SVendedoresFec(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
}

TEST_F(RangeDialogs, ReportParametersOneSalespersonDatesAndOrder) {
    reportGlobals().PROCLIHASTA = "OLD";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Parametros del Reporte");
         EXPECT_EQ(s.control("?LOC:TODOS").text, "¿ Todos los Vendedores?");
         EXPECT_EQ(s.control("?Prompt:Desde").text, "Vendedor:");
         EXPECT_THROW(s.control("?Hasta"), std::exception);  // one salesperson, not a range
     })
        .accept("?LOC:TODOS")
        .type("?Nota", "ODC-0042")
        .accept("?OK");
    EXPECT_EQ(Parametros(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
    EXPECT_EQ(reportGlobals().NUMEROODC, "ODC-0042");
}

TEST_F(RangeDialogs, ServiceProviderRangesLookUpTheProviders) {
    for (auto [code, name] : {std::pair{"M01", "Dra. Elena Sosa"}, std::pair{"M02", "Dr. Pablo Ruiz"}})
        add(core::SERVIDORES, [&] {
            core::SVD.CODSER = code;
            core::SVD.NOMBRE = name;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Seleccionar Servidor");
         EXPECT_EQ(s.control("?Prompt:Desde").text, "Desde el servidor:");
     })
        .type("?Desde", "X9")
        .press(ui::key::TAB)
        .expectWindow("SeleccionarServidor")
        .choose("?List", 2)
        .accept("?Select")
        .expectWindow("SServidores")
        .type("?Hasta", "M01")
        .accept("?OK");
    EXPECT_EQ(SServidores(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "M02");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "M01");  // the codes are not compared

    ScriptDriver d2;
    d2.inspect([](const Screen& s) {
          EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Seleccionar Servidor - Fecha");
          EXPECT_EQ(s.control("?Prompt:FechaHasta").text, "Hasta la fecha:");
      })
        .accept("?LOC:TODOS")
        .accept("?OK");
    EXPECT_EQ(SServidoresFec(), 0);
    ASSERT_TRUE(d2.ok()) << d2.account();
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
}

}  // namespace
}  // namespace clinora::reports
