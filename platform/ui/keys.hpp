#pragma once
// Key codes as the business code writes them: the low byte is the key, and
// Shift, Ctrl and Alt add 0x100, 0x200 and 0x400 (Ctrl+' is 734, Ctrl+H 584,
// Shift+Tab 0x109). Mouse buttons have small codes of their own.
#include <string>

namespace clinora::ui {

namespace key {
constexpr int SHIFT = 0x100;
constexpr int CTRL = 0x200;
constexpr int ALT = 0x400;

constexpr int MOUSE_LEFT = 0x01;
constexpr int MOUSE_RIGHT = 0x02;
constexpr int MOUSE_CENTER = 0x04;  // the middle button
constexpr int MOUSE_LEFT2 = 0x05;   // double click
constexpr int MOUSE_RIGHT2 = 0x06;

constexpr int BACKSPACE = 0x08;
constexpr int TAB = 0x09;
constexpr int ENTER = 0x0D;
constexpr int ESC = 0x1B;
constexpr int SPACE = 0x20;
constexpr int PGUP = 0x21;
constexpr int PGDN = 0x22;
constexpr int END = 0x23;
constexpr int HOME = 0x24;
constexpr int LEFT = 0x25;
constexpr int UP = 0x26;
constexpr int RIGHT = 0x27;
constexpr int DOWN = 0x28;
constexpr int INSERT = 0x2D;
constexpr int DEL = 0x2E;
constexpr int F1 = 0x70;
constexpr int F2 = 0x71;
constexpr int F3 = 0x72;
constexpr int F4 = 0x73;
constexpr int F5 = 0x74;
constexpr int F6 = 0x75;
constexpr int F7 = 0x76;
constexpr int F8 = 0x77;
constexpr int F9 = 0x78;
constexpr int F10 = 0x79;
constexpr int F11 = 0x7A;
constexpr int F12 = 0x7B;
constexpr int QUOTE = 0xDE;  // the key of ' on a Spanish keyboard

constexpr int SHIFT_TAB = SHIFT | TAB;
constexpr int SHIFT_ENTER = SHIFT | ENTER;
constexpr int CTRL_QUOTE = CTRL | QUOTE;  // 734: field history
constexpr int CTRL_H = CTRL | 'H';        // 584: field history in some forms

// A letter or digit with modifiers: ctrl('U'), alt('U'), ctrl(shift('C')).
constexpr int shift(int k) { return k | SHIFT; }
constexpr int ctrl(int k) { return k | CTRL; }
constexpr int alt(int k) { return k | ALT; }
constexpr int base(int k) { return k & 0xFF; }
}  // namespace key

// "Ctrl+Shift+C", "Enter", "F2", "Ctrl+'"; unknown codes as "key 0x..".
std::string keyName(int code);

// Key aliases belong to the thread: set by a form, they stay in force for the
// windows it opens until someone clears them.
void setKeyAlias(int from, int to);
void clearKeyAlias(int from);
void clearKeyAliases();
// The key that `code` stands for on this thread (itself when not aliased).
int aliasedKey(int code);

// The Enter switch: while on (it always is), windows that honour it treat
// Enter as Tab. Process-wide.
void setEnterAsTab(bool on);
bool enterAsTab();

}  // namespace clinora::ui
