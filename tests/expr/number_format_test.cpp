// Tests the number formatter: printf conversions with three-digit exponents.
#include "expr/number_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct NumberCase {
    const char* format;
    double value;
    const char* text;
};

const NumberCase number_cases[] = {
    {"%g", 1.786e-5, "1.786e-005"},
    {"%g", 1e9, "1e+009"},
    {"%g", -2.5e-300, "-2.5e-300"},
    {"%g", 0.0001, "0.0001"},
    {"%g", 123456, "123456"},
    {"%g", 1234567, "1.23457e+006"},
    {"%-16.9g", 3, "3               "},
    {"%-16.9g", -7, "-7              "},
    {"%-16.9g", 1.0 / 3, "0.333333333     "},
    {"%-16.9g", 1e20, "1e+020          "},
    {"%-16.9g", -1.5e-12, "-1.5e-012       "},
    {"%-16.9g", 9.9999999999e9, "1e+010          "},  // rounds up to the next power of ten
    {"%-14.9g", 1.41421356237, "1.41421356    "},
    {"%-14.9g", 123456789012.0, "1.23456789e+011"},  // wider than the field: not cut
    {"%.4g", 0.0357142857, "0.03571"},
    {"%.4g", 99999, "1e+005"},
    {"%16.9g", -1e-100, "         -1e-100"},
    {"%12g", 1e5, "      100000"},
    {"%12g", 1e6, "      1e+006"},
    {"%e", 1.5, "1.500000e+000"},
    {"%f", 2.5, "2.500000"},
};

// Each conversion of the table gives its exact text, exponents with three digits.
TEST(NumberFormat, ConversionsTable) {
    for (const auto& c : number_cases) {
        SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
        char text[64];
        format_text(text, sizeof text, c.format, c.value);
        EXPECT_STREQ(text, c.text);
    }
}

// Other conversions pass through, and a whole message is formatted at once.
TEST(NumberFormat, WholeMessages) {
    char text[128];
    format_text(text, sizeof text, "%s has been stored as function #%d\n", "2*x", 1);
    EXPECT_STREQ(text, "2*x has been stored as function #1\n");
    format_text(text, sizeof text, "%c = %-16.9g\n", 'x', 2.0);
    EXPECT_STREQ(text, "x = 2               \n");
    format_text(text, sizeof text,
                "Scaling: %.4g (units per point) for the x-axis and %.4g for the y-axis.\n",
                20.0 / 560, 2.0 / 240);
    EXPECT_STREQ(
        text, "Scaling: 0.03571 (units per point) for the x-axis and 0.008333 for the y-axis.\n");
    format_text(text, sizeof text, "100%%");
    EXPECT_STREQ(text, "100%");
}

// The text is cut to the buffer and terminated; the full length is returned.
TEST(NumberFormat, CutToBuffer) {
    char text[6];
    EXPECT_EQ(format_text(text, sizeof text, "%g", 1e-9), 6);
    EXPECT_STREQ(text, "1e-00");
}

}  // namespace

// Numbers for other programs: the shortest text that reads back to the same
// double, as people write it; every text round-trips, extremes included.
TEST(NumberFormat, ShortestForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{3.658, "3.658"},
                 {0.25, "0.25"},
                 {-10, "-10"},
                 {0, "0"},
                 {1e-18, "1e-18"},
                 {4.5e-18, "4.5e-18"},
                 {1.5e21, "1.5e21"},
                 {0.00001, "0.00001"},
                 {123456789012345.0, "123456789012345"},
                 {1e16, "1e16"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {-2.5e-7, "-2.5e-7"},
                 {1000, "1000"},
                 {12.5, "12.5"}};
    for (const Case& c : cases) {
        char text[shortest_number_size];
        format_shortest(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    for (double value : {5e-324, -1.7976931348623157e308, 2.2250738585072014e-308, 1 / 3.0}) {
        char text[shortest_number_size];
        ASSERT_LT(format_shortest(value, text, sizeof text), static_cast<int>(sizeof text));
        EXPECT_EQ(std::strtod(text, nullptr), value) << text;
    }
}
