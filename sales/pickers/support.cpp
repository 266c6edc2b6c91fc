/*
 * Read-only bindings, search-text patterns and a rounded percentage surcharge, each a free
 * function with no state of its own.
 */
#include "sales/pickers/support.hpp"

#include "platform/rt/text.hpp"

namespace clinora::sales {

std::unique_ptr<ui::Binding> shows(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return true; });
}

std::string searchPattern(std::string_view typed, bool closed) {
    std::string t(rt::clip(typed));
    if (t.empty()) return "*";
    if (closed) {
        if (t.back() != '*') t += '*';
        return t == "**" ? "*" : t;
    }
    // Only this branch drops leading blanks: "  ab" becomes "ab*", while "a*b" stays as typed.
    if (t.find('*') == std::string::npos) t = std::string(rt::trim(t)) + "*";
    return t;
}

rt::Decimal withTax(const rt::Decimal& amount, const rt::Decimal& rate, int places) {
    // Rounded once, on the sum: 10.55 at 16 is 12.238, kept as 12.24.
    return (amount * rate / rt::Decimal::fromRaw(100, 0) + amount).round(places);
}

}  // namespace clinora::sales
