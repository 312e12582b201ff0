// analysis/self_crossings.h: where a parametric or polar curve crosses
// itself, proven: two parameters t1 < t2, each in a proven bound and the
// bounds apart, with the same point (X(t1), Y(t1)) = (X(t2), Y(t2)). The
// places to look are where the last tracing's line crosses itself; each is
// proven by the interval Newton (Krawczyk) test on the two equations, or
// counted as undecided.
#pragma once

#include <vector>

#include "analysis/enclosed_function.h"
#include "expr/interval.h"

struct PlaneCurve;

struct SelfCrossing {
    Interval x, y;                  // the point
    std::vector<Interval> through;  // the parameters that reach it, rising, each bound apart
};

struct SelfCrossings {
    std::vector<SelfCrossing> proven;  // in the order of their first parameter
    // Places where the traced line crosses itself that no proof settled (a
    // touch, a stretch traced twice, a crossing at an end of the range),
    // each counted once; and those past the count examined or the budget.
    int undecided;
    int unexamined;
    bool cut;  // the line met itself too often to be searched to its end
};

// The self-crossings of `curve` (whose programs these are) over its own
// parameter range. `closed`: it ends where it starts, so its first and last
// steps meet there without crossing.
SelfCrossings find_self_crossings(const PlaneCurve& curve, const PlanePrograms& programs,
                                  bool closed, QuestionBudget* budget);
