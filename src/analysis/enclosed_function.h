// analysis/enclosed_function.h: enclosures of the function a question
// searches (a curve's value, its slope, or the difference of two curves'
// values) over an interval of x, through the model's curves' programs on
// enclosures (expr/enclosure.h), tightened by the mean-value and Taylor
// forms about the interval's middle, which stay close to the function where
// the plain enclosure of a long sum widens with its number of terms. Every
// evaluation is counted against the question's budget, in program steps, so
// that every machine gives the same answer; a request to stop ends it.
#pragma once

#include <cstdint>

#include "analysis/point_search.h"
#include "expr/interval.h"

struct FunctionEnclosure {
    Interval g;        // every value of the function in the interval, where defined
    Interval slope;    // of its derivative, when slope_known
    bool slope_known;  // and the function is continuous and defined throughout
    bool may_fail;     // undefined somewhere inside
    bool fails;        // undefined everywhere inside
    bool may_jump;     // a step function may jump inside
    bool corner;       // the derivative may not exist somewhere inside (see Enclosure)
};

// Whether a function enclosure proves a sign: +1, -1, or 0 when it does not
// (it holds 0, or the function may be undefined).
int proven_sign(const FunctionEnclosure& e);

// The budget of one question, in program steps, and its state.
struct QuestionBudget {
    std::uint64_t steps;  // taken so far
    std::uint64_t limit;
    bool interrupted;  // the person asked to stop (reported once, as "Interrupted.")
    bool spent() const { return steps >= limit || interrupted; }
};

// Whether the person has asked the question to stop; the budget notes it
// (and "Interrupted." is said) the first time.
bool question_interrupted(QuestionBudget* budget);

// The steps a question may take, every evaluation counted as at least
// least_evaluation_steps, so that a short expression evaluated on millions
// of pieces it cannot decide (the slope of x/x, exactly 0 but not provably
// so on any interval) stops within a few seconds too.
constexpr std::uint64_t question_step_limit = 100000000ULL;
constexpr std::uint64_t least_evaluation_steps = 200;

// The function over [lo, hi] (lo <= hi); false where the walk could not
// enclose it, or the budget is spent. Every variable is left as it was.
bool enclose_function(const SearchedFunction& function, Interval x, QuestionBudget* budget,
                      FunctionEnclosure* result);

struct Enclosure;
struct TaylorEnclosure;

// Model curve k over x on plain or Taylor enclosures (Enclosure or
// TaylorEnclosure, expr/enclosure.h), its variables left as they were.
template <class Value>
bool enclose_curve(int k, Interval x, QuestionBudget* budget, Value* result);

// Coordinate `which` of the plane curve whose programs these are, its
// parameter ranging over t, on plain or Taylor enclosures; a polar curve's
// x and y are R times the enclosures of cos t and sin t.
template <class Value>
bool enclose_plane_coordinate(const PlanePrograms& programs, PlaneCoordinate which, Interval t,
                              QuestionBudget* budget, Value* result);

// The value of model curve k over x (its own variable ranging over x).
bool enclose_curve_value(int k, Interval x, QuestionBudget* budget, Interval* value);
