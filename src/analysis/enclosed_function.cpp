// analysis/enclosed_function.cpp: the searched function on enclosures. Over
// an interval X with middle m, where the function is continuous and defined,
// its values lie in g(m) + g'(X)(X - m) and in g(m) + g'(m)(X - m) +
// g''(X)(X - m)^2 / 2, as well as in the plain enclosure g(X); the result is
// the intersection of the three (and likewise for the slope).
#include "analysis/enclosed_function.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/interrupt.h"
#include "expr/enclosure.h"
#include "expr/interruption.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/plane_trace.h"

namespace {

// A step on Taylor series costs about as much as this many plain steps.
constexpr std::uint64_t taylor_step_cost = 100;

// The overload is picked by the static type of the result pointer, so enclose_counted charges each
// evaluation by the kind of enclosure it computes: a Taylor step counts as 100 plain steps.
std::uint64_t step_cost(const Enclosure*) { return 1; }
std::uint64_t step_cost(const TaylorEnclosure*) { return taylor_step_cost; }

}  // namespace

bool question_interrupted(QuestionBudget* budget) {
    // The interrupt is polled only while the budget is not yet interrupted; once set, the flag
    // stays set and later calls return true without asking again.
    if (!budget->interrupted && interrupt_requested()) budget->interrupted = work_interrupted();
    return budget->interrupted;
}

namespace {

// `program` with `variable` over x, its steps counted against the budget.
template <class Value>
bool enclose_counted(const Program& program, int variable, Interval x, QuestionBudget* budget,
                     Value* result) {
    // A spent budget refuses before any evaluation, and the caller sees false, just as for an
    // unknown enclosure.
    if (budget->spent()) return false;
    double kept[variable_count];  // the sums' indexes change
    std::memcpy(kept, workspace.variable, sizeof kept);
    workspace.variable[variable] = x.lo;
    std::uint64_t before = budget->steps, steps = 0;
    // Converts the plain steps left into steps of this kind: with limit 1000 and 400 spent, a
    // Taylor evaluation may take 600 / 100 = 6 steps.
    std::uint64_t left = (budget->limit - budget->steps) / step_cost(result);
    bool known = enclose_program(program, variable, x, result, &steps, left);
    // Each call is charged at least least_evaluation_steps, even when the evaluation reports
    // fewer.
    budget->steps = before + std::max(steps * step_cost(result), least_evaluation_steps);
    // Restoring every variable leaves the workspace as it was found, whatever the program changed.
    std::memcpy(workspace.variable, kept, sizeof kept);
    // An interruption during the evaluation makes the result false even where the enclosure was
    // known.
    return !question_interrupted(budget) && known;
}

// Encloses the parameter itself, in the same kind of enclosure as the result, so that the polar
// angle can be combined with the radius.
Enclosure parameter_over(Interval t, const Enclosure*) { return variable_enclosure(t); }
TaylorEnclosure parameter_over(Interval t, const TaylorEnclosure*) { return variable_taylor(t); }

}  // namespace

template <class Value>
bool enclose_curve(int k, Interval x, QuestionBudget* budget, Value* result) {
    const ModelCurve& curve = graph_model.curves[k];
    return enclose_counted(curve.program, curve.variable, x, budget, result);
}
template bool enclose_curve(int, Interval, QuestionBudget*, Enclosure*);
template bool enclose_curve(int, Interval, QuestionBudget*, TaylorEnclosure*);

template <class Value>
bool enclose_plane_coordinate(const PlanePrograms& programs, PlaneCoordinate which, Interval t,
                              QuestionBudget* budget, Value* result) {
    bool polar = programs.kind == CurveKind::polar;
    // For x-y curves the y coordinate comes from programs.y and the other coordinates from
    // programs.x; for polar curves programs.x gives the radius for all three.
    const Program& first = which == PlaneCoordinate::y && !polar ? programs.y : programs.x;
    if (!enclose_counted(first, programs.variable, t, budget, result)) return false;
    if (!polar || which == PlaneCoordinate::radius) return true;
    // For polar curves the result becomes the radius times cos or sin of the angle's enclosure,
    // giving the x or y coordinate.
    Value angle = parameter_over(t, result);
    *result = enclosed_product(
        *result, enclosed_chain(angle, which == PlaneCoordinate::x ? cos_bounds : sin_bounds));
    return true;
}
template bool enclose_plane_coordinate(const PlanePrograms&, PlaneCoordinate, Interval,
                                       QuestionBudget*, Enclosure*);
template bool enclose_plane_coordinate(const PlanePrograms&, PlaneCoordinate, Interval,
                                       QuestionBudget*, TaylorEnclosure*);

namespace {

// The function's value, first and second derivatives from one curve's
// enclosure (the slope's second derivative is not made: unknown).
struct Parts {
    Interval g, first, second;
    bool first_known, second_known;
    bool may_fail, fails, may_jump, corner;
};

// For a slope search the value and first derivative shift down one place; for the second
// derivative only the value is kept and the rest is made the whole line, unknown.
Parts parts_of(const Enclosure& e, Searched what) {
    Parts p = {e.value,    e.first, e.second,   e.first_known, e.second_known,
               e.may_fail, e.fails, e.may_jump, e.corner};
    if (what == Searched::value) return p;
    // a derivative is defined where the curve has one
    bool known = what == Searched::slope ? e.first_known : e.second_known;
    p.g = what == Searched::slope ? e.first : e.second;
    p.first = what == Searched::slope ? e.second : whole_line;
    p.first_known = what == Searched::slope && e.second_known;
    p.second = whole_line;
    p.second_known = false;
    // Where the searched derivative is not known, the value is the whole line and may fail, so
    // proven_sign gives 0 there.
    if (!known) {
        p.may_fail = true;
        p.g = whole_line;
    }
    return p;
}

bool function_parts(const SearchedFunction& function, Interval x, QuestionBudget* budget,
                    Parts* result) {
    Enclosure e;
    bool known = function.plane != nullptr
                     ? enclose_plane_coordinate(*function.plane, function.coordinate, x, budget, &e)
                     : enclose_curve(function.curve, x, budget, &e);
    if (!known) return false;
    *result = parts_of(e, function.what);
    // With another curve the searched function is the difference of the two, which is zero where
    // they cross: intervals are subtracted, known flags must both hold, and failure flags of
    // either count.
    if (function.other < 0) return true;
    Enclosure o;
    if (!enclose_curve(function.other, x, budget, &o)) return false;
    Parts q = parts_of(o, function.what);
    result->g = result->g - q.g;
    result->first = result->first - q.first;
    result->second = result->second - q.second;
    result->first_known = result->first_known && q.first_known;
    result->second_known = result->second_known && q.second_known;
    result->may_fail = result->may_fail || q.may_fail;
    result->fails = result->fails || q.fails;
    result->may_jump = result->may_jump || q.may_jump;
    result->corner = result->corner || q.corner;
    return true;
}

}  // namespace

// A sign is proven only when the enclosure lies strictly on one side of zero and cannot fail; 0
// means undecided, including an enclosure that touches zero.
int proven_sign(const FunctionEnclosure& e) {
    if (e.may_fail || e.fails) return 0;
    if (e.g.lo > 0) return 1;
    if (e.g.hi < 0) return -1;
    return 0;
}

bool enclose_function(const SearchedFunction& function, Interval x, QuestionBudget* budget,
                      FunctionEnclosure* result) {
    Parts whole;
    if (!function_parts(function, x, budget, &whole)) return false;
    // The narrowing below needs the function defined and unbroken across X with a known slope; a
    // point interval has no width to narrow.
    bool smooth = !whole.may_fail && !whole.fails && !whole.may_jump && whole.first_known;
    if (smooth && !is_point(x)) {
        // Taking lo plus half the width keeps the middle from overflowing where lo + hi would.
        double m = x.lo + (x.hi - x.lo) / 2;
        Parts middle;
        // The evaluation at m is charged to the budget too, and its failure makes the whole call
        // false.
        if (!function_parts(function, point_interval(m), budget, &middle)) return false;
        if (!middle.may_fail && !middle.fails && !middle.may_jump) {
            Interval h = x - point_interval(m);  // X - m
            whole.g = intersection(whole.g, middle.g + whole.first * h);
            if (whole.second_known && middle.first_known) {
                // (X - m)^2 is never negative: for X = [0, 2], m = 1 and h = [-1, 1], h2 is [0,
                // 1].
                Interval h2 = {0, square_of(h).hi};
                Interval taylor = middle.g + middle.first * h + scaled(whole.second * h2, 0.5);
                whole.g = intersection(whole.g, taylor);
                // The slope is narrowed by the same mean-value form, one derivative higher.
                whole.first = intersection(whole.first, middle.first + whole.second * h);
            }
        }
    }
    *result = {whole.g,     whole.first,    smooth,      whole.may_fail,
               whole.fails, whole.may_jump, whole.corner};
    return true;
}

bool enclose_curve_value(int k, Interval x, QuestionBudget* budget, Interval* value) {
    Enclosure e;
    // The value is given only when the curve is surely defined across all of X.
    if (!enclose_curve(k, x, budget, &e) || e.fails || e.may_fail) return false;
    *value = e.value;
    return true;
}
