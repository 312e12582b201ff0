// tests/graph/frame_test.cpp: the label format, and the frame that
// draw_frame puts on the screen: scale message, labels, grid, axes, window.
#include "graph/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen.h"
#include "display/variant.h"
#include "expr/workspace.h"
#include "graph/graph_state.h"
#include "graph/plot.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "support/test_support.h"

namespace {

struct LabelCase {
    double value;
    const char* text;
};

const LabelCase label_cases[] = {
    {0, "0."},
    {-0.0, "0."},
    {10, "10."},
    {100, "100"},
    {2.5, "2.5"},
    {-0.25, "-0.25"},
    {12.34, "12.3"},
    {999.7, "1000"},
    {1000, "1.e+003"},
    {1234, "1.23e+003"},
    {-1234, "-1.23e+003"},
    {0.05, "5.e-002"},
    {0.00000015, "1.5e-007"},
    {0.1, "0.1"},
    {0.0999, "9.99e-002"},
    {0.09996, "1.e-001"},  // the exponent is taken before rounding
    {9.996, "10."},
    {99.96, "100."},
    {1, "1."},
    {0.75, "0.75"},
    {8.75, "8.75"},
    {-8, "-8."},
    {1e100, "1.e+100"},
    {-2.5e-300, "-2.5e-300"},
    {123456, "1.23e+005"},
};

// The label format across its fixed and exponent forms, and at their edges.
TEST(FormatLabel, Cases) {
    for (const auto& c : label_cases) {
        SCOPED_TRACE(c.text);
        char text[24];
        format_label(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

// A screen row of 80 blanks with the given texts at their columns.
std::string row_with(std::initializer_list<std::pair<int, const char*>> labels) {
    std::string row(80, ' ');
    for (const auto& [column, text] : labels) {
        std::string label = text;
        row.replace(column - 1, label.size(), label);
    }
    return row;
}

constexpr int horizontal_label_row = layout::dialogue_top - 1;

std::vector<int> vertical_label_rows() {
    if (variant::vga) return {1, 3, 6, 9, 12, 15, 18, 21, 23};
    return {1, 3, 5, 7, 10, 12, 14, 16, 18};
}

class DrawFrameTest : public ProgramTest {
protected:
    void set_ranges(double x_min, double x_max, double y_min, double y_max) {
        graph.x_min = x_min;
        graph.x_max = x_max;
        graph.y_min = y_min;
        graph.y_max = y_max;
    }
    // Colour of the pixel at graph coordinates.
    int pixel(int x, int y) { return screen.pixel[layout::origin_y + y][layout::origin_x + x]; }
};

// Labels of x from -10 to 10 and y from -1 to 1 at their rows and columns.
TEST_F(DrawFrameTest, LabelsOfSymmetricRanges) {
    set_ranges(-10, 10, -1, 1);
    draw_frame(graph_model, screen_canvas());
    EXPECT_EQ(screen_row(horizontal_label_row), row_with({{9, "-10."},
                                                          {16, "-8."},
                                                          {23, "-6."},
                                                          {30, "-4."},
                                                          {37, "-2."},
                                                          {44, "0."},
                                                          {51, "2."},
                                                          {58, "4."},
                                                          {65, "6."},
                                                          {72, "8."},
                                                          {76, "10."}}));
    const char* const labels[] = {"1.",    "0.75", "0.5",   "0.25", "0.",
                                  "-0.25", "-0.5", "-0.75", "-1."};
    std::vector<int> rows = vertical_label_rows();
    for (int row = 1; row < horizontal_label_row; ++row) {
        SCOPED_TRACE(row);
        std::string expected(80, ' ');
        for (int i = 0; i < 9; ++i) {
            if (rows[i] == row) expected = row_with({{1, labels[i]}});
        }
        EXPECT_EQ(screen_row(row), expected);
    }
}

// With y_min exactly 0 the snap to zero is measured against y_max.
TEST_F(DrawFrameTest, LabelsFromZero) {
    set_ranges(0, 1, 0, 10);
    draw_frame(graph_model, screen_canvas());
    const char* const labels[] = {"10.", "8.75", "7.5", "6.25", "5.", "3.75", "2.5", "1.25", "0."};
    std::vector<int> rows = vertical_label_rows();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(screen_row(rows[i]), row_with({{1, labels[i]}}));
    }
    EXPECT_EQ(screen_row(horizontal_label_row), row_with({{9, "0."},
                                                          {16, "0.1"},
                                                          {23, "0.2"},
                                                          {30, "0.3"},
                                                          {37, "0.4"},
                                                          {44, "0.5"},
                                                          {51, "0.6"},
                                                          {58, "0.7"},
                                                          {65, "0.8"},
                                                          {72, "0.9"},
                                                          {76, "1."}}));
}

// The running sums of both label loops miss zero by a rounding remainder
// (-2.2e-16 and 2.8e-17 here); the labels there are snapped to exactly 0.
TEST_F(DrawFrameTest, SnapsRoundingRemainderToZero) {
    set_ranges(-1.1, 1.1, -0.4, 0.4);
    draw_frame(graph_model, screen_canvas());
    EXPECT_EQ(screen_row(horizontal_label_row), row_with({{9, "-1.1"},
                                                          {16, "-0.88"},
                                                          {23, "-0.66"},
                                                          {30, "-0.44"},
                                                          {37, "-0.22"},
                                                          {44, "0."},
                                                          {51, "0.22"},
                                                          {58, "0.44"},
                                                          {65, "0.66"},
                                                          {72, "0.88"},
                                                          {76, "1.1"}}));
    EXPECT_EQ(screen_row(vertical_label_rows()[4]), row_with({{1, "0."}}));
    EXPECT_EQ(screen_row(vertical_label_rows()[8]), row_with({{1, "-0.4"}}));
}

// The scale message, and the text position after it in the dialogue window.
TEST_F(DrawFrameTest, ScaleMessage) {
    set_ranges(-10, 10, -1, 1);
    draw_frame(graph_model, screen_canvas());
    std::string expected = variant::vga ? "Scaling: 0.03571 (units per point) for the x-axis and "
                                          "0.005556 for the y-axis.\n"
                                        : "Scaling: 0.03571 (units per point) for the x-axis and "
                                          "0.008333 for the y-axis.\n";
    EXPECT_EQ(take_dialogue_output(), expected);
    EXPECT_EQ(screen.window.top, layout::dialogue_top);
    EXPECT_EQ(screen.window.bottom, layout::dialogue_bottom);
    EXPECT_EQ(get_text_position().row, 2);
    EXPECT_EQ(get_text_position().column, 1);

    set_ranges(0, 1e5, 0, 1e-5);
    draw_frame(graph_model, screen_canvas());
    std::string message = take_dialogue_output();
    EXPECT_NE(message.find("e-008"), std::string::npos) << message;
}

// While the fit flag is set the dialogue window starts one row lower.
TEST_F(DrawFrameTest, FitFlagMovesTheWindow) {
    set_ranges(-10, 10, -1, 1);
    begin_fit_layout();
    draw_frame(graph_model, screen_canvas());
    EXPECT_EQ(screen.window.top, layout::dialogue_top + 1);
    EXPECT_EQ(screen.window.bottom, layout::dialogue_bottom);
}

// Drawing the frame clears the screen and both box flags.
TEST_F(DrawFrameTest, ClearsBoxesAndScreen) {
    set_ranges(-10, 10, -1, 1);
    note_box_drawn(ShowBox::functions);
    note_box_drawn(ShowBox::variables);
    set_color(green);
    set_pixel(13, 17);
    draw_frame(graph_model, screen_canvas());
    EXPECT_FALSE(box_shown(ShowBox::functions));
    EXPECT_FALSE(box_shown(ShowBox::variables));
    EXPECT_EQ(pixel(13, 17), black);
    EXPECT_EQ(screen.colour, white);
}

// Every pixel of the plot frame: red grid, magenta axes through the centre
// where the range holds both signs, black elsewhere.
TEST_F(DrawFrameTest, GridAndAxes) {
    struct AxisCase {
        double x_min, x_max, y_min, y_max;
        bool vertical_axis, horizontal_axis;
    };
    const AxisCase cases[] = {
        {-10, 10, -1, 1, true, true},
        {-2, 8, 0, 5, true, false},  // the axis stands at the value 3
        {1, 5, -5, 1, false, true},
        {1, 5, 1, 5, false, false},
    };
    const int top = -(layout::frame_height / 2 - 1);
    const int bottom = layout::frame_height / 2;
    const int row_step = layout::frame_height / 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x_min << ".." << c.x_max << ", " << c.y_min << ".." << c.y_max);
        reset_program();
        set_ranges(c.x_min, c.x_max, c.y_min, c.y_max);
        draw_frame(graph_model, screen_canvas());
        int wrong = 0;
        for (int y = top; y <= bottom + 1; ++y) {  // the bottom grid line is one row lower
            for (int x = -281; x <= 280; ++x) {
                bool grid_column = x >= -280 && (x + 280) % 56 == 0 && y <= bottom;
                bool grid_row = x >= -279 && (y - top) % row_step == 0;
                int expected = black;
                if (grid_column || grid_row) expected = red;
                if (c.vertical_axis && x == 0 && y <= bottom) expected = light_magenta;
                if (c.horizontal_axis && y == 0 && x >= -279) expected = light_magenta;
                if (pixel(x, y) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << pixel(x, y)
                                  << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A horizontal range far from zero compared with its width: the label step
// is lost against x_min, and the loop still ends after its eleven labels.
// The last one runs past column 80 and goes on in the next row, over the
// start of the scale message.
TEST_F(DrawFrameTest, LabelLoopsEndWhenTheStepIsLost) {
    set_ranges(1e17, 1e17 + 16, -1, 1);
    draw_frame(graph_model, screen_canvas());
    std::string row(80, ' ');
    for (int column = 9; column <= 72; column += 7) row.replace(column - 1, 7, "1.e+017");
    row.replace(75, 5, "1.e+0");
    EXPECT_EQ(screen_row(horizontal_label_row), row);
    EXPECT_EQ(screen_row(horizontal_label_row + 1).substr(0, 8), "17aling:");
}

// Ranges whose running label sums, left in a wider register, would end a
// hair past their last end and drop its label: every program (the x87 ones
// too, whose registers are wider) places all of them, here as plotted.
TEST_F(DrawFrameTest, RunningSumsKeepTheLastLabel) {
    const struct {
        const char* argument;
        int row, column;
        const char* label;
    } cases[] = {
        {"x;x;-0.001,0.002", vertical_label_rows()[8], 1, "-0.1"},
        {"x;x;-0.03,0.07,-0.3,0.3", horizontal_label_row, 76, "7.e-002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        reset_program();
        char line[162];
        std::strcpy(line, c.argument);
        plot_command(line);
        ASSERT_FALSE(workspace.error) << take_dialogue_output();
        draw_frame(graph_model, screen_canvas());
        // a label that runs past column 80 goes on in the next row
        std::string rows = screen_row(c.row) + screen_row(c.row + 1);
        EXPECT_EQ(rows.substr(c.column - 1, std::strlen(c.label)), c.label) << rows;
    }
}

}  // namespace
