// frontends/terminal/terminal_front_end.h: the front end that draws the screen in the
// terminal the program runs in (alternate screen, raw keys) and restores the
// terminal on every way out, a signal included.
#pragma once

#include "display/front_end.h"

extern const FrontEnd terminal_front_end;

// Takes over the terminal of standard input; nullptr when it could, else why
// it cannot.
const char* start_terminal_front_end();
