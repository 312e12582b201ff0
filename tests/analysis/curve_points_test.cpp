// tests/analysis/curve_points_test.cpp: the points the questions find,
// checked against closed forms: each true point must lie within the printed
// x and its printed bound, and the points must be exactly those there are
// (no pole called a root, roots closer together than a column found, the
// list cut at 100 with the count of the rest).
#include "analysis/curve_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "expr/limits.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

constexpr long double pi = 3.141592653589793238462643383279502884L;

class CurvePointsTest : public CommandLineTest {
protected:
    void run(const std::string& text) {
        CommandLineTest::run(text);
        ASSERT_FALSE(workspace.error) << text;
    }
};

// The proven searches, each with a whole budget of its own.
FoundPoints proven_roots(int k, double x1, double x2) {
    QuestionBudget budget{0, question_step_limit, false};
    return find_roots(k, x1, x2, &budget);
}
FoundPoints proven_extrema(int k, double x1, double x2) {
    QuestionBudget budget{0, question_step_limit, false};
    return find_extrema(k, x1, x2, &budget);
}
FoundPoints proven_inflections(int k, double x1, double x2) {
    QuestionBudget budget{0, question_step_limit, false};
    return find_inflections(k, x1, x2, &budget);
}
FoundPoints proven_intersections(int i, int j, double x1, double x2) {
    QuestionBudget budget{0, question_step_limit, false};
    return find_intersections(i, j, x1, x2, &budget);
}
CurveFeatures proven_study(int k, double x1, double x2) {
    QuestionBudget budget{0, question_step_limit, false};
    return study_curve(k, x1, x2, &budget);
}

struct Expected {
    long double x;
    InterestKind kind;
};

// Every found point holds its true x within the printed bound, in order.
// Undecided stretches are no points, but must be narrow: where the rounding
// hides whether the curve is 0 (x^2/x within 1e-161 of 0, where x^2 is too
// small to be given).
void expect_points(const FoundPoints& given, const std::vector<Expected>& expected,
                   double widest_bound, const std::string& what) {
    FoundPoints found = given;
    found.points.clear();
    for (const FoundPoint& point : given.points) {
        if (point.line == PointLine::undecided) {
            EXPECT_LT(point.to - point.from, 1e-100) << what;
        } else {
            found.points.push_back(point);
        }
    }
    ASSERT_EQ(found.points.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FoundPoint& point = found.points[i];
        long double x = std::strtold(point.at.x_text, nullptr);
        long double bound = std::strtold(point.at.bound_text, nullptr);
        EXPECT_LE(std::fabs(x - expected[i].x), bound)
            << what << " point " << i << ": " << point.at.x_text << " +/- " << point.at.bound_text;
        EXPECT_LE(bound, widest_bound) << what << " point " << i;
        EXPECT_EQ(point.kind, expected[i].kind) << what << " point " << i;
    }
}

struct RootCase {
    const char* plot;
    std::vector<long double> roots;
    InterestKind kind;
    double widest_bound;
};

TEST_F(CurvePointsTest, RootsHoldTheClosedFormsWithinTheirBounds) {
    const RootCase cases[] = {
        {"plot x;sin(x);-10,10",
         {-3 * pi, -2 * pi, -pi, 0, pi, 2 * pi, 3 * pi},
         InterestKind::root,
         1e-13},
        {"plot x;tan(x);-5,5,-10,10", {-pi, 0, pi}, InterestKind::root, 1e-13},
        // roots where the curve is flat and bends the other way
        {"plot x;(sin(x))^3;-10,10",
         {-3 * pi, -2 * pi, -pi, 0, pi, 2 * pi, 3 * pi},
         InterestKind::root,
         1e-13},
        {"plot x;1/x;-1,1,-10,10", {}, InterestKind::root, 0},
        {"plot x;(x-1)^2;-3,3", {1}, InterestKind::touching_root, 1e-13},
        {"plot x;x^3-2*x-5;-3,3", {2.0945514815423265L}, InterestKind::root, 1e-14},
        {"plot x;cos(x)-x;-3,3", {0.7390851332151607L}, InterestKind::root, 1e-14},
        {"plot x;x^2-2^x;-2,5", {-0.766664695962123L, 2, 4}, InterestKind::root, 1e-13},
        // roots exactly at the ends of the range count
        {"plot x;x^2-4;-2,2", {-2, 2}, InterestKind::root, 0},
        // a root where the curve ends, exactly 0 there
        {"plot x;sqrt(x-0.3)*(x-1);-1,3.9,-1,3", {0.3L, 1}, InterestKind::root, 1e-15},
        // a root between columns among values too small to be given (x^3
        // underflows within 3e-103 of 0): no pole
        {"plot x;x^3;-1,2", {0}, InterestKind::root, 1e-100},
        // where sampling the doubles lies: two roots within a column, one on
        // a sample column; a root beside a pole; a jump that is no root
        {"plot x;x*(x-0.001);-1,1", {0, 0.001L}, InterestKind::root, 1e-15},
        {"plot x;(x-1)*(x-1.0001);0,2", {1, 1.0001L}, InterestKind::root, 1e-14},
        {"plot x;1/(x-1)-1e6;0,2", {1.000001L}, InterestKind::root, 1e-14},
        {"plot x;(x div 1)-0.5;0,3", {}, InterestKind::root, 0},
    };
    for (const RootCase& c : cases) {
        run(c.plot);
        FoundPoints found = proven_roots(0, graph.x_min, graph.x_max);
        std::vector<Expected> expected;
        for (long double x : c.roots) expected.push_back({x, c.kind});
        expect_points(found, expected, c.widest_bound, c.plot);
        EXPECT_EQ(found.more, 0) << c.plot;
        EXPECT_FALSE(found.cut_short) << c.plot;
    }
}

TEST_F(CurvePointsTest, TheBoundHoldsTheSignChangeAtThePrintedEnds) {
    run("plot x;x^3-2*x-5;-3,3");
    FoundPoints found = proven_roots(0, -3, 3);
    ASSERT_EQ(found.points.size(), 1u);
    double x = std::strtod(found.points[0].at.x_text, nullptr);
    double bound = std::strtod(found.points[0].at.bound_text, nullptr);
    double below, above;
    ASSERT_TRUE(evaluate_model_curve(0, x - bound, &below));
    ASSERT_TRUE(evaluate_model_curve(0, x + bound, &above));
    EXPECT_LT(below, 0);
    EXPECT_GT(above, 0);
}

TEST_F(CurvePointsTest, TanHasPolesWhereItChangesSignWithoutARoot) {
    run("plot x;tan(x);-5,5,-10,10");
    FoundPoints poles = find_poles(0, -5, 5);
    expect_points(poles,
                  {{-3 * pi / 2, InterestKind::pole},
                   {-pi / 2, InterestKind::pole},
                   {pi / 2, InterestKind::pole},
                   {3 * pi / 2, InterestKind::pole}},
                  1e-13, "tan(x)");
}

TEST_F(CurvePointsTest, RootsCloserThanAColumnAreFoundAndTheListIsCut) {
    run("plot x;sin(1/x);0.01,1");
    FoundPoints found = proven_roots(0, 0.01, 1);
    std::vector<Expected> expected;
    for (int k = 31; k >= 1; --k) expected.push_back({1 / (k * pi), InterestKind::root});
    expect_points(found, expected, 1e-15, "sin(1/x) on 0.01,1");

    run("plot x;sin(1/x);0.001,1");
    found = proven_roots(0, 0.001, 1);
    ASSERT_EQ(found.points.size(), 100u);
    EXPECT_EQ(found.more, 318 - 100);
    EXPECT_NEAR(static_cast<double>(found.points[0].at.x), static_cast<double>(1 / (318 * pi)),
                1e-15);
}

struct CountCase {
    const char* plot;
    FoundPoints (*find)(int, double, double);
    int count;  // all there are in the range, listed and counted
};

// Beyond the 100 listed, the count holds only points of the kind asked for:
// the sign changes across poles are neither roots nor extrema, nor
// inflections. On -400,400 there are 255 multiples of pi and 254 odd
// multiples of pi/2.
TEST_F(CurvePointsTest, TheCountBeyondTheListHoldsOnlyPointsOfItsKind) {
    const CountCase cases[] = {
        {"plot x;tan(x);-400,400,-10,10", proven_roots, 255},
        {"plot x;tan(x);-400,400,-10,10", find_poles, 254},
        {"plot x;tan(x);-400,400,-10,10", proven_inflections, 255},
        {"plot x;1/sin(x);-400,400,-10,10", proven_roots, 0},
        {"plot x;1/sin(x);-400,400,-10,10", proven_extrema, 254},
        {"plot x;1/sin(x);-400,400,-10,10", find_poles, 255},
        {"plot x;sin(x);-400,400", proven_extrema, 254},
    };
    for (const CountCase& c : cases) {
        run(c.plot);
        FoundPoints found = c.find(0, -400, 400);
        EXPECT_EQ(static_cast<int>(found.points.size()) + found.more, c.count) << c.plot;
        EXPECT_EQ(found.points.size(), std::min<std::size_t>(c.count, 100)) << c.plot;
        EXPECT_FALSE(found.cut_short) << c.plot;
    }
}

TEST_F(CurvePointsTest, ExtremaOfACubic) {
    run("plot x;x^3-3*x;-3,3");
    FoundPoints found = proven_extrema(0, -3, 3);
    expect_points(found, {{-1, InterestKind::maximum}, {1, InterestKind::minimum}}, 1e-13,
                  "x^3-3*x");
    ASSERT_EQ(found.points.size(), 2u);
    EXPECT_DOUBLE_EQ(found.points[0].y, 2);
    EXPECT_DOUBLE_EQ(found.points[1].y, -2);
}

// A kink at a column (where the derivative does not exist) and one between
// columns are minima; a pole at a column is no root but a pole.
TEST_F(CurvePointsTest, KinksAndPolesAtColumns) {
    run("plot x;abs(x);-1,1");
    expect_points(proven_extrema(0, -1, 1), {{0, InterestKind::minimum}}, 0, "abs(x)");
    run("plot x;abs(x-0.1);-1,1");
    expect_points(proven_extrema(0, -1, 1), {{0.1L, InterestKind::minimum}}, 1e-16, "abs(x-0.1)");
    run("plot x;1/x;-280,280,-10,10");  // one column a unit: 0 is one
    EXPECT_TRUE(proven_roots(0, -280, 280).points.empty());
    expect_points(find_poles(0, -280, 280), {{0, InterestKind::pole}}, 0, "1/x");
}

struct GapCase {
    const char* plot;
    double x1, x2;  // the range searched
    std::vector<long double> roots;
    double gap;
};

// Undefined at one point where the value does not grow: no pole, a gap, and
// a root beside it still found. On -17.5,17.5 a column is 1/16
// wide and the trace's samples meet 0 and 1 exactly; on -1,1 the search's
// own columns do.
TEST_F(CurvePointsTest, GapsWhereTheValueStaysFiniteAreNoPoles) {
    const GapCase cases[] = {
        {"plot x;x/x;-17.5,17.5,0,2", -17.5, 17.5, {}, 0},
        {"plot x;x/x;-17.5,17.5,0,2", -1, 1, {}, 0},
        {"plot x;(x^2-1)/(x-1);-17.5,17.5,-20,20", -17.5, 17.5, {-1}, 1},
        {"plot x;sin(x)/x;-17.5,17.5,-1,1",
         -17.5,
         17.5,
         {-5 * pi, -4 * pi, -3 * pi, -2 * pi, -pi, pi, 2 * pi, 3 * pi, 4 * pi, 5 * pi},
         0},
        // undefined only where x^2 is too small to be given (within 1e-154
        // of 0), at a column and between two
        {"plot x;x^2/x;-10,10", -10, 10, {}, 0},
        {"plot x;x^2/x;-3.3,7.1", -3.3, 7.1, {}, 0},
        // a root between the gap's column and the next
        {"plot x;(x-1.01)*(x-1)/(x-1);-17.5,17.5,-20,20", -17.5, 17.5, {1.01L}, 1},
        {"plot x;(x-1.01)*(x-1)/(x-1);-17.5,17.5,-20,20", 0, 2, {1.01L}, 1},
    };
    for (const GapCase& c : cases) {
        run(c.plot);
        std::string what = std::string(c.plot) + " on " + std::to_string(c.x1);
        CurveFeatures features = proven_study(0, c.x1, c.x2);
        std::vector<Expected> expected;
        for (long double x : c.roots) expected.push_back({x, InterestKind::root});
        expect_points(features.roots, expected, 1e-13, what);
        EXPECT_TRUE(features.poles.points.empty()) << what;
        EXPECT_EQ(features.poles.more, 0) << what;
        EXPECT_EQ(features.gaps, std::vector<double>{c.gap}) << what;
    }
}

struct CrossingCase {
    const char* plot;
    const char* over;
    std::vector<long double> crossings;
};

TEST_F(CurvePointsTest, IntersectionsOfTwoCurves) {
    const CrossingCase cases[] = {
        {"plot x;x^3-3*x;-3,3", "over x;x", {-2, 0, 2}},
        {"plot x;x^2;-2,5", "over x;2^x", {-0.766664695962123L, 2, 4}},
    };
    for (const CrossingCase& c : cases) {
        run(c.plot);
        script_input({"y"});
        run(c.over);
        FoundPoints found = proven_intersections(0, 1, graph.x_min, graph.x_max);
        std::vector<Expected> expected;
        for (long double x : c.crossings) expected.push_back({x, InterestKind::intersection});
        expect_points(found, expected, 1e-13, c.over);
    }
}

// What the trace cursor snaps to in a stretch: the curve's roots, extrema
// and crossings with the other curves, as points of that curve, unmarked.
TEST_F(CurvePointsTest, TracePointsOfAStretch) {
    run("plot x;x^3-3*x;-3,3");
    script_input({"y"});
    run("over x;x");
    std::vector<InterestMark> found;
    find_trace_points(0, -2.5, -0.5, &found);
    std::sort(found.begin(), found.end(),
              [](const InterestMark& a, const InterestMark& b) { return a.x < b.x; });
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, InterestKind::intersection);
    EXPECT_NEAR(found[0].x, -2, 1e-14);
    EXPECT_NEAR(found[0].y, -2, 1e-13);
    EXPECT_EQ(found[1].kind, InterestKind::root);
    EXPECT_NEAR(found[1].x, -std::sqrt(3.0), 1e-14);
    EXPECT_EQ(found[2].kind, InterestKind::maximum);
    EXPECT_NEAR(found[2].x, -1, 1e-14);
    EXPECT_EQ(found[2].y, 2);
    for (const InterestMark& point : found) EXPECT_EQ(point.curve, 0);
    found.clear();
    find_trace_points(1, -2.5, -0.5, &found);  // the line: the crossing only
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, InterestKind::intersection);
    EXPECT_EQ(found[0].curve, 1);
    EXPECT_EQ(graph_model.interest_count, 0);
}

struct InflectionCase {
    const char* plot;
    std::vector<long double> inflections;
};

// An inflection is a proven turn of the slope, not the second derivative's
// rounding noise near zero (x^2/x and (x^2-1)/(x-1) are lines with a gap;
// x^4's second derivative touches zero without a turn).
TEST_F(CurvePointsTest, InflectionsAreRealTurnsOfTheSlope) {
    const InflectionCase cases[] = {
        {"plot x;x^2/x;-10,10", {}},
        {"plot x;x^2/x;-3.3,7.1", {}},
        {"plot x;(x^2-1)/(x-1);-3,3", {}},
        {"plot x;x^4;-2,2", {}},
        {"plot x;x^3-3*x;-3,3", {0}},
        {"plot x;sin(x);-10,10", {-3 * pi, -2 * pi, -pi, 0, pi, 2 * pi, 3 * pi}},
        {"plot x;x^3+1e6*x;-1.3,1", {0}},
    };
    for (const InflectionCase& c : cases) {
        run(c.plot);
        std::vector<Expected> expected;
        for (long double x : c.inflections) expected.push_back({x, InterestKind::inflection});
        FoundPoints found = proven_inflections(0, graph.x_min, graph.x_max);
        expect_points(found, expected, 1e-13, c.plot);
        EXPECT_EQ(found.more, 0) << c.plot;
    }
}

// A change of the slope's sign across a pole of the value is no extremum.
TEST_F(CurvePointsTest, NoExtremumAtAPole) {
    run("plot x;1/x^2;-1.01,1,0,10");
    FoundPoints found = proven_extrema(0, -1.01, 1);
    expect_points(found, {}, 0, "1/x^2");
    EXPECT_EQ(found.more, 0);
}

TEST_F(CurvePointsTest, InflectionsAndMarks) {
    run("plot x;x^3-3*x;-3,3");
    FoundPoints found = proven_inflections(0, -3, 3);
    expect_points(found, {{0, InterestKind::inflection}}, 1e-300, "x^3-3*x");
    mark_points(found, 0);
    mark_points(found, 0);  // once only
    ASSERT_EQ(graph_model.interest_count, 1);
    EXPECT_EQ(graph_model.interest_marks[0].kind, InterestKind::inflection);
    run("plot x;x;-1,1");
    EXPECT_EQ(graph_model.interest_count, 0);  // the next plot clears them
}

}  // namespace
