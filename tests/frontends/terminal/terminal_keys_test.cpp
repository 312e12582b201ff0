// tests/frontends/terminal/terminal_keys_test.cpp: keys in the bytes of a raw terminal.
#include "frontends/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "display/typed_input.h"

namespace {

struct KeyCase {
    const char* name;
    std::string bytes;
    bool more_may_come;
    int key;
    std::size_t used;
};

const KeyCase key_cases[] = {
    {"letter", "ab", true, 'a', 1},
    {"Enter as CR", "\rx", true, key_enter, 1},
    {"Enter as CR LF", "\r\n", true, key_enter, 2},
    {"Enter as LF", "\n", true, key_enter, 1},
    {"Backspace as DEL", "\x7f", true, key_backspace, 1},
    {"Backspace as BS", "\x08", true, key_backspace, 1},
    {"Ctrl-D", "\x04", true, key_end_of_file, 1},
    {"Tab", "\t", true, '\t', 1},
    {"Escape may start a sequence", "\x1b", true, key_escape, 0},
    {"Escape alone", "\x1b", false, key_escape, 1},
    {"Escape then a key", "\x1bx", true, key_escape, 1},
    {"cursor key", "\x1b[Ax", true, 0, 3},
    {"cursor key with modifiers", "\x1b[1;5C", true, 0, 6},
    {"function key", "\x1b[15~", true, 0, 5},
    {"the terminal's answer", "\x1b[?62;4c", true, 0, 8},
    {"sequence still coming", "\x1b[1;", true, 0, 0},
    {"sequence cut short", "\x1b[1;", false, 0, 4},
    {"sequence broken off", "\x1b[1\x1b[A", true, 0, 3},
    {"keypad form", "\x1bOP", true, 0, 3},
    {"keypad form still coming", "\x1bO", true, 0, 0},
    {"character of code page 437", "\xC3\xA9", true, 0x82, 2},
    {"character still coming", "\xC3", true, 0, 0},
    {"character cut short", "\xC3", false, 0, 1},
    {"character without a code", "\xE2\x82\xAC", true, 0, 3},
    {"malformed byte", "\xFFz", true, 0, 1},
    {"box drawing typed", "\xE2\x94\x80", true, 0xC4, 3},
};

TEST(TerminalKeys, DecodesKeysFromRawBytes) {
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.name);
        std::size_t used = 99;
        int key = decode_terminal_key(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                      c.bytes.size(), c.more_may_come, &used);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(used, c.used);
    }
}

}  // namespace
