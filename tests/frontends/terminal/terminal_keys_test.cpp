// tests/frontends/terminal/terminal_keys_test.cpp: keys in the bytes of a raw terminal.
#include "frontends/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "display/typed_input.h"

namespace {

// One table row: the raw bytes handed to decode_terminal_key, whether more bytes may still arrive,
// and the key code and number of bytes the decoder is expected to report.
struct KeyCase {
    const char* name;
    std::string bytes;
    // When true, an unfinished prefix such as a lone Escape, "\x1b[1;" or "\xC3" must give used 0
    // so the caller waits for more bytes. When false, the same bytes are consumed as they stand: a
    // lone Escape gives key_escape with 1 used.
    bool more_may_come;
    // 0 stands for bytes eaten without any key, such as terminal replies, strings ended by ESC
    // backslash or BEL, and broken sequences. Characters come back as code page 437 codes, for
    // example "\xC3\xA9" gives 0x82, and 0xFE is returned for a character with no code or a
    // malformed byte.
    int key;
    // A sequence interrupted by a new Escape consumes only the bytes before it: "\x1b[1\x1b[A"
    // uses 3, which leaves the Up for the next call. An overlong number is still consumed whole,
    // 23 bytes, as key_other.
    std::size_t used;
};

// Extra bytes after the key, as in "ab" or "\x1b[Ax", check that used stops exactly at the end of
// the key.
const KeyCase key_cases[] = {
    {"letter", "ab", true, 'a', 1},
    {"Enter as CR", "\rx", true, key_enter, 1},
    {"Enter as CR LF", "\r\n", true, key_enter, 2},
    {"Enter as LF", "\n", true, key_enter, 1},
    {"Backspace as DEL", "\x7f", true, key_backspace, 1},
    {"Backspace as BS", "\x08", true, key_backspace, 1},
    {"Ctrl-D", "\x04", true, key_end_of_file, 1},
    {"Ctrl-A", "\x01", true, key_home, 1},
    {"Ctrl-C", "\x03", true, key_interrupt, 1},
    {"Ctrl-W", "\x17", true, key_kill_word, 1},
    {"Ctrl-Z", "\x1a", true, key_other, 1},
    {"Ctrl-backslash", "\x1c", true, key_other, 1},
    {"Tab", "\t", true, key_tab, 1},
    {"Escape may start a sequence", "\x1b", true, key_escape, 0},
    {"Escape alone", "\x1b", false, key_escape, 1},
    {"Escape then a key", "\x1bx", true, key_escape, 1},
    {"Up", "\x1b[Ax", true, key_up, 3},
    {"Left", "\x1b[D", true, key_left, 3},
    {"Ctrl-Right", "\x1b[1;5C", true, key_word_right, 6},
    {"Alt-Left", "\x1b[1;3D", true, key_word_left, 6},
    {"Shift-Right: ten columns in trace mode, Right in a line", "\x1b[1;2C", true, key_shift_right,
     6},
    {"Shift-Left", "\x1b[1;2D", true, key_shift_left, 6},
    {"Alt-B",
     "\x1b"
     "bx",
     true, key_word_left, 2},
    {"Alt-F",
     "\x1b"
     "f",
     true, key_word_right, 2},
    {"Alt-D",
     "\x1b"
     "d",
     true, key_delete_word, 2},
    {"Alt-Backspace", "\x1b\x7f", true, key_rubout_word, 2},
    {"Home", "\x1b[H", true, key_home, 3},
    {"Home as 1~", "\x1b[1~", true, key_home, 4},
    {"End as 4~", "\x1b[4~", true, key_end, 4},
    {"Delete", "\x1b[3~", true, key_delete, 4},
    {"Shift-Delete", "\x1b[3;2~", true, key_delete, 6},
    {"Shift-PageUp", "\x1b[5;2~", true, key_scroll_back, 6},
    {"PageDown", "\x1b[6~", true, key_scroll_forward, 4},
    {"F8", "\x1b[19~", true, key_play_sound, 5},
    {"function key", "\x1b[15~", true, key_other, 5},
    {"huge number", "\x1b[99999999999999999999~", true, key_other, 23},
    {"the terminal's attributes", "\x1b[?62;4c", true, 0, 8},
    {"the terminal's cell size", "\x1b[6;16;8t", true, 0, 9},
    {"sequence still coming", "\x1b[1;", true, 0, 0},
    {"sequence cut short", "\x1b[1;", false, 0, 4},
    {"sequence broken off", "\x1b[1\x1b[A", true, 0, 3},
    {"sequence broken off at once", "\x1b[\x1b[A", true, 0, 2},
    {"kitty's answer", "\x1b_Gi=31;OK\x1b\\a", true, 0, 12},
    {"name and version", "\x1bP>|kitty(0.26.5)\x1b\\", true, 0, 19},
    {"operating system command ended by BEL",
     "\x1b]11;rgb:0/0/0\x07"
     "a",
     true, 0, 15},
    {"string still coming", "\x1b_Gi=31;OK", true, 0, 0},
    {"string without its terminator", "\x1b_Gi=31;OK", false, 0, 10},
    {"string broken off by a key", "\x1b_Gi\x1b[A", true, 0, 4},
    {"keypad Up", "\x1bOA", true, key_up, 3},
    {"keypad form of F1", "\x1bOP", true, key_other, 3},
    {"keypad form still coming", "\x1bO", true, 0, 0},
    {"character of code page 437", "\xC3\xA9", true, 0x82, 2},
    {"character still coming", "\xC3", true, 0, 0},
    {"character cut short", "\xC3", false, 0, 1},
    {"character without a code: the stand-in", "\xE2\x82\xAC", true, 0xFE, 3},
    {"malformed byte: the stand-in", "\xFFz", true, 0xFE, 1},
    {"minus sign of typeset text", "\xE2\x88\x92", true, '-', 3},
    {"box drawing typed", "\xE2\x94\x80", true, 0xC4, 3},
};

TEST(TerminalKeys, DecodesKeysFromRawBytes) {
    for (const KeyCase& c : key_cases) {
        // All cases run inside one test, so the case name is attached to any failure message.
        SCOPED_TRACE(c.name);
        // 99 is larger than any expected count, so a decoder that never writes used fails the
        // check.
        std::size_t used = 99;
        // The bytes are read as unsigned so that 0x80 and above (UTF-8 lead bytes, 0xFF) keep
        // their values.
        int key = decode_terminal_key(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                      c.bytes.size(), c.more_may_come, &used);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(used, c.used);
    }
}

}  // namespace
