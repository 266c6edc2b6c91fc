/*
 * Checks how a list format string is split into columns and how a flat row of field values is
 * dealt out to them. The first test feeds the parser's columns straight into rowCells. The other
 * two look at the parser alone, on texts that give no columns and on bracketed groups.
 */
#include <gtest/gtest.h>

#include "platform/ui/list_format.hpp"

namespace clinora::ui {
namespace {

TEST(ListFormat, ColumnsWithWidthsAlignmentHeadingsPicturesAndExtras) {
    const auto cols = parseListFormat("48L(2)|M~Código~@s10@120R(2)|M*~Saldo~C(0)@n-12.2@#3#20C(1)I~~@s1@");
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0].width, 48);
    EXPECT_EQ(cols[0].align, 'L');
    EXPECT_EQ(cols[0].heading, "Código");
    EXPECT_EQ(cols[0].picture, "@s10@");
    EXPECT_EQ(cols[1].align, 'R');
    EXPECT_TRUE(cols[1].colors);
    EXPECT_EQ(cols[1].picture, "@n-12.2@");
    EXPECT_EQ(cols[1].fields(), 5);
    EXPECT_TRUE(cols[2].icon);
    EXPECT_EQ(cols[2].heading, "");

    // The eight values are used up from left to right by column: one for the first, five for the
    // second (its text and four colours) and two for the third (its text and the icon name).
    const auto cells = rowCells(cols, {"0001", "1250.5", "255", "-1", "16777215", "0", "x", "ok.ico"});
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].text, "0001");
    EXPECT_EQ(cells[1].text, "1,250.50");
    EXPECT_EQ(cells[1].fg, 255);
    EXPECT_EQ(cells[1].bg, -1);
    EXPECT_EQ(cells[1].selFg, 16777215);
    EXPECT_EQ(cells[2].text, "x");
    EXPECT_EQ(cells[2].icon, "ok.ico");
    const auto shortRow = rowCells(cols, {"0002"});
    ASSERT_EQ(shortRow.size(), 3u);  // missing fields stay empty
    EXPECT_EQ(shortRow[1].text, "");
    EXPECT_EQ(shortRow[1].fg, -1);
}

TEST(ListFormat, PlainTextsAreNoFormat) {
    for (const char* f : {"", "@s20", "Nombre", "12L~unclosed", "[40L~A~", "40L~A~]", "[[40L~A~]]"})
        EXPECT_TRUE(parseListFormat(f).empty()) << f;
}

TEST(ListFormat, ColumnGroupsCarryTheirHeading) {
    const auto cols =
        parseListFormat("40L~Cliente~@s10@[50R~Base~@n12.2@|50R~IVA~@n12.2@]|M~Alícuota A~[40R~Exento~]~~30L~Nota~");
    ASSERT_EQ(cols.size(), 5u);
    // Groups are numbered from 1 in the order their brackets open, and 0 marks a column outside
    // them. The first group takes its caption from the heading after its closing bracket; the
    // second has an empty one.
    const struct {
        const char* heading;
        int group;
        const char* caption;
    } want[] = {
        {"Cliente", 0, ""}, {"Base", 1, "Alícuota A"}, {"IVA", 1, "Alícuota A"}, {"Exento", 2, ""}, {"Nota", 0, ""}};
    for (std::size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].heading, want[i].heading);
        EXPECT_EQ(cols[i].group, want[i].group) << i;
        EXPECT_EQ(cols[i].groupHeading, want[i].caption) << i;
    }
    EXPECT_EQ(cols[2].picture, "@n12.2@");
}

}  // namespace
}  // namespace clinora::ui
