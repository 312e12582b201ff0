// frontends/terminal/terminal_mouse.cpp: the questions and answers of the
// mouse modes, and the SGR reports ("ESC [ < b ; x ; y M", "m" on release)
// turned into pointer events.
#include "frontends/terminal/terminal_mouse.h"

#include <cstring>

namespace {

constexpr unsigned char escape = 0x1b;

// The first button's press, kept until its release makes a click or a box.
struct MousePress {
    bool held;
    int x, y;  // screen pixels
};

MousePress press = {false, 0, 0};

// Reads a decimal number of at most six digits at `*p`; false without one.
bool read_number(const unsigned char** p, const unsigned char* end, int* number) {
    int value = 0;
    int digits = 0;
    while (*p < end && **p >= '0' && **p <= '9' && digits < 6) {
        value = value * 10 + (**p - '0');
        ++*p;
        ++digits;
    }
    *number = value;
    return digits > 0;
}

// The answer at `bytes` (`length` available): its length when it is a whole
// "ESC [ ? mode ; Ps $ y", else 0.
std::size_t answer_length(const unsigned char* bytes, std::size_t length, int* mode, int* value) {
    if (length < 4 || bytes[0] != escape || bytes[1] != '[' || bytes[2] != '?') return 0;
    const unsigned char* p = bytes + 3;
    const unsigned char* end = bytes + length;
    if (!read_number(&p, end, mode) || p == end || *p != ';') return 0;
    ++p;
    if (!read_number(&p, end, value) || end - p < 2 || p[0] != '$' || p[1] != 'y') return 0;
    return static_cast<std::size_t>(p + 2 - bytes);
}

// The screen pixel of a report's point; false off the picture.
bool screen_point(const MousePlacement& at, int x, int y, int* sx, int* sy) {
    double column, row;  // in cells from the picture's corner
    if (at.pixels && at.cell_width > 0 && at.cell_height > 0) {
        column = static_cast<double>(x - 1) / at.cell_width - at.left;
        row = static_cast<double>(y - 1) / at.cell_height - at.top;
    } else {
        column = x - 1 - at.left + 0.5;  // the cell's middle
        row = y - 1 - at.top + 0.5;
    }
    if (at.columns <= 0 || at.rows <= 0 || column < 0 || row < 0 || column >= at.columns ||
        row >= at.rows)
        return false;
    *sx = static_cast<int>(column * at.screen_width / at.columns);
    *sy = static_cast<int>(row * at.screen_height / at.rows);
    return true;
}

}  // namespace

const char mouse_mode_questions[] = "\x1b[?1006$p\x1b[?1016$p";

const char* mouse_reports_on(bool pixels) {
    return pixels ? "\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[?1016h"
                  : "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
}

void take_mouse_mode_answers(unsigned char* pending, std::size_t* length, MouseModes* modes) {
    std::size_t at = 0;
    while (at < *length) {
        int mode = 0, value = 0;
        std::size_t used = answer_length(pending + at, *length - at, &mode, &value);
        if (used == 0 || (mode != 1006 && mode != 1016)) {
            ++at;
            continue;
        }
        bool known = value >= 1 && value <= 4;  // 0: the terminal does not know the mode
        (mode == 1006 ? modes->cells : modes->pixels) = known;
        std::memmove(pending + at, pending + at + used, *length - at - used);
        *length -= used;
    }
}

bool is_mouse_report(const unsigned char* bytes, std::size_t length) {
    return length >= 6 && bytes[0] == escape && bytes[1] == '[' && bytes[2] == '<' &&
           (bytes[length - 1] == 'M' || bytes[length - 1] == 'm');
}

bool pointer_event_of_report(const unsigned char* bytes, std::size_t length,
                             const MousePlacement& placement, PointerEvent* event) {
    if (!is_mouse_report(bytes, length)) return false;
    const unsigned char* p = bytes + 3;
    const unsigned char* end = bytes + length - 1;
    int button, x, y;
    if (!read_number(&p, end, &button) || p == end || *p++ != ';' || !read_number(&p, end, &x) ||
        p == end || *p++ != ';' || !read_number(&p, end, &y) || p != end)
        return false;
    bool released = bytes[length - 1] == 'm';
    int sx = 0, sy = 0;
    bool on_picture = screen_point(placement, x, y, &sx, &sy);
    int kind = button & ~(4 | 8 | 16);  // Shift, Alt and Ctrl do not matter here
    if (kind == 64 || kind == 65) {     // the wheel, away and toward
        if (!on_picture) return false;
        *event = {kind == 64 ? PointerAction::wheel_in : PointerAction::wheel_out, sx, sy, sx, sy};
        return true;
    }
    if (kind >= 32 && kind < 64) {  // motion, with or without a button
        if (!on_picture) return false;
        *event = {PointerAction::move, sx, sy, sx, sy, kind == 32};  // 32: the first held
        return true;
    }
    if (kind == 2 && !released) {
        if (!on_picture) return false;
        *event = {PointerAction::back, sx, sy, sx, sy};
        return true;
    }
    if (kind != 0) return false;
    if (!released) {
        press = {on_picture, sx, sy};
        return false;
    }
    bool was_held = press.held;
    press.held = false;
    if (!was_held || !on_picture) return false;
    // the graph side tells a box too small to mean one from a click
    *event = {PointerAction::box, press.x, press.y, sx, sy};
    return true;
}
