// display/front_end.h: the seam between the in-memory screen and the person.
// A front end shows the screen and brings keys and lines in; everything else
// stays in the display component. Which front end is in use is chosen above
// the display (frontends/front_end_choice.h) and handed in by set_front_end.
#pragma once

#include <cstddef>
#include <cstdint>

struct Screen;

// The kind of line the program asks for. A front end with a line editor keeps
// a command line in its history, and Ctrl-C there clears the line; any other
// line (the answer to a question) ends at Ctrl-C, interrupted.
enum class LineKind {
    command,
    answer,
};

// What a line read brought. The line's text is in the caller's buffer for
// `line`, `too_long` (cut to the buffer) and `nul` (its text ends at the NUL,
// so it cannot run as it was given); empty for `interrupted`.
enum class LineRead {
    line,
    too_long,
    nul,
    end_of_input,
    interrupted,
};

// What a front end may ask of the display: the screen, to read only, and the
// echo of a line it has read whole.
const Screen& shown_screen();
// Shows a typed line at the text position without moving it, as a console
// echoes keys; the program writes the line itself if it wants it kept.
void echo_typed_text(const char* text, std::size_t length);

// Sound for a front end to play: `frames` frames of 16-bit samples, one for
// each channel in turn (left, right), `frames_per_second` of them a second.
struct SoundClip {
    const std::int16_t* samples;
    std::size_t frames;
    int frames_per_second;
    int channels;
};

// What a front end can do beyond showing the screen and reading keys and
// lines; the program fits its behaviour to these, never to a front end's name.
struct FrontEndAbilities {
    // Keys come one at a time as they are typed, not a stream's characters as
    // lines end: trace mode runs.
    bool single_keys;
    // A text longer than the dialogue window is shown a page at a time, each
    // page waiting for a key.
    bool pages_long_texts;
    // The screen is read as plain lines of text (a screen reader reads them
    // back where they stay): a graph drawn is also told in words.
    bool plain_text;
};

struct FrontEnd {
    const char* name;                       // "stream", "terminal", "window": for messages
    void (*present)(const Screen& screen);  // show the screen as it is now
    // Text that out_text writes while the dialogue window is set (stream only).
    void (*dialogue_output)(const char* text, std::size_t length);
    int (*read_key)(bool echo);  // a key, or -1 at end of input
    // One line of `kind` without its line end, at most `size` - 1 characters
    // of it; a longer line is read to its end and cut.
    LineRead (*read_line)(char* line, std::size_t size, LineKind kind);
    void (*restore)();  // undo everything start-up changed
    // Handles the events that came while the program computes (keys that ask
    // to stop, a close button); false when the person ended the session (the
    // window was closed), and the program then ends as `quit` does. nullptr
    // when the front end needs no such call. Called from interrupt_requested()
    // about every 20 ms during long work.
    bool (*pump_events)();
    // Whether a key typed already waits to be read; nullptr when the front
    // end cannot tell (the pager then takes keys as they come).
    bool (*key_waiting)() = nullptr;
    // Starts playing `clip` (from its start again, if it plays already) and
    // returns while it plays, with the samples copied; false when there is no
    // sound device to play it on. nullptr when the front end plays no sound.
    bool (*play_sound)(const SoundClip& clip) = nullptr;
    FrontEndAbilities abilities = {};
    // Says the readout the display draws in a row of its own (trace's point),
    // for a front end that shows no screen; nullptr when the screen shows it.
    void (*readout)(const char* text) = nullptr;
};

// The front end in use: until one is set, none, which shows nothing, writes
// no dialogue and reads the end of input.
const FrontEnd& front_end();
// Puts `front` in use from now on (nullptr: none, as at start).
void set_front_end(const FrontEnd* front);

// The pointer over the screen, as the window, the terminal and the page
// report it: a front end hands the event over with note_pointer_event and
// then gives the key key_pointer (typed_input.h), which brings it in.
enum class PointerAction {
    move,       // the pointer stands at (x, y)
    wheel_in,   // a wheel step away from the person at (x, y)
    wheel_out,  // a wheel step toward the person
    box,        // a box dragged from (x, y) to (x2, y2) with the first button
    click,      // the first button pressed and let go at (x, y)
    back,       // the second button at (x, y)
};
struct PointerEvent {
    PointerAction action;
    int x, y;           // screen pixels
    int x2, y2;         // the box's other corner
    bool held = false;  // a move with the first button held down (a drag)
};
void note_pointer_event(const PointerEvent& event);
// Whether a graph stands on the screen, so that the pointer means something
// (a terminal asks for the mouse's reports only then).
bool graph_shown();
