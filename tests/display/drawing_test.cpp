// tests/display/drawing_test.cpp: clip region, logical origin, pixels, lines
// and filled ellipses.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "display/display_fixture.h"

namespace {

using Point = std::pair<int, int>;  // physical x, y

// Every painted pixel of the screen.
std::set<Point> painted_pixels() {
    std::set<Point> points;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.pixel[y][x] != black) points.insert({x, y});
        }
    }
    return points;
}

// The clip region is clamped to the screen and given in either corner order.
TEST_F(DisplayTest, ClipRegionIsClampedToTheScreen) {
    struct ClipCase {
        int x1, y1, x2, y2;
        Rect expected;
    };
    const int bottom = variant::screen_height - 1;
    const ClipCase cases[] = {
        {10, 20, 30, 40, {10, 20, 30, 40}},
        {30, 40, 10, 20, {10, 20, 30, 40}},
        {-5, -5, 700, 900, {0, 0, 639, bottom}},
        {0, 0, 639, layout::clip_bottom, {0, 0, 639, layout::clip_bottom}},
        {INT_MIN, 5, INT_MAX, 5, {0, 5, 639, 5}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
        set_clip_region(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(screen.clip.left, c.expected.left);
        EXPECT_EQ(screen.clip.top, c.expected.top);
        EXPECT_EQ(screen.clip.right, c.expected.right);
        EXPECT_EQ(screen.clip.bottom, c.expected.bottom);
    }
}

// Pixels go to logical + origin and only inside the clip region; get_pixel
// reads through the same origin and gives -1 outside the clip region.
TEST_F(DisplayTest, PixelsFollowTheOriginAndTheClipRegion) {
    set_clip_region(0, 0, 639, layout::clip_bottom);
    set_logical_origin(layout::origin_x, layout::origin_y);
    set_color(yellow);
    struct PixelCase {
        int x, y;
        bool inside;
    };
    const int below = layout::clip_bottom - layout::origin_y;  // last logical row
    const PixelCase cases[] = {
        {0, 0, true},
        {-layout::origin_x, -layout::origin_y, true},
        {639 - layout::origin_x, below, true},
        {-layout::origin_x - 1, 0, false},
        {640 - layout::origin_x, 0, false},
        {0, -layout::origin_y - 1, false},
        {0, below + 1, false},
        {INT_MAX, INT_MAX, false},
        {INT_MIN, INT_MIN, false},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        int painted = count_pixels(yellow);
        set_pixel(c.x, c.y);
        EXPECT_EQ(count_pixels(yellow), painted + (c.inside ? 1 : 0));
        if (c.inside) {
            EXPECT_EQ(screen.pixel[c.y + layout::origin_y][c.x + layout::origin_x], yellow);
            EXPECT_EQ(get_pixel(c.x, c.y), yellow);
        } else {
            EXPECT_EQ(get_pixel(c.x, c.y), -1);
        }
    }
    // The rows below the clip region exist but cannot be read.
    screen.pixel[layout::clip_bottom + 1][0] = cyan;
    EXPECT_EQ(get_pixel(-layout::origin_x, below + 1), -1);
}

// A row read at once gives what get_pixel gives pixel by pixel, with the
// value asked for where get_pixel gives -1.
TEST_F(DisplayTest, PixelRowsReadAsPixelsDo) {
    for (int y = 0; y < variant::screen_height; ++y) {
        for (int x = 0; x < 640; ++x) screen.pixel[y][x] = static_cast<std::uint8_t>((x + y) % 16);
    }
    struct RowCase {
        Rect clip;
        int origin_x, origin_y;
        int y;  // logical
    };
    const RowCase cases[] = {
        {{0, 0, 639, layout::clip_bottom}, 0, 0, 5},
        {{0, 0, 639, layout::clip_bottom}, layout::origin_x, layout::origin_y, -3},
        {{100, 20, 300, 40}, 50, 10, 20},   // the clip region's middle
        {{100, 20, 300, 40}, 50, 10, 40},   // below it
        {{100, 20, 300, 40}, -200, 0, 30},  // a row shifted left
        {{100, 20, 300, 40}, 700, 0, 30},   // the clip region all left of column 0
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip.left << "," << c.clip.top << " origin "
                                        << c.origin_x << " y " << c.y);
        set_clip_region(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        set_logical_origin(c.origin_x, c.origin_y);
        std::uint8_t row[640];
        get_pixel_row(c.y, 640, row, 99);
        for (int x = 0; x < 640; ++x) {
            int pixel = get_pixel(x, c.y);
            ASSERT_EQ(row[x], pixel < 0 ? 99 : pixel) << "x = " << x;
        }
    }
}

TEST_F(DisplayTest, DrawingColourAboveFifteenMeansFifteen) {
    for (auto [asked, used] : {std::pair{0, 0}, {9, 9}, {15, 15}, {16, 15}, {255, 15}}) {
        SCOPED_TRACE(asked);
        set_color(asked);
        set_pixel(1, 1);
        EXPECT_EQ(get_pixel(1, 1), used);
    }
}

// Lines include both end points, touch one pixel per step of their longer
// axis, stay within half a pixel of the ideal line, leave every other pixel
// black, and move the current position to their end.
TEST_F(DisplayTest, LinesIncludeBothEndsAndNothingElse) {
    struct LineCase {
        int x0, y0, x1, y1;
    };
    const LineCase cases[] = {
        {10, 10, 10, 10},   {10, 10, 200, 10},  {200, 10, 10, 10}, {10, 10, 10, 300},
        {10, 10, 110, 110}, {110, 10, 10, 110}, {5, 7, 305, 107},  {300, 5, 10, 200},
        {17, 300, 23, 2},   {0, 0, 639, 1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")");
        clear_screen(0);
        set_color(light_green);
        move_to(c.x0, c.y0);
        line_to(c.x1, c.y1);

        std::set<Point> points = painted_pixels();
        int dx = std::abs(c.x1 - c.x0);
        int dy = std::abs(c.y1 - c.y0);
        EXPECT_EQ(points.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        EXPECT_TRUE(points.count({c.x0, c.y0}));
        EXPECT_TRUE(points.count({c.x1, c.y1}));
        for (auto [x, y] : points) {
            EXPECT_EQ(screen.pixel[y][x], light_green);
            // Distance from the ideal line, measured along the shorter axis.
            double t = dx >= dy ? (dx == 0 ? 0.0 : double(x - c.x0) / (c.x1 - c.x0))
                                : double(y - c.y0) / (c.y1 - c.y0);
            double off = dx >= dy ? y - (c.y0 + t * (c.y1 - c.y0)) : x - (c.x0 + t * (c.x1 - c.x0));
            EXPECT_LE(std::abs(off), 0.5) << "pixel (" << x << ", " << y << ")";
        }
        EXPECT_EQ(screen.pen_x, c.x1);
        EXPECT_EQ(screen.pen_y, c.y1);
    }
}

// Clipping cuts a line without moving its pixels: the visible part of a line
// that leaves the clip region is the same as the unclipped line's pixels there.
TEST_F(DisplayTest, ClippingCutsALineWithoutMovingIt) {
    set_color(white);
    move_to(-100, -37);
    line_to(700, 263);
    std::set<Point> whole = painted_pixels();

    clear_screen(0);
    set_clip_region(50, 20, 400, 150);
    move_to(-100, -37);
    line_to(700, 263);
    std::set<Point> clipped = painted_pixels();

    std::set<Point> expected;
    for (auto [x, y] : whole) {
        if (x >= 50 && x <= 400 && y >= 20 && y <= 150) expected.insert({x, y});
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(clipped, expected);
}

// Ends far outside the screen (the curve tracer may send them) draw the
// visible part at once, and logical coordinates go through the origin.
TEST_F(DisplayTest, LinesWithEndsFarOffTheScreen) {
    set_logical_origin(layout::origin_x, layout::origin_y);
    set_color(cyan);
    move_to(INT_MIN, 0);
    line_to(INT_MAX, 0);
    EXPECT_EQ(count_pixels(cyan), 640);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(screen.pixel[layout::origin_y][x], cyan);

    clear_screen(0);
    move_to(0, INT_MIN);
    line_to(0, INT_MAX);
    EXPECT_EQ(count_pixels(cyan), variant::screen_height);

    clear_screen(0);
    move_to(INT_MIN, INT_MIN);
    line_to(INT_MAX, INT_MAX);  // through the origin, slope 1
    EXPECT_TRUE(painted_pixels().count({layout::origin_x, layout::origin_y}));
    EXPECT_TRUE(painted_pixels().count({layout::origin_x + 100, layout::origin_y + 100}));
    EXPECT_EQ(screen.pen_x, INT_MAX);
}

// A 5 x 5 box (the mark of a data point) gives a disc without its corners;
// the middle row and column always span the box, nothing leaves it, and the
// fill is symmetric.
TEST_F(DisplayTest, FillEllipseFillsItsBoundingBoxAsADisc) {
    set_logical_origin(100, 100);
    set_color(light_magenta);
    fill_ellipse(-2, -2, 2, 2);
    const char* disc[] = {
        ".###.", "#####", "#####", "#####", ".###.",
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(get_pixel(x - 2, y - 2), disc[y][x] == '#' ? light_magenta : black);
        }
    }
    EXPECT_EQ(count_pixels(light_magenta), 21);

    struct BoxCase {
        int x1, y1, x2, y2;
    };
    const BoxCase boxes[] = {
        {0, 0, 0, 0}, {0, 0, 40, 10}, {30, 20, 0, 0}, {0, 0, 7, 25}, {-3, -3, 4, 4}};
    for (const BoxCase& b : boxes) {
        SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2);
        clear_screen(0);
        fill_ellipse(b.x1, b.y1, b.x2, b.y2);
        int left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
        int top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
        int painted = 0;
        for (int y = top - 1; y <= bottom + 1; ++y) {
            for (int x = left - 1; x <= right + 1; ++x) {
                bool set = get_pixel(x, y) == light_magenta;
                painted += set;
                bool in_box = x >= left && x <= right && y >= top && y <= bottom;
                if (!in_box) {
                    EXPECT_FALSE(set) << "(" << x << ", " << y << ") outside";
                }
                // Mirror images across both axes of the box.
                EXPECT_EQ(set, get_pixel(left + right - x, y) == light_magenta);
                EXPECT_EQ(set, get_pixel(x, top + bottom - y) == light_magenta);
            }
        }
        EXPECT_EQ(count_pixels(light_magenta), painted);
        for (int x = left; x <= right; ++x) {
            EXPECT_EQ(get_pixel(x, (top + bottom) / 2), light_magenta) << "middle row " << x;
        }
        for (int y = top; y <= bottom; ++y) {
            EXPECT_EQ(get_pixel((left + right) / 2, y), light_magenta) << "middle column " << y;
        }
    }
}

TEST_F(DisplayTest, FillEllipseIsClipped) {
    set_clip_region(0, 0, 639, layout::clip_bottom);
    set_color(red);
    fill_ellipse(600, layout::clip_bottom - 20, 700, layout::clip_bottom + 50);
    fill_ellipse(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10);
    for (int y = layout::clip_bottom + 1; y < variant::screen_height; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.pixel[y][x], black);
    }
    EXPECT_EQ(get_pixel(639, layout::clip_bottom), red);
    EXPECT_EQ(screen.pixel[layout::clip_bottom][599], black);
}

// Text mode draws no graphics: its clip region is empty.
TEST_F(DisplayTest, TextModeDrawsNoGraphics) {
    set_video_mode(mode_text);
    set_clip_region(0, 0, 639, 399);
    set_pixel(10, 10);
    move_to(0, 0);
    line_to(100, 100);
    fill_ellipse(0, 0, 20, 20);
    EXPECT_EQ(count_pixels(white), 0);
    EXPECT_EQ(get_pixel(10, 10), -1);
}

}  // namespace
