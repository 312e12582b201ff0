// analysis/plane_questions.h: what value, table, describe, roots and
// extrema say of the graph's parametric and polar curves (the model's plane
// curves), each by its parameter; and the sentence of the questions that
// ask about curves y = f(x) alone.
#pragma once

#include <string>

#include "analysis/enclosed_function.h"

// Each plane curve's point at parameter t: x, y, dx/dt, dy/dt and dy/dx,
// each with a proven bound where the enclosures give one, else the value
// alone, said so.
void append_plane_values(std::string* text, double t, QuestionBudget* budget);

// Each plane curve's table of t, x and y: from t1 to t2 by step when
// `range_given`, else over the curve's own parameter range in 10 steps.
// False when a range of its own would have too many rows (said).
void append_plane_tables(std::string* text, bool range_given, double t1, double t2, double step);

// Plane curve k's sentences for describe: its text, colour, command and
// parameter range, whether it is closed, where it is undefined, its extent
// in x and y, and where it crosses itself (analysis/self_crossings.h), within
// `budget`. `number` counts it among all the graph's curves.
void append_plane_description(std::string* text, int k, int number, const char* colour_name,
                              QuestionBudget* budget);

// roots and extrema by the parameter, over [t1, t2] when `range_given`, else
// over each curve's own range, proven as the curves y = f(x)'s are: where
// x = 0 and where y = 0, and the turns of x and of y, each t with its bound
// and the point's coordinates bounded there; what the budget left open is
// said undecided.
void append_plane_roots(std::string* text, bool range_given, double t1, double t2,
                        QuestionBudget* budget);
void append_plane_extrema(std::string* text, bool range_given, double t1, double t2,
                          QuestionBudget* budget);

// integrate on polar curves: whether the graph has one; the area each one's
// radius sweeps, the integral of R^2 / 2 with a proven bound, over [t1, t2]
// when `range_given`, else over its own range; then a note that the
// parametric curves are left out, when the graph has some.
bool polar_curves_to_ask();
void append_polar_areas(std::string* text, bool range_given, double t1, double t2,
                        QuestionBudget* budget);

// The questions that ask about curves y = f(x) alone (intersect, integrate,
// area, trace): whether the graph has such a curve;
// when it has only parametric or polar ones, `question`'s sentence saying so
// is reported. The note a mixed graph's answer ends with, empty when the
// graph has no plane curve.
bool function_curves_to_ask(const char* question);
std::string plane_curves_left_out(const char* question);
