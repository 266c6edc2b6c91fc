// The explorer bar's layout: groups docked at the top and bottom, the open
// group's items between them, the arrows when they do not fit, and the
// changes it reports.
#include <gtest/gtest.h>

#include "core/utility/explorer_panel.hpp"
#include "platform/rt/message.hpp"

namespace clinora::core {
namespace {

struct Boxes : rt::MessageSink {
    std::vector<std::string> shown;
    unsigned ask(const rt::MessageRequest& r) override {
        shown.push_back(r.title + ":" + r.text);
        return rt::BUTTON_OK;
    }
};

struct ExplorerPanelTest : ::testing::Test {
    ExplorerPanel p;
    std::vector<int> codes, tabs;
    void SetUp() override {
        p.GroupHeight = 12;
        p.ItemHeight = 10;
        p.Init({0, 0, 100, 100}, true);
        p.OnChange = [this](int c) { codes.push_back(c); };
        p.SelectTab = [this](int t) { tabs.push_back(t); };
        for (const char* g : {"Ventas", "Compras", "Bancos"}) p.AddGroup(g);
        p.AddItem("Ventas", "fac.ico", "Facturas", 1);
        for (int i = 1; i <= 3; ++i) p.AddItem("Compras", "", "Compra " + std::to_string(i), 10 + i);
    }
    const ExplorerPanel::Group& g(int i) { return p.Groups()[std::size_t(i)]; }
};

TEST_F(ExplorerPanelTest, TheOpenGroupSitsBetweenTheDockedOnes) {
    EXPECT_EQ(p.CurrentGroup(), "Ventas");
    EXPECT_EQ(p.CurrentItem(), "Facturas");
    EXPECT_EQ(g(0).rect.y, 2);
    EXPECT_EQ(g(1).rect.y, 100 - 12 - 2 - 12);  // docked at the bottom, in order
    EXPECT_EQ(g(2).rect.y, 100 - 12 - 2);
    EXPECT_TRUE(g(0).items[0].shown);
    p.ClickGroup("Compras");  // the first stays at the top, the third goes to the bottom
    EXPECT_TRUE(g(0).top && g(1).top && !g(2).top);
    EXPECT_EQ(g(1).rect.y, 14);
    EXPECT_EQ(g(1).items[0].rect.y, 26);
    EXPECT_TRUE(g(1).items[2].shown);
    EXPECT_FALSE(g(0).items[0].shown);
    EXPECT_EQ(p.Caption(), "Compra 1");
    EXPECT_EQ(tabs, std::vector<int>{11});
    EXPECT_EQ(codes, (std::vector<int>{2048, 2049}));
    p.ClickGroup("Ventas");  // the others go to the bottom
    EXPECT_TRUE(!g(1).top && !g(2).top);
    p.ClickItem("Facturas");  // already current: no event
    EXPECT_EQ(codes.size(), 4u);
}

TEST_F(ExplorerPanelTest, ArrowsShowWhenTheItemsDoNotFit) {
    for (int i = 4; i <= 8; ++i) p.AddItem("Compras", "", "Compra " + std::to_string(i), 10 + i);
    p.ClickGroup("Compras");
    EXPECT_TRUE(p.DownArrowShown());
    EXPECT_FALSE(p.UpArrowShown());
    EXPECT_EQ(p.DownArrow().x, 2 + 96 / 4);  // alone: centred
    p.ScrollDown();
    EXPECT_TRUE(p.DownArrowShown() && p.UpArrowShown());
    EXPECT_EQ(p.DownArrow().x, 2);
    EXPECT_EQ(p.UpArrow().x, 2 + 48);
    EXPECT_FALSE(g(1).items[0].shown);
    p.ScrollUp();
    EXPECT_FALSE(p.UpArrowShown());
    EXPECT_EQ(p.DownArrow().x, 2 + 96 / 4);
}

TEST_F(ExplorerPanelTest, AMissingGroupIsReportedAndNothingChanges) {
    Boxes boxes;
    rt::MessageSink* before = rt::setMessageSink(&boxes);
    EXPECT_FALSE(p.AddItem("Nómina", "", "Recibos", 5));
    EXPECT_FALSE(p.DeleteGroup("Nómina"));
    rt::setMessageSink(before);
    EXPECT_EQ(boxes.shown, std::vector<std::string>(2, "Error Group:  Group label: Nómina not found"));
    EXPECT_EQ(p.Groups().size(), 3u);
    EXPECT_TRUE(p.DeleteGroup("Bancos"));
    EXPECT_EQ(p.Groups().size(), 2u);
    p.ClickItem("Compra 2");  // not in the open group: nothing
    EXPECT_TRUE(codes.empty());
}

}  // namespace
}  // namespace clinora::core
