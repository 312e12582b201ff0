// tests/analysis/self_crossings_test.cpp: the proven self-crossings of
// parametric and polar curves against their closed forms: the nodal cubic
// and the figure eight cross once at the origin, the Lissajous figure
// sin 3t, sin 4t seventeen times, the four-leaved rose's eight passes meet at
// the origin (four of them two by two along one line: touches, undecided);
// a circle, and a circle traced three times over, are proven to cross nowhere.
#include "analysis/self_crossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/plane_trace.h"
#include "support/test_support.h"

namespace {

const double pi = 3.14159265358979323846;

class SelfCrossingsTest : public CommandLineTest {
protected:
    SelfCrossings crossings_of(const std::string& command, bool closed) {
        run(command);
        EXPECT_FALSE(workspace.error) << command;
        static PlanePrograms programs;
        const PlaneCurve& curve = graph_model.plane_curves[graph_model.plane_curve_count - 1];
        translate_plane_curve(curve, &programs);
        QuestionBudget budget{0, question_step_limit, false};
        return find_self_crossings(curve, programs, closed, &budget);
    }
};

// Whether the bound holds v, give or take the closed form's own rounding.
bool holds(Interval bound, double v) {
    double slack = 4e-16 * std::fabs(v) + 1e-300;
    return bound.lo <= v + slack && v - slack <= bound.hi;
}

struct CrossingCase {
    const char* command;
    bool closed;
    double x, y;                  // the point
    std::vector<double> through;  // its parameters
    int undecided;
};

TEST_F(SelfCrossingsTest, OneCrossingHoldsItsClosedForm) {
    const CrossingCase cases[] = {
        {"param t;t^2-1;t^3-t;-2,2", false, 0, 0, {-1, 1}, 0},
        {"param t;sin(t);sin(2*t);-0.5,5", false, 0, 0, {0, pi}, 0},
        // closed: the pass through the start at t = 0 is the one at 2 pi
        {"param t;sin(t);sin(2*t);0,6.28318530717959", true, 0, 0, {pi, 2 * pi}, 0},
        {"polar t;cos(4*t);0,6.28318530717959",
         true,
         0,
         0,
         {pi / 8, 3 * pi / 8, 5 * pi / 8, 7 * pi / 8, 9 * pi / 8, 11 * pi / 8, 13 * pi / 8,
          15 * pi / 8},
         4},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.command);
        SelfCrossings found = crossings_of(c.command, c.closed);
        ASSERT_EQ(found.proven.size(), 1u);
        const SelfCrossing& crossing = found.proven[0];
        EXPECT_TRUE(holds(crossing.x, c.x) && holds(crossing.y, c.y));
        ASSERT_EQ(crossing.through.size(), c.through.size());
        for (std::size_t i = 0; i < c.through.size(); ++i) {
            EXPECT_TRUE(holds(crossing.through[i], c.through[i])) << i;
            EXPECT_LT(width(crossing.through[i]), 1e-12);
        }
        EXPECT_EQ(found.undecided, c.undecided);
        EXPECT_EQ(found.unexamined, 0);
        EXPECT_FALSE(found.cut);
    }
}

// Each of the Lissajous figure's crossings: both parameters' closed-form
// points agree, and no two crossings share a point.
TEST_F(SelfCrossingsTest, TheLissajousFigureCrossesItselfSeventeenTimes) {
    SelfCrossings found = crossings_of("param t;sin(3*t);sin(4*t);0,6.28318530717959", true);
    ASSERT_EQ(found.proven.size(), 17u);
    EXPECT_EQ(found.undecided, 0);
    for (const SelfCrossing& crossing : found.proven) {
        for (Interval t : crossing.through) {
            double m = t.lo + (t.hi - t.lo) / 2;
            EXPECT_NEAR(std::sin(3 * m), crossing.x.lo, 1e-13);
            EXPECT_NEAR(std::sin(4 * m), crossing.y.lo, 1e-13);
        }
    }
    for (std::size_t i = 0; i < found.proven.size(); ++i) {
        for (std::size_t j = i + 1; j < found.proven.size(); ++j) {
            EXPECT_GT(std::hypot(found.proven[i].x.lo - found.proven[j].x.lo,
                                 found.proven[i].y.lo - found.proven[j].y.lo),
                      1e-3);
        }
    }
}

// A circle crosses itself nowhere; traced over itself, its line meets itself
// everywhere along the overlap, and that is undecided, never a crossing.
TEST_F(SelfCrossingsTest, ACircleHasNoneAndItsOverlapIsUndecided) {
    SelfCrossings once = crossings_of("param t;cos(t);sin(t);0,6.28318530717959", true);
    EXPECT_TRUE(once.proven.empty());
    EXPECT_EQ(once.undecided, 0);
    SelfCrossings thrice = crossings_of("param t;cos(t);sin(t);0,20", false);
    EXPECT_TRUE(thrice.proven.empty());
    EXPECT_GT(thrice.undecided, 0);
}

}  // namespace
