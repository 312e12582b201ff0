// graph/graph_model.h: the graph as one record that the screen and every
// file are drawn from and every question reads. A command adds entries (the
// curves, a fit's data marks, the lines a fit computes itself such as its
// confidence band, the points of interest) and asks for them to be drawn
// (graph/draw_graph.h); each entry keeps what its last drawing made of it
// (a curve's evaluations, a mark's place), and the frame keeps its texts and
// lines as drawn. The frame's ranges are the graph state's (graph_state.h).
// An integral's shaded region lies under everything else drawn.
// A new kind of thing on the graph is one new kind of entry here and one
// function that draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/screen_modes.h"
#include "expr/program.h"
#include "graph/graph_state.h"
#include "graph/point_kinds.h"

constexpr int model_curve_limit = 32;
// The point at x_min that places the pen, then one point per frame column.
constexpr int curve_point_limit = 562;
// A fit may mark this many data points; the marks are kept as long as they fit.
constexpr int data_mark_limit = 1000000;
constexpr int interest_mark_limit = 1000;
constexpr int shaded_region_limit = 64;
constexpr int frame_line_limit = 32;
constexpr int frame_text_limit = 32;
constexpr int frame_text_size = 128;
constexpr int implicit_curve_limit = 8;
// One point per frame column.
constexpr int computed_line_point_limit = 561;
// The colour of the points of interest.
constexpr int interest_mark_colour = light_red;

// How the trace used one evaluation.
enum class PenStep : std::uint8_t {
    moved,    // the pen was put here without a mark (the point at x_min)
    placed,   // a piece of the curve starts here with a pixel
    drawn,    // a line was drawn to here from the point before
    outside,  // the value lies outside the vertical range: the pen was lifted
    failed,   // the evaluation failed: the pen was lifted, there is no value
};

// What a curve's program gives: y as a function of one variable; or a plane
// curve (PlaneCurve) traced along its parameter t: (X(t), Y(t)), or
// (R(t) cos t, R(t) sin t) for a polar one.
enum class CurveKind : std::uint8_t { function, parametric, polar };

// What a command gives to add a curve.
struct CurveDefinition {
    const char* text;  // the expression, as the caption shows it
    const char* code;  // its postfix code
    int variable;      // the independent variable, 0-25
    int colour;
    CurveSource source;
    CurveKind kind = CurveKind::function;
};

struct ModelCurve {
    char text[graph_text_size];  // the expression, as the caption shows it
    char code[graph_code_size];  // its postfix code
    Program program;             // translated once from `code`
    std::int16_t variable;       // the independent variable, 0-25
    int colour;                  // screen colour it is drawn in
    CurveSource source;
    CurveKind kind;
    // Its last tracing:
    int count;                               // evaluations the trace made
    double x[curve_point_limit];             // the variable's value at each evaluation
    double value[curve_point_limit];         // the curve's value there (not for failed)
    double row[curve_point_limit];           // graph row of the value, unrounded
    std::int16_t column[curve_point_limit];  // graph column of the point
    PenStep step[curve_point_limit];
};

// What a command gives to add a parametric or polar curve.
struct PlaneCurveDefinition {
    CurveKind kind;      // parametric or polar
    const char* x_text;  // X(t), or R(t) for a polar curve
    const char* x_code;
    const char* y_text;  // Y(t); unused for a polar curve
    const char* y_code;
    int variable;  // the parameter, 0-25
    double t_min, t_max;
    int colour;
    CurveSource source;  // plot for the command that starts a graph, over for its over-form
};

// One evaluation of a plane curve's last tracing, in the order of t.
struct PlaneSample {
    double t, x, y;
    bool defined;  // both coordinates are finite numbers
    bool joined;   // the curve runs on unbroken from the sample before
};

struct PlaneCurve {
    CurveKind kind;
    char x_text[graph_text_size];
    char x_code[graph_code_size];
    char y_text[graph_text_size];
    char y_code[graph_code_size];
    char text[2 * graph_text_size + 16];  // "x = X, y = Y" or "r = R", as the caption shows it
    std::int16_t variable;
    double t_min, t_max;
    int colour;
    CurveSource source;
    std::vector<PlaneSample> samples;  // its last tracing
};

struct DataMark {
    double x, y, weight;  // the data point
    double fitted;        // the fitted curve's value at x
    bool fitted_known;    // false when that evaluation failed
    double column, row;   // its centre in graph units as last drawn, unrounded
    int colour;
};

// What a line the model computes itself stands for.
enum class LineRole : std::uint8_t {
    upper_band,  // the upper edge of a fit's confidence band
    lower_band,  // its lower edge
    fit_curve,   // a fitted polynomial too long for a curve's text
};

// A line drawn from a function the model holds (a fit's exact coefficients)
// rather than from a program of the workspace; it has no variable and no
// text, and the questions do not ask about it.
struct ComputedLine {
    std::function<double(double)> value;  // the line's value at x
    LineRole role;
    int colour;
    // Its last drawing: one value per frame column.
    int count;
    double x[computed_line_point_limit];
    double y[computed_line_point_limit];
};

struct InterestMark {
    double x, y;  // in graph units of the frame's ranges
    InterestKind kind;
    int curve;           // the model curve it lies on (the first of two for an intersection)
    double column, row;  // its centre in graph units, unrounded
    int colour;
};

// What an implicit entry asks of the difference of its two sides, f = left
// - right: a curve f = 0, or a region f < 0 ... with that curve its boundary.
enum class ImplicitRelation : std::uint8_t { equal, less, less_equal, greater, greater_equal };

// What the drawing proved of one pixel of the frame, over the whole of its
// square of the plane: the curve passes through it (a sign change inside, f
// continuous there, or an exact zero), the region holds somewhere in it
// (and the curve does not pass), neither, or nothing was proven.
enum class PixelClass : std::uint8_t { dark, lit, shaded, undecided };

// A curve or region given by a relation in x and y, each pixel of the frame
// classified from enclosures of f over its square (graph/implicit_pixels.h).
struct ImplicitCurve {
    char text[graph_text_size];  // as typed: "x^2+y^2=1"
    char code[graph_code_size];  // postfix code of the left side minus the right
    ImplicitRelation relation;
    int colour;  // of the curve; the region and the undecided pixels have their own
    // Its last drawing: one class per pixel, row by row from the frame's top
    // left (frame_first_column, frame_top_row), and their counts.
    std::vector<PixelClass> pixels;
    long lit, shaded, dark, undecided;
    bool complete;  // false when stopped: the pixels not reached are undecided
};

// One place on a shaded region's outline: the curve's value and the base
// under it (the axis, or the second curve of an area between two).
struct RegionEdge {
    double x, top, base;
    bool known;  // false where either value failed or is not finite
};

// The region of an integral found on the graph: between curve `curve` and
// the axis (y = 0), or between it and curve `other`, from x1 to x2, with the
// value the question printed. Shaded in the curve's colour, lighter where
// `curve` lies above its base and darker where below.
struct ShadedRegion {
    int curve;
    int other;  // -1: the axis
    double x1, x2;
    double value;  // the integral, or the area between the curves, as printed
    double bound;  // the proven bound on its error, as printed
    bool stopped;  // the budget ran out before the bound was as narrow as sought
    int colour;
    // Its last drawing: the outline at x1, at each column between, and at
    // x2, on the frame's range.
    std::vector<RegionEdge> edges;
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
    // The frame as last drawn.
    FrameText texts[frame_text_limit];
    int text_count;
    FrameLine lines[frame_line_limit];
    int line_count;
    // The entries, each drawn in its layer: the implicit curves, the data
    // marks, the computed lines, the curves, the shaded regions (under what
    // stands), the points of interest.
    std::vector<ImplicitCurve> implicit_curves;
    std::vector<ShadedRegion> shaded_regions;
    std::vector<DataMark> data_marks;
    std::vector<ComputedLine> computed_lines;
    ModelCurve curves[model_curve_limit];
    int curve_count;
    PlaneCurve plane_curves[model_curve_limit];
    int plane_curve_count;
    InterestMark interest_marks[interest_mark_limit];
    int interest_count;
    bool overflowed;  // something drawn found no room: the record is not the screen
};

extern GraphModel graph_model;

// The graph state and the graph model as at program start: no ranges, no
// entries, a new generation, figures in colour, linear axes for plot.
void reset_graph_state();
// A new graph on `ranges`: the entries emptied, the frame's ranges set with
// its labels chosen as `labels` says (at the grid lines for plot's and
// cfit's frames) and its axes as `axes` (linear unless said), and a new
// generation begun (also at program start).
void start_graph_model(const GraphRanges& ranges, FrameLabels labels = FrameLabels::grid,
                       AxisScales axes = {false, false});
// Counts the graphs started: what is kept beside the model (the zoom
// history, the points the trace found) belongs to the generation it was
// kept for.
unsigned graph_generation();
// Whether the record holds everything drawn since the frame.
bool graph_model_complete();

// The entries a command adds. A curve is translated once; when the model
// has no room it is kept aside to be drawn all the same, and the model says
// it is incomplete. The others are nullptr when the model has no room.
ModelCurve& add_model_curve(const CurveDefinition& definition);
DataMark* add_data_mark(double x, double y, double weight, int colour);
// A parametric or polar curve, kept aside like a curve when there is no room.
PlaneCurve& add_plane_curve(const PlaneCurveDefinition& definition);
ComputedLine* add_computed_line(std::function<double(double)> value, LineRole role, int colour);
InterestMark* add_interest_mark(double x, double y, InterestKind kind, int curve);
// nullptr when the model holds implicit_curve_limit of them already.
ImplicitCurve* add_implicit_curve(const char* text, const char* code, ImplicitRelation relation,
                                  int colour);
// The region of an integral of curve `curve` (and `other`, or -1), in the
// curve's colour.
ShadedRegion* add_shaded_region(int curve, int other, double x1, double x2, double value,
                                double bound, bool stopped);

// The curves of the model, in drawing order: what every question asks about.
int model_curve_count();
const ModelCurve& model_curve(int k);
// The current graph: the curve added last; nullptr before any.
const ModelCurve* current_curve();
// Keeps the current curve alone, in white, on the same frame: what
// `show plot` draws; on a graph without a function curve, the last
// parametric or polar curve. The generation stays.
void keep_current_curve_only();

// Curve `k`'s value at `x`, evaluated as its trace evaluated it, bit for bit;
// a failure is silent and cleared. Every variable is left as it was found.
// False when the evaluation failed or there is no curve `k`.
bool evaluate_model_curve(int k, double x, double* value);
// Whether the evaluation just made succeeded; a failure is cleared, without a
// word, so that the next evaluation starts afresh.
bool silent_evaluation_succeeded();

// The frame's ranges.
GraphRanges model_ranges();
// Whether evaluation `i` of `curve` lies on the frame's horizontal range (the
// trace's last one lies a column past x_max) and has a finite value: what the
// files made from the model show.
bool model_sample_shown(const ModelCurve& curve, int i);
// Whether value `i` of a computed line is a number: what the files show.
bool computed_sample_shown(const ComputedLine& line, int i);
// The name a file gives a shaded region: "integral of TEXT" or "area
// between TEXT and TEXT", as the question says it.
std::string shaded_region_name(const ShadedRegion& region);
// The name a file gives a computed line ("upper band", ...).
const char* computed_line_name(LineRole role);
