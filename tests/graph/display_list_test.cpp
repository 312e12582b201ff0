// tests/graph/display_list_test.cpp: the record the graph commands keep of
// what they drew, checked against the screen they drew on and against values
// computed here; and the page a vector capture makes of it.
#include "graph/display_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/screen.h"
#include "display/variant.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "graph/vector_drawing.h"
#include "layout/screen_layout.h"
#include "shell/command_loop.h"
#include "stats/fit.h"
#include "support/test_support.h"

namespace {

class DisplayListTest : public ProgramTest {
protected:
    void run(const std::string& text) {
        workspace.error = false;
        std::strcpy(line, text.c_str());
        run_command_line(line);
    }
    char line[line_buffer_size];
};

int screen_pixel(double column, double row) {
    return screen.pixel[static_cast<int>(row) + layout::origin_y]
                       [static_cast<int>(column) + layout::origin_x];
}

// plot and over: the labels and the scale note as the screen shows them, the
// grid and axes, and each curve with its colour, its sample points (x_min,
// then running sums of dx) and its values; every line ends where the screen
// has a pixel of the curve's colour.
TEST_F(DisplayListTest, RecordsWhatPlotAndOverDrew) {
    run("plot x;sin(x);-10,10");
    script_input({"y"});
    run("over x;cos(x)");

    ASSERT_EQ(display_list.text_count, 1 + 9 + 11);
    const RecordedText& note = display_list.texts[0];
    EXPECT_EQ(note.row, layout::dialogue_top);
    EXPECT_EQ(note.column, 1);
    EXPECT_STREQ(note.text, variant::vga
                                ? "Scaling: 0.03571 (units per point) for the x-axis and 0.005556 "
                                  "for the y-axis."
                                : "Scaling: 0.03571 (units per point) for the x-axis and 0.008333 "
                                  "for the y-axis.");
    const RecordedText& top = display_list.texts[1];
    EXPECT_EQ(top.row, 1);
    EXPECT_STREQ(top.text, "1.");
    const RecordedText& left = display_list.texts[10];
    EXPECT_EQ(left.row, layout::dialogue_top - 1);
    EXPECT_EQ(left.column, 9);
    EXPECT_STREQ(left.text, "-10.");
    for (int i = 0; i < display_list.text_count; ++i) {
        const RecordedText& text = display_list.texts[i];
        if (i > 0) {
            EXPECT_EQ(text.text[0], screen_character(text.row, text.column)) << i;
        }
    }
    EXPECT_EQ(display_list.line_count, 11 + 9 + 2);
    EXPECT_EQ(display_list.mark_count, 0);
    EXPECT_TRUE(display_list_complete());

    ASSERT_EQ(display_list.curve_count, 2);
    const char* texts[] = {"sin(x)", "cos(x)"};
    const int colours[] = {white, yellow};
    double dx = 20.0 / 560;
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(texts[c]);
        const RecordedCurve& curve = display_list.curves[c];
        EXPECT_STREQ(curve.text, texts[c]);
        EXPECT_EQ(curve.colour, colours[c]);
        ASSERT_EQ(curve.count, curve_point_limit);
        EXPECT_EQ(curve.step[0], PenStep::moved);
        EXPECT_EQ(curve.column[0], -279);
        double x = -10;
        for (int i = 0; i < curve.count; ++i) {
            EXPECT_EQ(curve.x[i], x) << i;
            double expected = c == 0 ? std::sin(x) : std::cos(x);
            EXPECT_NEAR(curve.value[i], expected, 1e-13) << i;
            x = i == 0 ? -10 + dx : x + dx;
            if (i > 0) {
                EXPECT_EQ(curve.column[i], -281 + i);
            }
        }
    }
    // the overlay is the last thing drawn: its pixels are all on the screen
    const RecordedCurve& cosine = display_list.curves[1];
    int drawn = 0;
    for (int i = 0; i < cosine.count; ++i) {
        if (cosine.step[i] != PenStep::drawn) continue;
        ++drawn;
        EXPECT_EQ(screen_pixel(cosine.column[i], std::trunc(cosine.row[i])), yellow) << i;
    }
    EXPECT_GT(drawn, 500);  // all but the points at -1, the frame's bottom line
}

// A curve that fails on part of the range records those points as failed and
// starts again with a placed point; values outside the range lift the pen.
TEST_F(DisplayListTest, RecordsBreaks) {
    run("plot x;ln(x);-1,1,-3,3");
    ASSERT_EQ(display_list.curve_count, 1);
    const RecordedCurve& curve = display_list.curves[0];
    int failed = 0, outside = 0;
    for (int i = 0; i < curve.count; ++i) {
        if (curve.x[i] <= 0) {
            EXPECT_EQ(curve.step[i], PenStep::failed) << curve.x[i];
        } else {
            EXPECT_NE(curve.step[i], PenStep::failed) << curve.x[i];
            EXPECT_NEAR(curve.value[i], std::log(curve.x[i]), 1e-13);
        }
        // a line is drawn only from a point the pen is on
        if (i > 0 && curve.step[i] == PenStep::drawn) {
            EXPECT_NE(curve.step[i - 1], PenStep::failed) << i;
            EXPECT_NE(curve.step[i - 1], PenStep::outside) << i;
        }
        failed += curve.step[i] == PenStep::failed;
        outside += curve.step[i] == PenStep::outside;
    }
    EXPECT_NEAR(failed, 281, 1);  // x_min and the columns up to 0 (the sum may miss 0)
    EXPECT_GT(outside, 0);        // ln(x) below -3 lifts the pen
}

// A new frame starts the record afresh; more curves than it keeps make it
// incomplete, and the captures made from it say so while PNG still works.
TEST_F(DisplayListTest, NewFrameAndOverflow) {
    run("plot x;sin(x);-10,10");
    script_input({"c"});
    run("over x;cos(x)");
    run("plot x;x^2;-1,1");
    EXPECT_EQ(display_list.curve_count, 1);
    EXPECT_STREQ(display_list.curves[0].text, "x^2");
    for (int i = 1; i < recorded_curve_limit; ++i) {
        script_input({"w"});
        run("over x;x+" + std::to_string(i));
    }
    EXPECT_TRUE(display_list_complete());
    script_input({"w"});
    run("over x;-x");
    EXPECT_FALSE(display_list_complete());
    take_dialogue_output();
    run("capture /tmp/tarvex_display_list_" + std::to_string(getpid()) + ".svg");
    EXPECT_EQ(take_dialogue_output(),
              "This graph holds more than a drawing or table of it can keep; capture it as .png "
              "or .pcx.\n");
    EXPECT_TRUE(workspace.error);
    run("plot x;x;0,1");
    EXPECT_TRUE(display_list_complete());
}

// cfit records every data point with its weight and the fitted curve's value
// there, before the curve; each mark's centre is where the screen put it.
TEST_F(DisplayListTest, RecordsTheFitsMarks) {
    std::string data = "/tmp/tarvex_display_list_" + std::to_string(getpid()) + ".dat";
    std::FILE* file = std::fopen(data.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("0 3 1\n1 1.5 2\n2 1 1\n3 1.5 0.5\n4 3\n5 5.5\n6 9\n", file);
    std::fclose(file);
    run("cfit " + data);
    std::remove(data.c_str());
    ASSERT_FALSE(workspace.error);
    ASSERT_EQ(display_list.mark_count, points.point_count);
    for (int i = 0; i < display_list.mark_count; ++i) {
        const RecordedMark& mark = display_list.marks[i];
        EXPECT_EQ(mark.x, points.x[i + 1]);
        EXPECT_EQ(mark.y, points.y[i + 1]);
        EXPECT_EQ(mark.weight, points.weight[i + 1]);
        EXPECT_TRUE(mark.fitted_known);
        double fitted = 0;
        for (int j = 0; j <= fit.fit_degree; ++j)
            fitted = fitted * mark.x + fit.fit_coefficients[j];
        EXPECT_NEAR(mark.fitted, fitted, 1e-4 * (1 + std::fabs(fitted)));  // "%g" coefficients
        EXPECT_NE(screen_pixel(std::lround(mark.column), std::lround(mark.row)), black);
    }
    ASSERT_EQ(display_list.curve_count, 1);
    EXPECT_STREQ(display_list.curves[0].text, graph.graph_text);
}

// The page is 16 cm wide and shows the rows down to the scale note at the
// screen's proportions (12 cm for the whole screen); a note that runs past
// the last column adds the row it goes on in.
TEST_F(DisplayListTest, PageSize) {
    constexpr double cm = 72 / 2.54;
    run("plot x;sin(x);-10,10");
    PageSize page = vector_page_size();
    EXPECT_NEAR(page.width, 16 * cm, 1e-9);
    double row_height = 12 * cm * variant::cell_height / variant::screen_height;
    EXPECT_NEAR(page.height, layout::dialogue_top * row_height, 1e-9);
    run("plot x;x;0,1e-30");
    ASSERT_GT(std::strlen(display_list.texts[0].text), 80u);
    EXPECT_NEAR(vector_page_size().height, (layout::dialogue_top + 1) * row_height, 1e-9);
}

}  // namespace
