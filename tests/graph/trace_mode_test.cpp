// tests/graph/trace_mode_test.cpp: trace mode driven by keys: the readout
// and its digits, the steps that read the model's samples, snapping to a
// point of interest, the pan past an end, zooming about the cursor, and the
// ways out (Enter keeps x, Escape changes nothing); none where keys come as lines.
#include "graph/trace_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "display/front_end.h"
#include "display/screen.h"
#include "display/scroll_back.h"
#include "display/typed_input.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/interest_points.h"
#include "graph/pen.h"
#include "layout/screen_layout.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

std::deque<int> keys;
std::vector<std::string> readouts;  // the dialogue's last row at each key wait

int last_row() { return layout::dialogue_bottom; }

int next_key(bool) {
    readouts.push_back(screen_row(last_row()));
    if (keys.empty()) return -1;
    int key = keys.front();
    keys.pop_front();
    return key;
}
const FrontEnd keys_console = key_console(next_key);

// The light green pixels in one screen column at each key wait.
int cross_column = 0;
std::vector<int> crosses;
int next_key_seeing_cross(bool wait) {
    int green = 0;
    for (int y = 0; y < max_screen_height; ++y)
        green += screen.pixel[y][cross_column] == light_green;
    crosses.push_back(green);
    return next_key(wait);
}
const FrontEnd cross_console = key_console(next_key_seeing_cross);

class TraceModeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        scripted = &front_end();
        readouts.clear();
        set_interest_finder(nullptr);  // only the marks, unless a test sets one
    }
    void TearDown() override {
        set_interest_finder(nullptr);
        ProgramTest::TearDown();
    }
    void run(const char* text) {
        workspace.error = false;
        std::strcpy(line, text);
        run_command_line(line);
    }
    void trace(std::initializer_list<int> typed, const char* argument = "trace") {
        keys.assign(typed);
        set_front_end(&keys_console);
        run(argument);
        set_front_end(scripted);  // the fixture's console again
    }
    std::string readout(std::size_t i) {
        std::string row = readouts.at(i);
        return row.substr(0, row.find_last_not_of(' ') + 1);
    }
    char line[256];
    const FrontEnd* scripted = nullptr;
};

TEST_F(TraceModeTest, StepsReadTheModelsSamplesWithTheDigitsTheColumnResolves) {
    run("plot x;x*x;-10,10,0,1");
    const ModelCurve& curve = graph_model.curves[0];
    trace({key_right, key_shift_right, key_left, key_end, key_home, key_escape});
    ASSERT_EQ(readouts.size(), 6u);
    // the middle column, one right, ten more, one back, the ends
    EXPECT_EQ(readout(0), "x = 0  y = 0");
    EXPECT_EQ(readout(1), "x = 0.036  y = 0");  // y within half a row of 0
    EXPECT_EQ(readout(2), "x = 0.393  y = 0.1543");
    // End and Home: the frame's very ends, where no column of the trace lies
    EXPECT_EQ(readout(4), "x = 10  y = 100");
    EXPECT_EQ(readout(5), "x = -10  y = 100");
    EXPECT_EQ(curve.count, 562);
}

// Home and End stand on x1 and x2 exactly, the cross on the frame's first
// and last columns; a step from there goes to the trace's next column in, or
// pans the frame.
TEST_F(TraceModeTest, HomeAndEndStandOnTheFramesEnds) {
    run("plot x;x/20;-10,10,-1,1");
    const ModelCurve& curve = graph_model.curves[0];
    trace({key_home, key_enter});
    EXPECT_EQ(workspace.variable['x' - 'a'], -10);
    trace({key_end, key_enter});
    EXPECT_EQ(workspace.variable['x' - 'a'], 10);
    trace({key_home, key_right, key_enter});
    EXPECT_EQ(workspace.variable['x' - 'a'], curve.x[1]);
    trace({key_end, key_left, key_enter});
    EXPECT_NEAR(workspace.variable['x' - 'a'], 10 - 20.0 / 560, 1e-12);
    // the cross's upright stroke stands whole on the end's column
    for (int key : {key_home, key_end}) {
        cross_column = layout::origin_x + (key == key_home ? -280 : 280);
        crosses.clear();
        keys.assign({key, key_escape});
        set_front_end(&cross_console);
        run("trace");
        set_front_end(scripted);
        ASSERT_EQ(crosses.size(), 2u);
        EXPECT_EQ(crosses[1], 9) << key;
    }
    // a step right of x2 pans: no column beyond the frame is stood on
    trace({key_end, key_right, key_enter});
    EXPECT_EQ(graph.x_max, 12);
    EXPECT_NEAR(workspace.variable['x' - 'a'], 10 + 20.0 / 560, 1e-9);
    run("zoom back");
    // a zoom about an end keeps the cursor on it, now the new frame's end
    trace({key_end, '+', key_enter});
    EXPECT_EQ(graph.x_min, 0);
    EXPECT_EQ(workspace.variable['x' - 'a'], 10);
}

TEST_F(TraceModeTest, EnterKeepsTheXInTheVariableAndEscapeChangesNothing) {
    run("plot t;t+1;0,560,0,1000");
    workspace.variable['t' - 'a'] = -1;
    auto pixels =
        std::vector<std::uint8_t>(&screen.pixel[0][0], &screen.pixel[0][0] + sizeof screen.pixel);
    trace({key_right, key_right, key_escape});
    EXPECT_EQ(workspace.variable['t' - 'a'], -1);
    EXPECT_TRUE(
        std::equal(pixels.begin(), pixels.end(), &screen.pixel[0][0]));  // the cursor is gone
    trace({key_right, key_right, key_enter}, "trace k");
    EXPECT_EQ(workspace.variable['k' - 'a'], 282);
    trace({key_left, key_enter});
    EXPECT_EQ(workspace.variable['t' - 'a'], 279);
    // the readouts are shown, never kept: nothing of them in the look back
    for (int back = 0; back < scroll_back_count(); ++back) {
        EXPECT_EQ(std::strstr(scroll_back_line(back), "y = "), nullptr) << scroll_back_line(back);
    }
}

// Snapping to an intersection on the other curve evaluates that curve at
// the crossing: Escape leaves the person's x as it was all the same.
TEST_F(TraceModeTest, EscapeAfterSnappingToACrossingLeavesTheVariable) {
    run("plot x;sin(x);0,6.3");
    script_input({"y"});
    run("over x;cos(x)");
    run("intersect");
    ASSERT_FALSE(workspace.error);
    run("x=1");
    std::vector<int> typed = {key_up};
    typed.insert(typed.end(), 70, key_right);
    typed.push_back(key_escape);
    keys.assign(typed.begin(), typed.end());
    set_front_end(&keys_console);
    run("trace");
    set_front_end(scripted);
    EXPECT_NE(readout(71).find("intersection"), std::string::npos) << readout(71);
    EXPECT_EQ(workspace.variable['x' - 'a'], 1);
}

TEST_F(TraceModeTest, SnapsToAPointOfInterestWithinTwoColumnsAndNamesIt) {
    run("plot x;sin(x);-10,10");
    pen_interest_mark(3.141592653589793, 0, InterestKind::root, 0);
    // 3.14159 is 87.96 columns right of the middle; step there from 86 columns
    trace({key_shift_right, key_shift_right, key_shift_right, key_shift_right, key_shift_right,
           key_shift_right, key_shift_right, key_shift_right, key_right, key_right, key_right,
           key_right, key_right, key_right, key_escape});
    EXPECT_EQ(readout(14), "x = 3.14159265358979  y = 0  root");
    EXPECT_EQ(readout(11).find("root"), std::string::npos);  // 85 columns: three away
}

// A finder standing for the graph's questions: sin(x)'s roots kπ in the
// stretch asked about, and every stretch it was asked about.
std::vector<std::pair<double, double>> stretches_asked;
void find_sine_roots(int curve, double x1, double x2, std::vector<InterestMark>* found) {
    stretches_asked.push_back({x1, x2});
    for (int k = -3; k <= 3; ++k) {
        double x = k * 3.141592653589793;
        if (x >= x1 && x <= x2) found->push_back({x, 0, InterestKind::root, curve, 0, 0, 0});
    }
}

// Points nobody asked for are found as the cursor comes near them, a stretch
// at a time, each stretch once while the frame stays.
TEST_F(TraceModeTest, SnapsToPointsTheFinderFindsNearTheCursorAskingOnce) {
    run("plot x;sin(x);-10,10");
    stretches_asked.clear();
    set_interest_finder(find_sine_roots);
    std::initializer_list<int> to_pi_and_back = {
        key_shift_right, key_shift_right, key_shift_right, key_shift_right, key_shift_right,
        key_shift_right, key_shift_right, key_shift_right, key_right,       key_right,
        key_right,       key_right,       key_right,       key_right,       key_shift_left,
        key_shift_left,  key_shift_right, key_shift_right, key_escape};
    trace(to_pi_and_back);
    EXPECT_EQ(graph_model.interest_count, 0);  // nothing marked
    EXPECT_EQ(readout(0), "x = 0  y = 0  root");
    EXPECT_EQ(readout(14), "x = 3.14159265358979  y = 0  root");
    EXPECT_EQ(readout(11).find("root"), std::string::npos);  // three columns away
    EXPECT_EQ(readout(18), readout(14));
    // the stretches near the cursor's way only, each once
    std::size_t asked = stretches_asked.size();
    EXPECT_LE(asked, 9u);
    for (std::size_t i = 0; i < asked; ++i) {
        EXPECT_LE(stretches_asked[i].first, 3.6) << i;
        EXPECT_GE(stretches_asked[i].second, -0.1) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(stretches_asked[i], stretches_asked[j]);
    }
    // a new trace asks again (the curves may be others); a zoom does too
    trace({key_escape});
    EXPECT_GT(stretches_asked.size(), asked);
    asked = stretches_asked.size();
    trace({'+', key_escape});
    EXPECT_GT(stretches_asked.size(), asked);
}

// A front end whose keys come as lines (the stream's) runs no trace mode: it
// says so and reads no key.
TEST_F(TraceModeTest, NeedsAFrontEndOfSingleKeys) {
    run("plot x;x;0,10,0,10");
    FrontEnd lines_only = keys_console;
    lines_only.abilities.single_keys = false;
    keys.assign({key_escape});
    set_front_end(&lines_only);
    run("trace");
    set_front_end(scripted);
    EXPECT_TRUE(workspace.error);
    EXPECT_TRUE(readouts.empty());
    EXPECT_EQ(keys.size(), 1u);
    std::string dialogue;
    for (int row = layout::dialogue_top; row <= layout::dialogue_bottom; ++row) {
        dialogue += screen_row(row);
    }
    EXPECT_NE(dialogue.find("Trace mode reads keys one at a time:"), std::string::npos);
}

TEST_F(TraceModeTest, PastAnEndThePanMovesOneGridCellAndPlusZoomsAboutTheCursor) {
    run("plot x;x;0,10,0,10");
    trace({key_home, key_left, key_escape});
    EXPECT_DOUBLE_EQ(graph.x_min, -1);
    EXPECT_DOUBLE_EQ(graph.x_max, 9);
    run("plot x;x;0,10,0,10");
    trace({key_right, '+', key_escape});  // the cursor at x = 5 + 1/56, y the same
    EXPECT_NEAR(graph.x_max - graph.x_min, 5, 1e-12);
    EXPECT_NEAR((graph.x_max + graph.x_min) / 2 - 5, (5 + 10.0 / 560 - 5) / 2, 1e-12);
}

// On a parametric curve the cursor walks the parameter's range in 560 even
// steps from its middle: the readout says t, x and y (the circle's cos t and
// sin t), Home and End go to the range's ends, and Enter keeps t.
TEST_F(TraceModeTest, OnAPlaneCurveTheCursorStepsTheParameter) {
    const double end = 6.28318530717959;
    run("param t;cos(t);sin(t);0,6.28318530717959");
    ASSERT_FALSE(workspace.error);
    trace({key_right, key_shift_left, key_end, key_home, key_right, key_enter});
    ASSERT_EQ(readouts.size(), 6u);
    double step = end / 560;
    double column = (graph.x_max - graph.x_min) / 560,
           row = (graph.y_max - graph.y_min) / layout::frame_height;
    auto expected = [&](const char* t_text, double t) {
        char point[80];
        format_readout(point, sizeof point, std::cos(t), std::sin(t), column, row);
        return std::string("t = ") + t_text + "  " + point;
    };
    EXPECT_EQ(readout(0), expected("3.142", end / 2));
    EXPECT_EQ(readout(1), expected("3.153", 281 * step));
    EXPECT_EQ(readout(2), expected("3.041", 271 * step));
    EXPECT_EQ(readout(3), expected("6.283", end));
    EXPECT_EQ(readout(4), expected("0", 0));
    EXPECT_EQ(readout(5), expected("0.011", step));
    EXPECT_DOUBLE_EQ(workspace.variable['t' - 'a'], step);
}

// Up and Down walk the curves y = f(x) and then the plane curves; on a
// polar curve the readout says where it is undefined.
TEST_F(TraceModeTest, UpAndDownReachThePlaneCurves) {
    run("plot x;x/2;-2,2,-2,2");
    script_input({"y"});
    run("overpolar t;sqrt(t);-1,1");
    trace({key_up, key_home, key_down, key_escape});
    ASSERT_EQ(readouts.size(), 4u);
    EXPECT_EQ(readout(0).rfind("x = 0  y = 0", 0), 0u) << readout(0);
    EXPECT_EQ(readout(1).rfind("t = ", 0), 0u) << readout(1);
    EXPECT_EQ(readout(2), "t = -1  the curve is undefined there");
    EXPECT_EQ(readout(3).rfind("x = ", 0), 0u) << readout(3);
}

TEST(TraceReadout, DigitsFollowTheResolution) {
    char text[80];
    format_readout(text, sizeof text, 1.23456789, -0.5, 0.001, 0.01);
    EXPECT_STREQ(text, "x = 1.2346  y = -0.5");
    format_readout(text, sizeof text, 12345.678, 2e-7, 10, 1e-9);
    EXPECT_STREQ(text, "x = 12346  y = 2e-007");
    format_readout(text, sizeof text, 1.0 / 3, 2.0 / 3, 0, 0);
    EXPECT_STREQ(text, "x = 0.333333333333333  y = 0.666666666666667");
}

}  // namespace
