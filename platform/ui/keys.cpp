/*
 * Turns key codes into names and holds two key settings: aliases in a thread-local map, so no
 * thread sees another's, and the Enter switch in one atomic for the whole process.
 */
#include "platform/ui/keys.hpp"

#include <atomic>
#include <cstdio>
#include <map>

namespace clinora::ui {

std::string keyName(int code) {
    std::string mods;
    if (code & key::CTRL) mods += "Ctrl+";
    if (code & key::ALT) mods += "Alt+";
    if (code & key::SHIFT) mods += "Shift+";
    // The modifier bits are cut off before the lookup: 584 is 0x248, which gives "Ctrl+" and the
    // base 0x48, so "Ctrl+H".
    const int b = key::base(code);
    static const std::map<int, const char*> names = {
        {key::MOUSE_LEFT, "MouseLeft"},
        {key::MOUSE_RIGHT, "MouseRight"},
        {key::MOUSE_CENTER, "MouseCenter"},
        {key::MOUSE_LEFT2, "MouseLeft2"},
        {key::MOUSE_RIGHT2, "MouseRight2"},
        {key::BACKSPACE, "Backspace"},
        {key::TAB, "Tab"},
        {key::ENTER, "Enter"},
        {key::ESC, "Esc"},
        {key::SPACE, "Space"},
        {key::PGUP, "PgUp"},
        {key::PGDN, "PgDn"},
        {key::END, "End"},
        {key::HOME, "Home"},
        {key::LEFT, "Left"},
        {key::UP, "Up"},
        {key::RIGHT, "Right"},
        {key::DOWN, "Down"},
        {key::INSERT, "Insert"},
        {key::DEL, "Delete"},
        {key::QUOTE, "'"},
    };
    if (auto it = names.find(b); it != names.end()) return mods + it->second;
    if (b >= key::F1 && b <= key::F12) return mods + "F" + std::to_string(b - key::F1 + 1);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z')) return mods + char(b);
    // Prints the whole code, modifier bits included, so the "Ctrl+" prefix built above is not used
    // here.
    char buf[16];
    std::snprintf(buf, sizeof buf, "key 0x%X", code);
    return buf;
}

namespace {
thread_local std::map<int, int> t_aliases;
std::atomic<bool> g_enterAsTab{true};
}  // namespace

void setKeyAlias(int from, int to) { t_aliases[from] = to; }
void clearKeyAlias(int from) { t_aliases.erase(from); }
void clearKeyAliases() { t_aliases.clear(); }
// Follows one step only: with Down set to Tab and Tab to Enter, Down gives Tab. Modifiers are part
// of the code, so an alias for Down leaves Shift+Down alone.
int aliasedKey(int code) {
    auto it = t_aliases.find(code);
    return it == t_aliases.end() ? code : it->second;
}

void setEnterAsTab(bool on) { g_enterAsTab = on; }
bool enterAsTab() { return g_enterAsTab; }

}  // namespace clinora::ui
