// tests/frontends/window/window_pointer_test.cpp: the window's points mapped
// to the screen's pixels, where the window's size in points and its
// drawable's size in pixels agree and where they do not (a high-density
// display, whole and fractional); the mouse's events as pointer events, a
// move with the first button held down told from one without.
#if TARVEX_WINDOW

#include "frontends/window/window_pointer.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    int window_width, window_height;  // points
    int output_width, output_height;  // pixels
    int screen_height;                // the screen is 640 wide
    int wx, wy;                       // the point
    bool on_picture;
    int x, y;  // the screen pixel
};

// The picture is the largest 4:3 area of the output, centred.
const MappingCase mapping_cases[] = {
    {"one pixel a point", 1280, 960, 1280, 960, 480, 640, 480, true, 320, 240},
    {"twice: the middle", 640, 480, 1280, 960, 480, 320, 240, true, 320, 240},
    {"twice: the last point", 640, 480, 1280, 960, 480, 639, 479, true, 639, 479},
    {"twice, EGA", 640, 480, 1280, 960, 350, 320, 240, true, 320, 175},
    {"one and a half", 800, 600, 1200, 900, 480, 400, 300, true, 320, 240},
    {"one and a half: a point on 1.5 pixels", 800, 600, 1200, 900, 480, 1, 1, true, 0, 0},
    {"twice with bars: the left edge", 960, 480, 1920, 960, 480, 160, 0, true, 0, 0},
    {"twice with bars: on the bar", 960, 480, 1920, 960, 480, 159, 0, false, 0, 0},
    {"twice with bars: the right edge", 960, 480, 1920, 960, 480, 799, 240, true, 639, 240},
    {"twice with bars: past it", 960, 480, 1920, 960, 480, 800, 240, false, 0, 0},
    {"outside the window", 640, 480, 1280, 960, 480, -1, 10, false, 0, 0},
    {"the window's size unknown", 0, 0, 1280, 960, 480, 640, 480, true, 320, 240},
};

TEST(WindowPointerTest, MapsWindowPointsToScreenPixels) {
    for (const MappingCase& c : mapping_cases) {
        SCOPED_TRACE(c.name);
        PointerMapping mapping{fit_monitor_picture(c.output_width, c.output_height),
                               c.window_width,
                               c.window_height,
                               c.output_width,
                               c.output_height,
                               640,
                               c.screen_height};
        int x = -1, y = -1;
        ASSERT_EQ(screen_pixel_of_point(mapping, c.wx, c.wy, &x, &y), c.on_picture);
        if (!c.on_picture) continue;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

SDL_Event mouse_event(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

TEST(WindowPointerTest, AMoveWithTheFirstButtonHeldIsADrag) {
    // two window points a pixel: the event's pixel is half the point
    PointerMapping mapping{fit_monitor_picture(1280, 960), 1280, 960, 1280, 960, 640, 480};
    WindowPointer pointer;
    struct Step {
        Uint32 type;
        int x, y;
        bool given;
        PointerAction action;
        bool held;
    } steps[] = {
        {SDL_MOUSEMOTION, 100, 200, true, PointerAction::move, false},
        {SDL_MOUSEBUTTONDOWN, 100, 200, false, PointerAction::move, false},
        {SDL_MOUSEMOTION, 300, 200, true, PointerAction::move, true},
        {SDL_MOUSEBUTTONUP, 400, 200, true, PointerAction::box, false},
        {SDL_MOUSEMOTION, 500, 200, true, PointerAction::move, false},
    };
    for (const Step& step : steps) {
        PointerEvent event;
        ASSERT_EQ(
            pointer_event_of(mouse_event(step.type, step.x, step.y), mapping, &pointer, &event),
            step.given);
        if (!step.given) continue;
        EXPECT_EQ(event.action, step.action) << step.x;
        EXPECT_EQ(event.held, step.held) << step.x;
        EXPECT_EQ(event.x2, step.x / 2);
    }
}

}  // namespace

#endif
