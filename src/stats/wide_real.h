// stats/wide_real.h: the wider floating-point type the least-squares fit
// computes in where double would lose the digits the data hold: IEEE binary128
// (113-bit significand), the platform's long double where it is that wide,
// else GCC's and clang's __float128. Both are computed in software by the
// compiler's runtime, so an x87 program gets the same results as the others.
#pragma once

#include <cfloat>
#include <cmath>

#if LDBL_MANT_DIG >= 113
using Wide = long double;
#elif defined(__SIZEOF_FLOAT128__)
using Wide = __float128;
#else
#error "the fit needs a floating-point type of at least 113 significant bits"
#endif

// The square root to the full width: two Newton steps from the double root,
// each of which doubles the digits that agree. A value beyond the range of
// double is first scaled by an even power of two, which is exact.
inline Wide wide_sqrt(Wide value) {
    if (!(value > 0) || value - value != 0) {  // 0, negative, infinite or NaN
        return static_cast<Wide>(std::sqrt(static_cast<double>(value)));
    }
    const Wide large = 0x1p900, small = 0x1p-900;
    Wide root_scale = 1;
    for (; value > large; value *= Wide(0x1p-1000)) root_scale *= Wide(0x1p500);
    for (; value < small; value *= Wide(0x1p1000)) root_scale *= Wide(0x1p-500);
    Wide root = std::sqrt(static_cast<double>(value));
    root = (root + value / root) / 2;
    return (root + value / root) / 2 * root_scale;
}
