// tests/graph/slide_mode_test.cpp: slide and animate driven by keys: the
// grid of steps, the picture drawn again as plot draws it at the new value,
// Enter keeping the value for the questions after it and Escape putting the
// value and the picture back; the refusals, which change nothing; the sweep
// of animate and its stop at a key; the lines a plain front end writes.
#include "graph/slide_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "display/front_end.h"
#include "display/pointer.h"
#include "display/screen.h"
#include "display/typed_input.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "layout/screen_layout.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

std::deque<int> keys;
std::vector<std::string> readouts;        // the dialogue's last row at each key wait
std::vector<std::string> lines;           // the readouts a plain front end was handed
std::deque<PointerEvent> pointer_events;  // handed over as each key_pointer is read
std::vector<int> knob_columns;            // the slider's knob's first pixel column at each key wait

// The readout row's pixel rows: its top, and one through the knob but off the track.
int readout_top() { return (layout::dialogue_bottom - 1) * screen.cell_height; }
int knob_row() { return readout_top() + 3; }

// The first pixel column of pixel row `y` in `colour`, or -1.
int first_column_in(int y, int colour) {
    for (int x = 0; x < max_screen_width; ++x) {
        if (screen.pixel[y][x] == colour) return x;
    }
    return -1;
}

int next_key(bool) {
    std::string row = screen_row(layout::dialogue_bottom);
    readouts.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    knob_columns.push_back(first_column_in(knob_row(), light_green));
    if (keys.empty()) return -1;
    int key = keys.front();
    keys.pop_front();
    if (key == key_pointer && !pointer_events.empty()) {
        note_pointer_event(pointer_events.front());
        pointer_events.pop_front();
    }
    return key;
}
const FrontEnd keys_console = key_console(next_key);

// The graph area's pixels: what the curves and the frame are drawn on.
std::vector<std::uint8_t> graph_pixels() {
    return std::vector<std::uint8_t>(&screen.pixel[0][0],
                                     &screen.pixel[layout::clip_bottom + 1][0]);
}

// The dialogue window's rows as they stand: the keys' console keeps no output.
std::string dialogue_rows() {
    std::string rows;
    for (int row = layout::dialogue_top; row <= layout::dialogue_bottom; ++row) {
        rows += screen_row(row);
    }
    return rows;
}

constexpr int a = 0, x = 'x' - 'a';

class SlideModeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        scripted = &front_end();
        readouts.clear();
        lines.clear();
        knob_columns.clear();
    }
    void run(const char* text) {
        workspace.error = false;
        std::strcpy(line, text);
        run_command_line(line);
    }
    void run_with_keys(const char* command, std::initializer_list<int> typed,
                       const FrontEnd& console = keys_console) {
        keys.assign(typed);
        set_front_end(&console);
        run(command);
        set_front_end(scripted);
    }
    char line[256];
    const FrontEnd* scripted = nullptr;
};

TEST(SliderValueAfter, StepsOnTheRangesGridAndStaysWithinIt) {
    const SliderRange tenths = {a, 0, 5, 0.1};
    const SliderRange thirds = {a, -1, 2, 0.3};
    struct Case {
        const SliderRange* range;
        double value;
        int steps;
        double expected;
    } cases[] = {
        {&tenths, 1, 1, 1.1},    {&tenths, 1, -1, 0.9},
        {&tenths, 0, 12, 1.2},    // the value as typed, not 12 * 0.1's 1.2000000000000002
        {&tenths, 1.05, 1, 1.1},  // off the grid: the next grid point either way
        {&tenths, 1.05, -1, 1},  {&tenths, 4.95, 1, 5},
        {&tenths, 0.05, -10, 0},  // at most to the ends
        {&tenths, 5, 1, 5},      {&thirds, -1, 1, -0.7},
        {&thirds, 1.7, 10, 2},   {&thirds, 0.2, -1, -0.1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slider_value_after(*c.range, c.value, c.steps), c.expected)
            << c.value << " by " << c.steps;
    }
}

// Each Right draws the graph as plot draws it at the new value; Escape puts
// the value and the picture back, the marks of roots found before included.
TEST_F(SlideModeTest, StepsRedrawAsPlotDrawsTheNewValueAndEscapeRestores) {
    run("a=1");
    run("plot x;a*sin(x);-3,3,-5,5");
    run("roots");
    ASSERT_FALSE(workspace.error);
    std::vector<std::uint8_t> before = graph_pixels();
    run_with_keys("slide a 0,5", {key_right, key_right, key_enter});
    EXPECT_EQ(readouts, (std::vector<std::string>{"a = 1", "a = 1.1", "a = 1.2"}));
    EXPECT_EQ(workspace.variable[a], 1.2);
    const ModelCurve& curve = model_curve(0);
    for (int i = 0; i < curve.count; i += 37) {
        EXPECT_DOUBLE_EQ(curve.value[i], 1.2 * std::sin(curve.x[i])) << curve.x[i];
    }
    std::vector<std::uint8_t> slid = graph_pixels();
    EXPECT_NE(slid, before);

    ProgramTest::SetUp();  // the same graph plotted afresh at a = 1.2
    run("a=1.2");
    run("plot x;a*sin(x);-3,3,-5,5");
    EXPECT_EQ(graph_pixels(), slid);

    run("a=1");
    run("plot x;a*sin(x);-3,3,-5,5");
    run("roots");
    run_with_keys("slide a 0,5", {key_right, key_shift_right, key_end, key_escape});
    EXPECT_EQ(readouts.back(), "a = 5");
    EXPECT_EQ(workspace.variable[a], 1);
    EXPECT_EQ(graph_pixels(), before);
    EXPECT_EQ(screen_row(layout::dialogue_bottom).find("a = "), std::string::npos);
    // Enter back at the value before: its marks hold again too
    run_with_keys("slide a 0,5", {key_right, key_left, key_enter});
    EXPECT_EQ(workspace.variable[a], 1);
    EXPECT_EQ(graph_pixels(), before);
}

// Enter keeps the value and says it; the questions after it answer for it.
TEST_F(SlideModeTest, EnterKeepsTheValueForTheQuestionsAfter) {
    run("a=1");
    run("plot x;x-a;-10,10,-10,10");
    run_with_keys("slide a 0,5,0.25", {key_right, key_right, key_left, key_enter});
    EXPECT_EQ(workspace.variable[a], 1.25);
    EXPECT_NE(dialogue_rows().find("a = 1.25 "), std::string::npos);
    take_dialogue_output();
    run("roots");
    EXPECT_NE(take_dialogue_output().find("1.25"), std::string::npos);
}

// The slider drawn right of the readout, its track from the middle of text
// column 32 to that of column 78 (pixels 252 to 620): the knob stands where
// the value lies on it, and a drag over the track or the button let go on it
// puts the value of the grid nearest there; elsewhere the pointer does nothing.
TEST_F(SlideModeTest, ThePointerPutsTheSlidersKnob) {
    run("a=1");
    run("plot x;a*x;-10,10,-100,100");
    int middle = readout_top() + screen.cell_height / 2;
    pointer_events.assign({
        {PointerAction::box, 300, 100, 620, middle},            // a drag let go at the right end
        {PointerAction::move, 436, middle, 436, middle, true},  // dragged to the middle
        {PointerAction::move, 300, middle, 300, middle},        // moved, no button held
        {PointerAction::box, 436, middle, 500, 100},            // let go over the graph
        {PointerAction::move, 326, middle - 7, 326, middle - 7, true},  // 1.0054: the grid's 1
    });
    run_with_keys("slide a 0,5",
                  {key_pointer, key_pointer, key_pointer, key_pointer, key_pointer, key_enter});
    EXPECT_EQ(readouts, (std::vector<std::string>{"a = 1", "a = 5", "a = 2.5", "a = 2.5", "a = 2.5",
                                                  "a = 1"}));
    // the knob, five pixels wide, about 252 + 0.2 * 368, 620, 436, 436, 436, 326
    EXPECT_EQ(knob_columns, (std::vector<int>{324, 618, 434, 434, 434, 324}));
    EXPECT_EQ(workspace.variable[a], 1);
    EXPECT_EQ(first_column_in(knob_row(), light_green), -1);  // the slider went with the readout
    EXPECT_EQ(first_column_in(middle, light_grey), -1);
}

// A curve that calls a stored function uses the variables the function does.
TEST_F(SlideModeTest, ACurveUsesTheVariablesOfTheStoredFunctionsItCalls) {
    run("store b=a*x");
    run("plot x;#1+1;-10,10,-100,100");
    ASSERT_FALSE(workspace.error);
    run_with_keys("slide a 0,5", {key_end, key_enter});
    EXPECT_EQ(readouts, (std::vector<std::string>{"a = 0", "a = 5"}));
    EXPECT_EQ(model_curve(0).value[1], 5 * model_curve(0).x[1] + 1);
}

// A value outside the range starts at its low end; Escape gives it back.
TEST_F(SlideModeTest, AValueOutsideTheRangeStartsAtItsLowEnd) {
    run("a=9");
    run("plot x;a*x;-10,10,-100,100");
    run_with_keys("slide a 0,5", {key_home, key_left, key_escape});
    EXPECT_EQ(readouts, (std::vector<std::string>{"a = 0", "a = 0", "a = 0"}));
    EXPECT_EQ(workspace.variable[a], 9);
    EXPECT_EQ(model_curve(0).value[1], 9 * model_curve(0).x[1]);
}

// Each refusal is said, reads no key and leaves the variable and the graph.
TEST_F(SlideModeTest, RefusesWithASentenceAndChangesNothing) {
    struct Case {
        bool plotted;
        const char* command;
        const char* said;
    } cases[] = {
        {false, "slide a 0,5", "No graph has been plotted yet"},
        {true, "slide b 0,5", "No curve of the graph uses b other than"},
        {true, "slide x 0,5", "No curve of the graph uses x other than"},
        {true, "slide a 5,0", "The range needs x1 less than x2"},
        {true, "slide a 0,5,0", "The range needs x1 less than x2"},
        {true, "animate a 0,5,61", "The range needs x1 less than x2"},
        {true, "slide a", "Give a variable and its range"},
        {true, "animate 0,5", "Give a variable and its range"},
    };
    for (const Case& c : cases) {
        ProgramTest::SetUp();
        run("a=2");
        run("b=3");
        if (c.plotted) run("plot x;a*sin(x)+[k=1,3,,sin(k*x)];-10,10,-5,5");
        std::vector<std::uint8_t> shown = graph_pixels();
        double x_before = workspace.variable[x];
        run_with_keys(c.command, {key_right, key_enter});
        EXPECT_EQ(keys.size(), 2u) << c.command;
        EXPECT_NE(dialogue_rows().find(c.said), std::string::npos) << c.command;
        EXPECT_EQ(workspace.variable[a], 2) << c.command;
        EXPECT_EQ(workspace.variable[x], x_before) << c.command;
        EXPECT_EQ(graph_pixels(), shown) << c.command;
    }
}

// A front end whose keys come as lines (the stream's) says in one line that
// the command needs keys, and nothing changes.
TEST_F(SlideModeTest, NeedsAFrontEndOfSingleKeys) {
    run("a=2");
    run("plot x;a*sin(x);-10,10,-5,5");
    FrontEnd lines_only = keys_console;
    lines_only.abilities.single_keys = false;
    for (const char* command : {"slide a 0,5", "animate a 0,5,0.1"}) {
        run_with_keys(command, {key_right}, lines_only);
        EXPECT_TRUE(workspace.error);
        EXPECT_NE(dialogue_rows().find("slide and animate read keys one at a time:"),
                  std::string::npos);
        EXPECT_EQ(keys.size(), 1u);
        EXPECT_EQ(workspace.variable[a], 2);
    }
}

// A plain front end is handed each step's value with the span of the curve,
// and animate's sweep in tenths, ending at x2.
TEST_F(SlideModeTest, APlainFrontEndIsToldEachValueAndTheCurvesSpan) {
    FrontEnd plain = keys_console;
    plain.abilities.plain_text = true;
    plain.readout = [](const char* text) { lines.emplace_back(text); };
    run("a=1");
    run("plot x;a*x+1;-10,10,-100,100");
    run_with_keys("slide a 0,5", {key_right, key_enter}, plain);
    EXPECT_EQ(lines, (std::vector<std::string>{"a = 1  a*x+1 runs from y = -9 to 11",
                                               "a = 1.1  a*x+1 runs from y = -10 to 12"}));
    lines.clear();
    run_with_keys("animate a -1,1,0.05", {}, plain);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "a = -1  a*x+1 runs from y = -9 to 11");
    EXPECT_EQ(lines[5].substr(0, 6), "a = 0 ");
    EXPECT_EQ(lines[10], "a = 1  a*x+1 runs from y = -9 to 11");
    EXPECT_EQ(workspace.variable[a], 1);
}

bool key_typed;
int typed_key(bool) {
    key_typed = false;
    return 'q';
}

// A key typed stops animate's sweep where it stands, and is taken.
TEST_F(SlideModeTest, AnimateStopsAtAKeyKeepingTheValueReached) {
    FrontEnd typing = key_console(typed_key);
    typing.key_waiting = [] { return key_typed; };
    run("a=3");
    run("plot x;a*x;-10,10,-100,100");
    key_typed = true;
    run_with_keys("animate a 0,5,2", {}, typing);
    EXPECT_FALSE(key_typed);
    EXPECT_EQ(workspace.variable[a], 0);
    EXPECT_NE(dialogue_rows().find("a = 0 "), std::string::npos);
    EXPECT_EQ(model_curve(0).value[1], 0);
    key_typed = false;  // none: the sweep runs to its end
    run_with_keys("animate a 0,5,0.1", {}, typing);
    EXPECT_EQ(workspace.variable[a], 5);
    EXPECT_EQ(model_curve(0).value[1], 5 * model_curve(0).x[1]);
}

}  // namespace
