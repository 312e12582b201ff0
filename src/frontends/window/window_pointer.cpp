// frontends/window/window_pointer.cpp: mouse events of the window as pointer
// events: motion (a drag while the first button is held), a wheel step at
// the pointer, the first button let go (a click, or a box when it moved),
// the second button pressed (back); the window's points placed on the
// screen's pixels.
#include "frontends/window/window_pointer.h"

bool screen_pixel_of_point(const PointerMapping& mapping, int wx, int wy, int* x, int* y) {
    const PictureArea& area = mapping.area;
    if (area.width <= 0 || area.height <= 0) return false;
    // The output pixel under the point is wx * output / window; kept as a
    // fraction, so that a point is placed as exactly at 1.5 pixels as at 1.
    long long window_width = mapping.window_width > 0 ? mapping.window_width : mapping.output_width;
    long long window_height =
        mapping.window_height > 0 ? mapping.window_height : mapping.output_height;
    long long out_x = static_cast<long long>(wx) * mapping.output_width;  // over window_width
    long long out_y = static_cast<long long>(wy) * mapping.output_height;
    if (out_x < area.x * window_width || out_x >= (area.x + area.width) * window_width ||
        out_y < area.y * window_height || out_y >= (area.y + area.height) * window_height)
        return false;
    *x = static_cast<int>((out_x - area.x * window_width) * mapping.screen_width /
                          (area.width * window_width));
    *y = static_cast<int>((out_y - area.y * window_height) * mapping.screen_height /
                          (area.height * window_height));
    return true;
}

bool pointer_event_of(const SDL_Event& event, const PointerMapping& mapping, WindowPointer* pointer,
                      PointerEvent* out) {
    int x, y;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (!screen_pixel_of_point(mapping, event.motion.x, event.motion.y, &x, &y))
                return false;
            pointer->x = x;
            pointer->y = y;
            *out = {PointerAction::move, x, y, x, y, pointer->pressed};
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.y == 0) return false;
            *out = {event.wheel.y > 0 ? PointerAction::wheel_in : PointerAction::wheel_out,
                    pointer->x, pointer->y, pointer->x, pointer->y};
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (!screen_pixel_of_point(mapping, event.button.x, event.button.y, &x, &y))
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
            if (!screen_pixel_of_point(mapping, event.button.x, event.button.y, &x, &y))
                return false;
            // the graph side tells a box too small to mean one from a click
            *out = {PointerAction::box, pointer->press_x, pointer->press_y, x, y};
            return true;
        default:
            return false;
    }
}
