#pragma once
// What the side windows of a sales line share.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::sales {

// A value the window shows and never writes back.
std::unique_ptr<ui::Binding> shows(std::function<std::string()> get);

// The search text of a quick list as its wildcard pattern: trailing blanks
// off, an empty text is "*". Closed: a text not ending in "*" gets one and
// "**" becomes "*". Otherwise a text holding no "*" at all is left-aligned
// and gets one; any other is used as typed.
std::string searchPattern(std::string_view typed, bool closed);

// amount + amount x rate / 100, kept with `places` decimals.
rt::Decimal withTax(const rt::Decimal& amount, const rt::Decimal& rate, int places = 2);

}  // namespace clinora::sales
