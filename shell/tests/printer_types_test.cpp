/*
 * Runs the printer list TiposImpresora_Brw on a file of three printers and checks what it hands
 * back to its caller. The caller sets ui::GlobalRequest before the call; the list leaves its
 * outcome in ui::GlobalResponse and the chosen printer in the TIMP buffer.
 */
#include <gtest/gtest.h>

#include "core/dictionary/files/tiposimpresora.hpp"
#include "core/tests/users_fixture.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/printer_types.hpp"

namespace clinora::shell {
namespace {

using core::TIMP;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

class PrinterTypes : public core::testing::DataStation {
protected:
    void SetUp() override {
        DataStation::SetUp();
        auto& f = core::TIPOSIMPRESORA.file();
        f.openOrCreate();
        // Added neither by name nor by model number, so a list in file order would not pass for a
        // sorted one.
        add(f, 2, "Serie SRP", "Venezuela", "Bixolon");
        add(f, 20, "HKA 80", "Venezuela", "The Factory");
        add(f, 9, "Aclas PP9", "Panama", "Aclas");
        f.close();
    }
    static void add(data::RecordFile& f, int model, const char* name, const char* country, const char* maker) {
        TIMP.MODELOIMPFISCAL = model;
        TIMP.NOMBREIMPFISCAL = name;
        TIMP.PAISIMPFISCAL = country;
        TIMP.FABRICANTE = maker;
        EXPECT_EQ(f.add(), 0);
    }
    static std::int64_t count() {
        auto& f = core::TIPOSIMPRESORA.file();
        f.openOrCreate();
        std::int64_t n = f.records();
        f.close();
        return n;
    }
};

TEST_F(PrinterTypes, ADoubleClickChoosesAndCloseCancelsASelection) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         const auto& rows = s.control("?Browse:1").rows;
         ASSERT_EQ(rows.size(), 3u);
         EXPECT_EQ(rows[0][2], "Aclas PP9");  // by name
         EXPECT_EQ(rows[0][3], "9");
     }).choose("?Browse:1", 3, true);
    // By name the rows are Aclas PP9, HKA 80 and Serie SRP, so a double click on row 3 must leave
    // model 2 in TIMP.
    ui::GlobalRequest = ui::SelectRecord;
    TiposImpresora_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(TIMP.MODELOIMPFISCAL, 2);

    ScriptDriver closing;
    closing.accept("?Close");
    ui::GlobalRequest = ui::SelectRecord;
    TiposImpresora_Brw();
    ASSERT_TRUE(closing.ok()) << closing.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
}

TEST_F(PrinterTypes, TheUpdateButtonsChangeNothingAndAPlainListClosesCompleted) {
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_FALSE(s.control("?Select").visible); })
        .choose("?Browse:1", 1)
        .accept("?Insert")
        .accept("?Change")
        .accept("?Delete")
        .accept("?Close");
    // Without a select request ?Select is hidden, and ?Close answers completed instead of
    // cancelled. One window opened means that none of the update buttons brought up a form.
    ui::GlobalRequest = 0;
    TiposImpresora_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(d.windowsOpened().size(), 1u);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(count(), 3);
}

TEST_F(PrinterTypes, ALetterOnTheMakersTabGoesToTheFirstPrinterOfThatMaker) {
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .focus("?Browse:1")
        .press('T')
        .inspect([](const Screen& s) {
            const auto& list = s.control("?Browse:1");
            // selected counts from 1 and 0 would make the index below wrap around, so the test
            // stops here if no row is selected.
            ASSERT_GT(list.selected, 0);
            EXPECT_EQ(list.rows[std::size_t(list.selected - 1)][0], "The Factory");
        })
        .accept("?Select");
    ui::GlobalRequest = ui::SelectRecord;
    TiposImpresora_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // The Factory has one printer, HKA 80, whose model is 20.
    EXPECT_EQ(TIMP.MODELOIMPFISCAL, 20);
}

}  // namespace
}  // namespace clinora::shell
