// tests/display/typed_input_test.cpp: lines and keys typed one key at a time:
// the echo at the text position, Backspace, Enter, the cursor, over-long
// lines and the end of input.
#include "display/typed_input.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "display/display_internal.h"

namespace {

// The person at the keyboard: keys to hand out, and what the screen showed
// at each wait.
std::deque<int> keys;
std::vector<CellCursor> cursors;
std::vector<std::string> dialogue_rows;  // the text position's row at each wait
const Screen* reference = nullptr;       // when set: whether the screen equals it at each wait
std::vector<bool> same_as_reference;

bool screen_equals(const Screen& a, const Screen& b) {
    return std::memcmp(a.pixel, b.pixel, sizeof a.pixel) == 0 &&
           std::memcmp(a.cell_character, b.cell_character, sizeof a.cell_character) == 0 &&
           std::memcmp(a.cell_attribute, b.cell_attribute, sizeof a.cell_attribute) == 0;
}

int next_typed_key(CellCursor cursor) {
    cursors.push_back(cursor);
    if (reference != nullptr) same_as_reference.push_back(screen_equals(screen, *reference));
    char text[max_text_columns + 1];
    screen_row_text(screen.window.top + screen.row - 1, text);
    dialogue_rows.emplace_back(text);
    if (keys.empty()) return -1;
    int key = keys.front();
    keys.pop_front();
    return key;
}

void type(const std::string& text) {
    for (unsigned char c : text) keys.push_back(c);
}

class TypedInputTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        keys.clear();
        cursors.clear();
        dialogue_rows.clear();
        reference = nullptr;
        same_as_reference.clear();
        set_text_window(layout::dialogue_top, 1, layout::dialogue_bottom, 80);
    }
    // The text of the dialogue window's row `row` (1-based).
    static std::string dialogue_row(int row) { return row_text(layout::dialogue_top + row - 1); }
};

constexpr int top = layout::dialogue_top;

// Each key shows at once after the prompt, the cursor one cell further; the
// text position stays where the line began.
TEST_F(TypedInputTest, EchoesEachKeyAtTheTextPosition) {
    out_text(">");
    type("ab\r");
    char line[162];
    bool too_long = true;
    ASSERT_TRUE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    EXPECT_STREQ(line, "ab");
    EXPECT_FALSE(too_long);
    ASSERT_EQ(dialogue_rows.size(), 3u);
    EXPECT_EQ(dialogue_rows[0].substr(0, 3), ">  ");
    EXPECT_EQ(dialogue_rows[1].substr(0, 3), ">a ");
    EXPECT_EQ(dialogue_rows[2].substr(0, 3), ">ab");
    EXPECT_EQ(cursors[0], (CellCursor{top, 2}));
    EXPECT_EQ(cursors[1], (CellCursor{top, 3}));
    EXPECT_EQ(cursors[2], (CellCursor{top, 4}));
    EXPECT_EQ(get_text_position().row, 1);
    EXPECT_EQ(get_text_position().column, 2);
}

// Backspace takes the last character back and leaves the cells as they were
// before the echo, pixels and records, also where they held text already.
TEST_F(TypedInputTest, BackspacePutsTheScreenBack) {
    set_text_position(2, 1);
    out_text("under the echo");
    set_text_position(2, 1);
    static Screen before;
    before = screen;
    reference = &before;
    keys = {'x', 'y', key_backspace, key_backspace, key_backspace, 'z', key_enter};
    char line[162];
    bool too_long;
    ASSERT_TRUE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    EXPECT_STREQ(line, "z");
    EXPECT_EQ(same_as_reference, (std::vector<bool>{true, false, false, false, true, true, false}));
    EXPECT_EQ(dialogue_rows[2].substr(0, 14), "xyder the echo");
    EXPECT_EQ(dialogue_rows[3].substr(0, 14), "xnder the echo");
    EXPECT_EQ(cursors[3], (CellCursor{top + 1, 2}));
    EXPECT_EQ(cursors[4], (CellCursor{top + 1, 1}));
    EXPECT_EQ(cursors[5], (CellCursor{top + 1, 1}));  // Backspace on an empty line stays
}

// The echo wraps at the window's right edge and stops at its last cell,
// where the cursor is no longer shown; the window never scrolls.
TEST_F(TypedInputTest, EchoWrapsAndNeverScrolls) {
    int rows = layout::dialogue_bottom - layout::dialogue_top + 1;
    set_text_position(rows, 75);
    type(std::string(10, 'w') + "\r");
    char line[162];
    bool too_long;
    ASSERT_TRUE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    EXPECT_EQ(std::string(line), std::string(10, 'w'));
    EXPECT_EQ(dialogue_row(rows).substr(74), "wwwwww");
    EXPECT_EQ(cursors[5], (CellCursor{layout::dialogue_bottom, 80}));
    EXPECT_EQ(cursors[6], no_cursor);  // past the window's last cell
    EXPECT_EQ(dialogue_row(rows - 1), std::string(80, ' '));
    EXPECT_EQ(screen_character(layout::dialogue_bottom + 1, 1), 0);
}

// Characters past size - 1 are counted, not kept or shown: the line is cut
// and marked too long, unless Backspace takes them back first.
TEST_F(TypedInputTest, OverLongLinesAreCutAndMarked) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* line;
        bool too_long;
    };
    const Case cases[] = {
        {"cut", {'a', 'b', 'c', 'd', 'e', key_enter}, "abc", true},
        {"taken back",
         {'a', 'b', 'c', 'd', 'e', key_backspace, key_backspace, key_enter},
         "abc",
         false},
        {"edited after",
         {'a', 'b', 'c', 'd', key_backspace, key_backspace, 'x', key_enter},
         "abx",
         false},
        {"exactly full", {'a', 'b', 'c', key_enter}, "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_text_position(1, 1);
        keys.assign(c.keys.begin(), c.keys.end());
        cursors.clear();
        char line[4];
        bool too_long = !c.too_long;
        ASSERT_TRUE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
        EXPECT_STREQ(line, c.line);
        EXPECT_EQ(too_long, c.too_long);
        EXPECT_EQ(dialogue_row(1).substr(0, 4), std::string(c.line) + " ");
    }
    // While characters are held back the cursor is hidden.
    set_text_position(1, 1);
    keys = {'a', 'b', 'c', 'd', key_enter};
    cursors.clear();
    char line[4];
    bool too_long;
    ASSERT_TRUE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    EXPECT_EQ(cursors[3], (CellCursor{top, 4}));
    EXPECT_EQ(cursors[4], no_cursor);
}

// Keys that have no place in a line are passed over; Tab is kept as a
// script could give it.
TEST_F(TypedInputTest, KeysWithoutAPlaceInALineArePassedOver) {
    keys = {key_escape, 'a', 1, '\t', 0x7F, 0x82, key_end_of_file, key_enter};
    char line[162];
    bool too_long;
    ASSERT_TRUE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    EXPECT_STREQ(line, "a\t\x82");
}

// The end of input, and Ctrl-D on an empty line, end the reading.
TEST_F(TypedInputTest, EndOfInputEndsTheLine) {
    char line[162];
    bool too_long;
    keys = {};
    EXPECT_FALSE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    keys = {key_end_of_file};
    EXPECT_FALSE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    keys = {'a', key_backspace, key_end_of_file};
    EXPECT_FALSE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
    keys = {'a', key_end_of_file};  // Ctrl-D inside a line is passed over
    EXPECT_FALSE(read_typed_line(line, sizeof line, &too_long, next_typed_key));
}

// A key with echo shows the cursor at the text position; without, none.
// Ctrl-D is the end of input there too.
TEST_F(TypedInputTest, KeysShowTheCursorOnlyWhenEchoed) {
    out_text("Graph color?  ");
    keys = {'y', 'c', key_end_of_file};
    EXPECT_EQ(read_typed_key(true, next_typed_key), 'y');
    EXPECT_EQ(cursors.back(), (CellCursor{top, 15}));
    EXPECT_EQ(read_typed_key(false, next_typed_key), 'c');
    EXPECT_EQ(cursors.back(), no_cursor);
    EXPECT_EQ(read_typed_key(true, next_typed_key), -1);
    EXPECT_EQ(read_typed_key(true, next_typed_key), -1);
}

}  // namespace
