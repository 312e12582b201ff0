// tests/graph/trace_test.cpp: the curve that trace_curve draws, its caption,
// its silence about failures and the flags it leaves.
#include "graph/trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen.h"
#include "expr/compile.h"
#include "expr/workspace.h"
#include "graph/graph_state.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "support/test_support.h"

namespace {

struct Point {
    int x, y;  // graph coordinates
    bool operator==(const Point&) const = default;
};

class TraceTest : public ProgramTest {
protected:
    // A model curve for `text` against x, traced in white on a cleared screen.
    void trace(const char* text, double x_min, double x_max, double y_min, double y_max) {
        start_graph_model({x_min, x_max, y_min, y_max});
        char code[graph_code_size];
        ASSERT_EQ(compile_expression(text, code, graph_code_size), 1);
        ModelCurve& curve = add_model_curve({text, code, 'x' - 'a', white, CurveSource::plot});
        take_dialogue_output();
        trace_curve(curve, screen_canvas());
    }
    // The white pixels of the graph area, in graph coordinates, row by row
    // (the caption below it is white text).
    std::vector<Point> white_pixels() {
        std::vector<Point> points;
        for (int y = 0; y <= layout::clip_bottom; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (screen.pixel[y][x] == white) {
                    points.push_back({x - layout::origin_x, y - layout::origin_y});
                }
            }
        }
        return points;
    }
};

// With one point per row of values (dy = 1) and y_mid = 0, a value of 0.5
// lies half a point above the middle: the first point places the pen on row 1
// at column -279, every other point draws to row 0, from column -280 on.
TEST_F(TraceTest, PlacingRowAndDrawingRowDiffer) {
    const double half = layout::frame_height / 2;
    trace("0.5", -1, 1, -half, half);
    std::vector<Point> expected;
    for (int x = -280; x <= 280; ++x) expected.push_back({x, 0});
    expected.push_back({-279, 1});  // where the line back to column -280 starts
    EXPECT_EQ(white_pixels(), expected);
}

// After a lift the next point is placed with a pixel on its placing row and
// the curve goes on from there; nothing is drawn where the evaluation fails.
TEST_F(TraceTest, FailuresLiftThePenSilently) {
    const double half = layout::frame_height / 2;
    trace("0.5+0*sqrt(x)", -1, 1, -half, half);
    EXPECT_EQ(take_dialogue_output(), "Graph of 0.5+0*sqrt(x).\n");
    std::vector<Point> got = white_pixels();
    ASSERT_FALSE(got.empty());
    std::vector<Point> on_row_one, on_row_zero;
    for (const auto& p : got) {
        if (p.y == 1) on_row_one.push_back(p);
        if (p.y == 0) on_row_zero.push_back(p);
    }
    ASSERT_EQ(on_row_one.size(), 1u);  // the placed point
    ASSERT_FALSE(on_row_zero.empty());
    EXPECT_EQ(on_row_one.size() + on_row_zero.size(), got.size());
    int placed = on_row_one[0].x;
    EXPECT_GT(placed, -3);  // where x turns non-negative, about the centre
    EXPECT_LT(placed, 3);
    EXPECT_EQ(on_row_zero.front().x, placed + 1);
    EXPECT_EQ(on_row_zero.back().x, 280);
    EXPECT_EQ(on_row_zero.size(), static_cast<std::size_t>(280 - placed));
}

// ln(x) from -1 to 1 within -5..5: nothing left of the centre, no message,
// the curve begins a little right of it; all flags as a finished trace leaves them.
TEST_F(TraceTest, LogarithmBeginsRightOfCentre) {
    trace("ln(x)", -1, 1, -5, 5);
    EXPECT_EQ(take_dialogue_output(), "Graph of ln(x).\n");
    EXPECT_FALSE(workspace.error);
    EXPECT_FALSE(workspace.quiet);
    EXPECT_TRUE(graph_on_screen());
    EXPECT_TRUE(graph_plotted_yet());
    std::vector<Point> got = white_pixels();
    ASSERT_FALSE(got.empty());
    int leftmost = 280;
    for (const auto& p : got) leftmost = std::min(leftmost, p.x);
    EXPECT_GT(leftmost, 0);
    EXPECT_LT(leftmost, 10);
}

// An expression that fails everywhere draws nothing and still finishes the
// graph: caption only, flags set, error flag clear.
TEST_F(TraceTest, EveryEvaluationFails) {
    ASSERT_FALSE(graph_plotted_yet());
    trace("sqrt(-1-x*x)", -1, 1, -1, 1);
    EXPECT_EQ(take_dialogue_output(), "Graph of sqrt(-1-x*x).\n");
    EXPECT_TRUE(white_pixels().empty());
    EXPECT_FALSE(workspace.error);
    EXPECT_FALSE(workspace.quiet);
    EXPECT_TRUE(graph_on_screen());
    EXPECT_TRUE(graph_plotted_yet());
}

// The variable is advanced by repeated addition: 562 steps after x_min.
TEST_F(TraceTest, VariableEndsOneStepPastTheSweep) {
    trace("x", 0, 560, 0, 1);
    EXPECT_DOUBLE_EQ(workspace.variable['x' - 'a'], 562);
}

// A straight line through the frame: each column gets the row of its value,
// evaluated one step to the right (column k shows x_min + (k + 281) dx).
TEST_F(TraceTest, LineFollowsTheValues) {
    const double half = layout::frame_height / 2;
    // y = x - 281 with dx = 1: column k has the value k, drawn on row 1 - k
    trace("x-281", 0, 560, -half, half);
    std::vector<Point> got = white_pixels();
    for (int column = -half + 2; column <= half - 2; ++column) {
        SCOPED_TRACE(column);
        Point expected = {column, 1 - column};
        EXPECT_NE(std::find(got.begin(), got.end(), expected), got.end());
    }
    for (const auto& p : got) {
        EXPECT_LE(std::abs(p.y - (1 - p.x)), 1) << p.x << ", " << p.y;
    }
}

// Values far beyond the vertical range give rows the display cannot hold;
// they are placed just outside the graph area, and nothing is drawn.
TEST_F(TraceTest, HugeValuesDrawNothing) {
    trace("1e300*x", -1, 1, -1, 1);
    EXPECT_TRUE(white_pixels().empty());
}

// A curve that leaves the range and comes back is cut at the border of the
// graph area: its steep pieces from far below reach the area's last row, and
// the rows between the area and the dialogue window stay black.
TEST_F(TraceTest, CurveLeavingTheRangeIsClipped) {
    trace("tan(x)", -10, 10, -1, 1);
    std::vector<Point> inside = white_pixels();
    EXPECT_TRUE(std::any_of(inside.begin(), inside.end(), [](const Point& p) {
        return p.y + layout::origin_y == layout::clip_bottom;
    }));
    int dialogue_first_pixel_row = (layout::dialogue_top - 1) * variant::cell_height;
    int outside = 0;
    for (int y = layout::clip_bottom + 1; y < dialogue_first_pixel_row; ++y) {
        for (int x = 0; x < screen.width; ++x) outside += screen.pixel[y][x] == white;
    }
    EXPECT_EQ(outside, 0);
}

}  // namespace
