// analysis/graph_questions.h: the commands that ask the graph on the screen
// about its curves (every curve of the graph model: the plot, each over, a
// fit): roots, extrema, intersect, integrate, area, value and table. Each answers through the
// pager; the points found are marked on the graph and recorded in the model,
// and so is the region of each integral given with a number, shaded.
#pragma once

#include <string>

#include "analysis/proven_integral.h"
#include "analysis/proven_point.h"

// `roots [x1,x2]`, `extrema [x1,x2]`, `intersect [x1,x2]`: the range is the
// frame's when none is given; x1 and x2 are expressions.
void roots_command(const char* argument);
void extrema_command(const char* argument);
void intersect_command(const char* argument);
// `integrate [x1,x2]`: each curve's integral, with a proven bound;
// `area [x1,x2]`: the area between each two curves, the integral of |f - g|.
void integrate_command(const char* argument);
void area_command(const char* argument);
// `value X`: every curve's value at X and its first derivative.
void value_command(const char* argument);
// `table [x1,x2,step]`: x and every curve's value, the frame's range in 10
// steps when none is given.
void table_command(const char* argument);

// Whether the graph has a curve to ask about; reports it when not.
bool graph_has_curves();

// How the answers name model curve k: "the fit" for the curve `fit` drew
// (its text is a formula of 17-digit numbers), otherwise as it was typed.
const char* curve_answer_name(int k);

// "WHAT from A to B = V +/- E" of a proven integral over `variable` from x1
// to x2, with V and E in `value`; or why it has no number (where the curve
// may be undefined, or the budget ran out), and false.
bool append_integral_answer(std::string* text, const std::string& what, char variable, double x1,
                            double x2, const ProvenIntegral& integral, ProvenPoint* value);
