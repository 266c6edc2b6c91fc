// The caller's box of a save: shown only for a save that stored nothing and
// has something to say, with the saver's title or the error title.
#include <gtest/gtest.h>

#include "core/shared/save_result.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core {
namespace {

using ui::testing::ScriptDriver;

TEST(SaveResultBox, OnlyAFailureWithTextIsShownWithItsTitleAndIcon) {
    SaveResult stored;
    stored.stored = true;
    stored.failure = "never shown";
    struct Case {
        const char* name;
        SaveResult result;
        const char* title;  // nullptr: no box
        rt::Icon icon;
    };
    const Case cases[] = {
        {"stored", stored, nullptr, rt::Icon::None},
        {"declined", SaveResult{}, nullptr, rt::Icon::None},
        {"failed write", failedSave(5, "No se guardó."), "Mensaje de Error", rt::Icon::Hand},
        {"refusal", failedSave(1000, "No se guardó.", "Mensaje de Advertencia"), "Mensaje de Advertencia",
         rt::Icon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptDriver d;
        showFailure(c.result);
        if (!c.title) {
            EXPECT_TRUE(d.messages().empty());
            continue;
        }
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, "No se guardó.");
        EXPECT_EQ(d.messages()[0].title, c.title);
        EXPECT_EQ(d.messages()[0].icon, c.icon);
    }
}

}  // namespace
}  // namespace clinora::core
