// graph/plot.h: the plot command's arguments and the automatic vertical
// range, which zoom finds by the same rules.
#pragma once

#include <optional>

#include "expr/program.h"

void plot_command(char* argument);
// The variable letter when the argument has the plot syntax, else none; on
// success the buffer begins with the expression.
std::optional<char> check_plot_syntax(char* argument);
// Widens top and bottom to 1, 2 or 5 times a power of ten, then about zero.
void round_range(double* top, double* bottom);

// The numbers of a range as plot reads them (x1,x2 or x1,x2,y1,y2: the
// characters 0-9 . - e, a digit in each, single commas, nothing after the
// last; each converted as atof converts it). The count, 2 or 4, or 0 when the
// text does not follow the syntax.
int read_range_numbers(const char* text, double number[4]);
// Whether a frame can be drawn on these ranges (y1 and y2 nullptr when the
// vertical range is to be found); when not, plot's message, with the error
// flag set: the vertical range's when both are wrong.
bool ranges_accepted(double x1, double x2, const double* y1, const double* y2);
// Horizontal units per point column of a frame from x1 to x2.
double horizontal_step(double x1, double x2);
// The automatic vertical range over `count` curves (each a program and its
// variable): all of them sampled at x1 and every second point column up to
// x2, the extremes of all rounded by round_range. False with the message
// given and the error flag set when an evaluation fails or no frame can be
// drawn on the range; the variables keep the last sample.
bool find_vertical_range(const Program* const* programs, const int* variables, int count, double x1,
                         double x2, double* y1, double* y2);
