// graph/display_list.h: the graph as the graph commands drew it, kept in
// graph units beside the graph state: the frame's labels, scale note and
// lines, the data marks of a fit, and every traced curve with its values.
// A drawing or a table of the graph is made from it without evaluating
// anything again, so it shows exactly what the screen shows. A new frame
// starts it afresh.
#pragma once

#include <cstdint>

#include "graph/graph_state.h"

constexpr int recorded_curve_limit = 32;
// The point at x_min that places the pen, then one point per frame column.
constexpr int curve_point_limit = 562;
constexpr int recorded_mark_limit = 1000;
constexpr int recorded_line_limit = 32;
constexpr int recorded_text_limit = 32;
constexpr int recorded_text_size = 128;

// How the trace used one evaluation.
enum class PenStep : std::uint8_t {
    moved,    // the pen was put here without a mark (the point at x_min)
    placed,   // a piece of the curve starts here with a pixel
    drawn,    // a line was drawn to here from the point before
    outside,  // the value lies outside the vertical range: the pen was lifted
    failed,   // the evaluation failed: the pen was lifted, there is no value
};

struct RecordedCurve {
    char text[graph_text_size];              // the expression, as the caption shows it
    int colour;                              // screen colour it was drawn in
    int count;                               // points recorded
    double x[curve_point_limit];             // the variable's value at each evaluation
    double value[curve_point_limit];         // the curve's value there (not for failed)
    double row[curve_point_limit];           // graph row of the value, unrounded
    std::int16_t column[curve_point_limit];  // graph column of the point
    PenStep step[curve_point_limit];
};

struct RecordedMark {
    double x, y, weight;  // the data point
    double fitted;        // the traced curve's value at x
    bool fitted_known;    // false when that evaluation failed
    double column, row;   // its centre in graph units, unrounded
    int colour;
};

struct RecordedLine {
    int x1, y1, x2, y2;  // graph coordinates
    int colour;
};

struct RecordedText {
    int row, column;  // screen text cell of its first character (1-based)
    char text[recorded_text_size];
    int colour;
};

struct DisplayList {
    RecordedText texts[recorded_text_limit];
    int text_count;
    RecordedLine lines[recorded_line_limit];
    int line_count;
    RecordedMark marks[recorded_mark_limit];
    int mark_count;
    RecordedCurve curves[recorded_curve_limit];
    int curve_count;
    bool overflowed;  // something drawn found no room: the record is not the screen
};

extern DisplayList display_list;

// Empties the record: a new frame is drawn (also at program start).
void reset_display_list();

void record_text(int row, int column, const char* text, int colour);
void record_line(int x1, int y1, int x2, int y2, int colour);
void record_mark(const RecordedMark& mark);
// Starts the record of a curve traced now from the graph state's text.
void begin_recorded_curve(int colour);
// One evaluation of the curve begun last; `value` and `row` are ignored for
// a failed one.
void record_curve_point(PenStep step, int column, double x, double value, double row);

// Whether the record holds everything drawn since the frame.
bool display_list_complete();
