// graph/trace_mode.cpp: trace mode. On a curve y = f(x) the cursor stands
// on the samples that the curve's trace recorded in the graph model (one per
// point column), so a step evaluates nothing. On a parametric or polar curve
// it stands on one of plane_steps + 1 even steps of the parameter's range,
// the point evaluated where it stands. The cursor is drawn over the screen
// with the pixels under it kept and put back before every move. The
// dialogue's last row holds the readout while the mode lasts.
#include "graph/trace_mode.h"

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/front_end.h"
#include "display/pointer.h"
#include "display/screen.h"
#include "display/typed_input.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/draw_graph.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/implicit.h"
#include "graph/interest_points.h"
#include "graph/plane_trace.h"
#include "graph/point_kinds.h"
#include "graph/pointer_on_graph.h"
#include "graph/zoom.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

constexpr int cursor_colour = light_green;
constexpr int cursor_half = 4;  // the cross spans a 9 x 9 box
constexpr int cursor_size = 2 * cursor_half + 1;
constexpr double snap_reach = 2;  // columns either side
constexpr int long_step = 10;     // columns, with Shift
constexpr int grid_cells = 10;    // across the frame: a pan moves by one
constexpr double zoom_factor = 2;
constexpr int all_digits = 15;
// A parametric or polar curve's parameter range is walked in this many
// steps, as many as the frame has columns.
constexpr int plane_steps = layout::frame_width;

// The rows a cursor can stand on: those of the frame.
constexpr double highest_row = frame_top_row;
constexpr double lowest_row = frame_bottom_row;

// The pixels under the cursor's cross, put back when it moves.
struct Underneath {
    bool kept;
    int x, y;
    int horizontal[cursor_size];
    int vertical[cursor_size];
};

// The cursor walks the curves y = f(x) of the model, then its parametric
// and polar curves: `curve` counts them all in that order.
struct TraceCursor {
    int curve;
    // Of a curve y = f(x): its sample, 1 .. last_curve_sample; of a plane
    // curve: the step of its parameter, 0 .. plane_steps.
    int sample;
    // Of a curve y = f(x): -1 on x_min (Home), 1 on x_max (End), 0 on the
    // sample; set by those keys, cleared by any step.
    int end;
    int variable;  // takes the x (or t) that Enter chooses; -1: the curve's own
    Underneath under;
};

// Where the cursor stands and what the readout says of it.
struct CursorPoint {
    double t;  // on a plane curve: its parameter
    double x, y;
    bool has_value;        // false where the evaluation failed
    double column, row;    // graph units
    const char* interest;  // the name of a snapped point, or nullptr
};

void put_cross(int x, int y) {
    set_color(cursor_colour);
    move_to(x - cursor_half, y);
    line_to(x + cursor_half, y);
    move_to(x, y - cursor_half);
    line_to(x, y + cursor_half);
}

void show_cross(Underneath* under, int x, int y) {
    for (int i = 0; i < cursor_size; ++i) {
        under->horizontal[i] = get_pixel(x - cursor_half + i, y);
        under->vertical[i] = get_pixel(x, y - cursor_half + i);
    }
    under->kept = true;
    under->x = x;
    under->y = y;
    int colour = screen.colour;
    put_cross(x, y);
    set_color(colour);
}

void hide_cross(Underneath* under) {
    if (!under->kept) return;
    int colour = screen.colour;
    // The vertical stroke first: the centre pixel it holds was kept before
    // the cross was drawn, as the horizontal stroke's was.
    for (int i = 0; i < cursor_size; ++i) {
        if (under->vertical[i] < 0) continue;
        set_color(under->vertical[i]);
        set_pixel(under->x, under->y - cursor_half + i);
    }
    for (int i = 0; i < cursor_size; ++i) {
        if (under->horizontal[i] < 0) continue;
        set_color(under->horizontal[i]);
        set_pixel(under->x - cursor_half + i, under->y);
    }
    set_color(colour);
    under->kept = false;
}

// Shows `text` in the dialogue's last row, a readout that joins no output.
void write_readout(const char* text) {
    draw_text_row(screen.window.bottom - screen.window.top + 1, text);
}

// A point column's width at x and a row's height at y, in the graph's units.
double column_width(double x) { return column_width_at(graph_frame_scale(), x); }
double row_height(double y) { return row_height_at(graph_frame_scale(), y); }

// The significant digits that tell apart values `step` apart, and one more,
// so that neighbouring columns always read differently.
int digits_resolved(double value, double step) {
    if (!(step > 0) || !std::isfinite(value) || !std::isfinite(step)) return all_digits;
    double magnitude = std::fmax(std::fabs(value), step);
    int digits = static_cast<int>(std::floor(std::log10(magnitude))) -
                 static_cast<int>(std::floor(std::log10(step))) + 2;
    return std::clamp(digits, 1, all_digits);
}

// A value nearer zero than half a step reads as zero: the running sum of the
// columns leaves rounding remainders where zero is meant.
double readable(double value, double step) {
    return step > 0 && std::fabs(value) < step / 2 ? 0 : value;
}

int traced_curve_count() { return graph_model.curve_count + graph_model.plane_curve_count; }

// The plane curve the cursor is on, or nullptr on a curve y = f(x).
const PlaneCurve* plane_curve_of(const TraceCursor& cursor) {
    int k = cursor.curve - graph_model.curve_count;
    return k >= 0 ? &graph_model.plane_curves[k] : nullptr;
}

double plane_step(const PlaneCurve& curve) { return (curve.t_max - curve.t_min) / plane_steps; }

// The point of a plane curve at the cursor's step, on the frame's scale.
CursorPoint plane_point_of(const PlaneCurve& curve, int step) {
    static PlanePrograms programs;  // large: kept out of the stack
    translate_plane_curve(curve, &programs);
    CursorPoint point{};
    point.t = step == plane_steps ? curve.t_max : curve.t_min + plane_step(curve) * step;
    point.has_value = evaluate_plane_point(programs, point.t, &point.x, &point.y);
    FrameScale scale = graph_frame_scale();
    point.column = column_of_x(scale, point.x);
    point.row = 1 + row_of_y(scale, point.y);
    return point;
}

// The last sample the cursor stands on: the trace's last point lies a
// column beyond x_max, outside the frame, and is left to a pan.
int last_curve_sample(const ModelCurve& curve) {
    int last = curve.count - 1;
    while (last > 1 && curve.x[last] > graph.x_max + column_width(graph.x_max) / 2) --last;
    return last;
}

// The sample whose x lies nearest `x`.
int sample_nearest(const ModelCurve& curve, double x) {
    FrameScale scale = graph_frame_scale();
    bool x_log = scale.axes.x_log;
    double steps = std::round((axis_position(x_log, x) - axis_position(x_log, graph.x_min)) /
                              scale.x_per_column);
    if (!(steps >= 1)) return 1;  // NaN too
    return static_cast<int>(std::fmin(steps, last_curve_sample(curve)));
}

// The x the cursor stands on, before any snap to a point of interest.
double cursor_x(const TraceCursor& cursor) {
    if (cursor.end != 0) return cursor.end < 0 ? graph.x_min : graph.x_max;
    return graph_model.curves[cursor.curve].x[cursor.sample];
}

// The frame's end the cursor stands on: no sample has exactly that x (the
// trace's last one lies a column beyond x_max), so the curve is evaluated
// there and placed as a point of interest is.
CursorPoint end_point(const TraceCursor& cursor) {
    CursorPoint point{};
    point.x = cursor_x(cursor);
    point.has_value = evaluate_model_curve(cursor.curve, point.x, &point.y);
    place_interest_point(point.x, point.has_value ? point.y : 0, &point.column, &point.row);
    return point;
}

CursorPoint point_of(const TraceCursor& cursor) {
    if (const PlaneCurve* plane = plane_curve_of(cursor))
        return plane_point_of(*plane, cursor.sample);
    const ModelCurve& curve = graph_model.curves[cursor.curve];
    int i = cursor.sample;
    CursorPoint point;
    if (cursor.end != 0) {
        point = end_point(cursor);
    } else {
        point.t = 0;
        point.x = curve.x[i];
        point.y = curve.value[i];
        point.has_value = curve.step[i] != PenStep::failed;
        point.column = curve.column[i];
        point.row = curve.row[i];
    }
    point.interest = nullptr;
    InterestMark mark;
    if (point_of_interest_near(cursor.curve, point.x, snap_reach * column_width(point.x), &mark)) {
        point.x = mark.x;
        point.y = mark.y;
        point.has_value = true;
        point.column = mark.column;
        point.row = mark.row;
        point.interest = point_kind_words(mark.kind).readout;
    }
    return point;
}

void show_cursor(TraceCursor* cursor) {
    CursorPoint point = point_of(*cursor);
    char text[max_text_columns + 1];
    const PlaneCurve* plane = plane_curve_of(*cursor);
    if (plane != nullptr) {
        char t_text[40];
        double step = plane_step(*plane);
        format_text(t_text, sizeof t_text, "%c = %.*g", 'a' + plane->variable,
                    digits_resolved(point.t, step), readable(point.t, step));
        char readout[max_text_columns + 1];
        format_readout(readout, sizeof readout, point.x, point.y, column_width(point.x),
                       row_height(point.y));
        format_text(text, sizeof text, "%s  %s", t_text,
                    point.has_value ? readout : "the curve is undefined there");
    } else if (!point.has_value) {
        char x_text[40];
        format_text(x_text, sizeof x_text, "x = %.*g",
                    digits_resolved(point.x, column_width(point.x)),
                    readable(point.x, column_width(point.x)));
        format_text(text, sizeof text, "%s  y is undefined", x_text);
    } else if (point.interest != nullptr) {
        char readout[max_text_columns + 1];
        format_readout(readout, sizeof readout, point.x, point.y, 0, 0);
        format_text(text, sizeof text, "%s  %s", readout, point.interest);
    } else {
        format_readout(text, sizeof text, point.x, point.y, column_width(point.x),
                       row_height(point.y));
    }
    write_readout(text);
    bool on_frame = point.has_value && point.row >= highest_row && point.row <= lowest_row &&
                    point.column >= frame_first_column && point.column <= frame_last_column;
    if (on_frame) {
        show_cross(&cursor->under, static_cast<int>(std::lround(point.column)),
                   static_cast<int>(std::lround(point.row)));
    }
}

// The frame moved or zoomed: the cursor goes to the sample nearest `x`, or
// to the frame's end that lies exactly there (a zoom about an end keeps it);
// on a plane curve it keeps its parameter.
void follow_to(TraceCursor* cursor, double x) {
    if (plane_curve_of(*cursor)) return;
    cursor->sample = sample_nearest(graph_model.curves[cursor->curve], x);
    cursor->end = x == graph.x_min ? -1 : x == graph.x_max ? 1 : 0;
}

// Onto a plane curve: the step whose point lies nearest `from` on the frame.
void land_on_plane_curve(TraceCursor* cursor, const CursorPoint& from) {
    const PlaneCurve& curve = *plane_curve_of(*cursor);
    double nearest = INFINITY;
    cursor->sample = plane_steps / 2;
    for (int step = 0; step <= plane_steps && from.has_value; ++step) {
        CursorPoint p = plane_point_of(curve, step);
        double distance = std::hypot(p.column - from.column, p.row - from.row);
        if (p.has_value && distance < nearest) {
            nearest = distance;
            cursor->sample = step;
        }
    }
}

// A tenth of the frame's width (a cell of plot's grid) to the left (-1) or
// right (+1); the cursor keeps its x.
void pan(TraceCursor* cursor, int direction, double x) {
    // a cell of the linear grid; a tenth of the frame along a logarithmic axis
    GraphRanges ranges = model_ranges();
    bool x_log = graph.axes.x_log;
    double x_min = axis_position(x_log, ranges.x_min), x_max = axis_position(x_log, ranges.x_max);
    double cell = (x_max - x_min) / grid_cells;
    ranges.x_min = axis_value(x_log, x_min + direction * cell);
    ranges.x_max = axis_value(x_log, x_max + direction * cell);
    if (zoom_to(ranges)) follow_to(cursor, x);
}

// Moves by `columns`; past an end the frame pans, and a plane curve's
// cursor stops at its parameter's end.
void step_cursor(TraceCursor* cursor, int columns) {
    if (plane_curve_of(*cursor)) {
        cursor->sample = std::clamp(cursor->sample + columns, 0, plane_steps);
        return;
    }
    int last = last_curve_sample(graph_model.curves[cursor->curve]);
    double x = cursor_x(*cursor);
    FrameScale scale = graph_frame_scale();
    bool x_log = scale.axes.x_log;
    double at = axis_position(x_log, x);
    // sample k lies k columns right of x_min
    int from = cursor->end == 0
                   ? cursor->sample
                   : static_cast<int>(std::lround((at - axis_position(x_log, graph.x_min)) /
                                                  scale.x_per_column));
    int target = from + columns;
    cursor->end = 0;
    if (target >= 1 && target <= last) {
        cursor->sample = target;
        return;
    }
    pan(cursor, target < 1 ? -1 : 1, axis_value(x_log, at + columns * scale.x_per_column));
}

void zoom_at_cursor(TraceCursor* cursor, double factor) {
    CursorPoint point = point_of(*cursor);
    // the point's y where it has a place on the frame, else the frame's middle row
    bool placed = point.has_value && std::isfinite(point.y) && (!graph.axes.y_log || point.y > 0);
    double y = placed ? point.y : y_of_row(graph_frame_scale(), 0);
    if (zoom_about(point.x, y, factor)) follow_to(cursor, point.x);
    workspace.error = false;  // a refused zoom leaves trace mode going
}

// Whether the cursor can stand on curve `curve` (counted as TraceCursor's).
bool traceable(int curve) {
    if (curve < 0 || curve >= traced_curve_count()) return false;
    return curve >= graph_model.curve_count || graph_model.curves[curve].count >= 2;
}

void change_curve(TraceCursor* cursor, int direction) {
    int next = cursor->curve + direction;
    if (!traceable(next)) return;
    CursorPoint from = point_of(*cursor);
    double x = plane_curve_of(*cursor) ? from.x : cursor_x(*cursor);  // an end kept exactly
    cursor->curve = next;
    if (plane_curve_of(*cursor)) {
        land_on_plane_curve(cursor, from);
    } else {
        follow_to(cursor, x);
    }
}

// Enter: the point's x (on a plane curve its parameter) into the variable,
// said in the dialogue.
void choose_point(const TraceCursor& cursor) {
    CursorPoint point = point_of(cursor);
    const PlaneCurve* plane = plane_curve_of(cursor);
    int own = plane ? plane->variable : graph_model.curves[cursor.curve].variable;
    int variable = cursor.variable >= 0 ? cursor.variable : own;
    double chosen = plane ? point.t : point.x;
    workspace.variable[variable] = chosen;
    char text[64];
    format_text(text, sizeof text, "%c = %.15g\n", 'a' + variable, chosen);
    out_text(text);
}

// A pointer event in trace mode: a click puts the cursor on the curve under
// it (or at its x on the same curve), the zooms keep the cursor's x.
void follow_pointer(TraceCursor* cursor) {
    PointerEvent event;
    if (!take_pointer_event(&event)) return;
    double x, y;
    if (!graph_point_of_pixel(event.x, event.y, &x, &y)) return;
    if (event.action == PointerAction::click) {
        int curve = curve_near_pixel(event.x, event.y);
        if (curve >= 0 && graph_model.curves[curve].count >= 2) cursor->curve = curve;
        if (plane_curve_of(*cursor)) return;  // a plane curve's cursor keeps its parameter
        follow_to(cursor, x);
    } else if (event.action != PointerAction::move) {
        double cursor_x = point_of(*cursor).x;
        if (zoom_by_pointer(event)) follow_to(cursor, cursor_x);
    }
}

// The keys of trace mode until Enter or Escape.
void follow_keys(int curve, double x, int variable) {
    TraceCursor cursor;
    cursor.curve = curve;
    cursor.variable = variable;
    cursor.under.kept = false;
    cursor.end = 0;
    cursor.sample = plane_steps / 2;  // a plane curve's from the middle of its parameter's range
    follow_to(&cursor, x);
    for (;;) {
        show_cursor(&cursor);
        int key = read_key();
        hide_cross(&cursor.under);
        switch (key) {
            case key_left:
                step_cursor(&cursor, -1);
                break;
            case key_right:
                step_cursor(&cursor, 1);
                break;
            case key_shift_left:
                step_cursor(&cursor, -long_step);
                break;
            case key_shift_right:
                step_cursor(&cursor, long_step);
                break;
            case key_home:
                if (plane_curve_of(cursor)) {
                    cursor.sample = 0;
                } else {
                    cursor.end = -1;
                }
                break;
            case key_end:
                if (plane_curve_of(cursor)) {
                    cursor.sample = plane_steps;
                } else {
                    cursor.end = 1;
                }
                break;
            case key_up:
                change_curve(&cursor, 1);
                break;
            case key_down:
                change_curve(&cursor, -1);
                break;
            case '+':
            case '=':
                zoom_at_cursor(&cursor, zoom_factor);
                break;
            case '-':
                zoom_at_cursor(&cursor, 1 / zoom_factor);
                break;
            case key_pointer:
                follow_pointer(&cursor);
                break;
            case key_enter:
                write_readout("");
                choose_point(cursor);
                return;
            case key_escape:
            case key_interrupt:
                write_readout("");
                return;
            default:
                break;  // no key of trace mode
        }
    }
}

}  // namespace

void format_readout(char* text, std::size_t size, double x, double y, double dx, double dy) {
    int x_digits = dx == 0 ? all_digits : digits_resolved(x, dx);
    int y_digits = dy == 0 ? all_digits : digits_resolved(y, dy);
    format_text(text, size, "x = %.*g  y = %.*g", x_digits, readable(x, dx), y_digits,
                readable(y, dy));
}

void run_trace_mode(int curve, double x, int variable) {
    if (!traceable(curve)) return;
    set_pointer_keys_wanted(true);
    forget_found_points();  // the curves may have changed since the last trace
    follow_keys(curve, x, variable);
    set_pointer_keys_wanted(false);
}

void trace_command(char* argument) {
    int variable = -1;
    if (argument[0] != '\0') {
        if (argument[0] < 'a' || argument[0] > 'z' || argument[1] != '\0') {
            report_error(Message::command_syntax);
            return;
        }
        variable = argument[0] - 'a';
    }
    if (!graph_plotted_or_say_so()) return;
    if (traced_curve_count() == 0) {  // implicit curves alone
        report_error(implicit_is_no_function);
        return;
    }
    if (!front_end().abilities.single_keys) {
        report_error(PlainMessage::trace_needs_single_keys);
        return;
    }
    if (!graph_on_screen()) show_graph_again();
    GraphRanges ranges = model_ranges();
    run_trace_mode(0, ranges.x_min + (ranges.x_max - ranges.x_min) / 2, variable);
}
