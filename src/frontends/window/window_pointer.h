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

// How the window's points fall on the screen. SDL reports the pointer in the
// window's points, while the picture's `area` is in the pixels of the
// renderer's output; on a high-density display one point is several pixels.
struct PointerMapping {
    PictureArea area;                 // output pixels
    int window_width, window_height;  // points
    int output_width, output_height;  // pixels
    int screen_width, screen_height;  // the screen's own pixels
};

// The screen pixel under window point (wx, wy); false off the picture.
bool screen_pixel_of_point(const PointerMapping& mapping, int wx, int wy, int* x, int* y);

// The pointer event of a mouse event; false when it gives none (the middle
// button, a press, a point off the picture).
bool pointer_event_of(const SDL_Event& event, const PointerMapping& mapping, WindowPointer* pointer,
                      PointerEvent* out);
