#pragma once
// The keys of a picker's name search walked row by row: F2 on the list shows
// the box, empty, with the focus; Up, Down and Esc in it go back to the list
// as it was; Enter filters the list by the name typed; Enter on the list
// chooses the highlighted row.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core::testing {

// `missing`: a name that no row of the picker holds.
inline void walkNameSearch(const char* name, void (*picker)(), const std::string& list, const std::string& missing) {
    namespace key = ui::key;
    using ui::testing::Screen;
    struct Row {
        int key;
        bool filtered;
    };
    for (const Row& r : {Row{key::UP, false}, Row{key::DOWN, false}, Row{key::ESC, false}, Row{key::ENTER, true}}) {
        SCOPED_TRACE(std::string(name) + " " + ui::keyName(r.key));
        std::size_t rows = 0;
        ui::testing::ScriptDriver d;
        d.inspect([&](const Screen& s) { rows = s.control(list).rows.size(); })
            .focus(list)
            .press(key::F2)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?GLO:CAMPOINFO");
                EXPECT_EQ(s.value("?GLO:CAMPOINFO"), "");
            })
            .type("?GLO:CAMPOINFO", missing)
            .press(r.key)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), list);
                EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
                EXPECT_EQ(s.control(list).rows.size(), r.filtered ? 0u : rows);
            });
        if (r.filtered)
            d.accept("?Close");
        else
            d.choose(list, 1).press(key::ENTER);  // Enter on the list chooses
        ui::GlobalRequest = ui::SelectRecord;
        picker();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(ui::GlobalResponse, r.filtered ? ui::RequestCancelled : ui::RequestCompleted);
    }
}

}  // namespace clinora::core::testing
