// tests/graph/graph_model_test.cpp: the graph model, checked against the
// screen the commands drew on and against values computed here: what each
// command records, the evaluation of its curves, the graph drawn again from
// it, the pen that draws and records in one call; and the page a vector
// capture makes of it.
#include "graph/graph_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen.h"
#include "display/variant.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "graph/pen.h"
#include "graph/redraw.h"
#include "graph/svg_image.h"
#include "graph/vector_drawing.h"
#include "layout/screen_layout.h"
#include "shell/command_loop.h"
#include "stats/cfit_fit.h"
#include "support/test_support.h"

namespace {

class GraphModelTest : public CommandLineTest {};

int screen_pixel(double column, double row) {
    return screen.pixel[static_cast<int>(row) + layout::origin_y]
                       [static_cast<int>(column) + layout::origin_x];
}

// plot and over: the labels and the scale note as the screen shows them, the
// grid and axes, and each curve with its colour, its sample points (x_min,
// then running sums of dx) and its values; every line ends where the screen
// has a pixel of the curve's colour.
TEST_F(GraphModelTest, RecordsWhatPlotAndOverDrew) {
    run("plot x;sin(x);-10,10");
    script_input({"y"});
    run("over x;cos(x)");

    ASSERT_EQ(graph_model.text_count, 1 + 9 + 11);
    const FrameText& note = graph_model.texts[0];
    EXPECT_EQ(note.row, layout::dialogue_top);
    EXPECT_EQ(note.column, 1);
    EXPECT_STREQ(note.text, variant::vga
                                ? "Scaling: 0.03571 (units per point) for the x-axis and 0.005556 "
                                  "for the y-axis."
                                : "Scaling: 0.03571 (units per point) for the x-axis and 0.008333 "
                                  "for the y-axis.");
    const FrameText& top = graph_model.texts[1];
    EXPECT_EQ(top.row, 1);
    EXPECT_STREQ(top.text, "1.");
    const FrameText& left = graph_model.texts[10];
    EXPECT_EQ(left.row, layout::dialogue_top - 1);
    EXPECT_EQ(left.column, 9);
    EXPECT_STREQ(left.text, "-10.");
    for (int i = 0; i < graph_model.text_count; ++i) {
        const FrameText& text = graph_model.texts[i];
        if (i > 0) {
            EXPECT_EQ(text.text[0], screen_character(text.row, text.column)) << i;
        }
    }
    EXPECT_EQ(graph_model.line_count, 11 + 9 + 2);
    EXPECT_TRUE(graph_model.data_marks.empty());
    EXPECT_TRUE(graph_model_complete());

    ASSERT_EQ(graph_model.curve_count, 2);
    const char* texts[] = {"sin(x)", "cos(x)"};
    const int colours[] = {white, yellow};
    double dx = 20.0 / 560;
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(texts[c]);
        const ModelCurve& curve = graph_model.curves[c];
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
    const ModelCurve& cosine = graph_model.curves[1];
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
TEST_F(GraphModelTest, RecordsBreaks) {
    run("plot x;ln(x);-1,1,-3,3");
    ASSERT_EQ(graph_model.curve_count, 1);
    const ModelCurve& curve = graph_model.curves[0];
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
TEST_F(GraphModelTest, NewFrameAndOverflow) {
    run("plot x;sin(x);-10,10");
    script_input({"c"});
    run("over x;cos(x)");
    run("plot x;x^2;-1,1");
    EXPECT_EQ(graph_model.curve_count, 1);
    EXPECT_STREQ(graph_model.curves[0].text, "x^2");
    for (int i = 1; i < model_curve_limit; ++i) {
        script_input({"w"});
        run("over x;x+" + std::to_string(i));
    }
    EXPECT_TRUE(graph_model_complete());
    script_input({"w"});
    run("over x;-x");
    EXPECT_FALSE(graph_model_complete());
    take_dialogue_output();
    run("capture /tmp/tarvex_graph_model_" + std::to_string(getpid()) + ".svg");
    EXPECT_EQ(take_dialogue_output(),
              "This graph holds more than a drawing or table of it can keep; capture it as .png "
              "or .pcx.\n");
    EXPECT_TRUE(workspace.error);
    run("plot x;x;0,1");
    EXPECT_TRUE(graph_model_complete());
}

// cfit records every data point with its weight and the fitted polynomial's
// value there from its full coefficients (the curve's text holds six digits),
// before the curve; each mark's centre is where the screen put it.
TEST_F(GraphModelTest, RecordsTheFitsMarks) {
    std::string data = "/tmp/tarvex_graph_model_" + std::to_string(getpid()) + ".dat";
    std::FILE* file = std::fopen(data.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("0 3 1\n1 1.5 2\n2 1 1\n3 1.5 0.5\n4 3\n5 5.5\n6 9\n", file);
    std::fclose(file);
    run("cfit " + data);
    std::remove(data.c_str());
    ASSERT_FALSE(workspace.error);
    ASSERT_EQ(static_cast<int>(graph_model.data_marks.size()), points.point_count);
    for (int i = 0; i < points.point_count; ++i) {
        const DataMark& mark = graph_model.data_marks[i];
        EXPECT_EQ(mark.x, points.x[i + 1]);
        EXPECT_EQ(mark.y, points.y[i + 1]);
        EXPECT_EQ(mark.weight, points.weight[i + 1]);
        EXPECT_TRUE(mark.fitted_known);
        double fitted = 0;
        for (int j = 0; j <= fit.fit_degree; ++j)
            fitted = fitted * mark.x + fit.fit_coefficients[j];
        // the x87 programs' arithmetic rounds otherwise in the last digits
        EXPECT_NEAR(mark.fitted, fitted, 1e-13 * (1 + std::fabs(fitted)));
        EXPECT_NE(screen_pixel(std::lround(mark.column), std::lround(mark.row)), black);
    }
    ASSERT_EQ(graph_model.curve_count, 1);
    EXPECT_STREQ(graph_model.curves[0].text, current_graph_text());
}

int count_occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The figure's page: the 13 cm frame with the labels' margins, wider when a
// legend entry needs it; the labels as people write numbers, and those that
// would touch their neighbour left out; no scale note.
std::string svg_of_graph() {
    std::string name = "/tmp/tarvex_graph_model_" + std::to_string(getpid()) + ".svg";
    std::FILE* file = std::fopen(name.c_str(), "w+");
    EXPECT_TRUE(write_svg_image(file));
    std::rewind(file);
    std::string svg;
    for (int c; (c = std::fgetc(file)) != EOF;) svg += static_cast<char>(c);
    std::fclose(file);
    std::remove(name.c_str());
    return svg;
}

TEST_F(GraphModelTest, FigurePage) {
    constexpr double cm = 72 / 2.54;
    run("plot x;sin(x);-10,10");
    PageSize page = vector_page_size();
    EXPECT_GT(page.width, 7.3 * cm);  // a journal's single column: 3.5 inches
    EXPECT_LT(page.width, 3.5 * 2.54 * cm);
    EXPECT_EQ(page.font_size, 8);
    std::string svg = svg_of_graph();
    EXPECT_EQ(svg.find("Scaling"), std::string::npos);
    for (const char* label : {">-10</text>", ">-5</text>", ">5</text>", ">0.5</text>"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(svg.find(">0.75</text>"), std::string::npos);  // the screen's labels are not
    EXPECT_EQ(svg.find(".</text>"), std::string::npos);      // no label ends in a point

    // A long expression is named by its start in the legend.
    std::string long_text = "x+" + std::string(100, '1');
    script_input({"w"});
    run("over x;" + long_text);
    svg = svg_of_graph();
    EXPECT_NE(svg.find(">x+" + std::string(23, '1') + "...</text>"), std::string::npos);
    EXPECT_LT(vector_page_size().width, 3.5 * 2.54 * cm);

    // Ticks of 5e-05 on a range of 2.46e-04, their labels with exponents;
    // none touches the one before.
    run("plot x;x;-0.000123,0.000123");
    svg = svg_of_graph();
    const std::string middle = "text-anchor=\"middle\"";
    double last_end = -1e9;
    int labels = 0;
    for (auto at = svg.find(middle); at != std::string::npos; at = svg.find(middle, at + 1)) {
        std::size_t start = svg.rfind("<text x=\"", at) + 9;
        double x = std::strtod(svg.c_str() + start, nullptr);
        std::size_t text = svg.find('>', at) + 1;
        double half = (svg.find('<', text) - text) * 0.6 * page.font_size / 2;
        EXPECT_GE(x - half, last_end + 0.6 * page.font_size) << svg.substr(text, 12);
        last_end = x + half;
        ++labels;
    }
    EXPECT_EQ(labels, 5);
    EXPECT_NE(svg.find(">-5e-05</text>"), std::string::npos);

    // A pole: the two branches, no line across the frame between them.
    run("plot x;1/x;-1,1,-10,10");
    svg = svg_of_graph();
    std::size_t curve = svg.find("<g class=\"curve\">");
    ASSERT_NE(curve, std::string::npos);
    EXPECT_EQ(count_occurrences(svg.substr(curve, svg.find("</g>", curve) - curve), "<polyline"),
              2);
}

// The graph area above the dialogue, where the scale note of the next
// drawing does not reach.
std::vector<std::uint8_t> graph_area_pixels() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < (layout::dialogue_top - 1) * variant::cell_height; ++y) {
        pixels.insert(pixels.end(), screen.pixel[y], screen.pixel[y] + variant::screen_width);
    }
    return pixels;
}

std::string write_data_file(const char* contents) {
    std::string data = "/tmp/tarvex_graph_model_" + std::to_string(getpid()) + ".dat";
    std::FILE* file = std::fopen(data.c_str(), "w");
    std::fputs(contents, file);
    std::fclose(file);
    return data;
}

// plot, over, over: three curves in the order drawn, each with its text,
// colour, variable and the command that made it; each curve's recorded
// values are what the model's evaluation gives at the same x, bit for bit.
TEST_F(GraphModelTest, CurvesInOrderEvaluatedAsTraced) {
    run("plot x;sin(x)*[k=1,3,,x/k];-10,10");
    script_input({"g"});
    run("over t;t^2/20-1");
    script_input({"c"});
    run("over x;ln(x)");
    ASSERT_EQ(graph_model.curve_count, 3);
    struct Expected {
        const char* text;
        int colour;
        int variable;
        CurveSource source;
    } expected[] = {{"sin(x)*[k=1,3,,x/k]", white, 'x' - 'a', CurveSource::plot},
                    {"t^2/20-1", light_grey, 't' - 'a', CurveSource::over},
                    {"ln(x)", cyan, 'x' - 'a', CurveSource::over}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ModelCurve& curve = graph_model.curves[k];
        EXPECT_STREQ(curve.text, expected[k].text);
        EXPECT_EQ(curve.colour, expected[k].colour);
        EXPECT_EQ(curve.variable, expected[k].variable);
        EXPECT_EQ(curve.source, expected[k].source);
        int failed = 0;
        for (int i = 0; i < curve.count; ++i) {
            double value;
            bool evaluated = evaluate_model_curve(k, curve.x[i], &value);
            EXPECT_EQ(evaluated, curve.step[i] != PenStep::failed) << i;
            if (evaluated) {
                EXPECT_EQ(std::memcmp(&value, &curve.value[i], sizeof value), 0) << i;
            }
            failed += !evaluated;
        }
        EXPECT_EQ(failed > 0, k == 2);  // ln fails left of 0, silently
    }
    EXPECT_FALSE(workspace.error);
    double value;
    EXPECT_FALSE(evaluate_model_curve(3, 0, &value));
}

// The graph drawn again from the model on its own ranges is the same screen,
// pixel for pixel, and the same model: for plot with overs, and for a fit
// with its marks and an over.
TEST_F(GraphModelTest, RedrawOnTheSameRangesIsTheSameGraph) {
    std::string data = write_data_file("0 3 1\n1 1.5 2\n2 1 1\n3 1.5 0.5\n4 3\n5 5.5\n6 9\n");
    const std::vector<std::string> drawings[] = {
        {"plot x;sin(x);-10,10", "over x;cos(x)", "over x;tan(x)/3"},
        {"plot x;x^3-3*x;-3,3,-4,4", "over x;1/x"},
        {"cfit " + data, "over x;x+1"},
    };
    for (const auto& drawing : drawings) {
        SCOPED_TRACE(drawing[0]);
        for (const std::string& command : drawing) {
            script_input({"y"});
            run(command);
            ASSERT_FALSE(workspace.error);
        }
        std::vector<std::uint8_t> before = graph_area_pixels();
        int curves = graph_model.curve_count;
        std::vector<double> values(graph_model.curves[curves - 1].value,
                                   graph_model.curves[curves - 1].value + curve_point_limit);
        std::size_t marks = graph_model.data_marks.size();
        std::string last_text = current_graph_text();

        redraw_graph(model_ranges());
        EXPECT_FALSE(workspace.error);
        EXPECT_TRUE(graph_area_pixels() == before);
        ASSERT_EQ(graph_model.curve_count, curves);
        EXPECT_EQ(graph_model.data_marks.size(), marks);
        EXPECT_TRUE(std::equal(values.begin(), values.end(), graph_model.curves[curves - 1].value));
        EXPECT_EQ(last_text, current_graph_text());
        EXPECT_TRUE(graph_model_complete());
    }
    std::remove(data.c_str());
}

// On other ranges every curve is traced across the new frame, the data keep
// their values and the points of interest outside the frame are left out.
TEST_F(GraphModelTest, RedrawOnOtherRanges) {
    run("plot x;sin(x);-10,10");
    script_input({"c"});
    run("over x;x/10");
    pen_interest_mark(0, 0, InterestKind::intersection, 0);
    pen_interest_mark(-8.423, -0.8423, InterestKind::intersection, 0);
    redraw_graph({0, 5, -2, 2});
    ASSERT_EQ(graph_model.curve_count, 2);
    for (int k = 0; k < 2; ++k) {
        const ModelCurve& curve = graph_model.curves[k];
        EXPECT_EQ(curve.x[0], 0);
        EXPECT_NEAR(curve.x[curve.count - 1], 5 + 5.0 / 560, 1e-12);  // one column past
    }
    EXPECT_EQ(graph_model.curves[1].colour, cyan);
    ASSERT_EQ(graph_model.interest_count, 1);
    EXPECT_EQ(graph_model.interest_marks[0].x, 0);
    EXPECT_EQ(graph.x_min, 0);
    EXPECT_EQ(graph.y_max, 2);
}

// An entry added through the pen needs no second call to be drawn: a data
// mark and a point of interest show on the screen, and the vector capture
// made from the model holds them.
TEST_F(GraphModelTest, ThePenDrawsAndRecordsInOneCall) {
    run("plot x;x;-1,1,-1,1");
    pen_data_mark(0.5, 0.5, 2, light_green);
    pen_interest_mark(-0.5, -0.5, InterestKind::root, 0);

    ASSERT_EQ(graph_model.data_marks.size(), 1u);
    const DataMark& mark = graph_model.data_marks[0];
    EXPECT_EQ(screen_pixel(mark.column, mark.row), light_green);
    EXPECT_NEAR(mark.column, 140, 1e-9);
    ASSERT_EQ(graph_model.interest_count, 1);
    const InterestMark& cross = graph_model.interest_marks[0];
    EXPECT_EQ(screen_pixel(cross.column, cross.row), light_red);
    EXPECT_EQ(screen.colour, white);  // the commands' drawing colour stays

    std::string svg = svg_of_graph();
    EXPECT_EQ(count_occurrences(svg, "<circle"), 2);  // the mark and the legend's
}

}  // namespace
