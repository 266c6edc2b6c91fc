#pragma once
// Entries bound to the fixed-width globals: the text as the global holds it,
// a number parsed (an entry that is no number is refused).
#include <memory>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::core {

template <int N>
std::unique_ptr<ui::Binding> bindGlobal(CStr<N>& g) {
    return ui::bindWith([&g] { return g.str(); },
                        [&g](const std::string& t) {
                            g = t;
                            return true;
                        });
}

template <int P, int S>
std::unique_ptr<ui::Binding> bindGlobal(Dec<P, S>& g) {
    return ui::bindWith([&g] { return g.get().toString(); },
                        [&g](const std::string& t) {
                            bool ok = false;
                            const rt::Decimal d = rt::Decimal::parse(t, &ok);
                            if (ok) g = d;
                            return ok;
                        });
}

}  // namespace clinora::core
