// tests/support/stepped_labels.h: the check that an axis's labels, in the
// order they stand, read every multiple of one step of 1, 2 or 5 times a
// power of ten: read exactly from their digits, since labels near 1 that
// differ by 1e-15 differ in doubles by a rounded amount.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace stepped_labels {

using Wide = __int128;

// A label's value exactly: digits * 10^exponent.
struct Decimal {
    Wide digits;
    int exponent;
};

inline Decimal decimal_of(const std::string& label) {
    Decimal d = {0, 0};
    bool negative = !label.empty() && label[0] == '-';
    bool after_point = false;
    std::size_t i = negative ? 1 : 0;
    for (; i < label.size() && label[i] != 'e'; ++i) {
        if (label[i] == '.') {
            after_point = true;
            continue;
        }
        d.digits = d.digits * 10 + (label[i] - '0');
        d.exponent -= after_point ? 1 : 0;
    }
    if (i < label.size()) d.exponent += std::atoi(label.c_str() + i + 1);
    if (negative) d.digits = -d.digits;
    return d;
}

inline Wide scaled_to(const Decimal& d, int exponent) {
    Wide digits = d.digits;
    for (int e = d.exponent; e > exponent; --e) digits *= 10;
    return digits;
}

}  // namespace stepped_labels

// At least two labels, each a multiple of the step, each the step beyond
// the one before (upward, or downward for a vertical axis read from the top).
inline void expect_labels_at_steps(const std::vector<std::string>& labels, bool upward) {
    using namespace stepped_labels;
    ASSERT_GE(labels.size(), 2u);
    std::vector<Decimal> values;
    int lowest = 400;  // the lowest exponent of a label but 0's
    for (const std::string& label : labels) {
        values.push_back(decimal_of(label));
        if (values.back().digits != 0 && values.back().exponent < lowest) {
            lowest = values.back().exponent;
        }
    }
    Wide step = scaled_to(values[1], lowest) - scaled_to(values[0], lowest);
    if (!upward) step = -step;
    ASSERT_TRUE(step > 0) << labels[0] << " then " << labels[1];
    Wide mantissa = step;
    while (mantissa % 10 == 0) mantissa /= 10;
    EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 5) << labels[1];
    for (std::size_t i = 0; i < values.size(); ++i) {
        Wide value = scaled_to(values[i], lowest);
        EXPECT_TRUE(value % step == 0) << labels[i];
        if (i > 0) {
            Wide gap = value - scaled_to(values[i - 1], lowest);
            EXPECT_TRUE(gap == (upward ? step : -step)) << labels[i];
        }
    }
}
