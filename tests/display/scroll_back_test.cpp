// tests/display/scroll_back_test.cpp: the dialogue's lines kept, and the look
// back through them in the dialogue window, given back as it was.
#include "display/scroll_back.h"

#include <cstring>
#include <string>
#include <vector>

#include "display/display_fixture.h"

namespace {

std::vector<std::vector<std::string>> shown_at_wait;  // the window's rows at each wait
std::vector<int> keys_to_give;

int record_and_give_key(CellCursor) {
    std::vector<std::string> rows;
    for (int row = screen.window.top; row <= screen.window.bottom; ++row) {
        char text[max_text_columns + 1];
        screen_row_text(row, text);
        std::string trimmed = text;
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        rows.push_back(trimmed);
    }
    shown_at_wait.push_back(rows);
    if (keys_to_give.empty()) return -1;
    int key = keys_to_give.front();
    keys_to_give.erase(keys_to_give.begin());
    return key;
}

class ScrollBackTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        reset_scroll_back();
        shown_at_wait.clear();
        set_text_window(1, 1, 3, 80);  // a dialogue of three rows
        for (int i = 1; i <= 8; ++i) out_text(("line " + std::to_string(i) + "\n").c_str());
        out_text(">");
    }
};

TEST_F(ScrollBackTest, KeepsLinesAsTheWindowShowedThem) {
    EXPECT_EQ(scroll_back_count(), 9);
    EXPECT_STREQ(scroll_back_line(0), ">");
    EXPECT_STREQ(scroll_back_line(1), "line 8");
    out_text("ab\rX\n");
    EXPECT_STREQ(scroll_back_line(1), "Xab");  // a return writes over the line's start
    std::string wide(100, 'w');
    out_text(wide.c_str());
    EXPECT_EQ(std::string(scroll_back_line(0)), std::string(20, 'w'));  // wrapped at 80
    for (int i = 0; i < 2 * scroll_back_lines; ++i) out_text("more\n");
    EXPECT_EQ(scroll_back_count(), scroll_back_lines);
}

// The window shows "line 7", "line 8" and the prompt: windowfuls back and
// forth, no farther than the oldest line; any other key gives the window back
// as it was and is handed on.
TEST_F(ScrollBackTest, PagesThroughTheWindowAndGivesItBack) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // after the first key_scroll_back
        std::vector<std::string> last_shown;
        int returned;
    };
    const Case cases[] = {
        {"one back", {'x'}, {"line 4", "line 5", "line 6"}, 'x'},
        {"two back", {key_scroll_back, 'x'}, {"line 1", "line 2", "line 3"}, 'x'},
        {"not past the oldest",
         {key_scroll_back, key_scroll_back, key_scroll_back, key_escape},
         {"line 1", "line 2", "line 3"},
         key_escape},
        {"back and forth",
         {key_scroll_back, key_scroll_forward, 'y'},
         {"line 4", "line 5", "line 6"},
         'y'},
        {"the end of input", {}, {"line 4", "line 5", "line 6"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static Screen before;
        before = screen;
        shown_at_wait.clear();
        keys_to_give = c.keys;
        EXPECT_EQ(look_back(key_scroll_back, record_and_give_key), c.returned);
        ASSERT_FALSE(shown_at_wait.empty());
        EXPECT_EQ(shown_at_wait.back(), c.last_shown);
        EXPECT_EQ(std::memcmp(screen.pixel, before.pixel, sizeof screen.pixel), 0);
        EXPECT_EQ(screen.row, before.row);
        EXPECT_EQ(screen.column, before.column);
    }
}

}  // namespace
