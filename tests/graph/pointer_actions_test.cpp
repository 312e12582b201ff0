// tests/graph/pointer_actions_test.cpp: the pointer's readout in the
// dialogue: where it stands, that it leaves the dialogue as it found it
// when the line is entered or the pointer leaves the frame, and that it
// joins neither the dialogue's output nor its look back.
#include "graph/pointer_actions.h"

#include <gtest/gtest.h>

#include <string>

#include "display/display.h"
#include "display/screen.h"
#include "display/scroll_back.h"
#include "layout/screen_layout.h"
#include "support/test_support.h"

namespace {

class PointerReadoutTest : public CommandLineTest {
protected:
    // The dialogue window's row `row` (1 its first), without trailing blanks.
    static std::string dialogue_row(int row) {
        std::string text = screen_row(screen.window.top + row - 1);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    static int last_row() { return screen.window.bottom - screen.window.top + 1; }
    // The pointer moved to the graph's point column `column` right of the
    // frame's centre, on its middle row.
    static bool move_to_column(int column) {
        return act_on_pointer(
            {PointerAction::move, layout::origin_x + column, layout::origin_y, 0, 0});
    }
};

TEST_F(PointerReadoutTest, GoesWhenTheLineIsEnteredLeavingTheDialogueAsItWas) {
    run("plot x;sin(x);-10,10");
    struct Case {
        const char* name;
        int lines_before;  // dialogue lines written before the prompt
    };
    // with room below the prompt the readout takes the last row; with the
    // prompt on the last row it stands over the line above
    for (Case c : {Case{"room below", 0}, Case{"prompt on the last row", 12}}) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.lines_before; ++i)
            out_text(("line " + std::to_string(i) + "\n").c_str());
        out_text(">");
        int prompt_row = get_text_position().row;
        int readout_row = prompt_row == last_row() ? last_row() - 1 : last_row();
        std::string before = dialogue_row(readout_row);
        int kept_lines = scroll_back_count();
        take_dialogue_output();
        EXPECT_FALSE(move_to_column(140));
        EXPECT_EQ(dialogue_row(readout_row), "x = 5  y = 0");
        take_back_pointer_readout();
        EXPECT_EQ(dialogue_row(readout_row), before);
        EXPECT_EQ(get_text_position().row, prompt_row);
        // a readout, not an answer: nothing of it in the output or the look back
        EXPECT_EQ(take_dialogue_output(), "");
        EXPECT_EQ(scroll_back_count(), kept_lines);
        EXPECT_STREQ(scroll_back_line(0), ">");
        out_text("\n");
    }
}

TEST_F(PointerReadoutTest, GoesWhenThePointerLeavesTheFrame) {
    run("plot x;sin(x);-10,10");
    out_text(">");
    move_to_column(140);
    EXPECT_EQ(dialogue_row(last_row()), "x = 5  y = 0");
    move_to_column(layout::frame_width);  // off the frame's right edge
    EXPECT_EQ(dialogue_row(last_row()), "");
}

}  // namespace
