// The claim picker's orders and parts, the dispatched flag stored at once,
// and the regime of a new invoice.
#include <gtest/gtest.h>

#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "sales/tests/pickers_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace testing;

// Drives the claim picker over orders and their parts, which are joined by CONTROL, and then the
// small regime window. Steps are queued on a ScriptDriver, pick() runs the picker and gives back
// how it ended, and the chosen order is read from the VEHH buffer. The dispatched flag is also
// read back from the file through dispatched(), so a change seen only on the screen would not
// pass.
class Claims : public SalesLineStation {
protected:
    void SetUp() override {
        SalesLineStation::SetUp();
        // Control, claim and plate each give a different order: H1 H2 H3, H2 H3 H1 and H2 H1 H3.
        // The sequence on a tab therefore shows which key it reads by.
        order("H1", "ABC123", "S-200", "ODC-9");
        order("H2", "ABC123", "S-100", "ODC-7");
        order("H3", "XYZ999", "S-150", "ODC-8");
        part("H2", "P1", "0");
        part("H2", "P2", "1");
        // P3 is left out of the products and H3 gets no parts, for the blank description and the
        // empty parts list.
        part("H1", "P3", "0");
        product("P1", "PARACHOQUES");
        product("P2", "FARO");
    }
    static void order(const char* control, const char* plate, const char* claim, const char* number) {
        record(VEHODCH, {{"CONTROL", control}, {"PLACA", plate}, {"NROSINIESTRO", claim}, {"NROODC", number}});
    }
    static void part(const char* control, const char* code, const char* dispatched) {
        record(VEHODCD, {{"CONTROL", control},
                         {"CODPRO", code},
                         {"CANTIDAD", "2"},
                         {"COSTOUNI", "15.5"},
                         {"ENTREGADO", dispatched}});
    }
    // Looks the part up by its full key and answers "none" when there is no record, so a missing
    // part is not taken for a flag of 0. It loads the shared VEHD buffer, also when called from a
    // check inside the running window.
    static std::string dispatched(const char* control, const char* code) {
        VEHODCD.access().Open();
        VEHD.CONTROL = control;
        VEHD.CODPRO = code;
        const bool found = VEHODCD.file().get(VEHD.KEYVEHSD01) == 0;
        VEHODCD.access().Close();
        return found ? std::to_string(int(VEHD.ENTREGADO.get())) : "none";
    }
};

TEST_F(Claims, OrdersByTabWithTheirPartsAndTheChoiceIsReturned) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S-100", "S-150", "S-200"}));
         // The parts follow the highlighted order, which is the first row, S-100, that is H2.
         EXPECT_EQ(column(s, "?Browse:2", 1), (Strings{"P1", "P2"}));
         EXPECT_EQ(column(s, "?Browse:2", 2), (Strings{"PARACHOQUES", "FARO"}));
         EXPECT_EQ(s.control("?Browse:2").rowStyles.at(0).icon, "MarkNoSeguro.ico");
         EXPECT_EQ(s.control("?Browse:2").rowStyles.at(1).icon, "MarkYesSeguro.ico");
     })
        .chooseTab("?Tab:3")
        // By plate, then claim and order number.
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S-100", "S-200", "S-150"}));
        })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            // The second row by plate is S-200, so the list now holds the only part of H1.
            EXPECT_EQ(column(s, "?Browse:2", 1), (Strings{"P3"}));
            EXPECT_EQ(column(s, "?Browse:2", 2), (Strings{""}));  // a part not in the products file
        })
        .choose("?Browse:1", 3)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:2").rows.empty()); })
        .chooseTab("?Tab:2")
        .type("?Locator:2", "odc-8")
        .press(key::TAB)
        .accept("?Select");
    EXPECT_EQ(pick(d, Seleccionar_Siniestro_Brw), int(ui::RequestCompleted));
    EXPECT_EQ(VEHH.NROSINIESTRO.get(), "S-150");
    EXPECT_EQ(VEHH.CONTROL.get(), "H3");
}

// A claim number stored in small letters is found as any other.
TEST_F(Claims, AClaimInSmallLettersIsLocatedAsTyped) {
    order("H4", "abc124", "s-120", "odc-6");
    ScriptDriver d;
    // Part of the number is enough: S-12 leads to s-120, which must sort between S-100 and S-150
    // in spite of its small letter.
    d.type("?Locator:1", "S-12").press(key::TAB).accept("?Select");
    EXPECT_EQ(pick(d, Seleccionar_Siniestro_Brw), int(ui::RequestCompleted));
    EXPECT_EQ(VEHH.CONTROL.get(), "H4");
}

TEST_F(Claims, FlippingAPartTwiceLeavesItAsItWasAndEachFlipIsStored) {
    ScriptDriver d;
    d.choose("?Browse:2", 1, true)
        .inspect([this](const Screen& s) {
            // Read from the file while the picker is still open, so the flip has to be stored at
            // once and not on closing.
            EXPECT_EQ(dispatched("H2", "P1"), "1");
            EXPECT_EQ(s.control("?Browse:2").rowStyles.at(0).icon, "MarkYesSeguro.ico");
        })
        .focus("?Browse:2")
        .press(key::SPACE)
        .inspect([this](const Screen&) { EXPECT_EQ(dispatched("H2", "P1"), "0"); })
        .choose("?Browse:2", 2, true)
        .accept("?Close");
    // Closing without a choice counts as cancelled, but it does not take back the flips: P1 went
    // 0, 1, 0 and P2 went from 1 to 0.
    EXPECT_EQ(pick(d, Seleccionar_Siniestro_Brw), int(ui::RequestCancelled));
    EXPECT_EQ(dispatched("H2", "P1"), "0");
    EXPECT_EQ(dispatched("H2", "P2"), "0");  // stored although no order was chosen
}

TEST_F(Claims, TheRegimeStartsOnTheNormalOneWithTheCompanyNames) {
    DCT.NOMREGIMEN1 = "Zona franca";
    DCT.NOMREGIMEN2 = "";
    DCT.TIPOREGIMEN = 2;  // the last invoice's regime is not proposed again
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Regimen:1").text, "Zona franca");
         EXPECT_EQ(s.control("?Regimen:2").text, "");
         EXPECT_EQ(s.value("?DCT:TIPOREGIMEN"), "0");
     }).accept("?OK");
    ASSERT_TRUE(run(d, Pide_Regimen_Win));
    // Accepting without touching the options stores the 0 that the window started on, replacing
    // the earlier 2.
    EXPECT_EQ(DCT.TIPOREGIMEN, 0);

    // The second run needs its own script. Choosing the option numbered 2 must store 2, so the
    // control's number and the stored value go together.
    ScriptDriver again;
    again.accept("?Regimen:2").accept("?OK");
    ASSERT_TRUE(run(again, Pide_Regimen_Win));
    EXPECT_EQ(DCT.TIPOREGIMEN, 2);
}

}  // namespace
}  // namespace clinora::sales
