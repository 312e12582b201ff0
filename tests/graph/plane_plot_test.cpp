// tests/graph/plane_plot_test.cpp: parametric and polar curves as a PNG
// capture shows them: every curve pixel lies on the curve's closed form,
// every point of the closed form on the frame has a curve pixel beside it
// (no gap, no chord cut across a fast turn), closed curves are one loop
// without ends; the rose's petals; the equal scale of a polar frame; and the
// refusals of the commands' syntax.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "display/variant.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/pcx_image.h"
#include "layout/screen_layout.h"
#include "support/test_support.h"

namespace {

constexpr double two_pi = 6.28318530717958647692;

// The frame in screen pixels: its four lines, those of x_min, x_max, y_max
// and y_min.
constexpr int left = layout::origin_x - layout::frame_width / 2;
constexpr int right = layout::origin_x + layout::frame_width / 2;
constexpr int top = layout::origin_y - (layout::frame_height / 2 - 1);
constexpr int bottom = layout::origin_y + layout::frame_height / 2 + 1;

// The capture's pixels that are the curve's: a white curve is printed in
// the print colour of white.
struct CurvePixels {
    int width = 0, height = 0;
    std::vector<bool> lit;
    bool at(int x, int y) const {
        return x >= left && x <= right && y >= top && y <= bottom && lit[y * width + x];
    }
};

CurvePixels read_curve_pixels(const std::string& file) {
    CurvePixels pixels;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << "libpng cannot read " << file;
        return pixels;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng cannot decode " << file;
        return pixels;
    }
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    const std::uint8_t* curve = pcx_palette[map_print_colour(white)];
    for (int i = 0; i < pixels.width * pixels.height; ++i) {
        pixels.lit.push_back(std::memcmp(&rgb[3 * i], curve, 3) == 0);
    }
    return pixels;
}

// Where a point of the graph's ranges stands in screen pixels, unrounded.
struct Place {
    double column, row;
};
Place place_of(double x, double y) {
    double x_per_pixel = (graph.x_max - graph.x_min) / layout::frame_width;
    double y_per_pixel = (graph.y_max - graph.y_min) / layout::frame_height;
    return {layout::origin_x + (x - (graph.x_min + graph.x_max) / 2) / x_per_pixel,
            layout::origin_y + 1 + ((graph.y_min + graph.y_max) / 2 - y) / y_per_pixel};
}

using Coordinate = std::function<double(double)>;

class PlanePlotTest : public CommandLineTest {
protected:
    void TearDown() override { std::remove(file.c_str()); }
    CurvePixels draw_and_capture(const std::string& command) {
        run(command);
        EXPECT_FALSE(workspace.error) << command;
        run("capture " + file);
        EXPECT_FALSE(workspace.error);
        take_dialogue_output();
        return read_curve_pixels(file);
    }
    std::string file = "/tmp/tarvex_plane_" + std::to_string(getpid()) + ".png";
};

// The points of the closed form from t1 to t2, densely.
std::vector<Place> closed_form(const Coordinate& x, const Coordinate& y, double t1, double t2) {
    constexpr int count = 400000;
    std::vector<Place> places;
    for (int i = 0; i <= count; ++i) {
        double t = t1 + (t2 - t1) * i / count;
        places.push_back(place_of(x(t), y(t)));
    }
    return places;
}

struct CurveCase {
    const char* command;
    Coordinate x, y;
    double t1, t2;
};

TEST_F(PlanePlotTest, CurvePixelsFollowTheClosedFormWithoutGaps) {
    const CurveCase cases[] = {
        {"param t;cos(t);sin(t);0,2*3.14159265358979", [](double t) { return std::cos(t); },
         [](double t) { return std::sin(t); }, 0, 2 * 3.14159265358979},
        // a Lissajous figure, and a fast one whose turns an even sampling
        // of a few hundred steps would cut across
        {"param t;sin(3*t);sin(4*t);0,6.28318530717959", [](double t) { return std::sin(3 * t); },
         [](double t) { return std::sin(4 * t); }, 0, two_pi},
        {"param t;sin(13*t);cos(17*t);0,6.28318530717959,-1.2,1.2,-1.2,1.2",
         [](double t) { return std::sin(13 * t); }, [](double t) { return std::cos(17 * t); }, 0,
         two_pi},
        {"polar t;cos(4*t);0,6.28318530717959",
         [](double t) { return std::cos(4 * t) * std::cos(t); },
         [](double t) { return std::cos(4 * t) * std::sin(t); }, 0, two_pi},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.command);
        CurvePixels pixels = draw_and_capture(c.command);
        ASSERT_GT(pixels.width, right);
        std::vector<Place> places = closed_form(c.x, c.y, c.t1, c.t2);

        // Every point on the frame has a curve pixel at most two pixels away:
        // each end of a step is cut to its pixel toward the frame's centre,
        // and the line between two ends passes half a pixel from them.
        int gaps = 0;
        std::vector<bool> near(pixels.lit.size(), false);
        for (const Place& p : places) {
            int column = static_cast<int>(std::lround(p.column));
            int row = static_cast<int>(std::lround(p.row));
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    int x = column + dx, y = row + dy;
                    if (x >= 0 && x < pixels.width && y >= 0 && y < pixels.height)
                        near[y * pixels.width + x] = true;
                }
            }
            if (p.column < left || p.column > right || p.row < top || p.row > bottom) continue;
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy) {
                for (int dx = -2; dx <= 2 && !found; ++dx) found = pixels.at(column + dx, row + dy);
            }
            if (!found && ++gaps <= 3) {
                ADD_FAILURE() << "no curve pixel near (" << p.column << ", " << p.row << ")";
            }
        }
        EXPECT_EQ(gaps, 0);

        // Every curve pixel lies within three pixels of the closed form, and
        // the closed curve is one loop: each pixel has two lit neighbours.
        int strays = 0, ends = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (!pixels.at(x, y)) continue;
                if (!near[y * pixels.width + x] && ++strays <= 3) {
                    ADD_FAILURE() << "stray curve pixel (" << x << ", " << y << ")";
                }
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        neighbours += (dx || dy) && pixels.at(x + dx, y + dy);
                }
                if (neighbours < 2 && ++ends <= 3) {
                    ADD_FAILURE() << "loose end at (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(strays, 0);
        EXPECT_EQ(ends, 0);
    }
}

// The unit circle on its automatic ranges touches all four sides of the frame.
TEST_F(PlanePlotTest, UnitCircleFillsItsFrame) {
    CurvePixels pixels = draw_and_capture("param t;cos(t);sin(t);0,2*3.14159265358979");
    int lowest_x = right, highest_x = left, lowest_y = bottom, highest_y = top;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!pixels.at(x, y)) continue;
            lowest_x = std::min(lowest_x, x);
            highest_x = std::max(highest_x, x);
            lowest_y = std::min(lowest_y, y);
            highest_y = std::max(highest_y, y);
        }
    }
    EXPECT_EQ(lowest_x, left);
    EXPECT_EQ(highest_x, right);
    EXPECT_EQ(lowest_y, top);
    EXPECT_EQ(highest_y, bottom);
}

// The rose r = cos 4t: a ring at 0.7 of its reach crosses each of its eight
// petals twice; opposite petals have as many pixels, and on the equal scale
// the petal along x reaches as far on the monitor as the one along y.
TEST_F(PlanePlotTest, RoseHasEightPetalsOnAnEqualScale) {
    CurvePixels pixels = draw_and_capture("polar t;cos(4*t);0,6.28318530717959");
    Place centre = place_of(0, 0);
    auto lit_near = [&](double x, double y) {
        Place p = place_of(x, y);
        return pixels.at(static_cast<int>(p.column), static_cast<int>(p.row));
    };
    int crossings = 0;
    bool before = lit_near(0.7, 0);
    for (int i = 1; i <= 7200; ++i) {
        double angle = two_pi * i / 7200;
        bool now = lit_near(0.7 * std::cos(angle), 0.7 * std::sin(angle));
        crossings += now && !before;
        before = now;
    }
    EXPECT_EQ(crossings, 16);

    // Pixels per petal, away from the centre where they all meet.
    int petal_pixels[8] = {};
    double x_per_pixel = (graph.x_max - graph.x_min) / layout::frame_width;
    double y_per_pixel = (graph.y_max - graph.y_min) / layout::frame_height;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!pixels.at(x, y)) continue;
            double u = (x - centre.column) * x_per_pixel, v = (centre.row - y) * y_per_pixel;
            if (std::hypot(u, v) < 0.2) continue;
            double angle = std::atan2(v, u) + two_pi / 16;
            int petal = static_cast<int>(std::floor(angle / (two_pi / 8)) + 8) % 8;
            ++petal_pixels[petal];
        }
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(petal_pixels[k], 50);
        EXPECT_NEAR(petal_pixels[k], petal_pixels[k + 4], 0.05 * petal_pixels[k]);
    }
    // The reach of the petals along x and y on a 4:3 monitor.
    int reach_x = 0, reach_y = 0;
    for (int x = right; x > centre.column && reach_x == 0; --x) {
        if (pixels.at(x, static_cast<int>(centre.row)))
            reach_x = x - static_cast<int>(centre.column);
    }
    for (int y = top; y < centre.row && reach_y == 0; ++y) {
        if (pixels.at(static_cast<int>(centre.column), y))
            reach_y = static_cast<int>(centre.row) - y;
    }
    double across = reach_x * 16.0 / variant::screen_width;
    double up = reach_y * 12.0 / variant::screen_height;
    EXPECT_NEAR(across / up, 1, 0.02);
}

// A jump is no line: x = t, y = 1/t lights nothing near x = 0, where only
// a line across the jump from t < 0 to t > 0 would pass on this frame (no
// sample falls on t = 0, where the curve is undefined).
TEST_F(PlanePlotTest, JumpLiftsThePen) {
    CurvePixels pixels = draw_and_capture("param t;t;1/t;-1,1.1,-1,1,-10,10");
    int zero = static_cast<int>(place_of(0, 0).column);
    int lit = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = zero - 3; x <= zero + 3; ++x) lit += pixels.at(x, y);
    }
    EXPECT_EQ(lit, 0);
}

// Each refusal says why in one line and starts no graph.
TEST_F(PlanePlotTest, Refusals) {
    const std::string wait = "Scaling axes; please wait.\n";
    struct Refusal {
        const char* command;
        std::string said;
    } refusals[] = {
        {"overparam t;cos(t);sin(t)", "No graph has been plotted yet; use 'plot'."},
        {"param t;cos(t);0,1", wait + "Error 01: Syntax error in command.\n"},
        {"param t;cos(t);sin(t);0,1,0,1", wait + "Error 01: Syntax error in command.\n"},
        {"param t;cos(t);sin(t);0,1;2", wait + "Error 01: Syntax error in command.\n"},
        {"param ;cos(t);sin(t);0,1", wait + "Error 01: Syntax error in command.\n"},
        {"polar t;1;1,0", wait + "The parameter's range must run from a number to a larger one.\n"},
        {"polar t;1;0,1,2,1,0,1", wait + "Error 11: Invalid horizontal axis range.\n"},
        {"param t;sqrt(-1-t*t);t;0,1",
         wait + "The curve has no point for its parameter's range to set the frame by.\n"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.command);
        run(refusal.command);
        EXPECT_EQ(take_dialogue_output(), refusal.said);
        EXPECT_EQ(workspace.error, refusal.command[0] == 'p');
        EXPECT_EQ(graph_model.plane_curve_count, 0);
    }
}

// A zoom of the horizontal range alone keeps the vertical one of a graph of
// plane curves (there is no function to find it from), and show plot keeps
// its last curve alone, in white.
TEST_F(PlanePlotTest, RedrawsKeepThePlaneCurves) {
    run("param t;cos(t);sin(t);0,6.28318530717959");
    script_input({"y"});
    run("overpolar t;0.5");
    run("zoom 0,1");
    EXPECT_FALSE(workspace.error);
    EXPECT_EQ(graph.x_min, 0);
    EXPECT_EQ(graph.x_max, 1);
    EXPECT_EQ(graph.y_min, -1);
    EXPECT_EQ(graph.y_max, 1);
    EXPECT_EQ(graph_model.plane_curve_count, 2);
    run("show plot");
    EXPECT_FALSE(workspace.error);
    ASSERT_EQ(graph_model.plane_curve_count, 1);
    EXPECT_STREQ(graph_model.plane_curves[0].text, "r = 0.5");
    EXPECT_EQ(graph_model.plane_curves[0].colour, white);
    run("capture " + file);
    CurvePixels pixels = read_curve_pixels(file);
    // the half circle of radius 0.5 right of x = 0 is drawn, the unit circle gone
    Place on_small = place_of(0.5, 0), on_large = place_of(1, 0);
    EXPECT_TRUE(pixels.at(static_cast<int>(on_small.column), static_cast<int>(on_small.row)) ||
                pixels.at(static_cast<int>(on_small.column) - 1, static_cast<int>(on_small.row)));
    EXPECT_FALSE(pixels.at(static_cast<int>(on_large.column), static_cast<int>(on_large.row)) ||
                 pixels.at(static_cast<int>(on_large.column) - 1, static_cast<int>(on_large.row)));
}

}  // namespace
