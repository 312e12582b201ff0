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

struct TypedTextCase {
    const char* name;
    const char* text;
    int room;
    std::vector<int> keys;
};

// Pasted lines run one after another: each line end, in any of its forms, is
// one Enter; characters without a code are left out; a paste is cut at the
// room left, and a character cut short at the end is dropped.
const TypedTextCase typed_text_cases[] = {
    {"one line", "a=1", 10, {'a', '=', '1'}},
    {"lines with LF", "a\nb\n", 10, {'a', key_enter, 'b', key_enter}},
    {"CR LF is one line end", "a\r\nb", 10, {'a', key_enter, 'b'}},
    {"CR alone", "a\rb", 10, {'a', key_enter, 'b'}},
    {"empty lines stay", "\n\n", 10, {key_enter, key_enter}},
    {"code page characters", "\xC3\xA9\xC2\xB2", 10, {0x82, 0xFD}},  // é ²
    {"tab and other controls left out", "a\tb\x01", 10, {'a', 'b'}},
    {"no code in the page", "\xE2\x82\xAC!", 10, {'!'}},  // €
    {"cut at the room", "abcdef", 4, {'a', 'b', 'c', 'd'}},
    {"no room", "abc", 0, {}},
    {"a character cut short", "a\xC3", 10, {'a'}},
};

TEST(WindowFrontEnd, TypedTextGivesKeys) {
    for (const TypedTextCase& c : typed_text_cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> keys(16, -7);
        int count = keys_of_typed_text(c.text, keys.data(), c.room);
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + count), c.keys);
        EXPECT_EQ(keys[static_cast<std::size_t>(count)], -7);  // nothing past the count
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
