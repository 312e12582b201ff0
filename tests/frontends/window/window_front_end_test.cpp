// tests/frontends/window/window_front_end_test.cpp: where the window shows the screen.
// The window itself is driven end to end under a virtual X server.
#if TARVEX_WINDOW

#include "frontends/window/window_front_end.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/typed_input.h"

namespace {

struct AreaCase {
    int window_width, window_height;
    PictureArea area;
};

// The largest 4:3 rectangle that fits, centred: bars left and right in a
// wide window, above and below in a tall one.
const AreaCase area_cases[] = {
    {1280, 960, {0, 0, 1280, 960}},
    {1920, 1080, {240, 0, 1440, 1080}},
    {800, 1000, {0, 200, 800, 600}},
    {641, 481, {0, 0, 641, 480}},
    {1, 1, {0, 0, 1, 0}},
};

TEST(WindowFrontEnd, ShowsTheScreenAsA4To3Monitor) {
    for (const AreaCase& c : area_cases) {
        SCOPED_TRACE(testing::Message() << c.window_width << " x " << c.window_height);
        PictureArea area = fit_monitor_picture(c.window_width, c.window_height);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
    }
}

struct ScaleCase {
    int usable_width, usable_height;
    int scale;
};

// The largest multiple leaving a tenth free, but twice the screen wherever
// that fits, and never below once.
const ScaleCase scale_cases[] = {
    {3840, 2160, 4},                                    // 90%: 3456 x 1944 holds 4 x (640 x 480)
    {2560, 1440, 2}, {1920, 1080, 2}, {1366, 1024, 2},  // 2x fits only without the margin
    {1280, 960, 2},  {1279, 960, 1},  {1280, 959, 1},  {1024, 768, 1}, {320, 200, 1},
};

TEST(WindowFrontEnd, OpensAtAWholeMultipleOfTheScreen) {
    for (const ScaleCase& c : scale_cases) {
        SCOPED_TRACE(testing::Message() << c.usable_width << " x " << c.usable_height);
        EXPECT_EQ(initial_window_scale(c.usable_width, c.usable_height), c.scale);
    }
}

}  // namespace

#endif
