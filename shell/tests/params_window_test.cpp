/*
 * Plays the settings window UpdateParameML through scripts against a real parameters file and
 * checks both what the user meets on screen and what ends up stored. Each test seeds record 1 and
 * lays out its script before run(), which calls the window and then requires that the whole script
 * was played. PAR is one buffer shared by the seed, the window and the checks, so readParameters()
 * reloads it wherever the stored record matters. Station settings are checked apart from it, in
 * GLO and in Suite.ini through stationKey().
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/dictionary/files/parameml.hpp"
#include "core/security/passwords.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/params_window.hpp"
#include "shell/tests/params_station.hpp"

namespace clinora::shell {
namespace {

using core::DCT;
using core::GLO;
using core::PAR;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

using ParamsWindow = testing::SettingsStation;

TEST_F(ParamsWindow, AcceptStoresTheMonthEndReloadsTheGlobalsAndWritesTheStationKeys) {
    // The rates go in as plain "12" and are expected back as "12.00", even for IVAA, which the
    // script never types: OK rewrites the rates with two decimals. PuertoVisor must come back
    // unchanged as "3".
    writeSuite("RutaDatos=" + datos + "\nReportes=C:\\Rep\nCopias=2\nIVAA=12\nVisor=1\nPuertoVisor=3\n");
    seedParameters([] {
        PAR.FACXREGIMEN = 1;
        PAR.NOMREGIMEN1 = "General";
        PAR.ACTIMP2 = 1;
        PAR.IDIMPUESTO2 = "IGTF";
        // A second tax in use and a withholding rate, both there to be cleared: the script
        // switches ACTIMP2 off, and PORRETIMP must fall to 0 without being touched on screen.
        PAR.setText(core::PARAMEML_Record::F::IMPPOR2, "3");
        PAR.setText(core::PARAMEML_Record::F::PORRETIMP, "75");
        PAR.DESAMP01 = 0;
    });
    DCT.SIGNOMONEDA = "US$";  // the currency in effect is not the window's
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:PORA"), "12.00");
         EXPECT_EQ(s.value("?GLO:COPIAS"), "2");
     })
        .chooseTab("?TabFinancieros")
        .type("?PAR:FECCIERRE", "032024")
        .type("?GLO:COPIAS", "3")
        .press(ui::key::TAB)
        .chooseTab("?TabImpuestos")
        .type("?LOC:PORB", "8")
        .accept("?PAR:ACTIMP2")
        .accept("?OK");
    run(d, UpdateParameML);
    EXPECT_TRUE(d.messages().empty());

    readParameters();
    // The date is typed as month and year, and the window completes it to the last day of the
    // month: "032024" becomes 31 March 2024.
    EXPECT_EQ(PAR.FECCIERRE, rt::date(3, 31, 2024));
    // Switching the second tax off must also empty its name and rate, so "IGTF" and 3 are gone
    // from the record.
    EXPECT_EQ(PAR.IDIMPUESTO2.get(), "");
    EXPECT_EQ(PAR.IMPPOR2.get(), rt::Decimal(0));
    EXPECT_EQ(PAR.PORRETIMP.get(), rt::Decimal(0));  // not a special taxpayer
    // The seed sets neither DESAMP10 nor NOMOBSERV02 and the script types neither, so 80 and the
    // text below are defaults. The logo path is built from the Reportes key, C:\Rep, plus the file
    // name.
    EXPECT_EQ(PAR.DESAMP10, 80);
    EXPECT_EQ(PAR.NOMOBSERV02.get(), "Observacion 02");
    EXPECT_EQ(PAR.RUTALOGOEMPRE.get(), "C:\\Rep\\LogoEmpre.gif");
    // The working period is the whole month after the closing date: closing on 31 March 2024 gives
    // 1 to 30 April 2024.
    EXPECT_EQ(GLO.FECPRODES, rt::date(4, 1, 2024));
    EXPECT_EQ(GLO.FECPROHAS, rt::date(4, 30, 2024));
    EXPECT_EQ(DCT.FACXREGIMEN, 1);
    EXPECT_EQ(DCT.NOMREGIMEN1.str(), "General");
    EXPECT_EQ(DCT.SIGNOMONEDA.str(), "US$");
    EXPECT_EQ(GLO.COPIAS, 3);
    EXPECT_EQ(stationKey("Copias"), "3");
    EXPECT_EQ(stationKey("IVAA"), "12.00");
    EXPECT_EQ(stationKey("IVAB"), "8.00");
    EXPECT_EQ(stationKey("PuertoVisor"), "3");
}

// Every case is refused by OK itself, and the window must stay open afterwards, since the script
// still has to find ?Cancel.
TEST_F(ParamsWindow, EachCheckOfOkStopsOnItsFieldAndStoresNothing) {
    using P = core::PARAMEML_Record::F;
    // The seed breaks one condition in the stored record; message is the exact text expected, and
    // focus the control the window must go back to.
    struct Case {
        std::function<void()> seed;
        const char* message;
        const char* focus;
    };
    // The name of category 2 is required even with CAT2 at 0, while the case for category 1
    // switches CAT1 on. With today fixed in March 2027, the years 2028 and 1999 are both refused;
    // 2024 passes in the test above.
    const Case cases[] = {
        {[] { PAR.APLICAESTADPROD = 1; }, "No indicó las fechas del periodo actual", "?PAR:FEC_PER_INI"},
        {[] { PAR.CAT1 = 1, PAR.NOMCAT1 = ""; }, "Debe indicar el nombre de la categoria 1", "?PAR:NOMCAT1"},
        {[] { PAR.CAT2 = 0, PAR.NOMCAT2 = ""; }, "Debe indicar el nombre de la categoria 2", "?PAR:NOMCAT2"},
        {[] { PAR.FECCIERRE = rt::date(1, 31, 2028); }, "El año indicado no es válido.", "?PAR:FECCIERRE"},
        {[] { PAR.FECCIERRE = rt::date(12, 31, 1999); }, "El año indicado no es válido.", "?PAR:FECCIERRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // "Calle 1" is a marker. The script types "Calle 2" over it, so a refused OK that wrote
        // anyway would show in the record read back.
        seedParameters([&] {
            c.seed();
            PAR.DIRECC1 = "Calle 1";
        });
        ScriptDriver d;
        d.type("?PAR:DIRECC1", "Calle 2")
            .accept("?OK")
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), c.focus); })
            .accept("?Cancel");
        run(d, UpdateParameML);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, c.message);
        readParameters();
        EXPECT_EQ(PAR.DIRECC1.get(), "Calle 1");
        EXPECT_EQ(PAR.text(P::CONTROL), "1");
        // Each round adds record 1 again and expects add() to succeed, so the file is emptied
        // before the next seed.
        auto& f = core::PARAMEML.file();
        f.open(0x12);
        f.empty();
        f.close();
    }
}

// The script never accepts ?OK, so the message can only come from leaving the field with Tab.
TEST_F(ParamsWindow, AYearOutOfRangeIsRefusedWhenTheDateIsAccepted) {
    seedParameters();
    ScriptDriver d;
    d.chooseTab("?TabFinancieros")
        .type("?PAR:FECCIERRE", "031999")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?PAR:FECCIERRE"); })
        .accept("?Cancel");
    run(d, UpdateParameML);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "El año indicado no es válido.");
}

// No tax or withholding rate goes above 100 %: one typed there (16 typed
// before a selected "0.00" read 160.00) is refused where it was typed and
// waits for correction; one stored so before is refused at OK.
TEST_F(ParamsWindow, ARateAboveAHundredIsRefusedWhereItIsTypedAndAtOk) {
    // The caption is how the message must begin, so the user can tell which rate is meant. The
    // rows cover a station rate (?LOC:PORA) and two rates of the record.
    const struct {
        const char* field;
        const char* caption;
    } rows[] = {
        {"?LOC:PORA", "IVA-A"},
        {"?PAR:IMPPOR", "Porcentaje de"},
        {"?PAR:PORRETIMPCLI", "% de retención de clientes sobre"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        seedParameters();
        ScriptDriver d;
        // 160 is shown as 160.00 and keeps the focus after the message. 16 then passes both Tab
        // and OK, which is why just one message is expected for the whole run.
        d.chooseTab("?TabImpuestos")
            .type(r.field, "160")
            .press(ui::key::TAB)
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.field);
                EXPECT_EQ(s.value(r.field), "160.00");
            })
            .type(r.field, "16")
            .press(ui::key::TAB)
            .accept("?OK");
        run(d, UpdateParameML);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_TRUE(d.messages()[0].text.starts_with(r.caption)) << d.messages()[0].text;
        EXPECT_TRUE(d.messages()[0].text.ends_with(": el valor 160.00 debe estar entre 0 y 100."))
            << d.messages()[0].text;
        readParameters();
        // The corrected rate is looked up where the window keeps it: ?LOC:PORA in the station's
        // IVAA key, ?PAR:IMPPOR in the record.
        if (std::string(r.field) == "?LOC:PORA") {
            EXPECT_EQ(stationKey("IVAA"), "16.00");
        } else if (std::string(r.field) == "?PAR:IMPPOR") {
            EXPECT_EQ(PAR.IMPPOR.get(), rt::Decimal(16));
        }
        auto& f = core::PARAMEML.file();
        f.open(0x12);
        f.empty();
        f.close();
    }
    // Writing 150 straight into the record bypasses the check made on typing. The script doesn't
    // choose the tax tab either, so OK has to find the bad rate and bring the focus to it.
    seedParameters([] { PAR.setText(core::PARAMEML_Record::F::IMPPOR, "150"); });
    ScriptDriver d;
    d.accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?PAR:IMPPOR"); })
        .accept("?Cancel");
    run(d, UpdateParameML);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(d.messages()[0].text.ends_with(": el valor 150.00 debe estar entre 0 y 100.")) << d.messages()[0].text;
}

TEST_F(ParamsWindow, ChangedCountersAskFirstAndOtherStationsCountersAreKept) {
    seedParameters([] {
        PAR.NROINIFAC = 100;
        PAR.NROINIREC = 10;
    });
    {
        ScriptDriver d;
        // Changing the invoice counter from 100 to 123 makes OK ask first. Answering No returns to
        // the counter with the window still open, and the stored 100 must survive.
        d.type("?PAR:NROINIFAC", "123")
            .accept("?OK")
            .answer(rt::BUTTON_NO)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?PAR:NROINIFAC"); })
            .accept("?Cancel");
        run(d, UpdateParameML);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text,
                  "Fueron modificados los valores de los contadores de documentos.|Esta seguro de aplicar el cambio.");
        readParameters();
        EXPECT_EQ(PAR.NROINIFAC, 100);
    }
    // Another station takes invoice numbers while the window is open; the
    // receipts counter asks nothing.
    ScriptDriver d;
    // The window opened with NROINIFAC at 100 and the other station moves it to 140 before OK.
    // Writing the window's whole record back would restore 100 and hand out used numbers again, so
    // the save may only carry over what was changed here: 77 for receipts.
    d.type("?PAR:NROINIREC", "77")
        .inspect([](const Screen&) {
            // The thread, with its own DataThread, plays the other station. join() holds the
            // script until its put() is done, so the change surely comes before OK.
            std::thread([] {
                core::DataThread dt;
                auto& f = core::PARAMEML.file();
                f.openOrCreate();
                PAR.CONTROL = 1;
                f.get(PAR.KEYPAR01);
                PAR.NROINIFAC = 140;
                EXPECT_EQ(f.put(), 0);
                f.close();
            }).join();
        })
        .accept("?OK");
    run(d, UpdateParameML);
    EXPECT_TRUE(d.messages().empty());
    readParameters();
    EXPECT_EQ(PAR.NROINIFAC, 140);
    EXPECT_EQ(PAR.NROINIREC, 77);
}

TEST_F(ParamsWindow, CancelLeavesTheRecordTheBufferAndTheCopiesAsTheyWere) {
    writeSuite("RutaDatos=" + datos + "\nCopias=2\n");
    seedParameters([] { PAR.DIRECC1 = "Calle 1"; });
    GLO.COPIAS = 2;
    ScriptDriver d;
    // One field of the record and one station setting are changed, because they are kept in
    // different places and Cancel must undo both.
    d.type("?PAR:DIRECC1", "Otra calle").chooseTab("?TabFinancieros").type("?GLO:COPIAS", "7").accept("?Cancel");
    run(d, UpdateParameML);
    EXPECT_EQ(GLO.COPIAS, 2);
    // Read before readParameters(), this checks the buffer the window left behind; the same check
    // after the reload is about the file.
    EXPECT_EQ(PAR.DIRECC1.get(), "Calle 1");
    readParameters();
    EXPECT_EQ(PAR.DIRECC1.get(), "Calle 1");
    EXPECT_EQ(stationKey("Copias"), "2");
}

TEST_F(ParamsWindow, TheTextMessagePasswordIsStoredSealedAndNeverShown) {
    seedParameters([] { PAR.CLAVE_SMS_EMP = "viejaclave"; });  // readable, from an older release
    {
        // The password field opens empty although one is stored. OK with the field left empty must
        // keep the old password, and it also replaces the readable text with its sealed form.
        ScriptDriver d;
        d.chooseTab("?TabMensajes")
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:CLAVESMS"), ""); })
            .accept("?OK");
        run(d, UpdateParameML);
        readParameters();
        EXPECT_TRUE(core::security::isEncrypted(PAR.CLAVE_SMS_EMP.get()));
        EXPECT_EQ(core::security::decryptSecret(PAR.CLAVE_SMS_EMP.get()), "viejaclave");
    }
    ScriptDriver d;
    d.chooseTab("?TabMensajes").type("?LOC:CLAVESMS", "nueva-2027").accept("?OK");
    run(d, UpdateParameML);
    readParameters();
    // A typed password replaces the old one. The record holds it sealed, while the copy in DCT
    // holds it opened, ready for use.
    EXPECT_EQ(core::security::decryptSecret(PAR.CLAVE_SMS_EMP.get()), "nueva-2027");
    EXPECT_EQ(DCT.CLAVE_SMS_EMP.str(), "nueva-2027");
}

TEST_F(ParamsWindow, TheFiscalNumberIsTypedOnceAndThenShownLocked) {
    seedParameters([] { PAR.IDFISCAL = "RIF"; });
    {
        // With no number stored the field is open for typing. The second run finds the number
        // stored, so the field must be locked yet still show it.
        ScriptDriver d;
        d.chooseTab("?TabCorrelativos")
            .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?PAR:NUMFISCAL").enabled); })
            .type("?PAR:NUMFISCAL", "J-30123456-7")
            .accept("?OK");
        run(d, UpdateParameML);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    readParameters();
    EXPECT_EQ(PAR.NUMFISCAL.get(), "J-30123456-7");
    ScriptDriver d;
    d.chooseTab("?TabCorrelativos")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.control("?PAR:NUMFISCAL").enabled);
            EXPECT_EQ(s.value("?PAR:NUMFISCAL"), "J-30123456-7");
        })
        .accept("?OK");
    run(d, UpdateParameML);
    readParameters();
    // OK with the field locked must not blank or change the number.
    EXPECT_EQ(PAR.NUMFISCAL.get(), "J-30123456-7");
}

}  // namespace
}  // namespace clinora::shell
