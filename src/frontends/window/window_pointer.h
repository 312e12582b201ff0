// frontends/window/window_pointer.h: the mouse of the window turned into the
// pointer events of the seam (display/front_end.h), in screen pixels.
#pragma once

#include "display/front_end.h"
#include "frontends/window/sdl_library.h"
#include "frontends/window/window_front_end.h"

// Where the pointer was and where the first button went down.
struct WindowPointer {
    int x = 0, y = 0;  // screen pixels
    bool pressed = false;
    int press_x = 0, press_y = 0;
};

// The pointer event of a mouse event over the screen shown in `area` of the
// window, whose screen is `screen_width` x `screen_height` pixels; false when
// it gives none (the middle button, a press, a point off the picture).
bool pointer_event_of(const SDL_Event& event, const PictureArea& area, int screen_width,
                      int screen_height, WindowPointer* pointer, PointerEvent* out);
