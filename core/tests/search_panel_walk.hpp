#pragma once
// The keys of a product list's search panel walked row by row: F2 on the list
// shows it on "Có&digo"; a mode goes on to the text with Enter and back to
// the list with Up or Esc; the text goes back to its mode with Up, to the
// list unfiltered with Esc, and filters with Enter or Tab.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core::testing {

// `mode`: the prefix of the mode radios ("?Modo:", "?Busca:"); `run` runs the
// window with the driver and checks that the script went through.
inline void walkSearchPanel(const std::string& list, const std::string& mode,
                            const std::function<void(ui::testing::ScriptDriver&)>& run) {
    namespace key = ui::key;
    using ui::testing::Screen;
    const std::string text = "?GLO:CAMPOINFO", code = mode + "C", name = mode + "N";
    struct Row {
        std::string field;
        int key;
        std::string to;
        bool filtered = false;
    };
    const Row rows[] = {
        {list, key::F2, code},  {code, key::ENTER, text},       {code, key::ESC, list},
        {name, key::UP, list},  {name, key::ESC, list},         {text, key::UP, name},
        {text, key::ESC, list}, {text, key::ENTER, list, true}, {text, key::TAB, list, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field + " " + ui::keyName(r.key));
        ui::testing::ScriptDriver d;
        d.focus(list).press(key::F2);
        if (r.field != list) d.accept(name);  // the mode taken before the text
        if (r.field == text) d.type(text, "zz");
        if (r.field.starts_with(mode)) d.focus(r.field);
        d.press(r.key)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.to);
                EXPECT_EQ(s.control(list).rows.empty(), r.filtered);
            })
            .close();
        run(d);
    }
}

}  // namespace clinora::core::testing
