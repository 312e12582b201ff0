// frontends/window/window_front_end.h: the front end that shows the screen in a window
// of its own (SDL2) and takes its keys from it. Built when SDL2's headers
// are installed (TARVEX_WINDOW); the library is loaded when the window opens.
#pragma once

#include "display/front_end.h"

extern const FrontEnd window_front_end;

// Opens the window; nullptr when it stands, else why it cannot.
const char* start_window_front_end();

// The whole multiple of 640 x 480 the window opens at on a desktop with this
// usable area: the largest that leaves a tenth of it free, and not below 2
// when twice the screen fits at all.
int initial_window_scale(int usable_width, int usable_height);

struct PictureArea {
    int x, y, width, height;
};

// Where the screen is shown in a window of the given size: the largest
// rectangle of a 4:3 monitor that fits, centred.
PictureArea fit_monitor_picture(int window_width, int window_height);
