// tests/graph/shaded_region_test.cpp: the region of an integral as an entry
// of the graph model: shaded on the screen and so in a PNG capture (light
// where the curve is above the axis, dark where below, hatched where the
// shade is the curve's own colour, nothing outside the range), filled in an
// SVG capture, outlined in a CSV capture, drawn again on new ranges, and
// gone with show plot and the next plot; no region where the integral has no
// number.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen.h"
#include "display/screen_modes.h"
#include "expr/workspace.h"
#include "graph/draw_graph.h"
#include "graph/graph_model.h"
#include "graph/redraw.h"
#include "layout/screen_layout.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace {

// Print colours of a capture (the screen's black ground prints white, its
// white black, its light grey dark grey).
constexpr int print_white = 15, print_black = 0, print_dark_grey = 8;

class ShadedRegionTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        // lower case: the command loop folds the line it runs
        folder = "/tmp/tarvex_shade_" + std::to_string(getpid());
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    }
    void TearDown() override {
        for (const char* name : {"graph.png", "graph.svg", "graph.csv"}) {
            std::remove(path(name).c_str());
        }
        rmdir(folder.c_str());
        CommandLineTest::TearDown();
    }
    std::string path(const char* name) { return folder + "/" + name; }
    std::string captured(const char* name) {
        run(std::string("capture ") + path(name));
        EXPECT_FALSE(workspace.error) << name;
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The graph y = x on the square from -2 to 2, integrated from -1 to 1.5.
    void integrate_line() {
        run("plot x;x;-2,2,-2,2");
        run("integrate -1,1.5");
        ASSERT_FALSE(workspace.error);
        take_dialogue_output();
    }
    std::string folder;
};

// The capture's pixels, one colour number each.
std::vector<std::vector<int>> read_png(const std::string& name) {
    std::vector<std::vector<int>> rows;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
        png_bytepp data = png_get_rows(png, info);
        for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y) {
            rows.emplace_back(data[y], data[y] + png_get_image_width(png, info));
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return rows;
}

// On the square from -2 to 2: the screen pixel the trace draws the value
// at x in, and the pixel row of the value y.
int pixel_column(double x) {
    double per_column = 4.0 / layout::frame_width;
    return layout::origin_x + static_cast<int>(std::lround((x + 2) / per_column)) - 281;
}
int pixel_row(double y) {
    double per_row = 4.0 / layout::frame_height;
    return layout::origin_y + static_cast<int>(std::trunc(1 - y / per_row));
}

// How often each colour stands in the column of x between the values y1 < y2.
std::map<int, int> colours_between(const std::vector<std::vector<int>>& image, double x, double y1,
                                   double y2) {
    std::map<int, int> count;
    for (int row = pixel_row(y2); row <= pixel_row(y1); ++row) ++count[image[row][pixel_column(x)]];
    return count;
}

int total(const std::map<int, int>& count) {
    int sum = 0;
    for (auto [colour, n] : count) sum += n;
    return sum;
}

TEST_F(ShadedRegionTest, APngCaptureShowsTheRegionLightAboveDarkBelowAndNothingOutside) {
    integrate_line();
    ASSERT_EQ(graph_model.shaded_regions.size(), 1u);
    captured("graph.png");
    std::vector<std::vector<int>> image = read_png(path("graph.png"));
    ASSERT_FALSE(image.empty());
    // Columns between the axis and the curve, clear of both; the red grid
    // crosses them. Above, the curve is white, so its lighter shade, white, is
    // hatched; below, light grey is solid; outside the range, the ground alone.
    constexpr int ground = -1;
    constexpr double column = 4.0 / layout::frame_width;
    struct Case {
        double x, y1, y2;
        int shade;
        bool hatched;
    };
    const Case cases[] = {
        {0.75, 0.1, 0.65, print_black, true},         {1.5, 0.1, 1.4, print_black, true},
        {-0.75, -0.65, -0.1, print_dark_grey, false}, {-1, -0.9, -0.1, print_dark_grey, false},
        {-1 - column, -0.9, -0.1, ground, false},     {1.5 + column, 0.1, 1.4, ground, false},
        {-1.5, -1.35, -0.1, ground, false},           {1.75, 0.1, 1.6, ground, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        std::map<int, int> count = colours_between(image, c.x, c.y1, c.y2);
        int all = total(count);
        if (c.shade == ground) {
            EXPECT_EQ(count[print_white] + count[red], all);
        } else if (c.hatched) {
            EXPECT_EQ(count[c.shade] + count[print_white] + count[red], all);
            EXPECT_GT(count[c.shade], all / 8);
            EXPECT_LT(count[c.shade], all / 2);
        } else {
            EXPECT_EQ(count[c.shade] + count[red], all);
            EXPECT_GT(count[c.shade], all * 3 / 4);
        }
    }
}

TEST_F(ShadedRegionTest, AColourWithALightFormShadesSolidAboveAndHatchesItsOwnBelow) {
    run("plot x;0;-2,2,-2,2");
    script_input({"c"});  // cyan
    run("over x;x");
    run("integrate -1,1.5");
    take_dialogue_output();
    RecordingCanvas recording;
    draw_graph(graph_model, recording.canvas());
    std::map<int, int> shades;
    for (const CanvasCall& call : recording.of(CanvasOp::shade)) ++shades[call.colour];
    // y = x: light cyan over x > 0, cyan hatched (a quarter of the pixels)
    // under x < 0, where the area is 1/2.25 as large.
    EXPECT_GT(shades[light_cyan], 0);
    EXPECT_NEAR(shades[cyan] * 4.0 / shades[light_cyan], 1 / 2.25, 0.1);
}

// The two parts are polygons, the light one 1.5 times as wide as the dark one.
TEST_F(ShadedRegionTest, AnSvgCaptureFillsEachPartInItsTint) {
    integrate_line();
    std::string svg = captured("graph.svg");
    struct Part {
        int red;
        double left, right;
    };
    std::vector<Part> parts;
    for (auto at = svg.find("<polygon fill=\"#"); at != std::string::npos;
         at = svg.find("<polygon fill=\"#", at + 1)) {
        Part part{std::stoi(svg.substr(at + 16, 2), nullptr, 16), 1e9, -1e9};
        std::istringstream points(svg.substr(svg.find("points=\"", at) + 8));
        double x, y;
        char comma;
        while (points >> x >> comma >> y) {
            part.left = std::fmin(part.left, x);
            part.right = std::fmax(part.right, x);
        }
        parts.push_back(part);
    }
    ASSERT_EQ(parts.size(), 2u);
    const Part& dark = parts[0];  // from x = -1 to 0, drawn first
    const Part& light = parts[1];
    EXPECT_GT(light.red, dark.red);
    EXPECT_NEAR(dark.right, light.left, 1e-3);
    EXPECT_NEAR((light.right - light.left) / (dark.right - dark.left), 1.5, 1e-3);
    EXPECT_LT(svg.find("<polygon"), svg.find("<polyline"));  // under the grid and the curve
}

TEST_F(ShadedRegionTest, ACsvCaptureOutlinesTheRegion) {
    integrate_line();
    std::string csv = captured("graph.csv");
    std::vector<std::string> rows;
    std::istringstream lines(csv);
    for (std::string row; std::getline(lines, row);) {
        if (row.rfind("integral of x,", 0) == 0) rows.push_back(row);
    }
    // along the curve from -1 to 1.5, back along the axis
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(rows.front(), "integral of x,-1,-1");
    EXPECT_EQ(rows[rows.size() / 2 - 1], "integral of x,1.5,1.5");
    EXPECT_EQ(rows[rows.size() / 2], "integral of x,1.5,0");
    EXPECT_EQ(rows.back(), "integral of x,-1,0");
}

TEST_F(ShadedRegionTest, NewRangesDrawItAgainShowPlotAndTheNextPlotClearIt) {
    integrate_line();
    redraw_graph({-4, 4, -4, 4});
    // x = -0.75 at half the scale: the column and row its value -0.375 had before
    EXPECT_EQ(screen.pixel[pixel_row(-0.3 / 2)][pixel_column(-0.75 / 2)], light_grey);
    run("show plot");  // the current curve alone
    EXPECT_TRUE(graph_model.shaded_regions.empty());
    run("integrate -1,1.5");
    EXPECT_EQ(graph_model.shaded_regions.size(), 1u);
    run("plot x;x^2;-2,2,-2,2");
    EXPECT_TRUE(graph_model.shaded_regions.empty());
    EXPECT_EQ(captured("graph.svg").find("<polygon"), std::string::npos);
}

TEST_F(ShadedRegionTest, NoRegionWithoutANumberNorTwiceForOneQuestion) {
    run("plot x;1/x;-1,1,-10,10");
    run("integrate");
    EXPECT_TRUE(graph_model.shaded_regions.empty());
    run("plot x;x;-2,2,-2,2");
    run("integrate 0,1");
    run("integrate 0,1");
    EXPECT_EQ(graph_model.shaded_regions.size(), 1u);
}

}  // namespace
