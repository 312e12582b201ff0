// analysis/double_order.h: the doubles in their order as integers, so that
// halving the integers between two ends halves the doubles between them,
// however far apart their magnitudes are (0 and the tiny numbers are then
// reached in a few halvings). The searches split their pieces by it.
#pragma once

#include <cstdint>
#include <cstring>

inline std::int64_t ordered(double x) {
    std::int64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
}

inline double from_ordered(std::int64_t n) {
    std::int64_t bits = n < 0 ? (-n) | INT64_MIN : n;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
