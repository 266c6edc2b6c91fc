#pragma once
// Bindings of the windows' entries to the fixed-width globals.
#include <memory>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::receivables::detail {

template <int N>
std::unique_ptr<ui::Binding> bindGlobal(core::CStr<N>& g) {
    return ui::bindWith([&g] { return g.str(); }, [&g](const std::string& t) {
        g = t;
        return true;
    });
}

template <int P, int S>
std::unique_ptr<ui::Binding> bindGlobal(core::Dec<P, S>& g) {
    return ui::bindWith([&g] { return g.get().toString(); }, [&g](const std::string& t) {
        bool ok = false;
        const rt::Decimal d = rt::Decimal::parse(t, &ok);
        if (ok) g = d;
        return ok;
    });
}

// A value shown, never typed.
inline std::unique_ptr<ui::Binding> shown(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return true; });
}

}  // namespace clinora::receivables::detail
