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
#include "display/history.h"
#include "display/interrupt.h"
#include "display/line_editor.h"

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
    ASSERT_EQ(read_typed_line(line, sizeof line, LineKind::answer, next_typed_key), LineRead::line);
    EXPECT_STREQ(line, "ab");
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
    ASSERT_EQ(read_typed_line(line, sizeof line, LineKind::answer, next_typed_key), LineRead::line);
    EXPECT_STREQ(line, "z");
    EXPECT_EQ(same_as_reference, (std::vector<bool>{true, false, false, false, true, true, false}));
    EXPECT_EQ(dialogue_rows[2].substr(0, 14), "xyder the echo");
    EXPECT_EQ(dialogue_rows[3].substr(0, 14), "xnder the echo");
    EXPECT_EQ(cursors[3], (CellCursor{top + 1, 2}));
    EXPECT_EQ(cursors[4], (CellCursor{top + 1, 1}));
    EXPECT_EQ(cursors[5], (CellCursor{top + 1, 1}));  // Backspace on an empty line stays
}

std::vector<int> text(const std::string& characters) {
    return std::vector<int>(characters.begin(), characters.end());
}

std::vector<int> then(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What a line of keys leaves: each case types its keys on an empty line
// and ends with Enter; the line handed over is exactly the line shown.
TEST_F(TypedInputTest, KeysEditTheLine) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* line;
    };
    const Case cases[] = {
        {"insert before the cursor", {'a', 'c', key_left, 'b'}, "abc"},
        {"Home, Delete", {'x', 'b', 'c', key_home, key_delete, 'a'}, "abc"},
        {"End after Home", {'b', 'c', key_home, 'a', key_end, 'd'}, "abcd"},
        {"Left and Right stop at the ends",
         {'b', key_left, key_left, 'a', key_right, key_right, key_right, 'c'},
         "abc"},
        {"Backspace in the middle", {'a', 'x', 'b', key_left, key_backspace}, "ab"},
        {"Backspace at the start", {'a', key_home, key_backspace}, "a"},
        {"Delete at the end", {'a', key_delete}, "a"},
        {"Ctrl-D in a line deletes", {'a', 'b', key_left, key_end_of_file}, "a"},
        {"Ctrl-U", {'a', 'b', 'c', ' ', 'd', key_left, key_kill_to_start}, "d"},
        {"Ctrl-K", {'a', 'b', 'c', ' ', 'd', key_home, key_right, key_kill_to_end}, "a"},
        {"Ctrl-W with blanks after the word",
         {'a', 'b', ' ', 'c', 'd', ' ', ' ', key_kill_word},
         "ab "},
        {"Ctrl-W twice", {'a', 'b', ' ', 'c', 'd', key_kill_word, key_kill_word}, ""},
        {"Ctrl-W in the middle",
         {'a', 'b', ' ', 'c', 'd', key_left, key_left, key_kill_word},
         "cd"},
        {"Alt-B to the start of words, past what is no word",
         then(text("a = sin(xy)"), {key_word_left, key_word_left, 'Z'}), "a = Zsin(xy)"},
        {"Alt-F to the end of the word", then(text("ab cd"), {key_home, key_word_right, 'Z'}),
         "abZ cd"},
        {"Alt-F at the end stays", then(text("ab"), {key_word_right, 'Z'}), "abZ"},
        {"Alt-D the word after", then(text("ab+cd e"), {key_home, key_word_right, key_delete_word}),
         "ab e"},
        {"Alt-Backspace stops at an operator", then(text("x;sin(xy"), {key_rubout_word}), "x;sin("},
        {"Alt-Backspace at the start", then(text("ab"), {key_home, key_rubout_word}), "ab"},
        {"keys with no use in a line",
         {key_tab, key_escape, key_other, key_redraw, 1, 0x7F, 'a', 0x82},
         "a\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_screen(0);  // nothing of the case before under the echo
        keys.assign(c.keys.begin(), c.keys.end());
        keys.push_back(key_enter);
        char line[162];
        ASSERT_EQ(read_typed_line(line, sizeof line, LineKind::answer, next_typed_key),
                  LineRead::line);
        EXPECT_STREQ(line, c.line);
        EXPECT_EQ(dialogue_row(1).substr(0, std::strlen(c.line) + 1), std::string(c.line) + " ");
    }
}

// A line longer than its row scrolls sideways within the row: the cursor and
// a few characters either side stay in view, the rows around are untouched,
// and Enter hands over the whole line, shown again from its start.
TEST_F(TypedInputTest, LongLinesScrollSidewaysWithinTheRow) {
    const std::string typed = "abcdefghijklmnopqrstuvwxyzABCD";  // 30 characters
    struct Step {
        std::vector<int> keys;
        const char* shown;  // columns 71-80
        int cursor_column;
    };
    const Step steps[] = {
        {{}, "vwxyzABCD ", 80},          // the end of the line, the cursor after it
        {{key_home}, "abcdefghij", 71},  // back to the start
        {{key_right, key_right, key_right, key_right, key_right, key_right, key_right},
         "abcdefghij",
         78},                                        // room for two more on the right
        {{key_right, key_right}, "cdefghijkl", 78},  // two characters kept beside the cursor
        {{key_end, key_left, key_left, key_left, key_left, key_left, key_left, key_left, key_left},
         "uvwxyzABCD",
         73},
        {{key_end, key_backspace}, "uvwxyzABC ", 80},  // no blank while the start is hidden
    };
    out_text("above");
    set_text_position(2, 71);
    for (char c : typed) keys.push_back(c);
    for (const Step& step : steps) {
        for (int key : step.keys) keys.push_back(key);
        keys.push_back(key_escape);  // a key with no use: a wait that shows this step
    }
    keys.push_back(key_enter);
    char line[162];
    ASSERT_EQ(read_typed_line(line, sizeof line, LineKind::answer, next_typed_key), LineRead::line);
    EXPECT_STREQ(line, "abcdefghijklmnopqrstuvwxyzABC");
    std::size_t wait = typed.size();
    for (const Step& step : steps) {
        wait += step.keys.size();
        SCOPED_TRACE(step.shown);
        ASSERT_LT(wait, dialogue_rows.size());
        EXPECT_EQ(dialogue_rows[wait].substr(70), step.shown);
        EXPECT_EQ(cursors[wait], (CellCursor{top + 1, step.cursor_column}));
        ++wait;
    }
    EXPECT_EQ(dialogue_row(2).substr(70), "abcdefghij");
    EXPECT_EQ(dialogue_row(1).substr(0, 6), "above ");
    EXPECT_EQ(dialogue_row(3), std::string(80, ' '));
}

// A line that does not fit the caller's buffer is handed over cut and marked
// too long, unless it is shortened again before Enter.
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
        char line[4];
        EXPECT_EQ(read_typed_line(line, sizeof line, LineKind::answer, next_typed_key),
                  c.too_long ? LineRead::too_long : LineRead::line);
        EXPECT_STREQ(line, c.line);
    }
    // Past the editor's own room, characters are counted: the line stays too long.
    set_text_position(1, 1);
    keys.assign(line_editor_capacity + 5, 'w');
    keys.push_back(key_enter);
    char line[2000];
    EXPECT_EQ(read_typed_line(line, sizeof line, LineKind::answer, next_typed_key),
              LineRead::too_long);
    EXPECT_EQ(std::strlen(line), static_cast<std::size_t>(line_editor_capacity));
}

// The end of input, and Ctrl-D on an empty line, end the reading.
TEST_F(TypedInputTest, EndOfInputEndsTheLine) {
    char line[162];
    for (LineKind kind : {LineKind::command, LineKind::answer}) {
        keys = {};
        EXPECT_EQ(read_typed_line(line, sizeof line, kind, next_typed_key), LineRead::end_of_input);
        keys = {key_end_of_file};
        EXPECT_EQ(read_typed_line(line, sizeof line, kind, next_typed_key), LineRead::end_of_input);
        keys = {'a', key_backspace, key_end_of_file};
        EXPECT_EQ(read_typed_line(line, sizeof line, kind, next_typed_key), LineRead::end_of_input);
    }
}

// Command lines, read through the display as the command loop reads them,
// with the history kept in memory only.
class CommandLineTest : public TypedInputTest {
protected:
    static LineRead read_typed(char* line, std::size_t size, LineKind kind) {
        return read_typed_line(line, size, kind, next_typed_key);
    }
    void SetUp() override {
        TypedInputTest::SetUp();
        use_history_file(nullptr);
        clear_interrupt();
        typing = display_test::recording_front_end;
        typing.read_line = read_typed;
        set_front_end(&typing);
    }
    void TearDown() override {
        clear_interrupt();
        TypedInputTest::TearDown();
    }
    std::string enter(std::vector<int> typed, bool command = true) {
        keys.assign(typed.begin(), typed.end());
        keys.push_back(key_enter);
        char line[162];
        clear_screen(0);  // nothing of the line before under the echo
        last_read = read_line(line, sizeof line, command ? LineKind::command : LineKind::answer);
        return line;
    }
    FrontEnd typing;
    LineRead last_read = LineRead::line;
};

// Up and Down walk through the lines before; a recalled line edited is a
// new line, and the one recalled stays as it was.
TEST_F(CommandLineTest, UpAndDownWalkThroughTheHistory) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* line;
    };
    const Case cases[] = {
        {"the newest", {key_up}, "b = 1"},
        {"the one before", {key_up, key_up}, "a = 12"},
        {"no further than the oldest", {key_up, key_up, key_up}, "a = 12"},
        {"and back down", {key_up, key_up, key_down}, "b = 1"},
        {"down to the line being typed", then(text("x"), {key_up, key_up, key_down, key_down}),
         "x"},
        {"nothing below the new line", then(text("x"), {key_down}), "x"},
        {"a recalled line edited", {key_up, key_up, key_left, '3'}, "a = 132"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_history_file(nullptr);
        enter(text("a = 12"));
        enter(text("b = 1"));
        EXPECT_EQ(enter(c.keys, true), c.line);
    }
    // The line handed over joined the history; the one recalled stayed as it was.
    ASSERT_EQ(history_count(), 3);
    EXPECT_STREQ(history_entry(0), "a = 12");
    EXPECT_STREQ(history_entry(2), "a = 132");
    // A repeat of the newest line does not join it, nor does an empty line,
    // nor a line that is no command line; and that one does not walk it.
    enter({key_up});
    enter({});
    EXPECT_EQ(enter(then(text("7"), {key_up}), false), "7");
    EXPECT_EQ(history_count(), 3);
}

// Ctrl-R searches the history backwards as the text to find is typed.
TEST_F(CommandLineTest, CtrlRSearchesTheHistory) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* line;
    };
    const Case cases[] = {
        {"the newest line holding the text", then({key_search}, text("= 1")), "x = 1"},
        {"Ctrl-R again: an older one", then(then({key_search}, text("= 1")), {key_search}),
         "b = 12"},
        {"more text narrows it", then({key_search}, text("a = ")), "a = 12"},
        {"Backspace widens it again", then(then({key_search}, text("x;")), {key_backspace}),
         "x = 1"},
        {"nothing found keeps the last found", then({key_search}, text("plotz")), "plot x;x;0,1"},
        {"Escape goes back to the line before",
         then(then(text("c"), {key_search}), then(text("a"), {key_escape})), "c"},
        {"another key edits the line found",
         then(then({key_search}, text("plot")), {key_home, key_delete}), "lot x;x;0,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_history_file(nullptr);
        for (const char* line : {"a = 12", "plot x;x;0,1", "b = 12", "x = 1"}) add_to_history(line);
        EXPECT_EQ(enter(c.keys), c.line);
    }
    // While it searches, the row shows what is searched for and the line found.
    use_history_file(nullptr);
    add_to_history("a = 12");
    enter(then({key_search}, text("12")));
    EXPECT_EQ(dialogue_rows.back().substr(0, 20), "(search `12'): a = 1");
}

// Ctrl-C clears a command line and the reading goes on; any other line (an
// answer to a question) ends, empty, with the work asked to stop.
TEST_F(CommandLineTest, CtrlCClearsACommandLineAndStopsAQuestion) {
    EXPECT_EQ(enter(then(text("abc"), {key_interrupt, 'd'})), "d");
    EXPECT_EQ(last_read, LineRead::line);
    EXPECT_FALSE(interrupt_requested());
    EXPECT_EQ(enter(then(text("1 2"), {key_interrupt}), false), "");
    EXPECT_EQ(last_read, LineRead::interrupted);
    EXPECT_TRUE(interrupt_requested());
    EXPECT_EQ(dialogue_row(1).substr(0, 4), "    ");
}

// A key with echo shows the cursor at the text position; without, none.
// A question's key (echo) passes over keys that are no character, Ctrl-D
// among them, and stops at Ctrl-C or Escape; "any key" takes every key, Ctrl-D
// too. Only the end of input is -1.
TEST_F(TypedInputTest, KeysShowTheCursorOnlyWhenEchoed) {
    out_text("Graph color?  ");
    keys = {key_up, key_end_of_file, 'y', key_other, key_end_of_file};
    EXPECT_EQ(read_typed_key(true, next_typed_key), 'y');
    EXPECT_EQ(cursors.back(), (CellCursor{top, 15}));
    EXPECT_EQ(read_typed_key(false, next_typed_key), key_other);
    EXPECT_EQ(cursors.back(), no_cursor);
    EXPECT_EQ(read_typed_key(false, next_typed_key), key_end_of_file);
    EXPECT_EQ(read_typed_key(true, next_typed_key), -1);
    for (int stop : {key_interrupt, key_escape}) {
        keys = {key_down, stop, 'w'};
        EXPECT_EQ(read_typed_key(true, next_typed_key), key_interrupt);
    }
}

}  // namespace
