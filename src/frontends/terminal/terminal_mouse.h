// frontends/terminal/terminal_mouse.h: the terminal's mouse. Start-up asks
// (DECRQM) whether the terminal knows the SGR reports in cells (mode 1006)
// and in pixels (1016); where it does, the reports are asked for while a
// graph is shown (and turned off by the undo list on every way out), and
// each report becomes a pointer event of the seam in screen pixels.
#pragma once

#include <cstddef>

#include "display/front_end.h"

// The questions, written before start-up's others.
extern const char mouse_mode_questions[];

struct MouseModes {
    bool cells;   // mode 1006 is known (set or reset)
    bool pixels;  // mode 1016 is known
};

// Takes the answers to the questions ("ESC [ ? 1006 ; Ps $ y") out of the
// `*length` bytes at `pending` into `modes`; other bytes stay, in order.
void take_mouse_mode_answers(unsigned char* pending, std::size_t* length, MouseModes* modes);

// The sequences that turn the reports on (motion, buttons and wheel, in SGR
// form; in pixels when `pixels`) and off again.
const char* mouse_reports_on(bool pixels);
inline constexpr char mouse_reports_off[] = "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// Where the screen's picture stands in the terminal: cells from (top, left),
// 0-based, `rows` x `columns` of them, each cell_width x cell_height pixels
// (0 when unknown), the screen `screen_width` x `screen_height` pixels.
struct MousePlacement {
    int top, left, rows, columns;
    int cell_width, cell_height;
    int screen_width, screen_height;
    bool pixels;  // the reports count pixels (mode 1016 on)
};

// Whether the `length` bytes are a whole SGR mouse report.
bool is_mouse_report(const unsigned char* bytes, std::size_t length);
// The pointer event of a report; false when it makes none (a press, a
// release without a press, a point off the picture).
bool pointer_event_of_report(const unsigned char* bytes, std::size_t length,
                             const MousePlacement& placement, PointerEvent* event);
