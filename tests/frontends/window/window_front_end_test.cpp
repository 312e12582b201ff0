// tests/frontends/window/window_front_end_test.cpp: where the window shows the screen,
// and which of SDL's events are keys typed ahead. The window itself is
// driven end to end under a virtual X server.
#if TARVEX_WINDOW

#include "frontends/window/window_front_end.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/typed_input.h"
#include "frontends/window/sdl_library.h"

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

// Events pushed into SDL's queue (no window is needed for that): a key
// typed waits for the pager to leave it alone, and is still there to be read
// after it was looked at; the pointer, a release or Shift alone are no keys.
TEST(WindowFrontEnd, TellsAKeyTypedAheadAndLeavesIt) {
    ASSERT_EQ(load_sdl_library(), nullptr);
    void* push_address = nullptr;
    const char* const push_name[] = {"SDL_PushEvent"};
    ASSERT_EQ(load_shared_library(sdl_library_file, "SDL2", push_name, &push_address, 1), nullptr);
    auto push_event = reinterpret_cast<decltype(&SDL_PushEvent)>(push_address);
    ASSERT_EQ(sdl.SDL_Init(SDL_INIT_EVENTS), 0) << sdl.SDL_GetError();

    auto text_input = [] {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.text[0] = 'a';
        return event;
    };
    auto key = [](Uint32 type, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        return event;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool waiting;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"typed text", {text_input()}, true},
        {"Enter", {key(SDL_KEYDOWN, SDLK_RETURN)}, true},
        {"a function key", {key(SDL_KEYDOWN, SDLK_F8)}, true},
        {"the pointer, a release, Shift",
         {motion, key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_LSHIFT)},
         false},
        {"a key behind the pointer", {motion, text_input()}, true},
    };
    SDL_Event taken[16];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (SDL_Event event : c.events) ASSERT_EQ(push_event(&event), 1);
        ASSERT_NE(window_front_end.key_waiting, nullptr);
        EXPECT_EQ(window_front_end.key_waiting(), c.waiting);
        int left = sdl.SDL_PeepEvents(taken, 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(left, static_cast<int>(c.events.size()));  // all still there
    }
    sdl.SDL_Quit();
}

}  // namespace

#endif
