// frontends/window/window_pointer.cpp: mouse events of the window as pointer
// events: motion, a wheel step at the pointer, the first button let go (a
// click, or a box when it moved), the second button pressed (back).
#include "frontends/window/window_pointer.h"

namespace {

// The screen pixel under window point (wx, wy); false off the picture.
bool screen_pixel(const PictureArea& area, int screen_width, int screen_height, int wx, int wy,
                  int* x, int* y) {
    if (area.width <= 0 || area.height <= 0) return false;
    if (wx < area.x || wy < area.y || wx >= area.x + area.width || wy >= area.y + area.height)
        return false;
    *x = static_cast<int>(static_cast<long long>(wx - area.x) * screen_width / area.width);
    *y = static_cast<int>(static_cast<long long>(wy - area.y) * screen_height / area.height);
    return true;
}

}  // namespace

bool pointer_event_of(const SDL_Event& event, const PictureArea& area, int screen_width,
                      int screen_height, WindowPointer* pointer, PointerEvent* out) {
    int x, y;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (!screen_pixel(area, screen_width, screen_height, event.motion.x, event.motion.y, &x,
                              &y))
                return false;
            pointer->x = x;
            pointer->y = y;
            *out = {PointerAction::move, x, y, x, y};
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.y == 0) return false;
            *out = {event.wheel.y > 0 ? PointerAction::wheel_in : PointerAction::wheel_out,
                    pointer->x, pointer->y, pointer->x, pointer->y};
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (!screen_pixel(area, screen_width, screen_height, event.button.x, event.button.y, &x,
                              &y))
                return false;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                *out = {PointerAction::back, x, y, x, y};
                return true;
            }
            if (event.button.button == SDL_BUTTON_LEFT) {
                pointer->pressed = true;
                pointer->press_x = x;
                pointer->press_y = y;
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !pointer->pressed) return false;
            pointer->pressed = false;
            if (!screen_pixel(area, screen_width, screen_height, event.button.x, event.button.y, &x,
                              &y))
                return false;
            // the graph side tells a box too small to mean one from a click
            *out = {PointerAction::box, pointer->press_x, pointer->press_y, x, y};
            return true;
        default:
            return false;
    }
}
