// analysis/curve_evaluation.h: the model's curves evaluated in doubles for
// the sign-change search (analysis/point_search.h): a curve's value bit for
// bit as its trace evaluated it, its jet, and the searched function's value
// and slope; the jets of one question kept, so each is made once.
#pragma once

struct Jet;
struct SearchedFunction;

// Model curve k's value at x, bit for bit as its trace evaluated it, and its
// value with its derivatives (expr/derivative.h). Silent; false where it is
// undefined. Every variable is left as it was.
bool curve_value(int k, double x, double* value);
bool curve_jet(int k, double x, Jet* jet);

// The function's value at x (the curve's value bit for bit as its trace
// evaluated it; a derivative exactly as expr/derivative.h gives it). False
// where it is undefined. The variables are left as they were.
bool searched_value(const SearchedFunction& function, double x, double* value);
// Its first and second derivatives at x, to guide the search; the second is
// unknown for a derivative's own (no third is made).
bool searched_slope(const SearchedFunction& function, double x, double* slope, double* bend,
                    bool* bend_known);

// Keeps the jets made from now on (true, at a question's start) or forgets
// them and keeps none (false, at its end).
void keep_question_jets(bool keep);
