// tests/display/glyphs_test.cpp: the compiled-in code-page-437 glyphs of both
// cell heights.
#include "display/glyphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One glyph as rows of 8 pixels, bit 7 on the left.
struct Glyph {
    std::vector<std::uint8_t> rows;

    bool pixel(int x, int y) const { return (rows[y] & (0x80 >> x)) != 0; }
    int height() const { return static_cast<int>(rows.size()); }
    int count() const {
        int n = 0;
        for (std::uint8_t row : rows) n += __builtin_popcount(row);
        return n;
    }
};

Glyph glyph(int height, int code) {
    const std::uint8_t* rows = height == 14 ? glyphs_8x14[code] : glyphs_8x16[code];
    return {std::vector<std::uint8_t>(rows, rows + height)};
}

class GlyphTest : public ::testing::TestWithParam<int> {};

// Every printable ASCII character has its own, non-blank glyph.
TEST_P(GlyphTest, PrintableCharactersAreDistinct) {
    for (int code = 0x21; code <= 0x7E; ++code) {
        SCOPED_TRACE(static_cast<char>(code));
        EXPECT_GT(glyph(GetParam(), code).count(), 0);
        for (int other = 0x21; other < code; ++other) {
            EXPECT_NE(glyph(GetParam(), code).rows, glyph(GetParam(), other).rows)
                << "same as " << static_cast<char>(other);
        }
    }
    for (int blank : {0x00, 0x20}) EXPECT_EQ(glyph(GetParam(), blank).count(), 0) << blank;
    EXPECT_GT(glyph(GetParam(), 0x01).count(), 0);  // a control code with a picture
    EXPECT_GT(glyph(GetParam(), 0x82).count(), glyph(GetParam(), 'e').count());  // é
}

// Every code 1-254 but the space has a picture, the control codes included.
TEST_P(GlyphTest, EveryCodeHasAPicture) {
    for (int code = 1; code <= 254; ++code) {
        if (code == 0x20) continue;
        EXPECT_GT(glyph(GetParam(), code).count(), 0) << "code " << code;
    }
}

// The single and double box characters reach the cell's edge exactly on the
// sides they join, so that the boxes of `show` are closed.
TEST_P(GlyphTest, BoxCharactersJoinTheirNeighbours) {
    struct BoxCase {
        int code;
        bool up, down, left, right;
    };
    const BoxCase cases[] = {
        {0xB3, true, true, false, false}, {0xC4, false, false, true, true},
        {0xDA, false, true, false, true}, {0xBF, false, true, true, false},
        {0xC0, true, false, false, true}, {0xD9, true, false, true, false},
        {0xC3, true, true, false, true},  {0xB4, true, true, true, false},
        {0xC2, false, true, true, true},  {0xC1, true, false, true, true},
        {0xC5, true, true, true, true},   {0xBA, true, true, false, false},
        {0xCD, false, false, true, true}, {0xC9, false, true, false, true},
        {0xBC, true, false, true, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        Glyph g = glyph(GetParam(), c.code);
        int last = g.height() - 1;
        bool top = false, bottom = false, left = false, right = false;
        for (int x = 0; x < 8; ++x) top |= g.pixel(x, 0), bottom |= g.pixel(x, last);
        for (int y = 0; y < g.height(); ++y) left |= g.pixel(0, y), right |= g.pixel(7, y);
        EXPECT_EQ(top, c.up);
        EXPECT_EQ(bottom, c.down);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

// Block elements, from the font or drawn by the program.
TEST_P(GlyphTest, BlockElementsFillTheirPartOfTheCell) {
    const int height = GetParam();
    struct BlockCase {
        int code;
        bool (*inside)(int x, int y, int height);
    };
    const BlockCase cases[] = {
        {0xDB, [](int, int, int) { return true; }},
        {0xDC, [](int, int y, int h) { return y >= h / 2; }},
        {0xDD, [](int x, int, int) { return x < 4; }},
        {0xDE, [](int x, int, int) { return x >= 4; }},
        {0xDF, [](int, int y, int h) { return y < h / 2; }},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        Glyph g = glyph(height, c.code);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 8; ++x) EXPECT_EQ(g.pixel(x, y), c.inside(x, y, height));
        }
    }
    // Light, medium and dark shade grow darker.
    int light = glyph(height, 0xB0).count();
    int medium = glyph(height, 0xB1).count();
    int dark = glyph(height, 0xB2).count();
    EXPECT_GT(light, 0);
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, dark);
    EXPECT_LT(dark, 8 * height);
}

INSTANTIATE_TEST_SUITE_P(CellHeights, GlyphTest, ::testing::Values(14, 16));

}  // namespace
