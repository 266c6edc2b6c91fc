// The prompts of report formulas: the values they leave, the date check,
// the invoice count, and what is kept from one call to the next.
#include <gtest/gtest.h>

#include "platform/rt/date.hpp"
#include "reports/script/prompts.hpp"
#include "reports/tests/script_windows_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using core::CPD;

class ScriptPrompts : public ScriptStation {
protected:
    void SetUp() override {
        ScriptStation::SetUp();
        GLO.FECPRODES = rt::date(3, 1, 2024);
        GLO.FECPROHAS = rt::date(3, 31, 2024);
    }
    static void invoice(const char* control, const char* type, int tipreg, int day, const char* number) {
        insert(core::CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPTRAN = type;
            CPD.TIPREG = tipreg;
            CPD.FECEMIS = rt::date(3, day, 2024);
            CPD.NUMREF = number;
        });
    }
};

TEST_F(ScriptPrompts, DatesOpenOnTheProcessingPeriod) {
    GLO.FECHADESDE = 5;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.focusName(), "?GLO:FECHADESDE");
         EXPECT_EQ(s.control("?GLO:FECHADESDE").value, "01/03/2024");
     }).accept("?OK");
    EXPECT_EQ(runScript(d, SFec), 0);
    EXPECT_EQ(GLO.FECHADESDE, rt::date(3, 1, 2024));
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(3, 31, 2024));
    EXPECT_TRUE(sink.asked.empty());
}

TEST_F(ScriptPrompts, AnEndBeforeTheStartIsRefused) {
    ScriptDriver d;
    d.type("?GLO:FECHAHASTA", "29/02/2024")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:FECHADESDE"); })
        .type("?GLO:FECHAHASTA", "01/03/2024")
        .accept("?OK");
    runScript(d, SFec);
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(d.messages()[0].text, "La fecha desde no puede ser mayor a la fecha hasta.");
    EXPECT_EQ(GLO.FECHAHASTA, GLO.FECHADESDE);  // equal dates pass
}

TEST_F(ScriptPrompts, CountsTheCustomerInvoicesOfTheRangeInDateOrder) {
    invoice("A", "FAC", 1, 2, "120");
    invoice("B", "FAC", 1, 10, "100");
    invoice("C", "FAC", 0, 5, "900");  // a supplier's
    invoice("D", "N/E", 1, 5, "800");
    invoice("E", "FAC", 1, 31, "130");
    ScriptDriver d;
    d.type("?GLO:FECHAHASTA", "30/03/2024").accept("?LOC:CUENTAFAC").accept("?OK");
    runScript(d, SFec);
    EXPECT_EQ(scriptVars().NroFacIni, 120);
    EXPECT_EQ(scriptVars().NroFacFin, 100);
    EXPECT_EQ(scriptVars().TotalFacJornada, 2);

    // A blank date: told, nothing counted.
    ScriptDriver d2;
    d2.type("?GLO:FECHADESDE", "").accept("?LOC:CUENTAFAC").accept("?OK").answer(rt::BUTTON_OK);
    runScript(d2, SFec);
    ASSERT_FALSE(d2.messages().empty());
    EXPECT_EQ(d2.messages().back().title, "Mensaje al usuario");
    EXPECT_EQ(d2.messages().back().text, "No indicó la fecha del proceso...|No se procederá a contar las facturas");
    EXPECT_EQ(scriptVars().TotalFacJornada, 2);
}

TEST_F(ScriptPrompts, TextPromptsAnswerWhatWasTyped) {
    struct Case {
        std::string (*prompt)();
        std::string typed, answer;
        bool resetsDates;
        bool shared = false;  // answers through a shared variable
    } cases[] = {
        {Clase, "ABCDEFGHIJ", "ABCDEFGHIJ", true},
        {Usuario, "ana", "ana", false},
        {CodigoPostal, "1010", "1010", false},
        {Pidecadena, std::string(40, 'x'), std::string(40, 'x'), true},
        // The third party's name answers through its variable.
        {[] { return STercero(), std::string(scriptVars().NombreTercero); }, "Tercero Uno", "Tercero Uno", false, true},
    };
    for (const auto& c : cases) {
        GLO.FECHADESDE = GLO.FECHAHASTA = 7;
        ScriptDriver d;
        d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Entry"); })
            .type("?Entry", c.typed)
            .press(ui::key::ENTER)  // on to "&Aceptar", as Tab does
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
            .accept("?OK");
        EXPECT_EQ(runScript(d, c.prompt), c.answer);
        EXPECT_EQ(GLO.FECHADESDE, c.resetsDates ? GLO.FECPRODES : 7) << c.answer;
        // Left with Esc the prompt answers nothing; a shared variable keeps what was typed.
        ScriptDriver esc;
        esc.type("?Entry", c.typed).press(ui::key::ENTER).press(ui::key::ESC);
        EXPECT_EQ(runScript(esc, c.prompt), c.shared ? c.answer : "") << c.answer;
    }
}

TEST_F(ScriptPrompts, TheThirdPartyNameIsAskedAfreshEachTime) {
    ScriptDriver d;
    d.type("?Entry", "Tercero Uno").accept("?OK");
    EXPECT_EQ(runScript(d, STercero), 0);
    EXPECT_EQ(scriptVars().NombreTercero, "Tercero Uno");
    ScriptDriver d2;
    d2.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Entry").value, ""); }).accept("?OK");
    runScript(d2, STercero);
    EXPECT_EQ(scriptVars().NombreTercero, "");
}

TEST_F(ScriptPrompts, SummaryOrDetail) {
    GLO.RESDET = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Resumido"); }).accept("?Detallado").accept("?OK");
    EXPECT_EQ(runScript(d, ResumDetalle), 0);
    EXPECT_EQ(GLO.RESDET, 1);
    ScriptDriver d2;
    d2.accept("?OK");
    runScript(d2, ResumDetalle);
    EXPECT_EQ(GLO.RESDET, 0);
}

TEST_F(ScriptPrompts, GeneralOptionsAreKeptAndTheButtonIsTold) {
    ScriptDriver d;
    d.type("?TipoStringdesde", "desde")
        .type("?TipoNumerodesde", "-12.5")
        .accept("?TipoOpcion:NO")
        .accept("?TipoLogico")
        .accept("?OK");
    EXPECT_EQ(runScript(d, Pantalla_General), 0);
    EXPECT_EQ(scriptVars().Cancelo, "No");
    EXPECT_EQ(scriptVars().TipoStringDesde, "desde");
    EXPECT_EQ(scriptVars().TipoNumeroDesde, rt::Decimal::parse("-12.5"));
    EXPECT_EQ(scriptVars().TipoLogico, "NO");
    EXPECT_EQ(scriptVars().TipoByte, 1);
    ScriptDriver d2;
    d2.inspect([](const Screen& s) {
          EXPECT_EQ(s.control("?TipoStringdesde").value, "desde");
          EXPECT_EQ(s.focusName(), "?TipoFechadesde");
      }).accept("?Exit");
    runScript(d2, Pantalla_General);
    EXPECT_EQ(scriptVars().Cancelo, "Si");
}

}  // namespace
}  // namespace clinora::reports
