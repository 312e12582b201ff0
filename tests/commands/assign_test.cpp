// Tests evaluate and assign: the assignment parse, the printed value, what a
// failure leaves unchanged, the variable box and the window after a fit.
#include "commands/assign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/screen.h"
#include "display/variant.h"
#include "expr/evaluate.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

class AssignTest : public ProgramTest {
protected:
    // Runs `text` as the command loop does: flag cleared, stack emptied,
    // line folded, looked up and dispatched.
    std::string run(const char* text) {
        workspace.error = false;
        empty_evaluation_stack();
        std::strcpy(line, text);
        run_command_line(line);
        return take_dialogue_output();
    }
    double variable(char letter) { return workspace.variable[letter - 'a']; }
    char line[line_buffer_size];
};

struct ParseCase {
    const char* line;
    int index;
    const char* rest;  // the line afterwards
};

const ParseCase parse_cases[] = {
    {"a = 1 + 2", 0, "1 + 2"}, {"a=2", 0, "2"},           {"z   =   x", 25, "x"},
    {"x= -1", 23, "-1"},       {"a =", 255, "a ="},       {"a =   ", 255, "a =   "},
    {"ab = 1", 255, "ab = 1"}, {"1 + 2", 255, "1 + 2"},   {"= 3", 255, "= 3"},
    {"A = 2", 255, "A = 2"},   {"a\t= 2", 255, "a\t= 2"},
};

// Letter, blanks, "=", blanks, then at least one character, moved to the front.
TEST_F(AssignTest, Parse) {
    for (const auto& c : parse_cases) {
        SCOPED_TRACE(c.line);
        std::strcpy(line, c.line);
        EXPECT_EQ(parse_assignment(line), c.index);
        EXPECT_STREQ(line, c.rest);
    }
}

struct AssignCase {
    const char* line;
    const char* output;
    char letter;
    double value;
    const char* current;  // expression slot 0 afterwards
};

const AssignCase assign_cases[] = {
    {"a = 1 + 2", "  = 3               \n", 'a', 3, "1 + 2"},
    {"A = 2", "  = 2               \n", 'a', 2, "2"},
    {"a=2*sin(:p/4)", "  = 1.41421356      \n", 'a', 2 * std::sin(3.14159265358 / 4),
     "2*sin(:p/4)"},
    {"x = -7 div 2", "  = -4              \n", 'x', -4, "-7 div 2"},
    {"x = [i=1,10,,i]", "  = 55              \n", 'x', 55, "[i=1,10,,i]"},
    {"x = 1e10*3", "  = 3e+010          \n", 'x', 3e10, "1e10*3"},
    {"x = 1/3", "  = 0.333333333     \n", 'x', 1.0 / 3, "1/3"},
};

// The value is printed with "%-16.9g", stored, and the text becomes slot 0.
TEST_F(AssignTest, Assigns) {
    for (const auto& c : assign_cases) {
        SCOPED_TRACE(c.line);
        reset_program();
        EXPECT_EQ(run(c.line), c.output);
        EXPECT_FALSE(workspace.error);
        EXPECT_DOUBLE_EQ(variable(c.letter), c.value);
        EXPECT_STREQ(workspace.expression[0], c.current);
    }
}

struct FailureCase {
    const char* line;
    const char* output;
    const char* compiled;  // compiled slot 0 afterwards
};

const FailureCase failure_cases[] = {
    {"a =", "Error 00: Unrecognized command.\n", "old "},
    {"ab = 1", "Error 00: Unrecognized command.\n", "old "},
    {"1 + 2", "Error 00: Unrecognized command.\n", "old "},
    {"= 3", "Error 00: Unrecognized command.\n", "old "},
    {"a = 1/0", "Error 06: Division by zero.\n", "1 0 / "},
    {"a = sqrt(-4)", "Error 03: The argument of sqrt is out of its domain.\n", "4 - Q "},
    {"a = 2 3", "Error 07: Syntax error in expression.\n", "2 3 "},
    {"a = 1e999", "Error 02: Number too large or small to process.\n", "1e999 "},
};

// A failure prints one message and changes neither the variable nor slot 0;
// compiled slot 0 keeps what the compiler left.
TEST_F(AssignTest, Failures) {
    for (const auto& c : failure_cases) {
        SCOPED_TRACE(c.line);
        reset_program();
        workspace.variable[0] = 9;
        std::strcpy(workspace.expression[0], "old");
        std::strcpy(workspace.compiled[0], "old ");
        EXPECT_EQ(run(c.line), c.output);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(variable('a'), 9);
        EXPECT_STREQ(workspace.expression[0], "old");
        EXPECT_STREQ(workspace.compiled[0], c.compiled);
    }
}

// An expression slot holds 79 characters: a longer text is refused before it
// is compiled, a text of 79 is taken whole.
TEST_F(AssignTest, TextLength) {
    std::string sum = "1";
    while (sum.size() < 79) sum += "+1";  // 79 characters: forty terms
    std::string line = "a = " + sum;
    EXPECT_EQ(run(line.c_str()), "  = 40              \n");  // its code: 158 characters
    std::string blanks = "a = 1" + std::string(78, ' ');
    EXPECT_EQ(run(blanks.c_str()), "  = 1               \n");
    EXPECT_EQ(std::strlen(workspace.expression[0]), 79u);
    EXPECT_EQ(run((blanks + " ").c_str()), "The expression is too long: at most 79 characters.\n");
    EXPECT_EQ(std::strlen(workspace.expression[0]), 79u);
}

// With the variable box on the screen the new value replaces the old one beside
// its letter, and the text cursor stays in the dialogue where it was.
TEST_F(AssignTest, VariableBoxUpdate) {
    note_box_drawn(ShowBox::variables);
    EXPECT_EQ(run("y = 7"), "  = 7               \n");
    // four letters to a box row from row 13 (EGA 12): y, the 25th, is on row 19 (18)
    int first_row = variant::vga ? 13 : 12;
    int y_row = variant::vga ? 19 : 18;
    for (int row = 1; row < layout::dialogue_top; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(screen_row(row).substr(5, 14),
                  row == y_row ? "7             " : std::string(14, ' '));
    }
    EXPECT_EQ(screen.window.top, layout::dialogue_top);
    EXPECT_EQ(screen.row, 2);
    EXPECT_EQ(screen.column, 1);

    // column (index mod 4) * 20 + 6
    EXPECT_EQ(run("b = -1.5e-7"), "  = -1.5e-007       \n");
    EXPECT_EQ(screen_row(first_row).substr(25, 14), "-1.5e-007     ");

    // without the box nothing is written outside the dialogue
    note_boxes_cleared();
    run("b = 2");
    EXPECT_EQ(screen_row(first_row).substr(25, 14), "-1.5e-007     ");
}

// After a fit an assignment puts the dialogue window back, cursor on row 4;
// a failing one leaves it.
TEST_F(AssignTest, WindowAfterFit) {
    begin_fit_layout();
    set_text_window(layout::dialogue_top + 1, 1, layout::dialogue_bottom, 80);
    set_text_position(2, 1);
    run("a = 1/0");
    EXPECT_TRUE(fit_layout());
    EXPECT_EQ(screen.window.top, layout::dialogue_top + 1);

    run("a = 1");
    EXPECT_FALSE(fit_layout());
    EXPECT_EQ(screen.window.top, layout::dialogue_top);
    EXPECT_EQ(screen.row, 4);
    EXPECT_EQ(screen.column, 1);
}

}  // namespace
