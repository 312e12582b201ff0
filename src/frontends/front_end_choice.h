// frontends/front_end_choice.h: which front end shows the screen and brings
// input in, chosen once at start-up by the shell. The display knows only the
// seam (display/front_end.h); the front ends themselves are named here.
#pragma once

// Chooses and starts the front end: TARVEX_DISPLAY, or stream when standard
// input is no terminal, plain when TERM is dumb, window when a display is
// reachable, terminal else. One that cannot start hands over to the next of
// window, terminal, plain, stream.
void start_front_end();
// The front end tried first: `requested` when it names one (window, terminal,
// plain, stream); else stream when standard input is no terminal, window when a
// graphical display is named and the window front end is built, terminal else.
const char* first_front_end(const char* requested, bool input_is_terminal, bool display_is_named,
                            bool window_is_built);
