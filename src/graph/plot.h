// graph/plot.h: the plot command's arguments and the automatic vertical
// range, which zoom finds by the same rules.
#pragma once

#include <optional>

#include "expr/program.h"
#include "graph/graph_state.h"

// Checks the argument and starts a new graph in the model with its curve,
// in white, on the ranges given or found and the axes `axes` chose;
// draw_graph draws it.
void plot_command(char* argument);
// The variable letter when the argument has the plot syntax, else none; on
// success the buffer begins with the expression.
std::optional<char> check_plot_syntax(char* argument);
// Widens top and bottom to 1, 2 or 5 times a power of ten, then about zero.
void round_range(double* top, double* bottom);

// Whether a frame can be drawn on these ranges (y1 and y2 nullptr when the
// vertical range is to be found); when not, plot's message, with the error
// flag set: the vertical range's when both are wrong.
bool ranges_accepted(double x1, double x2, const double* y1, const double* y2);
// Whether the ranges of the logarithmic axes among `axes` lie above 0, by
// their lower ends x1 and y1 (of ranges ranges_accepted took; y1 nullptr
// when the vertical range is to be found); when not, a sentence saying so,
// with the error flag set: the horizontal range's when both are wrong.
bool log_ranges_accepted(AxisScales axes, double x1, const double* y1);
// Horizontal units per point column of a frame from x1 to x2.
double horizontal_step(double x1, double x2);
// The automatic vertical range over `count` curves (each a program and its
// variable): all of them sampled at x1 and every second point column up to
// x2 (columns even in log x on a logarithmic horizontal axis), the extremes
// of all rounded by round_range; on a logarithmic vertical axis the
// extremes of the values above 0 alone, widened to powers of ten. False
// with the message given and the error flag set when an evaluation fails,
// no value is above 0 where one must be, or no frame can be drawn on the
// range; the variables keep the last sample.
bool find_vertical_range(const Program* const* programs, const int* variables, int count, double x1,
                         double x2, AxisScales axes, double* y1, double* y2);
