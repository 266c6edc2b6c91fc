/*
 * Drives the dialogs for the working date and the currency by scripts and checks what they leave
 * in the global record DCT. A script is queued first; the dialog call then plays it and returns
 * when the window closes, and only after that are ok() and the globals read. DCT outlives each
 * dialog, so each test or its fixture sets the fields it starts from. The currency tests run on a
 * data station, whose file they fill themselves.
 */
#include <gtest/gtest.h>

#include "core/dictionary/files/tiposmoneda.hpp"
#include "core/dictionary/globals.hpp"
#include "core/tests/users_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/working_date.hpp"

namespace clinora::shell {
namespace {

using core::DCT;
using core::TMO;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

TEST(WorkingDate, ATypedDateStaysWhicheverButtonClosesAndAnEmptyOneBecomesToday) {
    const int today = rt::today();
    DCT.FECHAPROCESO = today;
    // rt::date takes the month first, while the field is typed day first: 15/03/2024 is date(3,
    // 15, 2024).
    const int chosen = rt::date(3, 15, 2024);
    {
        ScriptDriver d;
        d.type("?DCT:FECHAPROCESO", "15/03/2024").accept("?Cancel");
        CambioFecha();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(DCT.FECHAPROCESO, chosen);
    }
    ScriptDriver d;
    // The first ?OK is refused: the warning is answered, the focus is back on the date with today
    // filled in, and only the second ?OK closes the window.
    d.type("?DCT:FECHAPROCESO", "")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?DCT:FECHAPROCESO");
            EXPECT_EQ(s.value("?DCT:FECHAPROCESO"), rt::formatDate(today, "@d06b"));
        })
        .accept("?OK");
    CambioFecha();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No ha indicado la fecha de proceso");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(DCT.FECHAPROCESO, today);

    // Opened without a date, the close box keeps the same rule.
    DCT.FECHAPROCESO = 0;
    // The first close only brings the warning; the second one ends the window, now that today is
    // in place.
    ScriptDriver closing;
    closing.close().answer(rt::BUTTON_OK).close();
    CambioFecha();
    ASSERT_TRUE(closing.ok()) << closing.account();
    EXPECT_EQ(DCT.FECHAPROCESO, today);
}

// Enter in the date goes on to "&Aceptar" as Tab does, taking the date; on a
// button it presses it.
TEST(WorkingDate, EnterGoesOnFromTheDateAndPressesAButton) {
    const struct {
        const char* field;
        const char* focus;  // null: the window closed
    } rows[] = {{"?DCT:FECHAPROCESO", "?OK"}, {"?OK", nullptr}, {"?Cancel", nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        DCT.FECHAPROCESO = rt::today();
        ScriptDriver d;
        if (std::string(r.field) == "?DCT:FECHAPROCESO")
            d.type(r.field, "15/03/2024");
        else
            d.focus(r.field);
        d.press(ui::key::ENTER);
        if (r.focus) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?OK");
        CambioFecha();
        ASSERT_TRUE(d.ok()) << d.account();
        if (r.focus) {
            EXPECT_EQ(DCT.FECHAPROCESO, rt::date(3, 15, 2024));
        }
    }
}

class Currency : public core::testing::DataStation {
protected:
    void add(const char* sign, std::int64_t cents) {
        auto& fm = core::TIPOSMONEDA.access();
        fm.Open();
        TMO.CODIGO = sign;
        // The factor is set in hundredths: 430 is read back as 4.3 below.
        TMO.FACTORCAMBIO.setUnits(cents);
        EXPECT_EQ(core::TIPOSMONEDA.file().add(), 0);
        fm.Close();
    }
    void SetUp() override {
        DataStation::SetUp();
        // Known starting values, so that a test can tell a currency left alone from one that was
        // blanked.
        DCT.SIGNOMONEDA = "Bs.";
        DCT.FACTORCAMBIO = rt::Decimal(1);
    }
};

TEST_F(Currency, TheSelectedCurrencyIsTheOneInEffect) {
    // Added out of order on purpose of the sort check: the list shows COP, EUR, US$, so row 3 is
    // US$.
    add("US$", 430);
    add("EUR", 512);
    add("COP", 1);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:CONTADOR"), "3");
         ASSERT_EQ(s.control("?Browse:1").rows.size(), 3u);
         EXPECT_EQ(s.control("?Browse:1").rows[0][0], "COP");  // by sign
     })
        .choose("?Browse:1", 3)
        .accept("?Select");
    CambioMoneda();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(DCT.SIGNOMONEDA.str(), "US$");
    EXPECT_EQ(DCT.FACTORCAMBIO.get().toString(), "4.3");

    // Highlighting EUR and leaving by ?Close must not take it: US$ stays in effect.
    ScriptDriver leave;
    leave.choose("?Browse:1", 2).accept("?Close");
    CambioMoneda();
    ASSERT_TRUE(leave.ok()) << leave.account();
    EXPECT_EQ(DCT.SIGNOMONEDA.str(), "US$");
}

TEST_F(Currency, AnEmptyFileChangesNothing) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:CONTADOR"), "0");
         EXPECT_TRUE(s.control("?Browse:1").rows.empty());
     }).accept("?Close");
    CambioMoneda();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(DCT.SIGNOMONEDA.str(), "Bs.");
    EXPECT_EQ(DCT.FACTORCAMBIO.get().toString(), "1");
}

}  // namespace
}  // namespace clinora::shell
