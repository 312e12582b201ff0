// expr/large_angles_web.cpp: the web page's sin, cos and tan. The page is
// linked with --wrap for the three (cmake/web.cmake): every call reaches
// these, and the library's own functions are the __real_ ones. Large
// arguments go the way of large_angles.h, all others to the library. Built
// only for the page.
#include "expr/large_angles.h"

extern "C" {
double __real_sin(double x);
double __real_cos(double x);
double __real_tan(double x);

double __wrap_sin(double x) { return is_large_angle(x) ? large_angle_sin(x) : __real_sin(x); }
double __wrap_cos(double x) { return is_large_angle(x) ? large_angle_cos(x) : __real_cos(x); }
double __wrap_tan(double x) { return is_large_angle(x) ? large_angle_tan(x) : __real_tan(x); }
}
