// Tests the show command: its argument forms, the single values it prints,
// the two boxes read back from the screen's text cells, and the redraw.
#include "commands/show.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/assign.h"
#include "commands/box_rows.h"
#include "display/display.h"
#include "display/variant.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

constexpr int variable_box_top = variant::vga ? 12 : 11;

class ShowTest : public ProgramTest {
protected:
    void show(const char* argument) {
        std::strcpy(buffer, argument);
        show_command(buffer);
    }
    void run(const char* text) {
        std::strcpy(buffer, text);
        run_command_line(buffer);
    }
    char buffer[line_buffer_size];
};

// One variable or one stored function's text, in the dialogue; trailing
// blanks are allowed.
TEST_F(ShowTest, SingleValues) {
    struct ValueCase {
        const char* argument;
        const char* output;
    };
    const ValueCase cases[] = {
        {"x", "x = 2               \n"}, {"x   ", "x = 2               \n"},
        {"d", "d = 1.786e-005      \n"}, {"#2", "Expression 2: sin(x)/x\n"},
        {"#3", "Expression 3: \n"},      {"#9 ", "Expression 9: \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        reset_program();
        workspace.variable['x' - 'a'] = 2;
        workspace.variable['d' - 'a'] = 1.786e-5;
        std::strcpy(workspace.expression[1], "x");
        std::strcpy(workspace.expression[2], "sin(x)/x");
        show(c.argument);
        EXPECT_EQ(take_dialogue_output(), c.output);
        EXPECT_FALSE(workspace.error);
        EXPECT_FALSE(box_shown(ShowBox::functions));
        EXPECT_FALSE(box_shown(ShowBox::variables));
    }
}

// Anything but the accepted forms is refused, and nothing is shown.
TEST_F(ShowTest, RefusedArguments) {
    const char* cases[] = {"",      "al",    "pi",    "ab",  "xy",  "#0", "#10", "#",     "#al",
                           "#alls", "all x", "plots", "x\t", "#1x", "1",  "# 1", "#all;", "@"};
    for (const char* argument : cases) {
        SCOPED_TRACE(argument);
        reset_program();
        show(argument);
        EXPECT_EQ(take_dialogue_output(), "Error 01: Syntax error in command.\n");
        EXPECT_TRUE(workspace.error);
        EXPECT_FALSE(box_shown(ShowBox::functions));
        EXPECT_FALSE(box_shown(ShowBox::variables));
        EXPECT_EQ(screen_row(1), std::string(80, ' '));
        EXPECT_EQ(screen_row(variable_box_top), std::string(80, ' '));
    }
}

// With nothing stored the function box is a top and a bottom border.
TEST_F(ShowTest, EmptyFunctionBox) {
    note_curve_traced();
    show("#all");
    EXPECT_EQ(screen_row(1), border_row("┌", "┐"));
    EXPECT_EQ(screen_row(2), border_row("└", "┘"));
    EXPECT_EQ(screen_row(3), std::string(80, ' '));
    EXPECT_TRUE(box_shown(ShowBox::functions));
    EXPECT_FALSE(graph_on_screen());
    EXPECT_EQ(take_dialogue_output(), "");
}

// All nine listed, a long text cut so that the frame stays in column 80; the
// dialogue window and its text position are as before.
TEST_F(ShowTest, FullFunctionBox) {
    const std::string long_text(79, 'x');
    for (int slot = 1; slot <= 9; ++slot) {
        std::string text = "x+" + std::to_string(slot);
        std::strcpy(workspace.expression[slot], slot == 5 ? long_text.c_str() : text.c_str());
    }
    out_text(">");
    TextPosition before = get_text_position();
    show("#all  ");
    EXPECT_EQ(screen_row(1), border_row("┌", "┐"));
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        std::string text = std::to_string(slot) + ": " + workspace.expression[slot];
        EXPECT_EQ(screen_row(slot + 1), framed_row(text));
    }
    EXPECT_EQ(screen_row(6), box_row("│ 5: ") + std::string(74, 'x') + box_row("│"));
    EXPECT_EQ(screen_row(11), border_row("└", "┘"));
    EXPECT_EQ(get_text_position().row, before.row);
    EXPECT_EQ(get_text_position().column, before.column);
    EXPECT_EQ(take_dialogue_output(), ">");
    out_text("after");
    EXPECT_EQ(take_dialogue_output(), "after");  // still the dialogue window
}

// The function box lists the slots up to the first free one.
TEST_F(ShowTest, FunctionBoxStopsAtFreeSlot) {
    std::strcpy(workspace.expression[1], "2*x");
    std::strcpy(workspace.expression[2], "x^2");
    std::strcpy(workspace.expression[4], "x^4");
    show("#all");
    EXPECT_EQ(screen_row(2), framed_row("1: 2*x"));
    EXPECT_EQ(screen_row(3), framed_row("2: x^2"));
    EXPECT_EQ(screen_row(4), border_row("└", "┘"));
    EXPECT_EQ(screen_row(5), std::string(80, ' '));
}

// The variable box: four to a row, the fourth value cut to 14 characters,
// y and z on the last row, at the variant's rows.
TEST_F(ShowTest, VariableBox) {
    double* v = workspace.variable;
    v['a' - 'a'] = 1;
    v['b' - 'a'] = -2.5;
    v['d' - 'a'] = 1.786e-5;
    v['h' - 'a'] = -1.23456789e100;
    v['x' - 'a'] = 0.5;
    v['y' - 'a'] = 3.25;
    v['z' - 'a'] = -0.001;
    note_curve_traced();
    show("all");
    const char* rows[] = {
        "│ a: 1                b: -2.5             c: 0                d: 1.786e-005    │",
        "│ e: 0                f: 0                g: 0                h: -1.23456789e+1│",
        "│ i: 0                j: 0                k: 0                l: 0             │",
        "│ m: 0                n: 0                o: 0                p: 0             │",
        "│ q: 0                r: 0                s: 0                t: 0             │",
        "│ u: 0                v: 0                w: 0                x: 0.5           │",
        "│ y: 3.25             z: -0.001                                                │",
    };
    EXPECT_EQ(screen_row(variable_box_top - 1), std::string(80, ' '));
    EXPECT_EQ(screen_row(variable_box_top), border_row("┌", "┐"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen_row(variable_box_top + 1 + i), box_row(rows[i]));
    }
    EXPECT_EQ(screen_row(variable_box_top + 8), border_row("└", "┘"));
    EXPECT_EQ(variable_box_top + 8, variant::vga ? 20 : 19);
    EXPECT_TRUE(box_shown(ShowBox::variables));
    EXPECT_FALSE(box_shown(ShowBox::functions));
    EXPECT_FALSE(graph_on_screen());
    EXPECT_EQ(take_dialogue_output(), "");
}

// An assignment rewrites its value in the box and leaves the cursor alone.
TEST_F(ShowTest, VariableBoxFollowsAssignments) {
    workspace.variable['y' - 'a'] = 3.25;
    workspace.variable['z' - 'a'] = -0.001;
    show("all");
    out_text(">");
    char line[line_buffer_size] = "y = 7";
    evaluate_and_assign(line);
    EXPECT_EQ(take_dialogue_output(), ">  = 7               \n");
    EXPECT_EQ(
        screen_row(variable_box_top + 7),
        box_row(
            "│ y: 7                z: -0.001                                                │"));
    EXPECT_EQ(get_text_position().row, 2);
    EXPECT_EQ(get_text_position().column, 1);
}

// "show plot" before any graph: the notice of `over`, without a line end and
// without the error flag.
TEST_F(ShowTest, RedrawBeforeAnyGraph) {
    show("plot");
    EXPECT_EQ(take_dialogue_output(), "No graph has been plotted yet; use 'plot'.");
    EXPECT_FALSE(workspace.error);
    EXPECT_FALSE(graph_plotted_yet());
}

// "show plot" draws the frame and the curve again over the boxes.
TEST_F(ShowTest, RedrawClearsTheBoxes) {
    run("plot x;x;-1,1");
    ASSERT_FALSE(workspace.error);
    ASSERT_TRUE(graph_on_screen());
    show("#all");
    show("all");
    EXPECT_FALSE(graph_on_screen());
    take_dialogue_output();
    show("plot");
    EXPECT_FALSE(workspace.error);
    EXPECT_FALSE(box_shown(ShowBox::functions));
    EXPECT_FALSE(box_shown(ShowBox::variables));
    EXPECT_TRUE(graph_on_screen());
    EXPECT_NE(screen_row(1), border_row("┌", "┐"));
    EXPECT_NE(screen_row(variable_box_top), border_row("┌", "┐"));
    EXPECT_NE(take_dialogue_output().find("Graph of x.\n"), std::string::npos);
}

}  // namespace
