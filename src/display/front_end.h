// display/front_end.h: the seam between the in-memory screen and the person.
// A front end shows the screen and brings keys and lines in; everything else
// stays in the display component.
#pragma once

#include <cstddef>

struct Screen;

// What a front end may ask of the display: the screen, to read only, and the
// echo of a line it has read whole.
const Screen& shown_screen();
// Shows a typed line at the text position without moving it, as a console
// echoes keys; the program writes the line itself if it wants it kept.
void echo_typed_text(const char* text, std::size_t length);
// A front end that read a NUL character within a line says so (line_held_nul).
void note_nul_in_line();

struct FrontEnd {
    const char* name;                       // "stream", "terminal", "window"
    void (*present)(const Screen& screen);  // show the screen as it is now
    // Text that out_text writes while the dialogue window is set (stream only).
    void (*dialogue_output)(const char* text, std::size_t length);
    int (*read_key)(bool echo);  // a key, or -1 at end of input
    // One line without its line end; false at end of input. A longer line than
    // `size` - 1 is read to its end, cut, and `too_long` set.
    bool (*read_line)(char* line, std::size_t size, bool* too_long);
    void (*restore)();  // undo everything start-up changed
    // Handles the events that came while the program computes (keys that ask
    // to stop, a close button); nullptr when the front end needs no such call.
    // Called from interrupt_requested() about every 20 ms during long work.
    void (*pump_events)();
};

// Chooses and starts the front end: TARVEX_DISPLAY, or stream when standard
// input is no terminal, window when a display is reachable, terminal else.
// One that cannot start hands over to the next of window, terminal, stream.
void start_front_end();
// The front end tried first: `requested` when it names one (window, terminal,
// stream); else stream when standard input is no terminal, window when a
// graphical display is named and the window front end is built, terminal else.
const char* first_front_end(const char* requested, bool input_is_terminal, bool display_is_named,
                            bool window_is_built);
// The front end in use; the stream front end until start_front_end has run.
const FrontEnd& front_end();
// Puts `front` in use from now on (tests put a scripted console here).
void set_front_end(const FrontEnd* front);
