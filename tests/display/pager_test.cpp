// tests/display/pager_test.cpp: long texts a screenful at a time: what the
// screen shows at each wait, the keys that stop, the screen given back, keys
// typed ahead left alone, short texts and front ends that do not page unpaged.
#include "display/pager.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "display/typed_input.h"

namespace {

std::vector<std::vector<std::string>> shown_at_wait;  // the screen's rows with text at each wait
std::vector<int> keys_to_give;
// Keys are typed ahead from this question of the pager's on (1: before the
// pages began; 2: while the first page was written); 0: never.
int typed_ahead_from = 0;
int questions_asked = 0;

int record_and_give_key(bool) {
    std::vector<std::string> rows;
    for (int row = 1; row <= screen.rows; ++row) {
        char text[max_text_columns + 1];
        screen_row_text(row, text);
        std::string trimmed = text;
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        if (!trimmed.empty()) rows.push_back(trimmed);
    }
    shown_at_wait.push_back(rows);
    if (keys_to_give.empty()) return -1;
    int key = keys_to_give.front();
    keys_to_give.erase(keys_to_give.begin());
    return key;
}

bool report_typed_ahead() {
    ++questions_asked;
    return typed_ahead_from > 0 && questions_asked >= typed_ahead_from;
}

class PagerTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        shown_at_wait.clear();
        keys_to_give.clear();
        typed_ahead_from = 0;
        typing = display_test::recording_front_end;
        typing.read_key = record_and_give_key;
        typing.key_waiting = report_typed_ahead;
        set_front_end(&typing);
        set_color(white);  // a graph and a label that must come back
        move_to(0, 0);
        line_to(639, 200);
        set_text_position(3, 1);
        out_text("label");
        set_text_window(layout::dialogue_top, 1, layout::dialogue_bottom, 80);
        set_text_position(layout::dialogue_bottom - layout::dialogue_top + 1,
                          1);  // as after a command
        display_test::dialogue.clear();
    }
    static std::string numbered_lines(int first, int last) {
        std::string text;
        for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    }
    // The rows of a page with the prompt after it: more_prompt, or the last
    // page's.
    static std::vector<std::string> page_rows(int first, int last, bool last_page = false) {
        std::vector<std::string> rows;
        for (int i = first; i <= last; ++i) rows.push_back("line " + std::to_string(i));
        rows.emplace_back(last_page ? last_page_prompt : more_prompt);
        return rows;
    }
    FrontEnd typing{};
};

constexpr int window_rows = layout::dialogue_bottom - layout::dialogue_top + 1;  // 5 in both

// A text longer than the dialogue window: pages of the whole screen's rows
// less the prompt's, a wait after each and after the last; the stop keys
// leave the rest. Then the screen is as it was, pixel for pixel, and what
// was shown is in the dialogue's output; keys typed while the first page was
// written stop the pages before it shows (one page or several), so that no
// wait takes them. Keys typed ahead of the pages leave the text written into
// the dialogue whole, as out_text writes it, with no wait.
TEST_F(PagerTest, LongTextsTakeTheWholeScreenAndGiveItBack) {
    const int page = variant::text_rows - 1;
    struct Case {
        const char* name;
        int lines;
        std::vector<int> keys;
        int ahead_from;
        std::vector<std::vector<std::string>> waits;
        std::string output;
    };
    const Case cases[] = {
        {"two pages",
         page + 5,
         {' ', '\r'},
         0,
         {page_rows(1, page), page_rows(page + 1, page + 5, true)},
         numbered_lines(1, page + 5)},
        {"one page", 10, {' '}, 0, {page_rows(1, 10, true)}, numbered_lines(1, 10)},
        {"q stops", page + 5, {'q'}, 0, {page_rows(1, page)}, numbered_lines(1, page)},
        {"Escape stops", page + 5, {key_escape}, 0, {page_rows(1, page)}, numbered_lines(1, page)},
        {"Ctrl-C stops",
         page + 5,
         {key_interrupt},
         0,
         {page_rows(1, page)},
         numbered_lines(1, page)},
        {"keys typed during the first of two pages", page + 5, {}, 2, {}, numbered_lines(1, page)},
        {"keys typed during the only page", 10, {}, 2, {}, numbered_lines(1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static Screen before;
        before = screen;
        shown_at_wait.clear();
        display_test::dialogue.clear();
        keys_to_give = c.keys;
        typed_ahead_from = c.ahead_from;
        questions_asked = 0;
        out_long_text(numbered_lines(1, c.lines).c_str());
        EXPECT_EQ(shown_at_wait, c.waits);
        EXPECT_TRUE(keys_to_give.empty());
        EXPECT_EQ(display_test::dialogue, c.output);
        EXPECT_EQ(std::memcmp(screen.pixel, before.pixel, sizeof screen.pixel), 0);
        EXPECT_EQ(
            std::memcmp(screen.cell_character, before.cell_character, sizeof screen.cell_character),
            0);
        EXPECT_EQ(screen.row, before.row);
        EXPECT_EQ(screen.window.top, before.window.top);
        EXPECT_EQ(screen.window.bottom, before.window.bottom);
    }
}

// The key that closes the last page begins the next command line, unless it
// only closes (Enter, Space, Escape, Ctrl-C); q stops between pages and is
// taken there.
TEST_F(PagerTest, TheKeyClosingTheLastPageBeginsTheNextLine) {
    const int page = variant::text_rows - 1;
    struct Case {
        const char* name;
        int lines;
        std::vector<int> keys;
        const char* line;  // typed after the pages as "lot" and Enter
    };
    const Case cases[] = {
        {"a letter", 10, {'p'}, "plot"},
        {"q on the last page", 10, {'q'}, "qlot"},
        {"q between pages", page + 5, {'q'}, "lot"},
        {"Space", 10, {' '}, "lot"},
        {"Enter", 10, {key_enter}, "lot"},
        {"Escape", page + 5, {' ', key_escape}, "lot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys_to_give = c.keys;
        out_long_text(numbered_lines(1, c.lines).c_str());
        EXPECT_TRUE(keys_to_give.empty());
        keys_to_give = {'l', 'o', 't', key_enter};
        char line[20];
        ASSERT_EQ(read_typed_line(line, sizeof line, LineKind::answer,
                                  [](CellCursor) { return record_and_give_key(false); }),
                  LineRead::line);
        EXPECT_STREQ(line, c.line);
    }
}

// Keys typed before the pages came: the text goes into the dialogue as
// out_text writes it, its last line on the row above the next prompt, and no
// wait takes a key.
TEST_F(PagerTest, KeysTypedAheadGetTheTextWrittenIntoTheDialogue) {
    const int lines = variant::text_rows + 5;
    int bottom = screen.window.bottom;
    typed_ahead_from = 1;
    questions_asked = 0;
    out_long_text(numbered_lines(1, lines).c_str());
    EXPECT_TRUE(shown_at_wait.empty());
    EXPECT_EQ(questions_asked, 1);  // asked whether keys wait, never for one
    EXPECT_EQ(display_test::dialogue, numbered_lines(1, lines));
    EXPECT_EQ(row_text(layout::dialogue_bottom - 1).substr(0, 8),
              "line " + std::to_string(lines) + " ");
    EXPECT_EQ(screen.window.bottom, bottom);
}

// A text that fits beside the next prompt is written into the dialogue and
// waits for nothing; a line longer than the window's width counts for the
// rows it takes; a front end that does not page (the stream, whose keys are
// lines of input; the plain front end) never is.
TEST_F(PagerTest, ShortTextsWrappedRowsAndFrontEndsThatDoNotPage) {
    out_long_text(numbered_lines(1, window_rows - 1).c_str());
    EXPECT_TRUE(shown_at_wait.empty());
    EXPECT_EQ(row_text(layout::dialogue_bottom - 1).substr(0, 7), "line 4 ");
    std::string wide = std::string(100, 'w') + "\n" + std::string(100, 'v') + "\n";
    out_long_text(wide.c_str());  // four rows: fits
    EXPECT_TRUE(shown_at_wait.empty());
    keys_to_give = {' '};
    out_long_text((wide + "last\n").c_str());  // five rows: paged
    EXPECT_EQ(shown_at_wait.size(), 1u);

    shown_at_wait.clear();
    typing.abilities.pages_long_texts = false;  // the stream, the plain front end
    std::string text = numbered_lines(1, 40);
    display_test::dialogue.clear();
    out_long_text(text.c_str());
    EXPECT_TRUE(shown_at_wait.empty());
    EXPECT_EQ(display_test::dialogue, text);
}

// Where the window is the whole screen already, windowfuls are shown with a
// key between and the text stays.
TEST_F(PagerTest, AWholeScreenWindowIsPagedInPlace) {
    set_text_window(1, 1, 30, 80);
    set_text_position(variant::text_rows, 1);
    const int page = variant::text_rows - 1;
    keys_to_give = {' '};
    out_long_text(numbered_lines(1, page + 3).c_str());
    ASSERT_EQ(shown_at_wait.size(), 1u);
    EXPECT_EQ(shown_at_wait[0].back(), more_prompt);
    std::string last = "line " + std::to_string(page + 3) + " ";
    EXPECT_EQ(row_text(variant::text_rows - 1).substr(0, last.size()), last);
}

}  // namespace
