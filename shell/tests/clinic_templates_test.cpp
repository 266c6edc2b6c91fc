// The exam templates window: the record's opening defaults stored on OK,
// the tab captions following the group names, and the station keys written.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/clinic/templates.hpp"
#include "shell/tests/params_station.hpp"

namespace clinora::shell {
namespace {

using core::PAR;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

using Templates = testing::SettingsStation;

// Both halves of the window's storage are followed from one script: names typed on two tabs go to
// the station file, while the defaults nobody typed go to the parameter record. Everything is
// checked after the window has closed, so only what OK stored counts.
TEST_F(Templates, GroupsNameTheirTabsAndAcceptStoresTheDefaultsAndTheKeys) {
    // Grupo1 and Gaveta are left out and IVAA has no decimals on purpose: the checks at the end
    // tell a key that OK added or rewrote from one left as it was.
    writeSuite("RutaDatos=" + datos + "\nIVAA=12\nGrupo2=RX\n");
    seedParameters();
    auto& groups = core::GRUPOS.file();
    groups.openOrCreate();
    for (const char* name : {"RX", "Hematologia"}) {
        // Cleared before each add, so no field of the previous record goes into the next one.
        groups.buffer().clear();
        core::GRU.GRUPOINV = name;
        ASSERT_EQ(groups.add(), 0);
    }
    groups.close();

    ScriptDriver d;
    // A tab without a group is captioned by its number, one with a group by its name, already
    // before anything is typed.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?TabGrupo1").text, "Grupo 1");
         EXPECT_EQ(s.control("?TabGrupo2").text, "RX");
     })
        .chooseTab("?TabGrupo1")
        .type("?DCT:GRUPOINV1", "Hematologia")
        .press(ui::key::TAB)
        .chooseTab("?TabGrupo2")
        .type("?DCT:GRUPOINV2", "")
        .press(ui::key::TAB)
        .inspect([](const Screen& s) {
            // Read only after Tab has left each field. The two captions change places: the first
            // takes the typed name, the emptied second falls back to its number.
            EXPECT_EQ(s.control("?TabGrupo1").text, "Hematologia");
            EXPECT_EQ(s.control("?TabGrupo2").text, "Grupo 2");
        })
        .accept("?OK");
    run(d, Config_Plantillas);
    EXPECT_TRUE(d.messages().empty());

    // The record is read again, so the values below are those stored. The script types none of
    // them.
    readParameters();
    EXPECT_EQ(PAR.PREFIJO_MOVIL1.get(), "414");
    EXPECT_EQ(PAR.NOMDETDIR1.get(), "País:");
    EXPECT_EQ(PAR.NOMDETDIR3.get(), "Ciudad:");
    EXPECT_EQ(stationKey("Grupo1"), "Hematologia");
    // A missing key also reads as empty, so this shows that RX is gone, not whether the key itself
    // remains.
    EXPECT_EQ(stationKey("Grupo2"), "");
    EXPECT_EQ(stationKey("Gaveta"), "0");  // missing before, written as read
    EXPECT_EQ(stationKey("IVAA"), "12.00");
}

// Up and Esc go back a field and Down on one; Esc does not close the window.
TEST_F(Templates, EachArrowAndEscGoesAFieldBackOrOn) {
    writeSuite("RutaDatos=" + datos + "\n");
    seedParameters();
    const struct {
        int key;
        const char* focus;
    } rows[] = {{ui::key::UP, "?PAR:NOMBRE"},
                {ui::key::ESC, "?PAR:NOMBRE"},
                {ui::key::SHIFT_TAB, "?PAR:NOMBRE"},
                {ui::key::DOWN, "?PAR:DIRECC2"},
                {ui::key::TAB, "?PAR:DIRECC2"}};
    // A driver and a window of its own for each key, so every case starts from DIRECC1 and not
    // from where the last key left the focus.
    for (const auto& r : rows) {
        SCOPED_TRACE(ui::keyName(r.key));
        ScriptDriver d;
        // The Cancel after the key is part of the check: had Esc closed the window, the steps that
        // follow it would have no window to act on.
        d.focus("?PAR:DIRECC1")
            .press(r.key)
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); })
            .accept("?Cancel");
        run(d, Config_Plantillas);
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(Templates, CancelWritesNeitherTheRecordNorTheKeys) {
    writeSuite("RutaDatos=" + datos + "\n");
    seedParameters();
    ScriptDriver d;
    // Tab leaves the field first, so the typed number has been taken by the window when Cancel
    // drops it.
    d.type("?PAR:NUMTEL", "555-1234").press(ui::key::TAB).accept("?Cancel");
    run(d, Config_Plantillas);
    readParameters();
    EXPECT_EQ(PAR.NUMTEL.get(), "");
    EXPECT_EQ(stationKey("Grupo1"), "");
    // OK writes "0" for this key when it is missing; still empty here, it shows that Cancel skips
    // the keys altogether.
    EXPECT_EQ(stationKey("Gaveta"), "");
}

TEST_F(Templates, TheListShowsTheProductsOfTheGroupOnTheSelectedTab) {
    writeSuite("RutaDatos=" + datos + "\nGrupo1=RX\n");
    seedParameters();
    auto& groups = core::GRUPOS.file();
    groups.openOrCreate();
    for (const char* name : {"RX", "Hematologia"}) {
        groups.buffer().clear();
        core::GRU.GRUPOINV = name;
        ASSERT_EQ(groups.add(), 0);
    }
    groups.close();
    auto& products = core::INVENTML.file();
    products.openOrCreate();
    // R2 is added before R1, so a list in order of adding would fail the check by code. The
    // departments differ within RX to show that they do not filter, and X1 has no group for the
    // tab without one.
    struct P {
        const char *code, *group, *department, *name;
    } rows[] = {{"R2", "RX", "MED", "Ecografía abdominal"},
                {"R1", "RX", "LAB", "Radiografía de tórax"},
                {"H1", "Hematologia", "LAB", "Hematología completa"},
                {"X1", "", "LAB", "Sin grupo"}};
    for (const P& p : rows) {
        products.buffer().clear();
        core::INV.CODPRO = p.code, core::INV.GRUPOINV = p.group, core::INV.CODIGO = p.department;
        core::INV.DESCRIP1 = p.name;
        ASSERT_EQ(products.add(), 0);
    }
    products.close();
    // Joins the first two cells of each row, so one comparison covers the texts, their number and
    // their order.
    auto shown = [](const Screen& s) {
        std::vector<std::string> out;
        for (const auto& row : s.control("?Browse").rows) out.push_back(row.at(0) + "|" + row.at(1));
        return out;
    };
    using Rows = std::vector<std::string>;
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(s.control("?Browse").columns, (Rows{"Descripción", "Departamento (nivel 1)"}));
         // By product code, of every department.
         EXPECT_EQ(shown(s), (Rows{"Radiografía de tórax|LAB", "Ecografía abdominal|MED"}));
     })
        .chooseTab("?TabGrupo2")
        .inspect([&](const Screen& s) { EXPECT_EQ(shown(s), (Rows{"Sin grupo|LAB"})); })  // an unused template
        .type("?DCT:GRUPOINV2", "Hematologia")
        .press(ui::key::TAB)
        .inspect([&](const Screen& s) { EXPECT_EQ(shown(s), (Rows{"Hematología completa|LAB"})); })
        .chooseTab("?TabGrupo1")
        .inspect([&](const Screen& s) { EXPECT_EQ(shown(s).size(), 2u); })
        .accept("?Cancel");
    run(d, Config_Plantillas);
}

// Each fiscal identifier's acronym asks for it with the usual ones, a line each.
TEST_F(Templates, TheFiscalAcronymsTipTheUsualOnes) {
    writeSuite("RutaDatos=" + datos + "\n");
    seedParameters();
    // Each bar starts a new line of the tip. The shared text ends in one, so the acronym added by
    // each row stands on its own line.
    constexpr const char* kAsk = "Indique las siglas del identificador fiscal, por ejemplo:|R.I.F.|N.I.T.|R.U.T.|";
    const struct {
        const char* control;
        std::string tip;
    } rows[] = {
        {"?PAR:IDFISCAL", std::string(kAsk) + "R.F.C."},
        {"?PAR:IDFISCAL2", std::string(kAsk) + "CURP"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        ScriptDriver d;
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.control(r.control).tip, r.tip); }).accept("?Cancel");
        run(d, Config_Plantillas);
    }
}

}  // namespace
}  // namespace clinora::shell
