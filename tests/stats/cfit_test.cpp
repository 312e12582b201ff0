// tests/stats/cfit_test.cpp: the cfit command: the degree it chooses, the
// Horner text and the polynomial line, the marks and the curve, and the data
// it refuses without touching the graph.
#include "stats/cfit.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/plot.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "stats/cfit_fit.h"
#include "support/fifo_watch.h"
#include "support/test_support.h"

namespace {

// One file per test process, so that the EGA and VGA tests can run at once.
std::string data_file_path() {
    return testing::TempDir() + "cfit_test_" + std::to_string(getpid()) + ".txt";
}

std::string write_data_file(const std::string& text) {
    std::string path = data_file_path();
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

// Runs the command as the loop hands it over: the name in a line buffer.
void run_cfit(const std::string& name) {
    char line[162];
    std::snprintf(line, sizeof line, "%s", name.c_str());
    workspace.error = false;
    cfit_command(line);
}

// x = 0, 1, ..., 10 with y from the polynomial (highest power first).
std::string eleven_points(const std::vector<double>& coefficients) {
    std::string text;
    for (int x = 0; x <= 10; ++x) {
        double y = 0;
        for (double c : coefficients) y = y * x + c;
        char line[64];
        std::snprintf(line, sizeof line, "%d %.17g\n", x, y);
        text += line;
    }
    return text;
}

class CfitTest : public ProgramTest {
protected:
    void TearDown() override { std::remove(data_file_path().c_str()); }
};

struct ExampleCase {
    const char* name;
    std::vector<double> coefficients;  // of the data, highest power first
    const char* horner_text;
    const char* polynomial_line;
};

// The two eleven-point parabolas: degree 2, their caption and their line,
// each sign that of its own coefficient.
TEST_F(CfitTest, FitsTheElevenPointParabolas) {
    const ExampleCase cases[] = {
        {"3 - 2x + 0.5x^2", {0.5, -2, 3}, "(3+x*(-2+x*0.5))", " + 0.5*x^2 - 2*x + 3"},
        {"x^2 - 3x + 2", {1, -3, 2}, "(2+x*(-3+x*1))", " + 1*x^2 - 3*x + 2"},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program();
        run_cfit(write_data_file(eleven_points(c.coefficients)));
        ASSERT_FALSE(workspace.error) << take_dialogue_output();
        EXPECT_EQ(fit.fit_degree, 2);
        EXPECT_STREQ(current_graph_text(), c.horner_text);
        std::string output = take_dialogue_output();
        EXPECT_NE(output.find("Graph of " + std::string(c.horner_text) + ".\n"), std::string::npos)
            << output;
        std::string printout =
            "Polynomial of best statistical fit: \n" + std::string(c.polynomial_line) + "\n";
        ASSERT_GE(output.size(), printout.size());
        EXPECT_EQ(output.substr(output.size() - printout.size()), printout);
    }
}

// The graph state afterwards describes the fitted polynomial on the
// rounded data ranges; the fit state holds the final fit.
TEST_F(CfitTest, LeavesTheFitAsTheCurrentGraph) {
    run_cfit(write_data_file("-3 7\n1 -2 2\n4 5\n6 40 0.5\n2 1\n"));
    ASSERT_FALSE(workspace.error) << take_dialogue_output();
    // x from -3 to 6 rounds out to -5 and 10, y from -2 to 40 to -2 and 50;
    // holding both signs, each range is symmetric about zero
    EXPECT_EQ(graph.x_max, 10);
    EXPECT_EQ(graph.x_min, -10);
    EXPECT_EQ(graph.y_max, 50);
    EXPECT_EQ(graph.y_min, -50);
    EXPECT_EQ(current_curve()->variable, 'x' - 'a');
    EXPECT_NE(current_curve()->code[0], '\0');
    EXPECT_TRUE(fit_layout());
    EXPECT_TRUE(graph_on_screen());
    EXPECT_TRUE(graph_plotted_yet());
    EXPECT_TRUE(fit.may_extend);
    EXPECT_EQ(points.point_count, 5);
    EXPECT_EQ(points.weight[2], 2);
}

// Every point is a light-green disc, and the curve is drawn over the marks.
// The marks are found on the screen: x = 0..10 spans the frame, so point i
// stands by the grid line at -280 + 56 i; its disc is the green there, at
// most 5 x 5, with the curve passing through it, and higher values higher.
TEST_F(CfitTest, MarksThePointsUnderTheCurve) {
    const std::vector<double> coefficients = {0.5, -2, 3};
    run_cfit(write_data_file(eleven_points(coefficients)));
    ASSERT_FALSE(workspace.error) << take_dialogue_output();
    const int first_row = -layout::origin_y;
    const int last_row = layout::clip_bottom - layout::origin_y;
    const int cell = layout::frame_width / 10;
    const int reach = 4;  // a disc's pixels from its grid line
    std::vector<int> centre_rows;
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        int column = -layout::frame_width / 2 + cell * i;
        int top = last_row + 1, bottom = first_row - 1, left = column + reach,
            right = column - reach;
        for (int y = first_row; y <= last_row; ++y) {
            for (int x = column - reach; x <= column + reach; ++x) {
                if (get_pixel(x, y) != light_green) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_LE(top, bottom) << "no mark";
        EXPECT_LE(bottom - top, 4);
        EXPECT_LE(right - left, 4);
        int curve = 0;  // white on the mark or beside it
        for (int y = top - 1; y <= bottom + 1; ++y) {
            for (int x = left - 1; x <= right + 1; ++x) curve += get_pixel(x, y) == white;
        }
        EXPECT_GT(curve, 0);
        int centre_y = (top + bottom) / 2;
        centre_rows.push_back(centre_y);
    }
    // no green away from the points' columns
    int stray = 0;
    for (int y = first_row; y <= last_row; ++y) {
        for (int x = -layout::frame_width / 2; x <= layout::frame_width / 2; ++x) {
            int offset = (x + layout::frame_width / 2) % cell;
            bool near_a_point = offset <= reach || offset >= cell - reach;
            stray += !near_a_point && get_pixel(x, y) == light_green;
        }
    }
    EXPECT_EQ(stray, 0);
    auto value = [&](int x) {
        double y = 0;
        for (double c : coefficients) y = y * x + c;
        return y;
    };
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) {
            if (value(i) < value(j)) {
                EXPECT_GT(centre_rows[i], centre_rows[j]) << i << " " << j;
            }
        }
    }
}

// The degree chosen is the one whose step lowered the residual variance
// most: a Chebyshev polynomial T_k has little in common with the lower
// degrees, so the big drop comes at k (a line added changes nothing).
TEST_F(CfitTest, ChoosesTheDegreeOfTheLargestDrop) {
    const struct {
        int degree;
        std::vector<double> coefficients;  // highest power first
    } cases[] = {
        {3, {4, 0, -3, 0}},
        {4, {8, 0, -8, 0, 1}},
        {5, {16, 0, -20, 0, 5 + 10, 0}},
        {7, {64, 0, -112, 0, 56, 0, -7, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degree);
        reset_program();
        std::string text;
        for (int i = 0; i <= 40; ++i) {
            double x = -1 + 0.05 * i, y = 0;
            for (double coefficient : c.coefficients) y = y * x + coefficient;
            char line[64];
            std::snprintf(line, sizeof line, "%.17g %.17g\n", x, y);
            text += line;
        }
        run_cfit(write_data_file(text));
        ASSERT_FALSE(workspace.error) << take_dialogue_output();
        EXPECT_EQ(fit.fit_degree, c.degree);
    }
}

// Data that a line fits exactly lower no variance beyond rounding: the fit
// is a line and the person is told; two points allow nothing else.
TEST_F(CfitTest, FallsBackToALineAndSaysWhy) {
    const struct {
        const char* name;
        std::string text;
        const char* line;
        const char* note;
    } cases[] = {
        {"eleven points on a line", eleven_points({2, 1}), " + 2*x + 1\n",
         "No degree above 1 lowered the residual variance: the fit is a line.\n"},
        {"two points", "0 1\n1 3\n", " + 2*x + 1\n",
         "Degrees above 1 were not tried: the data cannot determine them.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program();
        run_cfit(write_data_file(c.text));
        std::string output = take_dialogue_output();
        ASSERT_FALSE(workspace.error) << output;
        EXPECT_EQ(fit.fit_degree, 1);
        EXPECT_NE(
            output.find(std::string("Polynomial of best statistical fit: \n") + c.line + c.note),
            std::string::npos)
            << output;
    }
}

// Five distinct x values determine degrees up to 4: only those are tried,
// and a point of weight 0 adds no degree.
TEST_F(CfitTest, TriesOnlyTheDegreesTheDataDetermine) {
    run_cfit(write_data_file("0 1\n1 0\n2 5\n3 -1\n4 9\n5 100 0\n4 8\n"));
    std::string output = take_dialogue_output();
    ASSERT_FALSE(workspace.error) << output;
    EXPECT_LE(fit.fit_degree, 4);
    EXPECT_NE(output.find("Degrees above 4 were not tried: the data cannot determine them.\n"),
              std::string::npos)
        << output;
    for (int j = 0; j <= fit.fit_degree; ++j) EXPECT_TRUE(std::isfinite(fit.fit_coefficients[j]));
}

// A degree-9 fit with long coefficients: its Horner text is longer than 127
// characters and still compiles and traces.
TEST_F(CfitTest, TracesTheLongestHornerText) {
    // 1.23456789 * T9(x) plus a small term of every lower power: only the
    // step to degree 9 lowers the variance much.
    const double chebyshev_9[] = {256, 0, -576, 0, 432, 0, -120, 0, 9, 0};
    std::string text;
    for (int i = 0; i <= 40; ++i) {
        double x = -1 + 0.05 * i, y = 0;
        for (int j = 0; j <= 9; ++j) y = y * x + 1.23456789 * chebyshev_9[j] - 1.23456789e-5;
        char line[64];
        std::snprintf(line, sizeof line, "%.17g %.17g\n", x, y);
        text += line;
    }
    run_cfit(write_data_file(text));
    std::string output = take_dialogue_output();
    ASSERT_FALSE(workspace.error) << output;
    EXPECT_EQ(fit.fit_degree, 9);
    EXPECT_GT(std::strlen(current_graph_text()), 127u);
    EXPECT_NE(output.find("Graph of " + std::string(current_graph_text()) + ".\n"),
              std::string::npos);
    int white_pixels = 0;
    for (int y = -layout::origin_y; y <= layout::clip_bottom - layout::origin_y; ++y) {
        for (int x = -279; x <= 280; ++x) white_pixels += get_pixel(x, y) == white;
    }
    EXPECT_GT(white_pixels, 400);  // a curve across the frame
}

// Failures: one message, the error flag, and the graph, its state and the
// fit flag as they were before.
TEST_F(CfitTest, RefusesWithoutTouchingTheGraph) {
    std::string too_many;
    for (int i = 1; i <= 1000; ++i)
        too_many += std::to_string(i) + " " + std::to_string(i % 7) + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"format error", "1 2\n3 4 x\n", "Error 13: Invalid statistics file format.\n"},
        {"more than 999 points", too_many, "Too many points: a data file may hold at most 999.\n"},
        {"no points", "\n", "The data file holds no points.\n"},
        {"all x equal", "2 1\n2 5\n2 7\n", "Error 11: Invalid horizontal axis range.\n"},
        {"all y equal", "1 3\n2 3\n4 3\n", "Error 12: Invalid vertical axis range.\n"},
        // Ends below 1 can round across each other: 1.5 up to 2, 0.2 down to 5.
        {"y rounds to an inverted range", "1 0.2\n2 1.5\n3 1\n",
         "Error 12: Invalid vertical axis range.\n"},
        {"all weights 0", "1 2 0\n2 5 0\n3 1 0\n",
         "Two different x values with a non-zero weight are needed for a fit.\n"},
        {"one x with weight", "1 2\n1 5\n3 1 0\n",
         "Two different x values with a non-zero weight are needed for a fit.\n"},
        {"numbers whose squares overflow", "1e200 1e200\n-1e200 2e200\n3e200 -1e200\n",
         "Error 02: Number too large or small to process.\n"},
    };
    run_cfit(write_data_file(eleven_points({0.5, -2, 3})));
    ASSERT_FALSE(workspace.error);
    end_fit_layout(5);  // as the loop leaves it before the next command
    GraphState graph_before = graph;
    static std::uint8_t area_before[max_screen_height][max_screen_width];
    std::memcpy(area_before, screen.pixel, sizeof area_before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        take_dialogue_output();
        run_cfit(write_data_file(c.text));
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), c.message);
        EXPECT_EQ(std::memcmp(&graph, &graph_before, sizeof graph), 0);
        EXPECT_FALSE(fit_layout());
        // The graph area above the dialogue window is as it was.
        int rows = layout::clip_bottom + 1;
        EXPECT_EQ(std::memcmp(area_before, screen.pixel, sizeof screen.pixel[0] * rows), 0);
    }
}

// A file that cannot be opened, and no name at all, give Error 15 with the
// name as typed.
TEST_F(CfitTest, ReportsAFileThatCannotBeOpened) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"no-such-file.txt", "Error 15: Unable to open data file no-such-file.txt.\n"},
        {"", "Error 15: Unable to open data file .\n"},
        {".", "Error 15: Unable to open data file ..\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program();
        take_dialogue_output();
        run_cfit(c.name);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), c.message);
        EXPECT_FALSE(graph_plotted_yet());
        EXPECT_EQ(points.point_count, 0);
    }
}

// A FIFO is refused at once with Error 15, never waited on for a writer.
TEST_F(CfitTest, RefusesAFifoWithoutWaiting) {
    std::string fifo = testing::TempDir() + "cfit_test_fifo_" + std::to_string(getpid());
    EXPECT_TRUE(runs_without_waiting_on_fifo(fifo, FifoUse::read, [&] { run_cfit(fifo); }));
    EXPECT_EQ(take_dialogue_output(), "Error 15: Unable to open data file " + fifo + ".\n");
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(points.point_count, 0);
}

}  // namespace
