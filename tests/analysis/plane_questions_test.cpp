// tests/analysis/plane_questions_test.cpp: value, table and describe on
// parametric and polar curves against their closed forms, and the plain
// refusals of the questions that ask about curves y = f(x).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "display/front_end.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

class PlaneQuestionsTest : public CommandLineTest {
protected:
    // The scripted console as the stream is: long answers are not paged.
    void SetUp() override {
        CommandLineTest::SetUp();
        unpaged = front_end();
        unpaged.abilities.pages_long_texts = false;
        set_front_end(&unpaged);
    }
    FrontEnd unpaged;
    std::string ask(const std::string& command) {
        take_dialogue_output();
        run(command);
        return take_dialogue_output();
    }
};

// "NAME = V +/- B" in `text`: the interval it proves.
struct Bounded {
    bool found;
    double value, bound;
};
Bounded bounded(const std::string& text, const std::string& name) {
    std::smatch match;
    std::regex pattern(std::regex_replace(name, std::regex("/"), "\\/") +
                       " = ([-0-9.e+]+) \\+/- ([-0-9.e+]+)");
    if (!std::regex_search(text, match, pattern)) return {false, 0, 0};
    return {true, std::strtod(match[1].str().c_str(), nullptr),
            std::strtod(match[2].str().c_str(), nullptr)};
}

std::string six_digits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The Lissajous figure x = sin 3t, y = sin 4t and the cardioid r = 1 + cos t
// at a few t: each printed interval holds the closed form and is narrow.
TEST_F(PlaneQuestionsTest, ValueHoldsTheClosedForms) {
    struct Point {
        const char* name;
        double exact;
    };
    for (double t : {0.7, 2.0, -1.3}) {
        SCOPED_TRACE(t);
        char command[64];
        std::snprintf(command, sizeof command, "value %.17g", t);

        run("param t;sin(3*t);sin(4*t);0,6.28318530717959");
        std::string said = ask(command);
        double dx = 3 * std::cos(3 * t), dy = 4 * std::cos(4 * t);
        const Point lissajous[] = {{"x", std::sin(3 * t)},
                                   {"y", std::sin(4 * t)},
                                   {"dx/dt", dx},
                                   {"dy/dt", dy},
                                   {"dy/dx", dy / dx}};

        run("polar t;1+cos(t);0,6.28318530717959");
        std::string said_polar = ask(command);
        double r = 1 + std::cos(t), dr = -std::sin(t);
        double px = dr * std::cos(t) - r * std::sin(t), py = dr * std::sin(t) + r * std::cos(t);
        const Point cardioid[] = {{"x", r * std::cos(t)},
                                  {"y", r * std::sin(t)},
                                  {"dx/dt", px},
                                  {"dy/dt", py},
                                  {"dy/dx", py / px}};
        for (const auto& [text, points] :
             {std::pair{said, lissajous}, std::pair{said_polar, cardioid}}) {
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(text);
                Bounded b = bounded(text, points[i].name);
                ASSERT_TRUE(b.found) << points[i].name;
                double slack = 4e-16 * std::fabs(points[i].exact);  // the closed form's rounding
                EXPECT_LE(std::fabs(b.value - points[i].exact), b.bound + slack) << points[i].name;
                EXPECT_LT(b.bound, 1e-12 * std::fmax(1, std::fabs(points[i].exact)));
            }
        }
    }
}

// Where the curve is undefined, or dx/dt is 0, value says so.
TEST_F(PlaneQuestionsTest, ValueWhereThereIsNoPointOrNoSlope) {
    run("param t;t;sqrt(t);0,1");
    EXPECT_EQ(ask("value -1"), "x = t, y = sqrt(t): at t = -1 it is undefined\n");
    run("param t;cos(t);sin(t);0,6.28318530717959");
    EXPECT_NE(ask("value 0").find("dy/dx is not given: dx/dt is 0 there"), std::string::npos);
}

// The table gives t, x and y over the curve's range in ten steps.
TEST_F(PlaneQuestionsTest, TableOfTheParameter) {
    run("param s;s*s;s-1;0,2");
    std::string said = ask("table");
    std::string expected = "x = s*s, y = s-1:\ns               x               y\n";
    for (int i = 0; i <= 10; ++i) {
        double s = 0.2 * i;
        char row[80];
        std::snprintf(row, sizeof row, "%-16.9g%-16.9g%.9g\n", s, s * s, s - 1);
        expected += row;
    }
    EXPECT_EQ(said, expected);
}

// The cardioid is closed; its extent comes from its closed form: x from
// -1/4 (at t = 2 pi/3) to 2, y within 3 sqrt(3)/4. A part of a circle is not.
// A curve that crosses itself says where.
TEST_F(PlaneQuestionsTest, DescribeTellsClosedAndExtent) {
    run("polar t;1+cos(t);0,2*3.14159265358979");
    std::string said = ask("describe");
    double reach = 3 * std::sqrt(3.0) / 4;
    EXPECT_NE(
        said.find("Curve 1, r = 1+cos(t), in white, drawn by polar, for t from 0 to 6.28319.\n"
                  "  It is closed: it ends where it starts, at (2, 0).\n"
                  "  It reaches x from " +
                  six_digits(-0.25) + " to 2 and y from " + six_digits(-reach) + " to " +
                  six_digits(reach) + ".\n"),
        std::string::npos)
        << said;

    // the nodal cubic crosses itself at the origin, at t = -1 and 1
    run("param t;t^2-1;t^3-t;-2,2");
    said = ask("describe");
    EXPECT_NE(said.find("  It reaches x from -1 to 3 and y from -6 to 6.\n"
                        "  It crosses itself, proven, at (0, 0) where t = -1 and 1.\n"),
              std::string::npos)
        << said;

    // reaching far, past a pole, it ends far from its start: not closed
    run("param t;t;tan(t);-10,10");
    EXPECT_NE(ask("describe").find("  It is not closed: it starts at (-10, "), std::string::npos);
    run("polar t;1/t;-1,1");
    EXPECT_NE(ask("describe")
                  .find("  It is not closed: it starts at (-0.540302, 0.841471) and "
                        "ends at (0.540302, 0.841471).\n"),
              std::string::npos);

    run("param t;cos(t);sin(t);0,1.5");
    said = ask("describe");
    EXPECT_NE(said.find("  It is not closed: it starts at (1, 0) and ends at (" +
                        six_digits(std::cos(1.5)) + ", " + six_digits(std::sin(1.5)) + ").\n"),
              std::string::npos)
        << said;
}

// roots and extrema by t, proven: where x = 0 and y = 0 on the circle; on
// the cardioid r = 1 + cos t the turns of x (least at t = 2 pi/3 and 4 pi/3,
// where it is -1/4; greatest at pi, where it is 0) and of y (3 sqrt(3)/4 at
// pi/3), its touching x = 0 at the cusp and the triple zero of y there (a
// proven change of sign that may be several); the Lissajous figure
// x = sin t, y = sin 2t's turns of y at odd multiples of pi/4; a curve of
// more zeros than are listed says how many more. Each line's t and
// coordinate hold the closed form within their printed bounds.
TEST_F(PlaneQuestionsTest, RootsAndExtremaByTheParameterAreProven) {
    const double pi = 3.14159265358979323846;
    struct Found {
        const char* line_start;  // "  x = 0 at t = "
        double t;
        const char* coordinate;  // the coordinate checked, and its value
        double value;
    };
    struct QuestionCase {
        const char* graph;
        const char* question;
        int lines;  // that the answer lists
        std::vector<Found> found;
    } cases[] = {
        {"param t;cos(t);sin(t);0,6.28318530717959",
         "roots",
         5,
         {{"  x = 0 at t = ", pi / 2, "y", 1},
          {"  x = 0 at t = ", 3 * pi / 2, "y", -1},
          {"  y = 0 at t = ", 0, "x", 1},
          {"  y = 0 at t = ", pi, "x", -1},
          {"  y = 0 at t = ", 2 * pi, "x", 1}}},
        {"polar t;1+cos(t);0,6.28318530717959",
         "roots",
         6,
         {{"  x = 0 at t = ", pi / 2, "y", 1},
          {"  touching: x = 0 at t = ", pi, "y", 0},
          {"  multiple: y = 0 at t = ", pi, "x", 0},
          {"  y = 0 at t = ", 2 * pi, "x", 2}}},
        {"polar t;1+cos(t);0,6.28318530717959",
         "extrema",
         8,
         {{"  minimum of x at t = ", 2 * pi / 3, "x", -0.25},
          {"  minimum of x at t = ", 4 * pi / 3, "x", -0.25},
          {"  maximum of x at t = ", pi, "x", 0},
          {"  maximum of y at t = ", pi / 3, "y", 3 * std::sqrt(3.0) / 4},
          {"  minimum of y at t = ", 5 * pi / 3, "y", -3 * std::sqrt(3.0) / 4}}},
        // 101 zeros of x, listed to 100 and one more counted, then y's 98
        {"param t;sin(50*t);cos(49*t);0,6.28318530717959",
         "roots",
         100 + 1 + 98,
         {{"  x = 0 at t = ", pi / 50, "y", std::cos(49 * pi / 50)},
          {"  y = 0 at t = ", pi / 98, "x", std::sin(50 * pi / 98)}}},
        {"param t;sin(t);sin(2*t);0,6.28318530717959",
         "extrema",
         6,
         {{"  maximum of y at t = ", pi / 4, "y", 1},
          {"  minimum of y at t = ", 3 * pi / 4, "y", -1},
          {"  minimum of x at t = ", 3 * pi / 2, "x", -1}}},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(std::string(c.graph) + " " + c.question);
        run(c.graph);
        std::string said = ask(c.question);
        int lines = 0;
        for (char ch : said) lines += ch == '\n';
        EXPECT_EQ(lines, 1 + c.lines) << said;  // the heading and the lines
        for (const Found& f : c.found) {
            SCOPED_TRACE(f.line_start);
            // the line of that kind whose t's bound holds the closed form
            bool held = false;
            for (std::size_t at = said.find(f.line_start); at != std::string::npos && !held;
                 at = said.find(f.line_start, at + 1)) {
                std::string line = said.substr(at, said.find('\n', at) - at);
                Bounded t = bounded(line, "t"), value = bounded(line, f.coordinate);
                double slack = 4e-16 * std::fabs(f.t);  // the closed form's rounding
                if (!t.found || std::fabs(t.value - f.t) > t.bound + slack) continue;
                held = true;
                ASSERT_TRUE(value.found) << line;
                EXPECT_LE(std::fabs(value.value - f.value), value.bound + 4e-16) << line;
                EXPECT_LT(t.bound, 1e-7) << line;  // a cusp's multiple zero is the widest
            }
            EXPECT_TRUE(held) << said;
        }
    }
}

// integrate on a polar curve: the area its radius sweeps, the integral of
// R^2 / 2, against the closed forms: the cardioid's half, (3b/2 + 2 sin b +
// sin(2b)/4) / 2 from 0 to b; one leaf of the rose r = cos 2t, (2b +
// sin(4b)/2) / 4 from -b to b; where R is undefined inside, no number.
TEST_F(PlaneQuestionsTest, IntegrateGivesTheAreaAPolarCurveSweeps) {
    const double b = 3.14159265358979, leaf = 0.785398163397448;
    struct AreaCase {
        const char* graph;
        const char* question;
        const char* line_start;
        double exact;
    } cases[] = {
        {"polar t;1+cos(t);0,6.28318530717959", "integrate 0,3.14159265358979",
         "area swept by r = 1+cos(t) from 0 to 3.14159265358979 = ",
         (1.5 * b + 2 * std::sin(b) + std::sin(2 * b) / 4) / 2},
        {"polar t;cos(2*t);-0.785398163397448,0.785398163397448", "integrate",
         "area swept by r = cos(2*t) from -0.785398163397448 to 0.785398163397448 = ",
         (2 * leaf + std::sin(4 * leaf) / 2) / 4},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.graph);
        run(c.graph);
        std::string said = ask(c.question);
        ASSERT_EQ(said.rfind(c.line_start, 0), 0u) << said;
        // "... = V +/- E"
        char* after = nullptr;
        Bounded area = {true, std::strtod(said.c_str() + std::strlen(c.line_start), &after), 0};
        ASSERT_EQ(std::strncmp(after, " +/- ", 5), 0) << said;
        area.bound = std::strtod(after + 5, nullptr);
        EXPECT_LE(std::fabs(area.value - c.exact), area.bound + 4e-16 * c.exact) << said;
        EXPECT_LT(area.bound, 1e-13) << said;
    }
    run("polar t;1/t;-1,1");
    EXPECT_EQ(ask("integrate"),
              "The area swept by r = 1/t from -1 to 1 is not given: the curve may be undefined "
              "near t = 0.\n");
}

// The questions about curves y = f(x) refuse a graph of plane curves alone
// in a sentence, and leave them out of a mixed graph's answer.
TEST_F(PlaneQuestionsTest, FunctionQuestionsSayWhatTheyLeaveOut) {
    run("param t;cos(t);sin(t);0,6.28318530717959");
    for (const char* question : {"intersect", "integrate", "area"}) {
        SCOPED_TRACE(question);
        EXPECT_EQ(ask(question), std::string("The graph has only parametric or polar curves: ") +
                                     question + " asks about curves y = f(x).\n");
        EXPECT_TRUE(workspace.error);
    }
    run("plot x;x-0.5;-1,1");
    script_input({"y"});
    run("overparam t;cos(t);sin(t)");
    std::string said = ask("integrate");
    EXPECT_NE(said.find("integral of x-0.5 from -1 to 1 = "), std::string::npos) << said;
    EXPECT_NE(said.find("The parametric curves are left out: integrate asks about curves y = f(x) "
                        "and the area polar curves sweep.\n"),
              std::string::npos);
}

}  // namespace
