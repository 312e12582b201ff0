// display/display.h: the graphics and console operations that every drawing,
// every text written to the screen and every key read pass through.
// They act on the in-memory screen (screen.h) and hand the picture and the
// input to the front end chosen at start-up (front_end.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/front_end.h"
#include "display/screen_modes.h"

struct TextPosition {
    int row;     // 1-based, relative to the text window
    int column;  // 1-based, relative to the text window
};

// False when the mode cannot be set. Resets drawing and text
// colour to 15, background to black, origin to (0, 0), clip region and text
// window to the whole screen, text position to (1, 1), and clears the screen.
bool set_video_mode(int mode);

// Clears the whole screen to black; text position to (1, 1). `area` is 0.
void clear_screen(int area);

void set_clip_region(int x1, int y1, int x2, int y2);  // physical, inclusive, clamped
void set_logical_origin(int x, int y);                 // physical

// Screen rows and columns, clamped to the screen: (1, 1, 30, 80) is the whole
// screen in both variants. Text position to (1, 1).
void set_text_window(int top, int left, int bottom, int right);
void set_text_position(int row, int column);
TextPosition get_text_position();

void set_text_color(int colour);        // 0-15
void set_background_color(int colour);  // 0-15; in text mode modulo 8
void set_color(int colour);             // drawing colour; above 15 means 15

// Logical coordinates: physical = logical + origin; clipped to the clip region.
void move_to(int x, int y);
void line_to(int x, int y);
void set_pixel(int x, int y);
int get_pixel(int x, int y);  // -1 outside the clip region
// The colours of the pixels at x = 0, 1, ..., count - 1 of row y, into
// pixel[]; `outside` for those outside the clip region.
void get_pixel_row(int y, int count, std::uint8_t* pixel, std::uint8_t outside);
void fill_ellipse(int x1, int y1, int x2, int y2);

// Writes the text at the text position in the text window: "\n" to column 1 of
// the next row, "\r" to column 1, code 0 ends the text; wraps past the last
// column and scrolls the window up past its last row.
void out_text(const char* text);
// Draws `text` over row `row` of the text window, blanks after it to the
// window's width, as a readout: the text position stays, and the text joins
// neither the dialogue's output nor its scroll-back. A front end that shows
// no screen is handed the text (an empty one, which clears, is not).
void draw_text_row(int row, const char* text);

// Input. End of input ends the program as `quit` does.
int read_key();  // waits for one key and returns its character
// Shows the screen and waits at most `seconds` for a key: the key, or 0 when
// none came. Ctrl-C gives key_interrupt; where the front end cannot tell
// whether a key waits, the time just passes.
int read_key_within(double seconds);
// The answer to a question: the same, and the key is echoed at the text
// position. Ctrl-C, and Escape where keys come one at a time (window,
// terminal), stop the question instead: nothing is echoed, the stop of the
// work is requested (work_interrupted says so) and key_interrupt returned.
int read_key_echo();
// Reads one line of `kind` without its line end into `line` (at most size - 1
// characters of it) and says what it brought. The front end echoes the keys
// at the text position without moving it. A line cut to size is too_long; a
// line whose text ends at a NUL character (only a stream or a script brings
// one) is nul; Ctrl-C at a question (LineKind::answer) gives an empty line,
// interrupted, with the stop of the work requested. The end of input is never
// returned: it ends the program as `quit` does.
LineRead read_line(char* line, std::size_t size, LineKind kind);

// Ways out of the program. Both undo what the front end changed in the terminal.
// As `quit`: restores the start mode and ends with `status` (0 after `quit`).
[[noreturn]] void end_program(int status = 0);
// "\nAbnormal program termination\n" on standard error, status 3, the video
// mode left as it is.
[[noreturn]] void terminate_abnormally();
