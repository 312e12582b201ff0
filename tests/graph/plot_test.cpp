// tests/graph/plot_test.cpp: round_range, the plot syntax, and plot_command's
// checks, messages, automatic range and graph state.
#include "graph/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "layout/screen_layout.h"
#include "support/test_support.h"

namespace {

struct RangeCase {
    const char* what;
    double top, bottom;                  // given
    double rounded_top, rounded_bottom;  // expected
};

const RangeCase range_cases[] = {
    {"x^3 over -1..2: both signs, symmetric with the larger end", 8, -1, 10, -10},
    {"both signs, the bottom larger", 0.3, -7, 10, -10},
    {"exp(x) over 0..2: extended down to zero", std::exp(2.0), 1, 10, 0},
    {"constant 3: 5 and 2, then zero", 3, 3, 5, 0},
    {"10 to 11", 11, 10, 20, 0},
    {"10 to 14", 14, 10, 20, 0},
    {"a range near a power of ten stays off zero", 100.01, 100, 100.01, 100},
    {"a range at least twice its bottom goes to zero", 75, 60, 100, 0},
    {"negative values are not extended to zero", -10, -11, -10, -20},
    {"wide negative range is not extended either", -1, -10, -1, -10},
    {"x over -1..1: powers of ten stay", 1, -1, 1, -1},
    {"sin(x) extremes within the tolerance of 1", 0.9999998, -0.9999998, 0.9999998, -0.9999998},
    {"5 rounds up to 10 (log 0.699 is not below 0.698)", 5, 5, 10, 0},
    {"up uses 0.3011 and down 0.301", 2.0001, 2.0001, 2, 2},
    {"magnitudes below 1 cross: 1.5 and 0.2", 1.5, 0.2, 2, 5},
    {"negative magnitudes below 1", -0.4, -0.6, -2, -2},
    {"zero stays", 0, 0, 0, 0},
    {"zero bottom stays zero", 3, 0, 5, 0},
    {"zero top stays zero", 0, -3, 0, -5},
    {"large values", 3.2e7, 1.1e7, 5e7, 0},
    {"a constant power of ten stays: an empty range", 1e7, 1e7, 1e7, 1e7},
    {"below 1 the integer part of the logarithm is its ceiling", 0.0032, 0.0011, 0.05, 0.05},
    {"a power of ten below 1 stays", 0.0032, 0.001, 0.05, 0},
};

// round_range on magnitudes from below 1 to large, including the odd results
// it gives below 1, which plot_command refuses.
TEST(RoundRange, Cases) {
    for (const auto& c : range_cases) {
        SCOPED_TRACE(c.what);
        double top = c.top;
        double bottom = c.bottom;
        round_range(&top, &bottom);
        EXPECT_DOUBLE_EQ(top, c.rounded_top);
        EXPECT_DOUBLE_EQ(bottom, c.rounded_bottom);
    }
}

struct SyntaxCase {
    const char* argument;
    int result;             // the letter, or 255
    const char* rewritten;  // the buffer afterwards when accepted
};

const SyntaxCase accepted_cases[] = {
    {"x;sin(x);-10,10", 'x', "sin(x);-10,10"},
    {"t  ;t^2;0,2", 't', "t^2;0,2"},
    {"x;sin( x ) + 1;0,1,-2,2", 'x', "sin( x ) + 1;0,1,-2,2"},
    {"x;;0,1", 'x', ";0,1"},
    {"a;x;5-3,1e", 'a', "x;5-3,1e"},
    {"z;x;--5,1e-5", 'z', "x;--5,1e-5"},
    {"x;x;.5,1.,-.e1,e9", 'x', "x;.5,1.,-.e1,e9"},
};

const char* const refused_cases[] = {
    "",
    "x",
    "x;sin(x)",
    "x;sin(x);",
    "x;sin(x);-10, 10",
    "x;sin(x);-10",
    "x;sin(x);-1,1,0",
    "x;sin(x);-1,1,+0,1",
    "x;x;1e+5,6",
    "1;x;0,1",
    " x;x;0,1",
    "x sin(x);0,1",
    "x;x;0,1,",
    "x;x;0,1,2,3,4",
    "x;x;0,1,2,3,",
    "x;x;.,1",
    "x;x;0,-",
    "x;x;0,,1",
    "x;x;0,1 ",
    "x;x;0;1",
    "X;x;0,1",
};

// Accepted arguments give their letter and begin with the expression afterwards.
TEST(CheckPlotSyntax, Accepted) {
    for (const auto& c : accepted_cases) {
        SCOPED_TRACE(c.argument);
        char buffer[80];
        std::strcpy(buffer, c.argument);
        std::optional<char> letter = check_plot_syntax(buffer);
        ASSERT_TRUE(letter.has_value());
        EXPECT_EQ(*letter, c.result);
        EXPECT_STREQ(buffer, c.rewritten);
    }
}

TEST(CheckPlotSyntax, Refused) {
    for (const char* argument : refused_cases) {
        SCOPED_TRACE(argument);
        char buffer[80];
        std::strcpy(buffer, argument);
        EXPECT_FALSE(check_plot_syntax(buffer).has_value());
    }
}

class PlotCommandTest : public ProgramTest {
protected:
    // Runs plot_command as the command loop does: flag clear, stack empty.
    std::string plot(const char* argument) {
        workspace.error = false;
        empty_evaluation_stack();
        std::strcpy(line, argument);
        plot_command(line);
        return take_dialogue_output();
    }
    char line[162];
};

const char* const bypass_hint =
    "You can bypass the error condition by setting your own vertical axis range.\n";

struct MessageCase {
    const char* argument;
    std::string message;
};

// Each refusal prints its message once, sets the error flag and leaves the
// previous graph untouched.
TEST_F(PlotCommandTest, RefusalsKeepThePreviousGraph) {
    const std::string error01 = "Error 01: Syntax error in command.\n";
    const std::string error11 = "Error 11: Invalid horizontal axis range.\n";
    const std::string error12 = "Error 12: Invalid vertical axis range.\n";
    const std::string sqrt_domain = "Error 03: The argument of sqrt is out of its domain.\n";
    const MessageCase cases[] = {
        {"x;sin(x);-10, 10", error01},
        {"", error01},
        {"x;sin(x);1,-1", error11},
        {"x;sin(x);1,1", error11},
        {"x;sin(x);1,-1,1,-1", error12},  // both wrong: only the vertical is reported
        {"x;sin(x);-1,1,2,2", error12},
        {"x;x;0,1e999", error11},  // an infinite end has no step per point
        {"x;x;0,1,0,1e999", error12},
        {"x;;0,1", "Error 07: Syntax error in expression.\n"},
        {"x;sqrt(x-1);0,2", sqrt_domain},
        {"x;sqrt(1-x);0,2", sqrt_domain + bypass_hint},
        // automatic ranges that round to nothing drawable
        {"x;1;0,1", error12 + bypass_hint},
        {"x;0;0,1", error12 + bypass_hint},
        {"x;0.2+1.3*x;0,1", error12 + bypass_hint},
        {"x;-0.6+0.2*x;0,1", error12 + bypass_hint},
        // a step lost to rounding: the samples never move and the range is empty
        {"x;x;100000000000000000,100000000000000016", error12 + bypass_hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        reset_program();
        plot("x;x;-3,3,-1,1");
        ASSERT_FALSE(workspace.error);
        GraphState before = graph;
        EXPECT_EQ(plot(c.argument), c.message);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(std::memcmp(&graph, &before, sizeof graph), 0);
    }
}

struct RangeResult {
    const char* argument;
    double y_min, y_max;
};

// Automatic ranges of everyday curves, and a given range taken as typed.
TEST_F(PlotCommandTest, VerticalRanges) {
    const RangeResult cases[] = {
        {"x;x^3;-1,2", -10, 10},     {"x;exp(x);0,2", 0, 10},    {"x;3;0,1", 0, 5},
        {"x;x+10;0,1", 0, 20},       {"x;-x-10;0,1", -20, -10},  {"x;x;-1,1", -1, 1},
        {"x;x;0,1,-3,4.5", -3, 4.5}, {"x;x;0,1,5-3,1e1", 5, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(plot(c.argument), "");
        EXPECT_FALSE(workspace.error);
        // ends within the tolerance of a power of ten keep the sample's rounding
        EXPECT_NEAR(graph.y_min, c.y_min, 1e-9 * std::fabs(c.y_min));
        EXPECT_NEAR(graph.y_max, c.y_max, 1e-9 * std::fabs(c.y_max));
    }
}

// The extremes of sin over -10..10 lie within the tolerance of 1 and stay.
TEST_F(PlotCommandTest, SineRangeStaysUnrounded) {
    plot("x;sin(x);-10,10");
    EXPECT_GT(graph.y_max, 0.99999);
    EXPECT_LT(graph.y_max, 1.0);
    EXPECT_DOUBLE_EQ(graph.y_min, -graph.y_max);
}

// The last sample stands at x2 in every program: the x87 programs' wider
// running sum once passed it, and sin(x2 - step) rounded the top up to 2e-3.
TEST_F(PlotCommandTest, TheLastSampleIsAtTheRightEnd) {
    plot("x;sin(x);-1e-3,1e-3");
    EXPECT_EQ(graph.y_max, std::sin(1e-3));
    EXPECT_EQ(graph.y_min, -graph.y_max);
}

// A successful plot fills the whole graph state and expression slot 0.
TEST_F(PlotCommandTest, FillsGraphState) {
    EXPECT_EQ(plot("t;t^2;0,2"), "");
    EXPECT_DOUBLE_EQ(graph.x_min, 0);
    EXPECT_DOUBLE_EQ(graph.x_max, 2);
    EXPECT_DOUBLE_EQ(graph.y_min, 0);
    EXPECT_DOUBLE_EQ(graph.y_max, 5);
    ASSERT_NE(current_curve(), nullptr);
    EXPECT_STREQ(current_curve()->text, "t^2");
    EXPECT_STREQ(workspace.expression[0], "t^2");
    EXPECT_STREQ(current_curve()->code, workspace.compiled[0]);
    EXPECT_STRNE(current_curve()->code, "");
    EXPECT_EQ(current_curve()->variable, 't' - 'a');
    // the variable holds the first sample point beyond x2
    double step = 2 * 2.0 / layout::frame_width;
    EXPECT_NEAR(workspace.variable['t' - 'a'], 2 + step, step / 2);
}

// With the vertical range given, no sample is taken: the variable is untouched
// and an expression that fails everywhere is still accepted.
TEST_F(PlotCommandTest, GivenRangeTakesNoSamples) {
    workspace.variable['x' - 'a'] = 42;
    EXPECT_EQ(plot("x;sqrt(-1-x*x);0,1,-1,1"), "");
    EXPECT_FALSE(workspace.error);
    EXPECT_DOUBLE_EQ(workspace.variable['x' - 'a'], 42);
}

// Expression slot 0 holds the text even when compiling fails; 79 characters
// are the longest text it takes, and a longer one is refused before the slot
// is touched.
TEST_F(PlotCommandTest, ExpressionSlotLimits) {
    plot("x;x+;0,1");
    EXPECT_TRUE(workspace.error);
    EXPECT_STREQ(workspace.expression[0], "x+");

    const std::string longest = "x+" + std::string(77, '1');
    EXPECT_EQ(plot(("x;" + longest + ";0,1").c_str()), "");
    EXPECT_FALSE(workspace.error);
    EXPECT_EQ(workspace.expression[0], longest);

    EXPECT_EQ(plot(("x;" + longest + "2;0,1").c_str()),
              "The expression is too long: at most 79 characters.\n");
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(workspace.expression[0], longest);
}

}  // namespace
