// graph/graph_model.h: the graph on the screen as one record that every view
// and every question reads: the frame's texts and lines as drawn, every curve
// in drawing order (its text, its translated program, its variable, its
// colour, the command it came from, and each evaluation its trace made), the
// data marks of a fit and the points of interest marked on it. The frame's
// ranges are the graph state's (graph_state.h). The commands fill it only
// through the pen (graph/pen.h), which draws and records in one call; a new
// frame starts it afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "expr/program.h"
#include "graph/graph_state.h"

constexpr int model_curve_limit = 32;
// The point at x_min that places the pen, then one point per frame column.
constexpr int curve_point_limit = 562;
// A fit may mark this many data points; the marks are kept as long as they fit.
constexpr int data_mark_limit = 1000000;
constexpr int interest_mark_limit = 1000;
constexpr int frame_line_limit = 32;
constexpr int frame_text_limit = 32;
constexpr int frame_text_size = 128;

// How the trace used one evaluation.
enum class PenStep : std::uint8_t {
    moved,    // the pen was put here without a mark (the point at x_min)
    placed,   // a piece of the curve starts here with a pixel
    drawn,    // a line was drawn to here from the point before
    outside,  // the value lies outside the vertical range: the pen was lifted
    failed,   // the evaluation failed: the pen was lifted, there is no value
};

struct ModelCurve {
    char text[graph_text_size];  // the expression, as the caption shows it
    char code[graph_code_size];  // its postfix code
    Program program;             // translated once from `code`
    std::int16_t variable;       // the independent variable, 0-25
    int colour;                  // screen colour it was drawn in
    CurveSource source;
    int count;                               // evaluations the trace made
    double x[curve_point_limit];             // the variable's value at each evaluation
    double value[curve_point_limit];         // the curve's value there (not for failed)
    double row[curve_point_limit];           // graph row of the value, unrounded
    std::int16_t column[curve_point_limit];  // graph column of the point
    PenStep step[curve_point_limit];
};

struct DataMark {
    double x, y, weight;  // the data point
    double fitted;        // the fitted curve's value at x
    bool fitted_known;    // false when that evaluation failed
    double column, row;   // its centre in graph units, unrounded
    int colour;
};

// What a point of interest is; the questions about the graph find them.
enum class InterestKind : std::uint8_t {
    root,
    touching_root,
    minimum,
    maximum,
    intersection,
    inflection,
    pole
};

struct InterestMark {
    double x, y;  // in graph units of the frame's ranges
    InterestKind kind;
    int curve;           // the model curve it lies on (the first of two for an intersection)
    double column, row;  // its centre in graph units, unrounded
    int colour;
};

struct FrameLine {
    int x1, y1, x2, y2;  // graph coordinates
    int colour;
};

struct FrameText {
    int row, column;  // screen text cell of its first character (1-based)
    char text[frame_text_size];
    int colour;
};

struct GraphModel {
    FrameText texts[frame_text_limit];
    int text_count;
    FrameLine lines[frame_line_limit];
    int line_count;
    std::vector<DataMark> data_marks;
    ModelCurve curves[model_curve_limit];
    int curve_count;
    InterestMark interest_marks[interest_mark_limit];
    int interest_count;
    bool overflowed;  // something drawn found no room: the record is not the screen
};

extern GraphModel graph_model;

// Empties the record: a new frame is drawn (also at program start).
void clear_graph_model();
// Whether the record holds everything drawn since the frame.
bool graph_model_complete();

// Curve `k`'s value at `x`, evaluated as its trace evaluated it, bit for bit
// (the curve's variable takes `x`; a failure is silent and cleared). False
// when the evaluation failed or there is no curve `k`.
bool evaluate_model_curve(int k, double x, double* value);
// Whether the evaluation just made succeeded; a failure is cleared, without a
// word, so that the next evaluation starts afresh.
bool silent_evaluation_succeeded();

// The frame's ranges.
struct GraphRanges {
    double x_min, x_max, y_min, y_max;
};
GraphRanges model_ranges();
// Whether evaluation `i` of `curve` lies on the frame's horizontal range (the
// trace's last one lies a column past x_max) and has a finite value: what the
// files made from the model show.
bool model_sample_shown(const ModelCurve& curve, int i);
