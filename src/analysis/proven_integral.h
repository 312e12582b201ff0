// analysis/proven_integral.h: the integral of a model curve over a range,
// with an interval proven to hold the exact integral of the curve as the
// program defines it (its numbers the doubles read, its arithmetic taken on
// the reals). The range is cut into pieces; on each the curve's Taylor
// series about the piece's middle, with a remainder bounded over the whole
// piece, is integrated exactly; where no series can be enclosed (a jump, a
// kink at 0, a function at the edge of its domain) the piece's plain
// enclosure bounds its integral. The piece whose bound is widest is cut in
// two until the bound is as narrow as the doubles allow, or the question's
// budget is spent (the interval then still holds the integral). A piece
// where the curve may be undefined, cut as far as the doubles go, ends the
// question: no number is given for it.
#pragma once

#include "analysis/enclosed_function.h"
#include "expr/interval.h"

enum class IntegralOutcome {
    proven,     // `value` holds the integral and is as narrow as was sought
    stopped,    // the budget ran out: `value` still holds the integral
    undefined,  // the curve may be undefined near `undefined_at`: no value
};

struct ProvenIntegral {
    IntegralOutcome outcome;
    Interval value;
    double undefined_at;
};

// The integral of model curve k from x1 to x2 (x1 < x2). With `other` >= 0,
// the integral of |curve k - curve other| instead: the area between them.
ProvenIntegral integrate_curve(int k, int other, double x1, double x2, QuestionBudget* budget);

// The area that the radius of the polar curve whose programs these are
// sweeps as t runs from t1 to t2 (t1 < t2): the integral of R(t)^2 / 2, a
// part swept twice counted twice.
ProvenIntegral integrate_polar_area(const PlanePrograms& programs, double t1, double t2,
                                    QuestionBudget* budget);
