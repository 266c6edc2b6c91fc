/*
 * Exercises settings kept in an INI file, from single values up to window placements, list formats
 * and whole lists of rows. Tests that write use a temporary file of their own and remove it at the
 * end. Some write through Settings and read back; others use the plain INI functions, either to
 * see the stored text or to plant entries that Settings would not have written.
 */
#include "platform/rt/settings.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/rt/fields.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"

using namespace clinora::rt;
namespace fs = std::filesystem;

namespace {

// Removes what an earlier run may have left and returns the path without creating the file, so a
// test starts with no keys.
std::string tempFile(const char* name) {
    fs::path p = fs::temp_directory_path() / ("clinora-settings-" + std::to_string(::getpid()) + "-" + name);
    fs::remove(p);
    return p.string();
}

TEST(Settings, FetchUpdateAndNumbers) {
    Settings s(tempFile("a.ini"));
    EXPECT_EQ(s.fetch("Clientes_Brw", "SortHeader_3", "x"), "x");
    // The default returned by the fetch above must not have been stored.
    EXPECT_FALSE(s.tryFetch("Clientes_Brw", "SortHeader_3"));
    ASSERT_TRUE(s.update("Clientes_Brw", "SortHeader_3", 2L));
    EXPECT_EQ(s.fetchNumber("Clientes_Brw", "SortHeader_3"), 2);
    ASSERT_TRUE(s.update("Clientes", "Target:Selected", "si"));
    // The default 1 is for a missing key; a key that is present but holds no number gives 0.
    EXPECT_EQ(s.fetchNumber("Clientes", "Target:Selected", 1), 0);        // not a number
    EXPECT_EQ(s.fetchNumber("Clientes", "Target:OpenFileOption", 1), 1);  // missing
    fs::remove(s.file());
}

TEST(Settings, NumberTextRule) {
    struct Case {
        const char* text;
        long want;
    } cases[] = {
        {"300", 300}, {" 12 ", 12}, {"-4", -4},   {"+7", 7},     {"", 0},
        {" ", 0},     {"si", 0},    {"12abc", 0}, {"12.75", 12}, {"1.2.3", 0},
    };
    // A fraction is cut, so 12.75 gives 12, but one stray character makes the whole text count as
    // 0.
    for (const auto& c : cases) EXPECT_EQ(settingNumber(c.text), c.want) << c.text;
}

// The station settings read every key with a single blank as the default and
// store it in a global of fixed width or in a BYTE.
TEST(Settings, StationKeysIntoGlobals) {
    std::string file = tempFile("Suite.ini");
    ASSERT_TRUE(putIni("Sistemas", "Copias", "300", file));
    ASSERT_TRUE(putIni("Sistemas", "Impfiscal", "si", file));
    ASSERT_TRUE(putIni("Sistemas", "Estacion", "ABCDEFGH", file));
    ASSERT_TRUE(putIni("Sistemas", "pais", "1809", file));
    // The path is text, then long, then one byte, which keeps the value modulo 256: 300 - 256 =
    // 44. A missing key yields the blank default, which reads as 0.
    auto byteKey = [&](const char* k) { return toByte(Value(settingNumber(getIni("Sistemas", k, " ", file)))); };
    EXPECT_EQ(byteKey("Copias"), 44);
    EXPECT_EQ(byteKey("Impfiscal"), 0);
    EXPECT_EQ(byteKey("usacaja"), 0);  // missing
    // Width 7 includes the terminating zero, so six characters of the eight are kept; width 4
    // below keeps three.
    EXPECT_EQ(toCString(getIni("Sistemas", "Estacion", " ", file), 7), "ABCDEF");
    EXPECT_EQ(toCString(getIni("Sistemas", "pais", " ", file), 4), "180");
    // The blank default is kept as a blank and does not become an empty text.
    EXPECT_EQ(toCString(getIni("Sistemas", "RutaDatos", " ", file), 125), " ");
    fs::remove(file);
}

TEST(Settings, WindowPlacementAndListFormat) {
    Settings s(tempFile("w.ini"));
    EXPECT_FALSE(s.fetchWindow("Clientes_Brw"));
    ASSERT_TRUE(s.updateWindow("Clientes_Brw", {10, 20, 640, 480, true}));
    // Written as Clientes_Brw and read in lower case: section names ignore case.
    auto p = s.fetchWindow("clientes_brw");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->height, 480);
    EXPECT_TRUE(p->maximized);
    EXPECT_EQ(s.fetchListFormat("Clientes_Brw", 4), "");
    ASSERT_TRUE(s.updateListFormat("Clientes_Brw", 4, "60L(2)|M~Código~@s15@"));
    EXPECT_EQ(s.fetchListFormat("Clientes_Brw", 4), "60L(2)|M~Código~@s15@");
    fs::remove(s.file());
}

TEST(Settings, QueueStoreBracketsFieldsWithCommas) {
    Settings s(tempFile("q.ini"));
    // The values hold what could upset the stored line: a comma, an apostrophe, brackets of their
    // own and empty fields.
    std::vector<Settings::Row> rows = {
        {"Precio", "Between", "1,5", "DONE"},
        {"Nombre", "Equal", "O'Brien", "AND"},
        {"", "", "[a]", ""},
    };
    ASSERT_TRUE(s.updateQueue("App_Proc_Mia", rows));
    // The value with a comma is bracketed, so that splitting at commas still gives four fields.
    EXPECT_EQ(getIni("App_Proc_Mia", "ENTRY_1", "", s.file()), "Precio,Between,[1,5],DONE");
    EXPECT_EQ(s.fetchQueue("App_Proc_Mia"), rows);

    // A shorter list leaves no rows of the longer one behind; blank rows are skipped.
    ASSERT_TRUE(s.updateQueue("App_Proc_Mia", {rows[1]}));
    // The count is raised by hand to 3, so a leftover ENTRY_3 of the longer list would be read if
    // it were still there.
    ASSERT_TRUE(putIni("App_Proc_Mia", "Entries", "3", s.file()));
    ASSERT_TRUE(putIni("App_Proc_Mia", "ENTRY_2", " ", s.file()));
    EXPECT_EQ(s.fetchQueue("App_Proc_Mia"), std::vector<Settings::Row>{rows[1]});
    fs::remove(s.file());
}

// The folder does not exist, so the file cannot be created; the message must say which file
// failed.
TEST(Settings, FailedWriteNamesTheFile) {
    Settings s("/nonexistent-folder-clinora/Clinora.INI");
    EXPECT_FALSE(s.update("X", "k", "v"));
    EXPECT_NE(s.lastError().find("Clinora.INI"), std::string::npos);
}

}  // namespace
