// tests/frontends/web/web_keys_test.cpp: the page's key names as the line editor's keys.
#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

#include "display/typed_input.h"

namespace {

// One browser key press and the value the line editor should get for it. Shift comes last so that
// most rows can leave it out and take false.
struct KeyCase {
    const char* key;
    bool ctrl;
    int expected;
    bool shift = false;
};

// An expected 0 means the key gives the editor nothing: a modifier alone, "Dead", "Unidentified",
// an empty name, Ctrl with a digit, or "F0" and "F123". Plain "F" is still a letter, and F1 and
// F12 give key_other while F8 has a key of its own. Multi-byte UTF-8 characters come out as single
// code-page values, and characters outside the code page all give 0xFE.
const KeyCase key_cases[] = {
    {"a", false, 'a'},
    {"A", false, 'A'},
    {" ", false, ' '},
    {"~", false, '~'},
    {"\xC3\xA9", false, 0x82},          // é, in the code page
    {"\xC2\xB1", false, 0xF1},          // ±
    {"\xE2\x82\xAC", false, 0xFE},      // €, not in the code page: the stand-in
    {"\xF0\x9F\x98\x80", false, 0xFE},  // an emoji
    {"\xC3\x97", false, '*'},           // the multiplication sign
    {"Enter", false, key_enter},
    {"Backspace", false, key_backspace},
    {"Escape", false, key_escape},
    {"Tab", false, key_tab},
    {"ArrowUp", false, key_up},
    {"ArrowDown", false, key_down},
    {"ArrowLeft", false, key_left},
    {"ArrowRight", false, key_right},
    {"Home", false, key_home},
    {"End", false, key_end},
    {"Delete", false, key_delete},
    {"F1", false, key_other},
    {"F12", false, key_other},
    {"PageUp", false, key_scroll_back},
    {"PageUp", false, key_scroll_back, true},
    {"PageDown", false, key_scroll_forward, true},
    {"F8", false, key_play_sound},
    {"ArrowLeft", false, key_shift_left, true},
    {"ArrowRight", false, key_shift_right, true},
    {"Home", false, key_home, true},
    {"A", false, 'A', true},
    {"c", true, key_interrupt},
    {"C", true, key_interrupt},  // with Shift held too
    {"u", true, key_kill_to_start},
    {"r", true, key_search},
    {"d", true, key_end_of_file},
    {"1", true, 0},
    {"Shift", false, 0},
    {"Control", false, 0},
    {"Dead", false, 0},
    {"Unidentified", false, 0},
    {"F", false, 'F'},
    {"F0", false, 0},
    {"F123", false, 0},
    {"", false, 0},
};

TEST(WebKeys, BrowserKeyNamesGiveTheLineEditorsKeys) {
    for (const KeyCase& c : key_cases) {
        // The streamed message names the row, since one test walks the whole table and a bare
        // value mismatch would not say which key failed.
        EXPECT_EQ(key_of_browser_key(c.key, c.ctrl, c.shift), c.expected)
            << "key \"" << c.key << "\" ctrl " << c.ctrl << " shift " << c.shift;
    }
}

// Escape alone asks to stop, and so does Ctrl with c in either case. The same letter without Ctrl
// does not, and neither does another letter with Ctrl.
TEST(WebKeys, CtrlCAndEscapeAskToStop) {
    EXPECT_TRUE(browser_key_asks_to_stop("Escape", false));
    EXPECT_TRUE(browser_key_asks_to_stop("c", true));
    EXPECT_TRUE(browser_key_asks_to_stop("C", true));
    EXPECT_FALSE(browser_key_asks_to_stop("c", false));
    EXPECT_FALSE(browser_key_asks_to_stop("x", true));
    EXPECT_FALSE(browser_key_asks_to_stop("Enter", false));
}

}  // namespace
