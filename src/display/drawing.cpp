// display/drawing.cpp: the graphics operations: clip region, logical origin,
// drawing colour, pixels, lines and filled ellipses.
// Every primitive takes logical coordinates, adds the origin and clips; below
// that only physical pixels exist. Coordinates are widened to 64 bits so that
// any int the caller passes is safe.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "display/display.h"
#include "display/display_internal.h"
#include "display/screen.h"

namespace {

bool inside_clip(std::int64_t x, std::int64_t y) {
    return x >= screen.clip.left && x <= screen.clip.right && y >= screen.clip.top &&
           y <= screen.clip.bottom;
}

std::int64_t physical_x(int x) { return std::int64_t{x} + screen.origin_x; }
std::int64_t physical_y(int y) { return std::int64_t{y} + screen.origin_y; }

// Paints a physical pixel in the drawing colour if the clip region holds it.
void paint(std::int64_t x, std::int64_t y) {
    if (!inside_clip(x, y)) return;
    screen.pixel[y][x] = static_cast<std::uint8_t>(screen.colour);
}

// The first and last step i in 0..steps at which start + sign * i lies in
// [low, high]; first > last when none does.
void steps_inside(std::int64_t start, int sign, std::int64_t steps, std::int64_t low,
                  std::int64_t high, std::int64_t* first, std::int64_t* last) {
    std::int64_t from = sign > 0 ? low - start : start - high;
    std::int64_t to = sign > 0 ? high - start : start - low;
    *first = std::max<std::int64_t>(from, 0);
    *last = std::min(to, steps);
}

// A line between two physical points, both ends included. Each step along the
// longer axis takes the pixel nearest to the ideal line on the shorter axis
// (Bresenham's choice, computed directly), so only the steps whose long-axis
// coordinate lies in the clip region are visited: a line of any length costs
// at most one screen width.
void draw_physical_line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    std::int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    int sx = x1 >= x0 ? 1 : -1;
    int sy = y1 >= y0 ? 1 : -1;
    bool along_x = dx >= dy;
    std::int64_t steps = along_x ? dx : dy;
    std::int64_t rise = along_x ? dy : dx;
    if (steps == 0) {
        paint(x0, y0);
        return;
    }
    std::int64_t first, last;
    if (along_x) {
        steps_inside(x0, sx, steps, screen.clip.left, screen.clip.right, &first, &last);
    } else {
        steps_inside(y0, sy, steps, screen.clip.top, screen.clip.bottom, &first, &last);
    }
    for (std::int64_t i = first; i <= last; ++i) {
        // Rounded to the nearest pixel, halves away from the start point. The
        // product needs more than 64 bits when the ends lie far off the screen.
        auto offset = static_cast<std::int64_t>((2 * static_cast<__int128>(i) * rise + steps) /
                                                (2 * static_cast<__int128>(steps)));
        if (along_x) {
            paint(x0 + sx * i, y0 + sy * offset);
        } else {
            paint(x0 + sx * offset, y0 + sy * i);
        }
    }
}

}  // namespace

void set_clip_region(int x1, int y1, int x2, int y2) {
    if (!in_graphics_mode()) return;  // text mode draws no graphics
    screen.clip.left = std::clamp(std::min(x1, x2), 0, screen.width - 1);
    screen.clip.right = std::clamp(std::max(x1, x2), 0, screen.width - 1);
    screen.clip.top = std::clamp(std::min(y1, y2), 0, screen.height - 1);
    screen.clip.bottom = std::clamp(std::max(y1, y2), 0, screen.height - 1);
}

void set_logical_origin(int x, int y) {
    screen.origin_x = x;
    screen.origin_y = y;
}

void set_color(int colour) { screen.colour = std::clamp(colour, 0, 15); }

void move_to(int x, int y) {
    screen.pen_x = x;
    screen.pen_y = y;
}

void line_to(int x, int y) {
    draw_physical_line(physical_x(screen.pen_x), physical_y(screen.pen_y), physical_x(x),
                       physical_y(y));
    screen.pen_x = x;
    screen.pen_y = y;
    ++screen.version;
}

void set_pixel(int x, int y) {
    paint(physical_x(x), physical_y(y));
    ++screen.version;
}

int get_pixel(int x, int y) {
    std::int64_t px = physical_x(x);
    std::int64_t py = physical_y(y);
    if (!inside_clip(px, py)) return -1;
    return screen.pixel[py][px];
}

void get_pixel_row(int y, int count, std::uint8_t* pixel, std::uint8_t outside) {
    std::fill(pixel, pixel + count, outside);
    std::int64_t py = physical_y(y);
    if (py < screen.clip.top || py > screen.clip.bottom) return;
    // the logical columns the clip region holds
    std::int64_t first = std::max<std::int64_t>(0, screen.clip.left - screen.origin_x);
    std::int64_t last = std::min<std::int64_t>(count - 1, screen.clip.right - screen.origin_x);
    if (first > last) return;
    std::memcpy(pixel + first, &screen.pixel[py][first + screen.origin_x], last - first + 1);
}

// The pixels whose centres lie in the ellipse inscribed in the box grown by
// half a pixel on every side, so that the box's middle row and column are
// filled from edge to edge and a 5 x 5 box gives a disc without its corners.
void fill_ellipse(int x1, int y1, int x2, int y2) {
    std::int64_t left = physical_x(std::min(x1, x2));
    std::int64_t right = physical_x(std::max(x1, x2));
    std::int64_t top = physical_y(std::min(y1, y2));
    std::int64_t bottom = physical_y(std::max(y1, y2));
    double centre_x = (static_cast<double>(left) + static_cast<double>(right)) / 2;
    double centre_y = (static_cast<double>(top) + static_cast<double>(bottom)) / 2;
    double radius_x = (static_cast<double>(right) - static_cast<double>(left)) / 2 + 0.5;
    double radius_y = (static_cast<double>(bottom) - static_cast<double>(top)) / 2 + 0.5;
    // Only the rows and columns of the clip region can change.
    std::int64_t first_row = std::max<std::int64_t>(top, screen.clip.top);
    std::int64_t last_row = std::min<std::int64_t>(bottom, screen.clip.bottom);
    std::int64_t first_column = std::max<std::int64_t>(left, screen.clip.left);
    std::int64_t last_column = std::min<std::int64_t>(right, screen.clip.right);
    for (std::int64_t y = first_row; y <= last_row; ++y) {
        double dy = (static_cast<double>(y) - centre_y) / radius_y;
        double half_width = radius_x * std::sqrt(std::max(0.0, 1 - dy * dy));
        for (std::int64_t x = first_column; x <= last_column; ++x) {
            if (std::abs(static_cast<double>(x) - centre_x) <= half_width) paint(x, y);
        }
    }
    ++screen.version;
}
