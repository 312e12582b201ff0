// tests/graph/axes_choice_test.cpp: logarithmic axes from the command to the
// pixels: `axes` sets the axes of the next plots; x^3 over 1 to 1000 on
// logarithmic axes is a straight line from corner to corner, with its grid
// and labels at the powers of ten; the automatic vertical range of a
// logarithmic axis; ranges at or below 0 refused in a sentence with the
// graph kept; zooms about a point's logarithm.
#include "graph/axes_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen.h"
#include "display/variant.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/pointer_on_graph.h"
#include "layout/screen_layout.h"
#include "support/test_support.h"

namespace {

// The frame in screen pixels: the lines of x_min and x_max, of y_max and y_min.
constexpr int left = layout::origin_x - layout::frame_width / 2;
constexpr int right = layout::origin_x + layout::frame_width / 2;
constexpr int top = layout::origin_y - (layout::frame_height / 2 - 1);
constexpr int bottom = top + layout::frame_height;

constexpr int horizontal_label_row = layout::dialogue_top - 1;

class AxesTest : public CommandLineTest {
protected:
    std::string said(const std::string& text) {
        take_dialogue_output();
        run(text);
        return take_dialogue_output();
    }
};

bool same_axes(AxisScales a, AxisScales b) { return a.x_log == b.x_log && a.y_log == b.y_log; }

// The words of `axes`, blanks aside; anything else is refused with a
// sentence and the choice kept. A graph takes the choice when it starts.
TEST_F(AxesTest, WordsChooseTheNextPlotsAxes) {
    struct Case {
        const char* line;
        AxisScales axes;
    };
    const Case cases[] = {
        {"axes log x", {true, false}},   {"axes log y", {false, true}},
        {"axes log xy", {true, true}},   {"axes   log  yx  ", {true, true}},
        {"axes linear", {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        plot_axes = {!c.axes.x_log, !c.axes.y_log};
        EXPECT_EQ(said(c.line), "");
        EXPECT_FALSE(workspace.error);
        EXPECT_TRUE(same_axes(plot_axes, c.axes));
        run("plot x;x;1,2");
        EXPECT_TRUE(same_axes(graph.axes, c.axes));
    }
    plot_axes = {true, false};
    const std::string refusal =
        "Say axes log x, axes log y, axes log xy or axes linear: the axes of the next plots.\n";
    for (const char* line : {"axes log", "axes log z", "axes logx", "axes log x y",
                             "axes log xy linear", "axes linearlinearlinear"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(said(line), refusal);
        EXPECT_TRUE(workspace.error);
        EXPECT_TRUE(same_axes(plot_axes, {true, false}));
    }
    EXPECT_EQ(said("axes"), "Plots are drawn on a logarithmic x-axis.\n");
    run("axes log y");
    EXPECT_EQ(said("axes"), "Plots are drawn on a logarithmic y-axis.\n");
    run("axes log xy");
    EXPECT_EQ(said("axes"), "Plots are drawn on logarithmic x and y axes.\n");
    run("axes linear");
    EXPECT_EQ(said("axes"), "Plots are drawn on linear axes.\n");
    // the linear frame and its scale note come back
    EXPECT_EQ(said("plot x;x;0,1"),
              "Scaling axes; please wait.\n"
              "Scaling: 0.001786 (units per point) for the x-axis and " +
                  std::string(variant::vga ? "0.002778" : "0.004167") +
                  " for the y-axis.\nGraph of x.\n");
}

// x^3 from 1 to 1000 on logarithmic axes: its range found is 1 to 1e9, and
// every pixel of the curve lies within a pixel of the frame's diagonal, one
// in every column; the grid stands at the powers of ten and so do the
// labels, each under or beside its line.
TEST_F(AxesTest, PowerIsAStraightLineWithLabelsAtPowersOfTen) {
    run("axes log xy");
    EXPECT_EQ(said("plot x;x^3;1,1000"),
              "Scaling axes; please wait.\n"
              "Scaling (per point): 0.005357 decades along x, " +
                  std::string(variant::vga ? "0.025" : "0.0375") +
                  " decades along y.\nGraph of x^3.\n");
    EXPECT_EQ(graph.y_min, 1);
    EXPECT_EQ(graph.y_max, 1e9);

    std::vector<int> columns_lit(right + 1, 0);
    double farthest = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (screen.pixel[y][x] != white) continue;
            // the trace draws in each column the value of the column after it
            double diagonal = bottom - static_cast<double>(x + 1 - left) / layout::frame_width *
                                           layout::frame_height;
            farthest = std::fmax(farthest, std::fabs(y - diagonal));
            ++columns_lit[x];
        }
    }
    EXPECT_LE(farthest, 1 + 1e-9);  // the trace truncates a row to a pixel
    // up to x_max's value, which the x87 programs' power may round past
    // y_max, lifting the pen as on a linear frame
    for (int x = left + 1; x < right - 1; ++x) EXPECT_GT(columns_lit[x], 0) << x;

    // the grid: the frame's edges and a line at 10 and 100, and in y at
    // every second power of ten between (nine of them are more than the
    // screen's rows of labels take)
    for (int third : {1, 2}) {
        int x = left + static_cast<int>(std::lround(third * layout::frame_width / 3.0));
        EXPECT_EQ(screen.pixel[top + 5][x], red) << x;
        EXPECT_NE(screen.pixel[top + 5][x + 2], red) << x;
    }
    for (int power = 1; power <= 8; ++power) {
        int y = static_cast<int>(std::lround(bottom - power * layout::frame_height / 9.0));
        EXPECT_EQ(screen.pixel[y][left + 5] == red, power % 2 == 0) << power;
    }
    std::istringstream across(screen_row(horizontal_label_row));
    std::vector<std::string> labels;
    for (std::string label; across >> label;) labels.push_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "10", "100", "1000"}));
    // "10" and "100" centred on their lines
    std::string row = screen_row(horizontal_label_row);
    EXPECT_EQ(row.find(" 10 ") + 2, static_cast<std::size_t>((left + 186) / 8 + 1));
    labels.clear();
    for (int text_row = 1; text_row < horizontal_label_row; ++text_row) {
        std::istringstream beside(screen_row(text_row).substr(0, 8));
        for (std::string label; beside >> label;) labels.push_back(label);
    }
    // nine powers of ten take every second on the screen's rows
    EXPECT_EQ(labels, (std::vector<std::string>{"1e8", "1e6", "10000", "100", "1"}));
}

// The automatic range of a logarithmic y-axis: the values above 0, widened
// to powers of ten, at least a decade; a linear y-axis keeps its rule.
TEST_F(AxesTest, AutomaticRangeOfALogarithmicAxis) {
    struct Case {
        const char* axes;
        const char* plot;
        double y_min, y_max;
    };
    const Case cases[] = {
        {"axes log xy", "plot x;1/x;0.1,10", 0.1, 10},
        {"axes log y", "plot x;5;0,1", 1, 10},
        {"axes log y", "plot x;10;0,1", 10, 100},
        {"axes log y", "plot x;x-5;1,10", 0.01, 10},  // the values above 0 alone
        {"axes log y", "plot x;exp(x);-10,10", 1e-5, 1e5},
        {"axes log x", "plot x;x^2;1,3", 0, 10},
        {"axes log x", "plot x;x;1,10,2,3", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        run(c.axes);
        run(c.plot);
        EXPECT_FALSE(workspace.error);
        EXPECT_EQ(graph.y_min, c.y_min);
        EXPECT_EQ(graph.y_max, c.y_max);
    }
}

// A range at or below 0 on a logarithmic axis, and curves with no value
// above 0 for one to find its range by, are refused in a sentence; the
// graph stays as it was.
TEST_F(AxesTest, RangesAtOrBelowZeroRefused) {
    const std::string x_refused =
        "A logarithmic x-axis needs a range above 0; nothing was drawn.\n";
    const std::string y_refused =
        "A logarithmic y-axis needs a range above 0; nothing was drawn.\n";
    const std::string wait = "Scaling axes; please wait.\n";
    const std::string no_value =
        "No curve has a value above 0 on this range to show on a logarithmic y-axis.\n";
    struct Case {
        const char* line;
        std::string message;
    };
    const Case cases[] = {
        {"plot x;x;0,10", wait + x_refused},
        {"plot x;x;-1,10", wait + x_refused},
        {"plot x;x;1,10,0,5", wait + y_refused},
        {"plot x;x;1,10,-5,5", wait + y_refused},
        {"plot x;x;0,10,0,5", wait + x_refused},  // both: the horizontal one
        {"plot x;-x;1,10", wait + no_value},
        {"zoom 0,10", x_refused},
        {"zoom 1,10,-1,1", y_refused},
        {"zoom -5,5,1,2", x_refused},
        {"zoom 1,4", no_value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        reset_program();
        run("axes log xy");
        run("plot x;x^2-20;5,10");
        ASSERT_FALSE(workspace.error);
        GraphState before = graph;
        int curves = graph_model.curve_count;
        EXPECT_EQ(said(c.line), c.message);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(std::memcmp(&graph, &before, sizeof graph), 0);
        EXPECT_EQ(graph_model.curve_count, curves);
    }
}

// Zooming about a point keeps it where it stands, by its logarithm; the
// pointer reads the frame's middle as the geometric mean of the range.
TEST_F(AxesTest, ZoomsAboutALogarithm) {
    run("axes log xy");
    run("plot x;x;1,10000,1,10000");
    double x, y;
    ASSERT_TRUE(graph_point_of_pixel(layout::origin_x, layout::origin_y, &x, &y));
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
    run("zoom in");
    EXPECT_NEAR(graph.x_min, 10, 1e-9);
    EXPECT_NEAR(graph.x_max, 1000, 1e-9);
    run("zoom out 4");
    EXPECT_NEAR(graph.x_min, 0.01, 1e-14);
    EXPECT_NEAR(graph.x_max, 1e6, 1e-6);
    EXPECT_FALSE(workspace.error);
}

}  // namespace
