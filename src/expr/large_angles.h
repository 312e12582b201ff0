// expr/large_angles.h: sin, cos and tan of large arguments, reduced by pi/2
// exactly in a few products and sums. The web page's mathematical library
// reduces every argument past 2^20 * pi/2 by its general method for any
// size, which made a sum of sin(k)/k to 10^8 eight times slower than
// natively; the page's sin, cos and tan take this way for those arguments
// instead (large_angles_web.cpp). The results are those of the library's
// functions on the reduced angle, so they keep its accuracy: within a unit
// in the last place of the exact value for sin and cos, two for tan.
#pragma once

// Arguments at or past this size take the way below; the library's own
// reduction is quick before it.
constexpr double large_angle_start = 1.5e6;
// ... and up to this size (2^30), where a multiple of pi/2 still fits its
// products.
constexpr double large_angle_end = 1073741824.0;

// Whether |x| lies in [large_angle_start, large_angle_end).
bool is_large_angle(double x);

// An angle as quadrant * pi/2 + head + tail, with |head + tail| about pi/4
// at most and tail below head's last digit.
struct ReducedAngle {
    int quadrant;  // 0-3
    double head, tail;
};

// `x` reduced; |x| must lie below large_angle_end.
ReducedAngle reduce_large_angle(double x);

double large_angle_sin(double x);
double large_angle_cos(double x);
double large_angle_tan(double x);
