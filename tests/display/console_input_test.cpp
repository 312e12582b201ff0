// tests/display/console_input_test.cpp: waiting for keys and lines, and the
// ways out of the program.
#include <cstring>

#include "display/display_fixture.h"

namespace {

using display_test::dialogue;
using display_test::pending_lines;
using display_test::presented;

// The screen is shown before every wait.
TEST_F(DisplayTest, EveryWaitPresentsTheScreenFirst) {
    pending_lines = {"k", "e", "line"};
    EXPECT_EQ(read_key(), 'k');
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(read_key_echo(), 'e');
    EXPECT_EQ(presented, 2);
    char line[20];
    EXPECT_EQ(read_line(line, sizeof line, LineKind::command), LineRead::line);
    EXPECT_STREQ(line, "line");
    EXPECT_EQ(presented, 3);
}

// The echoed key stands at the text position, which moves on; it is never
// dialogue output, even in the dialogue window.
TEST_F(DisplayTest, ReadKeyEchoDrawsTheKeyAtTheTextPosition) {
    set_text_window(layout::dialogue_top, 1, layout::dialogue_bottom, 80);
    out_text("Graph color?   ");
    dialogue.clear();
    pending_lines = {"y", "c"};
    EXPECT_EQ(read_key_echo(), 'y');
    EXPECT_EQ(row_text(layout::dialogue_top).substr(0, 16), "Graph color?   y");
    EXPECT_EQ(get_text_position().column, 17);
    EXPECT_EQ(read_key(), 'c');  // no echo
    EXPECT_EQ(get_text_position().column, 17);
    EXPECT_EQ(screen_character(layout::dialogue_top, 17), 0);
    EXPECT_EQ(dialogue, "");
}

TEST_F(DisplayTest, ReadLineReportsALineCutToTheBuffer) {
    pending_lines = {"abcdefgh", "abc"};
    char line[4];
    EXPECT_EQ(read_line(line, sizeof line, LineKind::answer), LineRead::too_long);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(read_line(line, sizeof line, LineKind::answer), LineRead::line);
    EXPECT_STREQ(line, "abc");
}

using DisplayDeathTest = DisplayTest;

// At the end of input every wait ends the program as `quit` does: status 0,
// the front end restored.
TEST_F(DisplayDeathTest, EndOfInputEndsTheProgram) {
    char line[10];
    EXPECT_EXIT(read_line(line, sizeof line, LineKind::command), testing::ExitedWithCode(0),
                "^restored\n$");
    EXPECT_EXIT(read_key(), testing::ExitedWithCode(0), "^restored\n$");
    EXPECT_EXIT(read_key_echo(), testing::ExitedWithCode(0), "^restored\n$");
}

// end_program leaves the start mode in force and ends with the status given.
TEST_F(DisplayDeathTest, EndProgramRestoresTheStartMode) {
    EXPECT_EXIT(
        {
            std::atexit([] { std::fprintf(stderr, "mode %d\n", screen.mode); });
            end_program();
        },
        testing::ExitedWithCode(0), "^restored\nmode -1\n$");
    EXPECT_EXIT(end_program(1), testing::ExitedWithCode(1), "^restored\n$");
}

// Abnormal termination: the message on standard error after the front end's
// restore, status 3, the video mode left as it is.
TEST_F(DisplayDeathTest, TerminateAbnormallyLeavesTheModeAndExitsWithThree) {
    EXPECT_EXIT(
        {
            std::atexit([] { std::fprintf(stderr, "mode %d\n", screen.mode); });
            terminate_abnormally();
        },
        testing::ExitedWithCode(3),
        "^restored\n\nAbnormal program termination\nmode " +
            std::to_string(variant::graphics_mode) + "\n$");
}

}  // namespace
