// tests/frontends/window/window_front_end_test.cpp: where the window shows the screen.
// The window itself is driven end to end under a virtual X server.
#if TARVEX_WINDOW

#include "frontends/window/window_front_end.h"

#include <gtest/gtest.h>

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

}  // namespace

#endif
