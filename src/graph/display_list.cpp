// graph/display_list.cpp: the record of what the graph commands drew since
// the last frame. Every list has a fixed size; what finds no room marks the
// record as incomplete instead of being lost without a word.
#include "graph/display_list.h"

#include <cstring>

// A global, so it starts zeroed: every count is 0 and overflowed false even before the first
// reset.
DisplayList display_list;

namespace {

// Copies at most size - 1 characters and always ends the copy with a terminator, so a longer text
// is cut; size must be at least 1.
void copy_text(char* target, std::size_t size, const char* text) {
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

}  // namespace

// Only the counts and the flag are cleared; old entries stay in the arrays, but nothing reads past
// a count.
void reset_display_list() {
    display_list.text_count = 0;
    display_list.line_count = 0;
    display_list.mark_count = 0;
    display_list.curve_count = 0;
    display_list.overflowed = false;
}

// A text that would not fit whole is refused, not cut, so a recorded label never differs from the
// drawn one: with recorded_text_size 128, a 127-character text fits with its terminator, a
// 128-character one sets overflowed.
void record_text(int row, int column, const char* text, int colour) {
    if (display_list.text_count == recorded_text_limit ||
        std::strlen(text) >= static_cast<std::size_t>(recorded_text_size)) {
        display_list.overflowed = true;
        return;
    }
    RecordedText& entry = display_list.texts[display_list.text_count++];
    entry.row = row;
    entry.column = column;
    copy_text(entry.text, sizeof entry.text, text);
    entry.colour = colour;
}

void record_line(int x1, int y1, int x2, int y2, int colour) {
    if (display_list.line_count == recorded_line_limit) {
        display_list.overflowed = true;
        return;
    }
    display_list.lines[display_list.line_count++] = {x1, y1, x2, y2, colour};
}

void record_mark(const RecordedMark& mark) {
    if (display_list.mark_count == recorded_mark_limit) {
        display_list.overflowed = true;
        return;
    }
    display_list.marks[display_list.mark_count++] = mark;
}

// With no room the curve is not started, but overflowed is set, so record_curve_point then records
// nothing rather than adding the new curve's points to the curve begun before it.
void begin_recorded_curve(int colour) {
    if (display_list.curve_count == recorded_curve_limit) {
        display_list.overflowed = true;
        return;
    }
    RecordedCurve& curve = display_list.curves[display_list.curve_count++];
    copy_text(curve.text, sizeof curve.text, graph.graph_text);
    curve.colour = colour;
    curve.count = 0;
}

void record_curve_point(PenStep step, int column, double x, double value, double row) {
    if (display_list.overflowed || display_list.curve_count == 0) return;
    RecordedCurve& curve = display_list.curves[display_list.curve_count - 1];
    if (curve.count == curve_point_limit) {
        display_list.overflowed = true;
        return;
    }
    int i = curve.count++;
    curve.step[i] = step;
    curve.column[i] = static_cast<std::int16_t>(column);
    curve.x[i] = x;
    // A failed evaluation stores 0 for value and row, so no stale number from the caller is kept.
    curve.value[i] = step == PenStep::failed ? 0 : value;
    curve.row[i] = step == PenStep::failed ? 0 : row;
}

bool display_list_complete() { return !display_list.overflowed; }
