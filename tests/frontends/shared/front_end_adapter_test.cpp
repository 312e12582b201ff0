// tests/frontends/shared/front_end_adapter_test.cpp: what the window and the
// web page share: typed text as keys, the key queue, the screen painted with
// the cursor's bar.
#include "frontends/shared/front_end_adapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/code_page.h"
#include "display/typed_input.h"

namespace {

struct TypedTextCase {
    const char* name;
    const char* text;
    int room;
    std::vector<int> keys;
};

// Pasted lines run one after another: each line end, in any of its forms, is
// one Enter; controls are left out, an operator of typeset text is that
// operator, any other character without a code the stand-in; a paste is cut
// at the room left, and a character cut short at the end is dropped.
const TypedTextCase typed_text_cases[] = {
    {"one line", "a=1", 10, {'a', '=', '1'}},
    {"lines with LF", "a\nb\n", 10, {'a', key_enter, 'b', key_enter}},
    {"CR LF is one line end", "a\r\nb", 10, {'a', key_enter, 'b'}},
    {"CR alone", "a\rb", 10, {'a', key_enter, 'b'}},
    {"empty lines stay", "\n\n", 10, {key_enter, key_enter}},
    {"code page characters", "\xC3\xA9\xC2\xB2", 10, {0x82, 0xFD}},  // é ²
    {"tab and other controls left out", "a\tb\x01", 10, {'a', 'b'}},
    {"no code in the page: the stand-in", "\xE2\x82\xAC!", 10, {stand_in_code, '!'}},  // €
    // the operators of typeset text: 2−x, 2×x, 3⁄y, 6÷y, 1 x (no-break space)
    {"minus sign", "2\xE2\x88\x92x", 10, {'2', '-', 'x'}},
    {"multiplication sign", "2\xC3\x97x", 10, {'2', '*', 'x'}},
    {"fraction slash", "3\xE2\x81\x84y", 10, {'3', '/', 'y'}},
    {"division sign", "6\xC3\xB7y", 10, {'6', '/', 'y'}},
    {"no-break space", "1\xC2\xA0x", 10, {'1', ' ', 'x'}},
    {"a malformed byte: the stand-in", "a\xFFx", 10, {'a', stand_in_code, 'x'}},
    {"cut at the room", "abcdef", 4, {'a', 'b', 'c', 'd'}},
    {"no room", "abc", 0, {}},
    {"a character cut short", "a\xC3", 10, {'a'}},
};

TEST(FrontEndAdapter, TypedTextGivesKeys) {
    for (const TypedTextCase& c : typed_text_cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> keys(16, -7);
        int count = keys_of_typed_text(c.text, keys.data(), c.room);
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + count), c.keys);
        EXPECT_EQ(keys[static_cast<std::size_t>(count)], -7);  // nothing past the count
    }
}

// Keys come out in the order they went in; the queue starts again from its
// beginning once emptied, and a key past its room is dropped.
TEST(FrontEndAdapter, KeyQueueKeepsOrderAndItsRoom) {
    static KeyQueue queue;
    EXPECT_EQ(take_key(queue), 0);
    EXPECT_EQ(add_typed_text(queue, "ab\n"), 3);
    EXPECT_TRUE(add_key(queue, key_up));
    EXPECT_EQ(take_key(queue), 'a');
    EXPECT_EQ(take_key(queue), 'b');
    EXPECT_EQ(take_key(queue), key_enter);
    EXPECT_EQ(take_key(queue), key_up);
    EXPECT_EQ(take_key(queue), 0);
    for (int i = 0; i < KeyQueue::room; ++i) ASSERT_TRUE(add_key(queue, 'x'));
    EXPECT_FALSE(add_key(queue, 'y'));
    EXPECT_EQ(add_typed_text(queue, "z"), 0);
    for (int i = 0; i < KeyQueue::room; ++i) ASSERT_EQ(take_key(queue), 'x');
    EXPECT_EQ(take_key(queue), 0);
    EXPECT_TRUE(add_key(queue, 'y'));
    EXPECT_EQ(take_key(queue), 'y');
}

// The cursor's bar covers the bottom two pixel rows of its cell in the text
// colour; the start mode paints black whatever the pixels hold.
TEST(FrontEndAdapter, PaintsTheCursorAsABar) {
    static Screen shown;
    std::memset(&shown, 0, sizeof shown);
    shown.mode = 18;
    shown.width = 32;
    shown.height = 32;
    shown.cell_height = 16;
    shown.text_colour = 14;
    shown.pixel[5][5] = 0x23;  // only the low four bits are a colour
    std::vector<int> colours(32 * 32, -1);
    auto put = [&](int x, int y, int colour) {
        colours[static_cast<std::size_t>(y * 32 + x)] = colour;
    };
    paint_screen(shown, CellCursor{2, 3}, put);
    EXPECT_EQ(colours[5 * 32 + 5], 3);
    for (int y = 30; y < 32; ++y) {
        for (int x = 16; x < 24; ++x)
            EXPECT_EQ(colours[static_cast<std::size_t>(y * 32 + x)], 14) << x << "," << y;
    }
    EXPECT_EQ(colours[31 * 32 + 24], 0);
    EXPECT_EQ(colours[29 * 32 + 16], 0);
    shown.mode = -1;
    paint_screen(shown, CellCursor{2, 3}, put);
    EXPECT_EQ(colours[5 * 32 + 5], 0);
    EXPECT_EQ(colours[31 * 32 + 16], 0);
}

}  // namespace
