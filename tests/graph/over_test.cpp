// tests/graph/over_test.cpp: the over command: its refusals, the colour
// prompt, the redraw under a box of show, and the new current curve.
#include "graph/over.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/display.h"
#include "display/front_end.h"
#include "display/screen.h"
#include "display/typed_input.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

const char* const colour_prompt = "Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   ";

class OverTest : public ProgramTest {
protected:
    // Runs a command line as the command loop does after reading it.
    void run(const char* text) {
        workspace.error = false;
        std::strcpy(line, text);
        run_command_line(line);
    }
    void plot_sine() {
        run("plot x;sin(x);-10,10");
        ASSERT_FALSE(workspace.error);
        take_dialogue_output();
    }
    int count_pixels(int colour) {
        int count = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) count += screen.pixel[y][x] == colour;
        }
        return count;
    }
    char line[line_buffer_size];
};

// Before any plot: the notice without a line break, nothing else.
TEST_F(OverTest, NoGraphYet) {
    run("over x;cos(x)");
    EXPECT_EQ(take_dialogue_output(), "No graph has been plotted yet; use 'plot'.");
    EXPECT_FALSE(workspace.error);
    EXPECT_EQ(current_graph_text()[0], '\0');
}

// The cosine in yellow on the sine's frame: the frame stays, the caption is
// the new curve's, and the new curve is the current one.
TEST_F(OverTest, YellowCurveOnTheSameFrame) {
    plot_sine();
    int white_before = count_pixels(white);
    GraphState ranges_before = graph;
    script_input({"y"});
    run("over x;cos(x)");
    EXPECT_EQ(take_dialogue_output(), std::string(colour_prompt) + "\nGraph of cos(x).\n");
    EXPECT_FALSE(workspace.error);
    EXPECT_GT(count_pixels(yellow), 500);
    EXPECT_GE(count_pixels(white), white_before - 40);  // the sine stays, bar crossings
    EXPECT_STREQ(current_graph_text(), "cos(x)");
    EXPECT_EQ(current_curve()->variable, 'x' - 'a');
    EXPECT_DOUBLE_EQ(graph.x_min, ranges_before.x_min);
    EXPECT_DOUBLE_EQ(graph.y_max, ranges_before.y_max);
    EXPECT_EQ(screen.colour, white);
}

// Each key picks its colour; others, upper case included, ask again.
TEST_F(OverTest, ColourKeys) {
    struct KeyCase {
        const char* key;
        int colour;
    };
    const KeyCase cases[] = {{"w", white}, {"g", light_grey}, {"y", yellow}, {"c", cyan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        reset_program();
        plot_sine();
        script_input({"W", "", "x", c.key});
        run("over x cos(x)");  // any separator after the letter
        std::string prompt = colour_prompt;
        std::string invalid = "  Invalid color.\n";
        EXPECT_EQ(take_dialogue_output(), prompt + invalid + prompt + invalid + prompt + invalid +
                                              prompt + "\nGraph of cos(x).\n");
        if (c.colour != white) {
            EXPECT_GT(count_pixels(c.colour), 500);
        }
    }
}

// Stopped at the question (Ctrl-C, or Escape in the window and the
// terminal): an interrupted command, nothing drawn, the graph as it was.
TEST_F(OverTest, StoppedAtTheColourQuestion) {
    plot_sine();
    static Screen before;
    before = screen;
    FrontEnd stopping = front_end();
    stopping.read_key = [](bool) { return static_cast<int>(key_interrupt); };
    set_front_end(&stopping);
    run("over x;cos(x)");
    set_front_end(nullptr);
    EXPECT_EQ(take_dialogue_output(), std::string(colour_prompt) + "\nInterrupted.\n");
    EXPECT_TRUE(workspace.error);
    EXPECT_STREQ(current_graph_text(), "sin(x)");
    std::size_t graph_rows =
        static_cast<std::size_t>((layout::dialogue_top - 1) * screen.cell_height);
    EXPECT_EQ(std::memcmp(screen.pixel, before.pixel, graph_rows * sizeof screen.pixel[0]), 0)
        << "the graph area unchanged";
}

// The variable of the new curve is its own, over the same horizontal range.
TEST_F(OverTest, OwnVariable) {
    plot_sine();
    script_input({"c"});
    run("over t;t^2/100");
    EXPECT_EQ(current_curve()->variable, 't' - 'a');
    EXPECT_NEAR(workspace.variable['t' - 'a'], -10 + 562 * 20.0 / 560, 1e-9);
    EXPECT_GT(count_pixels(cyan), 100);
}

// Refusals print their message once and leave the graph state and the screen.
TEST_F(OverTest, Refusals) {
    struct RefusalCase {
        const char* line;
        const char* message;
    };
    const RefusalCase cases[] = {
        {"over", "Error 01: Syntax error in command.\n"},
        {"over x", "Error 01: Syntax error in command.\n"},
        {"over x;", "Error 01: Syntax error in command.\n"},
        {"over 1;x", "Error 01: Syntax error in command.\n"},
        {"over ;x+1", "Error 01: Syntax error in command.\n"},
        {"over x;(x", "Error 07: Syntax error in expression.\n"},
        {"over x; ", "Error 07: Syntax error in expression.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reset_program();
        plot_sine();
        GraphState before = graph;
        run(c.line);
        EXPECT_EQ(take_dialogue_output(), c.message);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(std::memcmp(&graph, &before, sizeof graph), 0);
    }
}

// Under a box of show the frame and the current curve come back first, in
// white, then the new curve is drawn.
TEST_F(OverTest, RedrawsUnderABox) {
    plot_sine();
    set_color(green);
    set_logical_origin(0, 0);
    for (int y = 10; y < 100; ++y) {
        move_to(100, y);
        line_to(300, y);
    }
    set_logical_origin(layout::origin_x, layout::origin_y);
    note_box_drawn(ShowBox::variables);
    script_input({"y"});
    run("over x;cos(x)");
    std::string output = take_dialogue_output();
    EXPECT_EQ(output.rfind("Scaling: ", 0), 0u) << output;
    EXPECT_NE(
        output.find("Graph of sin(x).\n" + std::string(colour_prompt) + "\nGraph of cos(x).\n"),
        std::string::npos)
        << output;
    EXPECT_EQ(count_pixels(green), 0);
    EXPECT_FALSE(box_shown(ShowBox::variables));
    EXPECT_TRUE(graph_on_screen());
    EXPECT_GT(count_pixels(yellow), 500);
}

}  // namespace
