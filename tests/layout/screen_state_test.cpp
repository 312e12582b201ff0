// Tests the record of what stands on the screen: its start, and a box of
// `show` covering a traced graph until a new frame clears the boxes.
#include "layout/screen_state.h"

#include "display/screen.h"
#include "layout/screen_layout.h"
#include "shell/startup.h"
#include "support/test_support.h"

namespace {

using ScreenStateTest = ProgramTest;

TEST_F(ScreenStateTest, StartsWithNothingOnTheScreen) {
    note_curve_traced();
    note_box_drawn(ShowBox::functions);
    begin_fit_layout();
    reset_program_state();
    EXPECT_FALSE(graph_plotted_yet());
    EXPECT_FALSE(graph_on_screen());
    EXPECT_FALSE(box_shown(ShowBox::functions));
    EXPECT_FALSE(box_shown(ShowBox::variables));
    EXPECT_FALSE(fit_layout());
}

TEST_F(ScreenStateTest, BoxCoversTheGraphUntilTheScreenIsCleared) {
    const ShowBox boxes[] = {ShowBox::functions, ShowBox::variables};
    for (ShowBox box : boxes) {
        SCOPED_TRACE(box == ShowBox::functions ? "functions" : "variables");
        reset_program_state();
        note_curve_traced();
        EXPECT_TRUE(graph_on_screen());
        note_box_drawn(box);
        EXPECT_TRUE(box_shown(box));
        EXPECT_FALSE(
            box_shown(box == ShowBox::functions ? ShowBox::variables : ShowBox::functions));
        EXPECT_FALSE(graph_on_screen());
        EXPECT_TRUE(graph_plotted_yet());  // covered, not forgotten
        note_boxes_cleared();
        EXPECT_FALSE(box_shown(box));
    }
}

// Ending the fit layout puts the dialogue window back at the given row.
TEST_F(ScreenStateTest, EndingTheFitLayoutRestoresTheDialogueWindow) {
    begin_fit_layout();
    set_dialogue_window(true);
    end_fit_layout(4);
    EXPECT_FALSE(fit_layout());
    EXPECT_EQ(screen.window.top, layout::dialogue_top);
    EXPECT_EQ(screen.row, 4);
    EXPECT_EQ(screen.column, 1);
}

}  // namespace
