// The explorer bar's layout: groups docked at the top and bottom, the open
// group's items between them, the arrows when they do not fit, and the
// changes it reports.
#include <gtest/gtest.h>

#include "core/utility/explorer_panel.hpp"
#include "platform/rt/message.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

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
    EXPECT_EQ(codes, (std::vector<int>{2048, 2049, 2050}));  // the sheet shows another tab too
    p.ClickGroup("Ventas");                                  // the others go to the bottom
    EXPECT_TRUE(!g(1).top && !g(2).top);
    p.ClickItem("Facturas");  // already current: no event
    EXPECT_EQ(codes.size(), 6u);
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

// The bar made of a window's own controls.
class ExplorerWindow : public ui::WindowManager {
public:
    ExplorerPanel bar;
    int panel, sheet, invoices, orders, receipts;
    std::vector<int> posted;  // user events that reached the panel
    explicit ExplorerWindow(int extraItems = 0) : WindowManager("Explorador_Win") {
        window.props().title = "Explorador";
        panel = window.group("?Panel", "").hint(0, 0, 100, 70);
        sheet = window.sheet("?Hoja").hint(110, 0, 200, 70);
        invoices = window.tab("?TabFacturas", "Facturas", sheet);
        orders = window.tab("?TabPedidos", "Pedidos", sheet);
        receipts = window.tab("?TabRecepciones", "Recepciones", sheet);
        bar.GroupHeight = 12;
        bar.ItemHeight = 10;
        bar.Init(window, panel, sheet, true);
        bar.AddGroup("Ventas");
        bar.AddGroup("Compras");
        bar.AddItem("Ventas", "fac.ico", "Facturas", invoices);
        bar.AddItem("Compras", "", "Pedidos", orders);
        bar.AddItem("Compras", "", "Recepciones", receipts);
        for (int i = 1; i <= extraItems; ++i) bar.AddItem("Compras", "", "Otro " + std::to_string(i), receipts);
    }
    int TakeFieldEvent() override { return bar.TakeFieldEvent(Event(), Field()); }
    int TakeWindowEvent() override {
        bar.TakeWindowEvent(Event());
        return WindowManager::TakeWindowEvent();
    }
    int TakeUserEvent() override {
        if (Field() == panel) posted.push_back(Event());
        return ui::level::Benign;
    }
};

TEST(ExplorerPanelWindow, ButtonsOpenGroupsSelectTabsAndTellThePanel) {
    ExplorerWindow w;
    ui::testing::ScriptDriver d;
    using ui::testing::Screen;
    // Buttons in order of making: the groups 1 and 2, then the items 3 to 5.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?ExplCaption").text, "Facturas");
         EXPECT_TRUE(s.control("?Hoja").noTabs);  // the bar chooses the page
         EXPECT_TRUE(s.shown("?ExplItem3"));
         EXPECT_FALSE(s.shown("?ExplItem4"));  // its group is closed
         EXPECT_EQ(s.control("?ExplGroup2").hint.y, 70 - 12 - 2);
     })
        .accept("?ExplGroup2")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.control("?ExplCaption").text, "Pedidos");
            EXPECT_EQ(s.control("?Hoja").selected, w.orders);
            EXPECT_TRUE(s.shown("?ExplItem4") && s.shown("?ExplItem5"));
            EXPECT_FALSE(s.shown("?ExplItem3"));
            EXPECT_EQ(s.control("?ExplGroup2").hint.y, 14);  // docked at the top now
        })
        .accept("?ExplItem5")
        .accept("?ExplItem5")  // already current: nothing more
        .close();
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.posted, (std::vector<int>{2048, 2049, 2050, 2050}));
    EXPECT_TRUE(w.bar.Groups().empty());  // closing ended the bar
}

TEST(ExplorerPanelWindow, TheArrowsScrollTheOpenGroup) {
    ExplorerWindow w(6);
    ui::testing::ScriptDriver d;
    using ui::testing::Screen;
    d.accept("?ExplGroup2")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?ExplMoveDown") && s.shown("?ExplMoveDownImage"));
            EXPECT_FALSE(s.shown("?ExplMoveUp"));
        })
        .accept("?ExplMoveDown")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?ExplMoveUp"));
            EXPECT_FALSE(s.shown("?ExplItem4"));  // scrolled past
            EXPECT_TRUE(s.shown("?ExplItem5"));
        })
        .accept("?ExplMoveUp")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?ExplMoveUp"));
            EXPECT_TRUE(s.shown("?ExplItem4"));
        })
        .close();
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::core
