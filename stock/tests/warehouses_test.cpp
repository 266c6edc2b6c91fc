// The warehouses' window: the default five, the row edited in place, no
// insert or delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "core/tests/frame_launcher.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/warehouses/warehouses.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class Warehouses : public WindowStation {
protected:
    // Loads the row by its code into the shared ALM record and reads the name from there, so each
    // call replaces whatever ALM held before.
    static std::string name(const char* code) {
        fetch(ALMACEN, ALM.KEYALM01, [&] { ALM.CODIGO = code; });
        return ALM.NOMBRE.get();
    }
};

TEST_F(Warehouses, AnEmptyFileGetsTheFiveDefaultsOnceAndNothingCanBeAddedOrDeleted) {
    ScriptDriver d;
    // Nothing is put in ALMACEN first, so the rows seen here come from opening the window.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"01", "02", "03", "04", "05"}));
         EXPECT_EQ(column(s, "?Browse:1", 1),
                   (Strings{"Mostrador", "Almacen 1", "Almacen 2", "Almacen 3", "Almacen 4"}));
         EXPECT_FALSE(has(s, "?Insert"));
         EXPECT_FALSE(has(s, "?Delete"));
         EXPECT_FALSE(has(s, "?EIP:ALM:CODIGO"));
     }).press(key::ESC);
    ASSERT_TRUE(run(d, Almacen_Brw));
    // Read after the window has closed: the defaults must be in the file, not just on the screen.
    EXPECT_EQ(name("05"), "Almacen 4");
}

TEST_F(Warehouses, AFileWithAnyRecordGetsNoDefaults) {
    // A lone "03" leaves gaps on both sides, so a window that filled in missing codes, rather than
    // asking whether the file is empty, would show more than one row.
    put(ALMACEN, [] {
        ALM.CODIGO = "03";
        ALM.NOMBRE = "Farmacia";
    });
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"03"})); }).accept("?Close");
    ASSERT_TRUE(run(d, Almacen_Brw));
}

TEST_F(Warehouses, TabPastTheLastColumnStoresTheRowAndAnArrowDiscardsIt) {
    ScriptDriver d;
    // Row 2 is "02". The columns run NOMBRE, CLASE, RESPONSABLE: Esc in CLASE goes back to NOMBRE,
    // two Tabs return past CLASE, which keeps "Central", and the Tab after RESPONSABLE stores the
    // row.
    d.choose("?Browse:1", 2)
        .accept("?Change")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:ALM:NOMBRE"); })
        .type("?EIP:ALM:NOMBRE", "Depósito central")
        .press(key::TAB)
        .type("?EIP:ALM:CLASE", "Central")
        .press(key::ESC)  // back a column, nothing cancelled
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:ALM:NOMBRE"); })
        .press(key::TAB)
        .press(key::TAB)
        .type("?EIP:ALM:RESPONSABLE", "Ana Pérez")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?EIP:ALM:NOMBRE"));  // the edit ended on the row
            // These indexes count from 0 while choose counts from 1: this is row 2, name column.
            EXPECT_EQ(s.control("?Browse:1").rows.at(1).at(1), "Depósito central");
        })
        .choose("?Browse:1", 3)
        .accept("?Change")
        .type("?EIP:ALM:NOMBRE", "descartado")
        .press(key::DOWN)
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?EIP:ALM:NOMBRE")); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Almacen_Brw));
    // The window last worked on row "03", so "02" is fetched again before its fields are compared.
    fetch(ALMACEN, ALM.KEYALM01, [] { ALM.CODIGO = "02"; });
    EXPECT_EQ(ALM.NOMBRE.get(), "Depósito central");
    EXPECT_EQ(ALM.CLASE.get(), "Central");
    EXPECT_EQ(ALM.RESPONSABLE.get(), "Ana Pérez");
    // Comes last because name() overwrites ALM, which the checks above still need.
    EXPECT_EQ(name("03"), "Almacen 2");
}

// Esc and Shift+Tab on the list close the window; while a row is edited
// they step back a column and the window stays.
TEST_F(Warehouses, TheBackKeysCloseFromTheListOnly) {
    for (const int k : {key::ESC, key::SHIFT_TAB}) {
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(ui::keyName(k) + (editing ? " editing" : " on the list"));
            ScriptDriver d;
            d.focus("?Browse:1");
            // The Tab moves on to the second column, so that the key under test has a column to
            // step back to.
            if (editing) d.choose("?Browse:1", 2).accept("?Change").press(key::TAB);
            d.press(k);
            // On the list no "?Close" is scripted: the key itself has to end the window.
            if (editing)
                d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:ALM:NOMBRE"); }).accept("?Close");
            ASSERT_TRUE(run(d, Almacen_Brw));
            EXPECT_EQ(d.windowsOpened().size(), 1u);
        }
    }
}

TEST_F(Warehouses, LeavingASelectionAnswersCancelled) {
    ScriptDriver d;
    d.accept("?Close");
    // Here the answer given to the caller is compared, not just whether the script ran through.
    EXPECT_EQ(pick(d, Almacen_Brw), ui::RequestCancelled);
}

// Ctrl+Shift+C starts the station's calculator, Ctrl+Shift+F the pad with its fixed argument.
TEST_F(Warehouses, TheCalculatorKeysStartTheirPrograms) {
    const std::string bin = root + "/bin", out = root + "/started.txt";
    std::filesystem::create_directories(bin);
    GLO.RUTAPROG = bin;
    for (const char* name : {"xcalc", "bcpad"}) {
        {
            // The inner block closes the stream before the script is run; until then its text may
            // still sit in the buffer, and a file open for writing may refuse to execute.
            std::ofstream script(bin + "/" + name);
            script << "#!/bin/sh\necho " << name << " \"$@\" >> " << out << "\n";
        }
        std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
    }
    const char* was = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned; an unset PATH gives
    // null and becomes an empty string.
    const std::string path = was ? was : "";
    ::setenv("PATH", (bin + ":" + path).c_str(), 1);
    const core::testing::FrameLauncher launcher;
    ScriptDriver d;
    d.press(core::products::kCalculatorKey).press(core::products::kPadKey).press(key::ESC);
    // The result is kept and asserted only after PATH is restored: a failing ASSERT leaves the
    // test at once, and later tests would inherit the changed PATH.
    const bool ran = run(d, Almacen_Brw);
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(d.ok()) << d.account();
    // Both are waited for, so their lines are written, in order, once the keys return.
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"xcalc", "bcpad /47&205QT"}));
}

}  // namespace
}  // namespace clinora::stock
