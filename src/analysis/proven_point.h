// analysis/proven_point.h: a point found on the graph as it is printed: x to
// 15 significant digits and a bound of 2 significant digits that holds for
// the printed number, the rounding of x to 15 digits included.
#pragma once

constexpr int number_text_size = 40;

struct ProvenPoint {
    double x;  // the printed x, read back
    char x_text[number_text_size];
    char bound_text[number_text_size];
};

// The point between lo and hi (lo <= hi): the printed x with a bound such
// that [x - bound, x + bound], taken as decimals, holds [lo, hi].
ProvenPoint prove_point(double lo, double hi);

// A value to 15 significant digits, as the graph's questions print them.
void format_value(char* out, double value);
