// frontends/front_end_choice.h: which front end shows the screen and brings
// input in, chosen once at start-up by the shell. The display knows only the
// seam (display/front_end.h); the front ends themselves are named here.
#pragma once

#include <cstdio>

struct FrontEnd;

// Chooses and starts the front end: TARVEX_DISPLAY, or stream when standard
// input is no terminal, plain when TERM is dumb, window when a display is
// reachable, terminal else. One that cannot start hands over to the next of
// window, terminal, plain, stream; when none can, the program ends with
// status 1.
void start_front_end();
// Starts the stream front end reading its lines from `input` (a script), as
// start_front_end would start it.
void start_stream_front_end_reading(std::FILE* input);
// The front end tried first: `requested` when it names one (window, terminal,
// plain, stream); else stream when standard input is no terminal, window when a
// graphical display is named and the window front end is built, terminal else.
const char* first_front_end(const char* requested, bool input_is_terminal, bool display_is_named,
                            bool window_is_built);

// A front end the chooser can start: its name, its seam, and its start
// (nullptr when it started, else why it cannot).
struct FrontEndCandidate {
    const char* name;
    const FrontEnd* front;
    const char* (*start)();
};
// Starts list[first], or the first after it that starts, and puts it in use;
// false when none of them starts. One that cannot start is said on standard
// error when it was asked for (`requested`); one chosen without being asked
// is passed over quietly (a window that cannot open means that no display is
// reachable), but for the last, after which none is left.
bool start_first_that_starts(const FrontEndCandidate* list, int count, int first, bool requested);
