// tests/stats/fit_command_test.cpp: the fit command: its printout, the
// degree asked for or chosen, the refusals as plain sentences, the axes that
// hold every point, the kept record, the views, and the self-test.
#include "stats/fit_command.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "expr/compile.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/redraw.h"
#include "layout/screen_state.h"
#include "stats/fit_record.h"
#include "support/test_support.h"

namespace {

class FitCommandTest : public ProgramTest {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    // Writes `text` as the data file and runs `fit FILE options`.
    std::string fit(const std::string& text, const std::string& options = "") {
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
        return run(path + (options.empty() ? "" : " " + options));
    }
    std::string run(const std::string& argument) {
        take_dialogue_output();
        // keys for the pager, which stops a long printout after each windowful
        script_input({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
        workspace.error = false;
        fit_command(argument.c_str());
        return take_dialogue_output();
    }
    std::string path = testing::TempDir() + "fit_command_" + std::to_string(getpid()) + ".txt";
};

// x = 0 .. 10 with y = 3 - 2x + 0.5x^2.
std::string parabola() {
    std::string text = "x,y\n";
    for (int x = 0; x <= 10; ++x)
        text += std::to_string(x) + "," + std::to_string(3 - 2 * x + 0.5 * x * x) + "\n";
    return text;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Exact data: the degree chosen is theirs, the coefficients are printed to
// 15 digits with their errors, and the statistics follow.
TEST_F(FitCommandTest, ChoosesAndPrints) {
    std::string out = fit(parabola());
    EXPECT_FALSE(workspace.error) << out;
    EXPECT_TRUE(contains(out, "\n*      2   ")) << out;
    EXPECT_TRUE(contains(out, "Polynomial of degree 2 fitted to 11 points, unweighted:\n")) << out;
    EXPECT_TRUE(contains(out, "\nx^0  = 3")) << out;
    EXPECT_TRUE(contains(out, "\nx^1  = -2")) << out;
    EXPECT_TRUE(contains(out, "\nx^2  = 0.5")) << out;
    EXPECT_TRUE(contains(out, "\nR^2 = 1\nadjusted R^2 = 1\nresidual SD = ")) << out;
    EXPECT_TRUE(contains(out, "\ndegrees of freedom = 8\n")) << out;
    EXPECT_FALSE(contains(out, "chi^2")) << out;
    ASSERT_TRUE(fit_record.present);
    EXPECT_NEAR(fit_record.fit.coefficient[2], 0.5, 1e-15);
    EXPECT_TRUE(graph_on_screen());
}

// The degree asked for, weights, and a fit with no degree of freedom.
TEST_F(FitCommandTest, DegreeAskedForAndWeights) {
    std::string out = fit("1 1 2\n2 3 1\n3 2 4\n", "DEGREE 2");
    EXPECT_FALSE(workspace.error) << out;
    EXPECT_TRUE(contains(out, "Polynomial of degree 2 fitted to 3 points, weighted:\n")) << out;
    EXPECT_TRUE(contains(out, "standard error cannot be estimated\n")) << out;
    EXPECT_TRUE(contains(out, "no error can be estimated.\n")) << out;
    EXPECT_TRUE(contains(out, "\nresidual SD = cannot be estimated\n")) << out;
    EXPECT_TRUE(contains(out, "\nchi^2 = ")) << out;
    EXPECT_TRUE(contains(out, "\nreduced chi^2 = cannot be estimated\n")) << out;
}

// The lines of the printout that equal weights leave as they are: the
// chosen degree (not its weighted RSS), the coefficients with their errors, R^2.
std::string weight_free_lines(const std::string& out) {
    std::string kept;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        std::string line = out.substr(start, end - start);
        if (line.rfind("x^", 0) == 0 || line.rfind("R^2", 0) == 0) kept += line + "\n";
        if (line.rfind("*", 0) == 0) kept += line.substr(0, 8) + "\n";
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return kept;
}

// Equal weights of any size, up to the largest double, fit exactly as
// weights of 1: the same degree, coefficients and errors, for exact and for
// noisy data; chi^2 is the weight times the residual sum of squares.
TEST_F(FitCommandTest, EqualWeightsOfAnySize) {
    for (int noisy = 0; noisy <= 1; ++noisy) {
        std::string plain, rows[3];
        const char* weights[3] = {"1e308", "1.7976931348623157e308", "1e-300"};
        for (int x = 0; x <= 10; ++x) {
            double y = x * x + (noisy ? ((x * 7) % 5 - 2) * 0.01 : 0);
            char line[100];
            std::snprintf(line, sizeof line, "%d %.17g", x, y);
            plain += std::string(line) + "\n";
            for (int w = 0; w < 3; ++w) rows[w] += std::string(line) + " " + weights[w] + "\n";
        }
        std::string unweighted = fit(plain);
        ASSERT_TRUE(contains(unweighted, "Polynomial of degree 2 fitted")) << unweighted;
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(weights[w]);
            std::string out = fit(rows[w]);
            EXPECT_FALSE(workspace.error) << out;
            EXPECT_EQ(weight_free_lines(out), weight_free_lines(unweighted)) << out;
            EXPECT_TRUE(contains(out, "Polynomial of degree 2 fitted to 11 points, weighted:\n"))
                << out;
        }
        if (noisy) {  // chi^2 = w * RSS, RSS = residual SD^2 * 8 degrees of freedom
            std::string out = fit(rows[0]);
            double sd =
                std::atof(unweighted.substr(unweighted.find("residual SD = ") + 14).c_str());
            double chi = std::atof(out.substr(out.find("\nchi^2 = ") + 9).c_str());
            EXPECT_NEAR(chi / (1e308 * sd * sd * 8), 1, 1e-12) << out;
        }
    }
}

// A model fitted to exact data reaches its parameters; the rows left out by
// skip missing and the parameters started at 1 are said.
TEST_F(FitCommandTest, ModelFit) {
    std::string text = "\"x\";\"y\"\n";
    for (int x = 0; x <= 8; ++x) {
        char line[80];
        std::snprintf(line, sizeof line, "%d;%.17g\n", x, 2.5 * std::exp(-0.75 * x) + 0.5);
        std::string row = line;
        for (char& c : row) c = c == '.' ? ',' : c;  // decimal commas
        text += row;
    }
    text += "9;NA\n";
    std::string out = fit(text, "model a*exp(-b*x)+c start b=0.5 skip missing");
    EXPECT_FALSE(workspace.error) << out;
    EXPECT_TRUE(contains(out, "1 row with a missing value left out.\nStarting from 1: a, c.\n"))
        << out;
    EXPECT_TRUE(contains(out, "Model a*exp(-b*x)+c fitted to 9 points, unweighted:\n")) << out;
    EXPECT_TRUE(contains(out, "\na = 2.5")) << out;
    EXPECT_TRUE(contains(out, "\nb = 0.75")) << out;
    EXPECT_TRUE(contains(out, "\nc = 0.5")) << out;
    EXPECT_TRUE(contains(out, "\ndegrees of freedom = 6\nR^2 = 1\niterations = ")) << out;
}

// Refusals: plain sentences, the error flag set, the graph untouched.
TEST_F(FitCommandTest, Refusals) {
    struct RefusalCase {
        const char* name;
        const char* text;
        const char* options;
        const char* message;
    };
    const RefusalCase cases[] = {
        {"one point", "1 2\n", "",
         "A single point cannot be fitted: a polynomial needs two x values or more.\n"},
        {"one x value", "2 1\n2 3\n2 5\n", "",
         "All points have the same x value: a polynomial in x cannot be fitted.\n"},
        {"every weight 0", "1 2 0\n2 3 0\n", "", "Every weight is 0: there is nothing to fit.\n"},
        {"degree beyond the data", "1 2\n2 3\n3 5\n", "degree 3",
         "The data hold 3 different x values: they determine degrees up to 2.\n"},
        {"degree 0 through the origin", "1 2\n2 3\n", "degree 0 origin",
         "Through the origin the degree is at least 1.\n"},
        {"degree out of range", "1 2\n2 3\n", "degree 21",
         "The degree is a whole number from 0 to 20.\n"},
        {"bad columns", "1 2\n2 3\n", "columns 2,2",
         "Columns are given as X,Y or X,Y,W: different numbers from 1 to 64.\n"},
        {"both views", "1 2\n2 3\n", "band residuals", "Choose residuals or band, not both.\n"},
        {"text in a number", "1 2\n2 x3\n", "", "line 2, column 2: \"x3\" is not a number.\n"},
        {"a model without parameters", "1 2\n2 3\n", "model 3*x+1",
         "The model has no parameter: letters other than x (a, b, ...) are what the fit "
         "finds.\n"},
        {"a start of no parameter", "1 2\n2 3\n", "model a*x start q=1",
         "The model has no parameter q.\n"},
        {"a start that is no number", "1 2\n2 3\n", "model a*x start a=1,b",
         "Starting values are given as a=V,b=V: \"b\" is not one.\n"},
        {"a degree of a model", "1 2\n2 3\n", "model a*x origin",
         "degree and origin belong to the polynomial fit, not to a model.\n"},
        {"start without a model", "1 2\n2 3\n", "start a=1",
         "start gives the starting values of a model.\n"},
        {"more parameters than points", "1 2\n2 3\n", "model a+b*x+c*x^2",
         "The model has 3 parameters and the data only 2 points of non-zero weight.\n"},
        {"a model not evaluable at the start", "1 2\n2 3\n0 4\n", "model a/(x*b)",
         "The model cannot be evaluated at every point from the starting values: give others "
         "with start a=V,b=V.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program();
        EXPECT_EQ(fit(c.text, c.options), c.message);
        EXPECT_TRUE(workspace.error);
        EXPECT_FALSE(graph_plotted_yet());
        EXPECT_FALSE(fit_record.present);
    }
    EXPECT_EQ(run(""),
              "Usage: fit FILE [degree N] [origin] [columns X,Y[,W]] [residuals|band],\n"
              "fit FILE model EXPR [start a=V,b=V...] [columns X,Y[,W]] [residuals|band],\n"
              "or fit selftest; skip missing leaves out rows with an empty, NA or nan cell.\n");
    EXPECT_EQ(run("/nonexistent/Data.TXT"), "The file /nonexistent/Data.TXT cannot be opened.\n");
}

// Data far from round numbers and of every scale are drawn: the axes hold
// every point, and every point is marked (the Pontius set, whose ranges
// plot's rounding refuses, among them); a range of both signs is symmetric.
TEST_F(FitCommandTest, AxesHoldTheData) {
    const char* texts[] = {
        "150000 .11019\n300000 .21956\n450000 .32949\n600000 .43899\n2700000 1.9\n",
        "1e-300 1\n2e-300 1\n3e-300 1\n",  // all y equal
        "-1e200 -5e200\n1e200 7e200\n",
        "0.1 5\n0.1000001 5.000001\n0.1000002 5.000004\n",
        "-3 -1\n-1 2\n4 9\n",  // both signs, not symmetric
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        reset_program();
        std::string out = fit(text, "degree 1");
        ASSERT_FALSE(workspace.error) << out;
        EXPECT_EQ(static_cast<long>(graph_model.data_marks.size()),
                  std::count(text, text + std::strlen(text), '\n'));
        // the frame's axes stand at the centre: a range of both signs is
        // symmetric about zero
        EXPECT_TRUE(graph.x_min >= 0 || graph.x_max <= 0 || graph.x_min == -graph.x_max);
        EXPECT_TRUE(graph.y_min >= 0 || graph.y_max <= 0 || graph.y_min == -graph.y_max);
        for (const DataMark& mark : graph_model.data_marks) {
            EXPECT_GE(mark.x, graph.x_min);
            EXPECT_LE(mark.x, graph.x_max);
            EXPECT_GE(mark.y, graph.y_min);
            EXPECT_LE(mark.y, graph.y_max);
        }
    }
}

// The traced curve's text holds the coefficients to 17 digits where it fits,
// fewer at high degrees (with a note), and none beyond what any precision fits.
TEST_F(FitCommandTest, CurveText) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i * 0.25) + " " + std::to_string(std::sin(i * 0.25) * 10) + "\n";
    fit(text, "degree 1");
    char expected[graph_text_size];
    format_text(expected, sizeof expected, "%.17g+x*(%.17g)", fit_record.fit.coefficient[0],
                fit_record.fit.coefficient[1]);
    EXPECT_STREQ(current_graph_text(), expected);
    std::string out = fit(text, "degree 9");
    EXPECT_FALSE(workspace.error) << out;
    EXPECT_TRUE(contains(out, "The curve's text holds the coefficients to ")) << out;
    out = fit(text, "degree 20");
    EXPECT_FALSE(workspace.error) << out;
    EXPECT_TRUE(contains(out, "The polynomial is too long for the graph's text")) << out;
    EXPECT_TRUE(graph_on_screen());
    EXPECT_EQ(fit_record.fit.degree, 20);
}

// residuals: the marks are the residuals about a zero line; band runs with
// the curve as the graph.
TEST_F(FitCommandTest, Views) {
    std::string data = "1 1\n2 3\n3 2\n4 5\n5 4\n";
    fit(data, "degree 1 residuals");
    ASSERT_FALSE(workspace.error);
    EXPECT_STREQ(current_graph_text(), "0");
    double sum = 0;
    for (const DataMark& mark : graph_model.data_marks) sum += mark.y;
    EXPECT_NEAR(sum, 0, 1e-12);  // residuals of a fit with a constant add to 0
    fit(data, "degree 1 band");
    EXPECT_FALSE(workspace.error);
    EXPECT_NE(std::string(current_graph_text()), "0");
    std::string out = fit("1 1\n2 3\n", "degree 1 band");
    EXPECT_TRUE(contains(out, "No confidence band: the fit has no degree of freedom left.\n"))
        << out;
}

// A model fit is drawn as the polynomial fit is: its marks, its curve, and
// its band as lines of the graph model. The model a+b*x is the line, so its
// curve and its delta-method band are the polynomial's of degree 1; a model
// through a stored function is drawn from its own copy of the model, also
// after a zoom.
TEST_F(FitCommandTest, ModelFitGraph) {
    std::string data = "1 1\n2 3\n3 2\n4 5\n5 4\n";
    fit(data, "degree 1 band");
    ASSERT_FALSE(workspace.error);
    double c0 = fit_record.fit.coefficient[0], c1 = fit_record.fit.coefficient[1];
    ASSERT_EQ(graph_model.computed_lines.size(), 2u);
    std::vector<double> polynomial_upper(
        graph_model.computed_lines[0].y,
        graph_model.computed_lines[0].y + computed_line_point_limit);
    std::vector<double> polynomial_lower(
        graph_model.computed_lines[1].y,
        graph_model.computed_lines[1].y + computed_line_point_limit);

    // the curve as a curve of the graph, its numbers in its text
    std::string out = fit(data, "model a+b*x band");
    ASSERT_FALSE(workspace.error) << out;
    EXPECT_TRUE(contains(out, "Model a+b*x fitted to 5 points, unweighted:\n")) << out;
    EXPECT_EQ(graph_model.data_marks.size(), 5u);
    ASSERT_EQ(model_curve_count(), 1);
    EXPECT_EQ(model_curve(0).source, CurveSource::fit);
    EXPECT_EQ(model_curve(0).text[0], '(');
    for (double x : {1.0, 2.5, 5.0}) {
        double value;
        ASSERT_TRUE(evaluate_model_curve(0, x, &value));
        EXPECT_NEAR(value, c0 + c1 * x, 1e-12);
    }
    for (const DataMark& mark : graph_model.data_marks) {
        EXPECT_NEAR(mark.fitted, c0 + c1 * mark.x, 1e-12);
    }
    ASSERT_EQ(graph_model.computed_lines.size(), 2u);
    const ComputedLine& upper = graph_model.computed_lines[0];
    const ComputedLine& lower = graph_model.computed_lines[1];
    EXPECT_EQ(upper.role, LineRole::upper_band);
    EXPECT_EQ(lower.role, LineRole::lower_band);
    ASSERT_EQ(upper.count, computed_line_point_limit);
    for (int i = 0; i < upper.count; i += 40) {
        EXPECT_NEAR(upper.y[i], polynomial_upper[i], 1e-9);
        EXPECT_NEAR(lower.y[i], polynomial_lower[i], 1e-9);
        EXPECT_GT(upper.y[i], lower.y[i]);
    }

    // residuals about a zero line
    fit(data, "model a+b*x residuals");
    ASSERT_FALSE(workspace.error);
    EXPECT_STREQ(current_graph_text(), "0");
    const double ys[] = {1, 3, 2, 5, 4};
    ASSERT_EQ(graph_model.data_marks.size(), 5u);
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        const DataMark& mark = graph_model.data_marks[i];
        sum += mark.y;
        EXPECT_NEAR(mark.y, ys[i] - (c0 + c1 * (i + 1)), 1e-12);
    }
    EXPECT_NEAR(sum, 0, 1e-12);

    // through a stored function: a line the model computes, in the curve's place
    std::snprintf(workspace.expression[1], expression_text_size, "a+b*x");
    ASSERT_EQ(compile_expression("a+b*x", workspace.compiled[1], compiled_code_size), 1);
    out = fit(data, "model #1 band");
    ASSERT_FALSE(workspace.error) << out;
    EXPECT_EQ(model_curve_count(), 0);
    ASSERT_EQ(graph_model.computed_lines.size(), 3u);
    EXPECT_EQ(graph_model.computed_lines[2].role, LineRole::fit_curve);
    std::snprintf(workspace.expression[1], expression_text_size, "a*x");  // changed later
    ASSERT_EQ(compile_expression("a*x", workspace.compiled[1], compiled_code_size), 1);
    workspace.variable[0] = 100;
    redraw_graph({-10, 10, -20, 20});
    const ComputedLine& line = graph_model.computed_lines[2];
    EXPECT_LT(line.x[0], -9.9);
    for (int i = 0; i < line.count; i += 40) EXPECT_NEAR(line.y[i], c0 + c1 * line.x[i], 1e-9);
    EXPECT_EQ(workspace.variable[0], 100);  // the fit's numbers leave no variable changed

    out = fit("1 1\n2 3\n", "model a+b*x band");
    EXPECT_TRUE(contains(out, "No confidence band: the fit has no degree of freedom left.\n"))
        << out;
    EXPECT_TRUE(graph_model.computed_lines.empty());
}

// The self-test passes on every carried set, and says so per set.
TEST_F(FitCommandTest, SelfTest) {
    std::string out = run("SelfTest");
    EXPECT_FALSE(workspace.error) << out;
    for (const char* name :
         {"Norris", "Pontius", "NoInt1", "NoInt2", "Filip", "Wampler1", "Wampler2", "Wampler3"}) {
        EXPECT_TRUE(contains(out, std::string("  ") + name + " ")) << name;
    }
    EXPECT_TRUE(contains(out, "Every set agrees to 12 digits or more.\n")) << out;
}

}  // namespace
