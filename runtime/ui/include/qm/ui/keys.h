#pragma once
// Key codes of the window runtime. A key code is a base key in the low byte
// plus modifier bits: Ctrl+Enter is Ctrl | Enter, Ctrl with the apostrophe key
// is Ctrl | Apostrophe (734). Mouse buttons count as keys so that a window can
// alert them like any other key.
#include <string>

namespace qm::ui {

using KeyCode = int;

namespace key {

// Modifier bits.
inline constexpr KeyCode Shift = 0x100;
inline constexpr KeyCode Ctrl = 0x200;
inline constexpr KeyCode Alt = 0x400;

// Mouse.
inline constexpr KeyCode MouseLeft = 1;
inline constexpr KeyCode MouseRight = 2;
inline constexpr KeyCode MouseCenter = 4;
inline constexpr KeyCode MouseLeft2 = 5;  // double click

// Keys.
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode Space = 32;
inline constexpr KeyCode PgUp = 33;
inline constexpr KeyCode PgDn = 34;
inline constexpr KeyCode End = 35;
inline constexpr KeyCode Home = 36;
inline constexpr KeyCode Left = 37;
inline constexpr KeyCode Up = 38;
inline constexpr KeyCode Right = 39;
inline constexpr KeyCode Down = 40;
inline constexpr KeyCode Insert = 45;
inline constexpr KeyCode Delete = 46;
inline constexpr KeyCode Apps = 93;  // the context-menu key
inline constexpr KeyCode F1 = 112;
inline constexpr KeyCode F2 = 113;
inline constexpr KeyCode F3 = 114;
inline constexpr KeyCode F4 = 115;
inline constexpr KeyCode F5 = 116;
inline constexpr KeyCode F6 = 117;
inline constexpr KeyCode F7 = 118;
inline constexpr KeyCode F8 = 119;
inline constexpr KeyCode F9 = 120;
inline constexpr KeyCode F10 = 121;
inline constexpr KeyCode F11 = 122;
inline constexpr KeyCode F12 = 123;
inline constexpr KeyCode Apostrophe = 222;

// Letters and digits are their upper-case ASCII codes.
constexpr KeyCode letter(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Combinations the windows use.
inline constexpr KeyCode CtrlEnter = Ctrl | Enter;
inline constexpr KeyCode CtrlDelete = Ctrl | Delete;
inline constexpr KeyCode CtrlApostrophe = Ctrl | Apostrophe;  // 734: recall a field
inline constexpr KeyCode ShiftTab = Shift | Tab;
// Pressed in an entry with a look-up or calendar button beside it: presses
// that button.
inline constexpr KeyCode LookUp = F2;

constexpr KeyCode base(KeyCode k) { return k & 0xff; }

// The character a key types on a list that finds its rows by what is typed
// there: a letter alone in lower case and with Shift in upper case, a digit
// alone; 0 for any other key.
constexpr char typedOnList(KeyCode k) {
    if (k >= '0' && k <= '9') return static_cast<char>(k);
    if (k >= 'A' && k <= 'Z') return static_cast<char>(k - 'A' + 'a');
    if ((k & ~0xff) == Shift && base(k) >= 'A' && base(k) <= 'Z') return static_cast<char>(base(k));
    return 0;
}
constexpr bool isMouse(KeyCode k) { return base(k) >= MouseLeft && base(k) <= MouseLeft2 && base(k) != 3; }

}  // namespace key

// "Ctrl+Enter", "Insert", "F1", "Ctrl+'", "A": for messages and transcripts.
std::string keyName(KeyCode k);

}  // namespace qm::ui
