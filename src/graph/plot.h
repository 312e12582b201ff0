// graph/plot.h: the plot command's arguments and the automatic vertical range.
#pragma once

#include <optional>

void plot_command(char* argument);
// The variable letter when the argument has the plot syntax, else none; on
// success the buffer begins with the expression.
std::optional<char> check_plot_syntax(char* argument);
// Widens top and bottom to 1, 2 or 5 times a power of ten, then about zero.
void round_range(double* top, double* bottom);
