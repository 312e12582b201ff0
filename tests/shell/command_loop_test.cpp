// Tests the command loop's handling of a line after it has been read.
#include "shell/command_loop.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/display.h"
#include "display/screen.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "support/test_support.h"

namespace {

class CommandLoopTest : public ProgramTest {
protected:
    CommandCode run(const char* text) {
        std::strcpy(line, text);
        return run_command_line(line);
    }
    char line[line_buffer_size];
};

// Command words are found after folding A-Z only.
TEST_F(CommandLoopTest, FoldsUpperCase) {
    EXPECT_EQ(run("QUIT"), CommandCode::quit);
    EXPECT_EQ(run("  Show   #ALL"), CommandCode::show);
}

// A word that begins with a command word but goes on is unrecognised.
TEST_F(CommandLoopTest, UnrecognisedCommand) {
    EXPECT_EQ(run("plotx"), CommandCode::unrecognized);
    EXPECT_EQ(take_dialogue_output(), "Error 00: Unrecognized command.\n");
}

// "fit" takes the lines that begin with the word, not an assignment to f;
// its file name reaches it as typed.
TEST_F(CommandLoopTest, FitWord) {
    EXPECT_EQ(run("f = 2"), CommandCode::assignment);
    EXPECT_EQ(workspace.variable['f' - 'a'], 2);
    EXPECT_EQ(run("fitx"), CommandCode::unrecognized);
    take_dialogue_output();
    EXPECT_EQ(run("FIT /nonexistent/Data.TXT Degree 2"), CommandCode::fit);
    EXPECT_EQ(take_dialogue_output(), "The file /nonexistent/Data.TXT cannot be opened.\n");
    EXPECT_EQ(run("cfit"), CommandCode::cfit);
}

// After a fit the dialogue window goes back to its place before any command
// but an assignment or a capture.
TEST_F(CommandLoopTest, FitWindowReset) {
    struct FitCase {
        const char* line;
        bool window_reset;
    };
    const FitCase cases[] = {{"", true}, {"stored", true}, {"capture", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reset_program();
        begin_fit_layout();
        set_text_window(layout::dialogue_top + 1, 1, layout::dialogue_bottom, 80);
        set_text_position(2, 7);
        run(c.line);
        EXPECT_EQ(fit_layout(), !c.window_reset);
        EXPECT_EQ(screen.window.top, layout::dialogue_top + (c.window_reset ? 0 : 1));
        if (c.window_reset) {
            EXPECT_EQ(screen.row, 5);
            EXPECT_EQ(screen.column, 1);
        }
    }
}

}  // namespace
