// tests/graph/frame_ticks_test.cpp: the ticks of a frame labelled at steps
// over ranges of every kind: each a multiple of one step of 1, 2 or 5 times
// a power of ten, inside the frame, and every label on the screen's cells
// apart from its neighbours; the frame draw_frame makes of them.
#include "graph/frame_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/screen.h"
#include "display/variant.h"
#include "graph/frame.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "layout/screen_layout.h"
#include "support/stepped_labels.h"
#include "support/test_support.h"

namespace {

constexpr int label_row = layout::dialogue_top - 1;
constexpr int frame_bottom_line = frame_top_row + layout::frame_height;

// The ranges, used for both axes: tiny widths near and far from zero, huge
// magnitudes, all negative, straddling zero, and those zooms about a point make.
const double ranges[][2] = {
    {-10, 10},
    {-9.982142857142858, 0.017857142857142794},       // plot's -10..10 zoomed in about trace's Home
    {-4.999999999999999e300, 4.999999999999999e300},  // zoomed out by 1e300
    {-1e301, 1e301},
    {1e300, 1.7e308},
    {1 - 1e-12, 1 + 1e-12},
    {1, 1.0000000000002},  // a thousand doubles wide
    {0, 1e-300},
    {0, 1e-320},  // subnormal steps
    {-1e-310, 1e-310},
    {-7.3e5, -7.29e5},
    {-1, -0.999},
    {123456.7, 123456.8},
    {1e6, 1e6 + 1},
    {-0.03, 7},
    {-2.1, 3.3},
    {-7.3, 9.1},
    {0.1, 0.3},
    {-1.999, 1.999},
    {2.25, 4.75},
};

// What every axis's ticks hold: labels at steps of 1, 2 or 5 times a power
// of ten, in the range, on lines in order inside the frame.
void expect_stepped_values(const FrameTicks& ticks, double lo, double hi, bool horizontal) {
    std::vector<std::string> labels;
    for (int i = 0; i < ticks.count; ++i) labels.push_back(ticks.tick[i].label);
    expect_labels_at_steps(labels, horizontal);
    if (ticks.count < 2) return;
    double step = std::fabs(std::strtod(labels[1].c_str(), nullptr) -
                            std::strtod(labels[0].c_str(), nullptr));
    const int first = horizontal ? frame_first_column : frame_top_row;
    const int last = horizontal ? frame_last_column : frame_bottom_line;
    for (int i = 0; i < ticks.count; ++i) {
        SCOPED_TRACE(labels[i]);
        double value = std::strtod(labels[i].c_str(), nullptr);
        EXPECT_GE(value, lo - step * 1e-3);
        EXPECT_LE(value, hi + step * 1e-3);
        if (i > 0) {
            EXPECT_GT(ticks.tick[i].line, ticks.tick[i - 1].line);
        }
        EXPECT_GE(ticks.tick[i].line, first);
        EXPECT_LE(ticks.tick[i].line, last);
    }
}

TEST(FrameTicks, HorizontalLabelsAreStepsApartOnTheirRowUnderTheirLines) {
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range[0] << " to " << range[1]);
        FrameTicks ticks = horizontal_frame_ticks({range[0], range[1], 0, 1});
        expect_stepped_values(ticks, range[0], range[1], true);
        int free_from = 1;  // the first column the next label may take
        for (int i = 0; i < ticks.count; ++i) {
            const FrameTick& tick = ticks.tick[i];
            SCOPED_TRACE(tick.label);
            int length = static_cast<int>(std::strlen(tick.label));
            EXPECT_EQ(tick.row, label_row);
            EXPECT_GE(tick.column, free_from);  // a blank cell after the label before
            EXPECT_LE(tick.column + length - 1, variant::text_columns);
            // the label's pixels span its line's
            int line_pixel = layout::origin_x + tick.line;
            EXPECT_LE((tick.column - 1) * variant::cell_width, line_pixel);
            EXPECT_GT((tick.column - 1 + length) * variant::cell_width, line_pixel);
            free_from = tick.column + length + 1;
        }
    }
}

TEST(FrameTicks, VerticalLabelsAreStepsApartInRowsOfTheirOwnBesideTheFrame) {
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range[0] << " to " << range[1]);
        FrameTicks ticks = vertical_frame_ticks({0, 1, range[0], range[1]});
        expect_stepped_values(ticks, range[0], range[1], false);
        int free_row = 1;
        for (int i = 0; i < ticks.count; ++i) {
            const FrameTick& tick = ticks.tick[i];
            SCOPED_TRACE(tick.label);
            int length = static_cast<int>(std::strlen(tick.label));
            EXPECT_GE(tick.row, free_row);  // a blank row after the label above
            EXPECT_LT(tick.row, label_row);
            EXPECT_GE(tick.column, 1);
            // short labels end before the frame's first pixel column
            int frame_pixel = layout::origin_x + frame_first_column;
            if (length <= frame_pixel / variant::cell_width) {
                EXPECT_LE((tick.column - 1 + length) * variant::cell_width, frame_pixel);
            }
            // the row is the one nearest the line
            double middle = (tick.row - 0.5) * variant::cell_height;
            EXPECT_LE(std::fabs(middle - (layout::origin_y + tick.line + 0.5)),
                      variant::cell_height / 2.0 + 0.5);
            free_row = tick.row + 2;
        }
    }
}

// A range only a few doubles wide cannot be counted in steps: it takes one
// label or none, never one beyond its ends (plot's range 1e17 to 1e17 + 16).
TEST(FrameTicks, ARangeAFewDoublesWideTakesOneLabelAtMost) {
    for (const auto& range : {std::pair{1e17, 1e17 + 16}, std::pair{1.0, 1.0000000000000022}}) {
        for (bool horizontal : {true, false}) {
            FrameTicks ticks = horizontal
                                   ? horizontal_frame_ticks({range.first, range.second, 0, 1})
                                   : vertical_frame_ticks({0, 1, range.first, range.second});
            ASSERT_LE(ticks.count, 1);
            if (ticks.count == 0) continue;
            double value = std::strtod(ticks.tick[0].label, nullptr);
            EXPECT_GE(value, range.first) << ticks.tick[0].label;
            EXPECT_LE(value, range.second) << ticks.tick[0].label;
        }
    }
}

// Labels as the screen writes numbers: the step's digits, three-digit exponents.
TEST(FrameTicks, LabelsOfCommonRanges) {
    const struct {
        double lo, hi;
        bool horizontal;
        std::string labels;
    } cases[] = {
        {-10, 10, true, "-10 -8 -6 -4 -2 0 2 4 6 8 10"},
        {-9.982142857142858, 0.017857142857142794, true, "-9 -8 -7 -6 -5 -4 -3 -2 -1 0"},
        {-5e300, 5e300, true, "-4e+300 -2e+300 0 2e+300 4e+300"},
        {1 - 1e-12, 1 + 1e-12, true, "9.99999999999e-001 1e+000 1.000000000001e+000"},
        {0, 1, false, "1.0 0.8 0.6 0.4 0.2 0.0"},
        {-1e-5, 1e-5, false, "1e-005 5e-006 0 -5e-006 -1e-005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels);
        FrameTicks ticks = c.horizontal ? horizontal_frame_ticks({c.lo, c.hi, 0, 1})
                                        : vertical_frame_ticks({0, 1, c.lo, c.hi});
        std::string labels;
        for (int i = 0; i < ticks.count; ++i) {
            labels += (i > 0 ? " " : "") + std::string(ticks.tick[i].label);
        }
        EXPECT_EQ(labels, c.labels);
    }
}

class SteppedFrameTest : public ProgramTest {
protected:
    int pixel(int x, int y) { return screen.pixel[layout::origin_y + y][layout::origin_x + x]; }
};

// The frame drawn at steps: its labels on the screen where the ticks put
// them, red lines at the border and the ticks, the axes at the value zero
// (x from -2 to 8 puts it a fifth of the way across, not at the centre).
TEST_F(SteppedFrameTest, DrawsLabelsAndTheGridAtTheTicksAndTheAxesAtZero) {
    const GraphRanges ranges = {-2, 8, -0.5, 3.5};
    set_graph_ranges(ranges);
    frame_labels = FrameLabels::steps;
    draw_frame(graph_model, screen_canvas());
    FrameTicks across = horizontal_frame_ticks(ranges), down = vertical_frame_ticks(ranges);
    std::string row(80, ' ');
    for (int i = 0; i < across.count; ++i) {
        row.replace(across.tick[i].column - 1, std::strlen(across.tick[i].label),
                    across.tick[i].label);
    }
    EXPECT_EQ(screen_row(label_row), row);
    for (int i = 0; i < down.count; ++i) {
        const FrameTick& tick = down.tick[i];
        EXPECT_EQ(screen_row(tick.row).substr(tick.column - 1, std::strlen(tick.label)),
                  tick.label);
    }
    int zero_column = frame_column_of(ranges, 0), zero_row = frame_row_of(ranges, 0);
    EXPECT_EQ(zero_column, -280 + 112);
    EXPECT_EQ(zero_row, frame_top_row + 210 * layout::frame_height / 240);
    for (int i = 0; i < across.count; ++i) {
        int x = across.tick[i].line;
        EXPECT_EQ(pixel(x, 10), x == zero_column ? light_magenta : red) << x;
    }
    for (int i = 0; i < down.count; ++i) {
        int y = down.tick[i].line;
        EXPECT_EQ(pixel(100, y), y == zero_row ? light_magenta : red) << y;
    }
    for (int x : {frame_first_column, frame_last_column}) EXPECT_EQ(pixel(x, 5), red);
    for (int y : {frame_top_row, frame_bottom_line}) EXPECT_EQ(pixel(5, y), red);
    EXPECT_NE(pixel(0, 5), light_magenta);  // no axis at the centre
    EXPECT_EQ(pixel(1, 5), black);
}

}  // namespace
