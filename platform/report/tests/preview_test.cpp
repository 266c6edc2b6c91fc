#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/preview.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/ui/testing/script_driver.hpp"

using namespace clinora;
using namespace clinora::report;
using ui::testing::Screen;
using ui::testing::ScriptDriver;

namespace {

Document pages(int n) {
    Document d;
    d.width = 100, d.height = 50;
    for (int i = 0; i < n; ++i) {
        Item it;
        it.x = 5, it.y = 5, it.width = 50, it.height = 6, it.text = "Página " + std::to_string(i + 1);
        d.pages.push_back({{it}});
    }
    return d;
}

}  // namespace

TEST(ReportPreview, PagesMoveAndOnlyPrintAsksForOutput) {
    report::testing::guiApp();
    const Document doc = pages(2);
    std::string shown;
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(s.state().props.title, " Vista previa del reporte...");
         EXPECT_EQ(s.value("?CurrentPage"), "1");
         EXPECT_FALSE(s.control("?PrevItem").enabled);
         shown = s.control("?Page").image;
         EXPECT_TRUE(std::filesystem::exists(shown)) << shown;
     })
        .accept("?NextItem")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.value("?CurrentPage"), "2");
            EXPECT_FALSE(s.control("?NextItem").enabled);
            EXPECT_NE(s.control("?Page").image, shown);
        })
        .accept("?Print");
    EXPECT_TRUE(showPreview(doc));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_FALSE(std::filesystem::exists(shown));  // the page pictures go with the window

    ScriptDriver d2;
    d2.accept("?Exit");
    EXPECT_FALSE(showPreview(doc));
    ASSERT_TRUE(d2.ok()) << d2.account();
}

// A user without a zoom of his own (0) sees the page at the usual zoom, not shrunk to nothing.
TEST(ReportPreview, NoZoomOfTheUsersOwnShowsTheUsualOne) {
    report::testing::guiApp();
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?ZoomList"), "130"); }).accept("?Exit");
    EXPECT_FALSE(showPreview(pages(1), {0}));
    ASSERT_TRUE(d.ok()) << d.account();
}
