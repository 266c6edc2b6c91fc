// The inventory document reprint: documents of one kind with their lines,
// marks kept by the window, every marked document printed in number order
// with its kind's format.
#include <gtest/gtest.h>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "platform/report/kit.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/movements/movements.hpp"
#include "stock/tests/movements_fixture.hpp"

namespace clinora::stock {
namespace {

using namespace testing;

class ReprintWindow : public MovementStation {
protected:
    void SetUp() override {
        MovementStation::SetUp();
        struct Doc {
            const char* control;
            const char* kind;
            const char* number;
            int tipreg;
        };
        for (const Doc& d : {Doc{"C2", "CAR", "000002", 1}, Doc{"C1", "CAR", "000001", 1},
                             Doc{"D1", "DES", "000001", 1}, Doc{"F1", "CAR", "000003", 0}})
            put(CPDOCUML, [&] {
                CPD.CONTROL = d.control;
                CPD.TIPTRAN = d.kind;
                CPD.NUMREF = d.number;
                CPD.TIPREG = d.tipreg;
            });
        put(DETMOVML, [] {
            DET.CONTROL = "C1";
            DET.FECHORA = "1";
            DET.CODPRO = "A1";
        });
        DCT.CARGOSALINVENTARIO = "cargos.rpt";
        DCT.DESCARGOSDELINVENTARIO = "descargos.rpt";
        saved_ = reports::reportProcedure("Formatos_Especiales");
        reports::RegisterReportProcedure("Formatos_Especiales", [this] {
            printed_.push_back(GLO.CONTROL.str() + " " + report::FRB.ReportFileName.str());
        });
    }
    void TearDown() override {
        reports::RegisterReportProcedure("Formatos_Especiales", saved_);
        MovementStation::TearDown();
    }
    reports::ReportProcedure saved_;
    std::vector<std::string> printed_;
};

TEST_F(ReprintWindow, TheMarkedDocumentsOfEveryKindArePrintedInNumberOrder) {
    ScriptDriver d;
    d.accept("?GLO:TIPTRAN:Radio1")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"000001", "000002"}));
            EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"A1"}));
        })
        .choose("?Browse:1", 2)  // a click marks
        .choose("?Browse:1", 1)
        .press(key::SPACE)  // unmarked again
        .press(key::SPACE)
        .accept("?GLO:TIPTRAN:Radio2")
        .choose("?Browse:1", 1)
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)  // nothing marked any more
        .accept("?Close");
    ASSERT_TRUE(run(d, ReimprimeMovInv_Brw));
    EXPECT_EQ(printed_, (std::vector<std::string>{"C1 cargos.rpt", "D1 descargos.rpt", "C2 cargos.rpt"}));
    // The shared header mark is left alone.
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.MARCARE == 1; }), 0);
}

// A click, a double click, the space bar and Enter each mark the row they
// stand on, and unmark it the second time.
TEST_F(ReprintWindow, EveryMarkingGestureTurnsTheRowsMark) {
    enum Gesture { Click, DoubleClick, Space, Enter };
    for (const Gesture g : {Click, DoubleClick, Space, Enter}) {
        SCOPED_TRACE(g);
        // The keys work on the row selected on entry, the first one.
        const std::size_t row = g == Click || g == DoubleClick ? 1 : 0;
        ScriptDriver d;
        d.accept("?GLO:TIPTRAN:Radio1").focus("?Browse:1");
        for (const char* icon : {"MarkYes.ico", "MarkNo.ico"}) {
            if (g == Click) d.choose("?Browse:1", 2);
            if (g == DoubleClick) d.choose("?Browse:1", 2).choose("?Browse:1", 2, true);  // as the screen sends it
            if (g == Space || g == Enter) d.press(g == Space ? key::SPACE : key::ENTER);
            d.inspect([icon, row](const Screen& s) {
                const auto& styles = s.control("?Browse:1").rowStyles;
                EXPECT_EQ(styles.at(row).icon, icon);
                EXPECT_EQ(styles.at(1 - row).icon, "MarkNo.ico");
            });
        }
        d.accept("?Close");
        ASSERT_TRUE(run(d, ReimprimeMovInv_Brw));
    }
}

// Enter in the number is taken as Tab takes it, not as a way out.
TEST_F(ReprintWindow, EnterInTheNumberKeepsTheWindow) {
    ScriptDriver d;
    d.accept("?GLO:TIPTRAN:Radio1")
        .type("?CPD:NUMREF", "000002")
        .press(key::ENTER)
        .expectWindow("ReimprimeMovInv_Brw")
        .accept("?Close");
    ASSERT_TRUE(run(d, ReimprimeMovInv_Brw));
}

// Esc and Up in the number close the window.
TEST_F(ReprintWindow, TheNumbersBackKeysCloseTheWindow) {
    for (const int k : {key::ESC, key::UP}) {
        SCOPED_TRACE(ui::keyName(k));
        ScriptDriver d;
        d.accept("?GLO:TIPTRAN:Radio1").type("?CPD:NUMREF", "000002").focus("?CPD:NUMREF").press(k);
        ASSERT_TRUE(run(d, ReimprimeMovInv_Brw));
        EXPECT_EQ(d.windowsOpened().size(), 1u);
        EXPECT_TRUE(printed_.empty());
    }
}

}  // namespace
}  // namespace clinora::stock
