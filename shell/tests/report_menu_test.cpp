// The walk over the report-menu file: which records become submenus and
// items, under which numbers, and what each item keeps to run.
#include <gtest/gtest.h>

#include "shell/src/report_menu.hpp"

namespace clinora::shell {
namespace {

// A heading has position "0" and leaves its last three fields empty, while a report fills them in.
ReportMenuRecord heading(long group, const std::string& caption) { return {group, "0", caption, "", "", ""}; }
// The .json name is built from the caption, so a queued row can be traced back to its record:
// "Mensual" gives "Mensual.json" whatever its position.
ReportMenuRecord report(long group, const std::string& position, const std::string& caption) {
    return {group, position, caption, "R" + position, caption + ".json", "Lista"};
}

// Submenus come first, in brackets, then the items, both in plan order. Which item hangs under
// which submenu cannot be seen in this list, so the tests below check it through items[i].submenu.
std::vector<std::string> captions(const ReportMenuPlan& p) {
    std::vector<std::string> out;
    for (const auto& s : p.submenus) out.push_back("[" + s.caption + "]");
    for (const auto& i : p.items) out.push_back(i.caption);
    return out;
}

TEST(ReportMenuPlan, FormatGroupsAndFormatReportsAreLeftOut) {
    struct Case {
        const char* name;
        std::vector<ReportMenuRecord> records;
        std::vector<std::string> expected;
    };
    // The match is on a caption beginning with "Formato", capital included. A matching heading or
    // report makes its group the remembered one, and later records of that group are dropped:
    // "Formato corto" takes "Mensual" with it but not "Diario", read before. In the fourth case
    // group 31 replaces 30, so "Vuelve" of group 30 is kept.
    const std::vector<Case> cases = {
        {"a formats group with its reports",
         {heading(12, "Ventas"), report(12, "1", "Diario"), heading(30, "Formatos de facturas"),
          report(30, "1", "Carta"), heading(14, "Compras"), report(14, "1", "Por proveedor")},
         {"[Ventas]", "[Compras]", "Diario", "Por proveedor"}},
        {"a report of a format group read much later",
         {heading(30, "Formato libre"), heading(12, "Ventas"), report(12, "1", "Diario"), report(30, "2", "Suelto")},
         {"[Ventas]", "Diario"}},
        {"a report named a format, and the rest of its group",
         {heading(12, "Ventas"), report(12, "1", "Diario"), report(12, "2", "Formato corto"),
          report(12, "3", "Mensual"), heading(14, "Compras"), report(14, "1", "Por proveedor")},
         {"[Ventas]", "[Compras]", "Diario", "Por proveedor"}},
        {"only the last format group is remembered",
         {heading(30, "Formatos A"), heading(31, "Formatos B"), heading(12, "Ventas"), report(30, "1", "Vuelve")},
         {"[Ventas]", "Vuelve"}},
        {"case as written", {heading(12, "formatos"), report(12, "1", "Uno")}, {"[formatos]", "Uno"}},
    };
    for (const Case& c : cases) EXPECT_EQ(captions(PlanReportMenu(c.records, true)), c.expected) << c.name;
}

TEST(ReportMenuPlan, NumbersItemsInOrderAndKeepsWhatTheyRun) {
    const std::vector<ReportMenuRecord> records = {report(9, "1", "Suelto"),  heading(12, "Ventas"),
                                                   report(12, "1", "Diario"), report(12, "x", "Mensual"),
                                                   heading(14, "Compras"),    report(14, "2", "Por proveedor")};
    // Submenus count down from -1001 and items from -2000, so four items end at -2003 and the
    // counter stands at 2004, the next number without its sign.
    const ReportMenuPlan p = PlanReportMenu(records, true);
    ASSERT_EQ(p.submenus.size(), 2u);
    EXPECT_EQ(p.submenus[0].number, -1001);
    EXPECT_EQ(p.submenus[1].number, -1002);
    ASSERT_EQ(p.items.size(), 4u);
    EXPECT_EQ(p.items[0].submenu, kFirstSubmenu) << "read before any heading: the menu itself";
    EXPECT_EQ(p.items[1].submenu, -1001);
    EXPECT_EQ(p.items[3].submenu, -1002);
    EXPECT_EQ(p.items[2].number, -2002);
    EXPECT_EQ(p.lastItem, -2003);
    EXPECT_EQ(p.itemCounter, 2004);
    // The third item runs the third report taken, whatever its caption.
    const ReportItemRow& third = p.queue[2];
    // NIVELPE is the item's number without its sign: item -2002 is found in the queue as 2002.
    // Queue rows stand in the same order as the items.
    EXPECT_EQ(third.NIVELPE, 2002);
    EXPECT_EQ(third.NIVELM, 12);
    EXPECT_EQ(third.NIVELP, 0) << "a position that is not a number";
    EXPECT_EQ(third.NOMRPTLARGO, "Mensual.json");
    EXPECT_EQ(p.queue[3].NIVELP, 2);
}

TEST(ReportMenuPlan, ItemsOnlyGoUnderTheSubmenusMadeBefore) {
    const std::vector<ReportMenuRecord> records = {heading(12, "Ventas renombrado"), report(12, "1", "Diario"),
                                                   heading(14, "Compras"), report(14, "1", "Por proveedor")};
    // With false no submenu is planned, yet headings still advance the submenu number, so the
    // items land under -1001 and -1002 as if both had been made. The file must therefore keep its
    // headings in the same order between the two calls; a changed caption does not matter.
    const ReportMenuPlan p = PlanReportMenu(records, false);
    EXPECT_TRUE(p.submenus.empty());
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[0].submenu, -1001);
    EXPECT_EQ(p.items[1].submenu, -1002);
    EXPECT_EQ(p.items[0].number, -2000);
}

}  // namespace
}  // namespace clinora::shell
