// tests/display/pager_test.cpp: long texts a window at a time: what the
// window shows at each wait, q to stop, short texts and the stream unpaged.
#include "display/pager.h"

#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "display/typed_input.h"

namespace {

std::vector<std::vector<std::string>> shown_at_wait;  // the window's rows at each wait
std::vector<int> keys_to_give;

int record_and_give_key(bool) {
    std::vector<std::string> rows;
    for (int row = layout::dialogue_top; row <= layout::dialogue_bottom; ++row) {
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

class PagerTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        shown_at_wait.clear();
        keys_to_give.clear();
        typing = display_test::recording_front_end;
        typing.read_key = record_and_give_key;
        set_front_end(&typing);
        set_text_window(layout::dialogue_top, 1, layout::dialogue_bottom, 80);
        set_text_position(layout::dialogue_bottom - layout::dialogue_top + 1,
                          1);  // as after a command
    }
    static std::string numbered_lines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    }
    FrontEnd typing{};
};

constexpr int rows = layout::dialogue_bottom - layout::dialogue_top + 1;  // 5 in both variants

// Ten lines in a window of five rows: four lines and the prompt at each wait,
// every line seen once, all of it in the dialogue's output and none of the prompt.
TEST_F(PagerTest, EveryLineIsShownBeforeItScrollsAway) {
    static_assert(rows == 5);
    keys_to_give = {' ', '\r'};
    std::string text = numbered_lines(10);
    out_long_text(text.c_str());
    ASSERT_EQ(shown_at_wait.size(), 2u);
    EXPECT_EQ(shown_at_wait[0],
              (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4", more_prompt}));
    EXPECT_EQ(shown_at_wait[1],
              (std::vector<std::string>{"line 5", "line 6", "line 7", "line 8", more_prompt}));
    EXPECT_EQ(display_test::dialogue, text);
    EXPECT_EQ(row_text(layout::dialogue_bottom - 1).substr(0, 8), "line 10 ");
    EXPECT_EQ(row_text(layout::dialogue_bottom), std::string(80, ' '));  // the prompt is gone
}

// q, Escape and Ctrl-C leave the rest unwritten.
TEST_F(PagerTest, StopKeysLeaveTheRest) {
    for (int key : {int{'q'}, int{key_escape}, int{key_interrupt}}) {
        SCOPED_TRACE(key);
        display_test::dialogue.clear();
        shown_at_wait.clear();
        keys_to_give = {key};
        out_long_text(numbered_lines(10).c_str());
        EXPECT_EQ(shown_at_wait.size(), 1u);
        EXPECT_EQ(display_test::dialogue, numbered_lines(4));
    }
}

// A text that fits beside the next prompt waits for nothing; a line longer
// than the window's width counts for the rows it takes.
TEST_F(PagerTest, ShortTextsAndWrappedRows) {
    out_long_text(numbered_lines(4).c_str());
    EXPECT_TRUE(shown_at_wait.empty());
    keys_to_give = {' '};
    std::string wide = std::string(100, 'w') + "\n" + std::string(100, 'v') + "\n";
    out_long_text(wide.c_str());  // four rows: fits
    EXPECT_TRUE(shown_at_wait.empty());
    out_long_text((wide + "last\n").c_str());  // five rows: the third line waits
    ASSERT_EQ(shown_at_wait.size(), 1u);
    EXPECT_EQ(shown_at_wait[0][4], more_prompt);
}

// The stream's keys are lines of input: it is never paged.
TEST_F(PagerTest, TheStreamIsNotPaged) {
    typing.name = "stream";
    std::string text = numbered_lines(30);
    out_long_text(text.c_str());
    EXPECT_TRUE(shown_at_wait.empty());
    EXPECT_EQ(display_test::dialogue, text);
}

}  // namespace
