// analysis/proven_search.h: the zeros of a searched function (a curve's
// value, its slope, or the difference of two curves) over a range, proven on
// enclosures (analysis/enclosed_function.h). The range is covered by pieces:
// each is proven to hold no zero, or exactly one simple zero (a proven change
// of sign with a slope bounded away from 0), or is reported for what the
// enclosures show there: a proven change of sign that may hold several zeros
// (multiple), a place where the function comes within its own rounding of 0
// without a proven change (touching), a stretch where it is exactly 0, or a
// piece the budget left undecided. Jumps, holes and poles are no zeros; they
// are told apart for those who describe the curve.
#pragma once

#include <vector>

#include "analysis/enclosed_function.h"

enum class ZeroKind {
    simple,     // exactly one simple zero in [lo, hi]
    multiple,   // a proven change of sign in [lo, hi]
    touching,   // within rounding of 0 in [lo, hi], no proven change of sign
    stretch,    // exactly 0 from lo to hi
    undecided,  // not decided within the budget
    jump,       // a step's jump across 0 (no zero)
    pole,       // undefined where the magnitude grows (no zero)
    hole,       // undefined alone between defined values (no zero)
};

struct Zero {
    ZeroKind kind;
    double lo, hi;  // where it lies; narrowed for the first ones listed
    int rising;     // +1: negative before, positive after; -1 the other way; 0 unknown
};

struct ZeroSearch {
    std::vector<Zero> zeros;  // in increasing x
    bool interrupted;         // the person asked to stop: the list is not whole
};

// Every zero of `function` in [x1, x2]; the first `narrowed_limit` simple
// ones are narrowed to the neighbouring doubles the enclosures allow.
ZeroSearch find_zeros(const SearchedFunction& function, double x1, double x2, int narrowed_limit,
                      QuestionBudget* budget);
