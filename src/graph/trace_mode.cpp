// graph/trace_mode.cpp: trace mode. The cursor stands on the samples that
// the curve's trace recorded in the graph model (one per point column), so a
// step evaluates nothing; it is drawn over the screen with the pixels under
// it kept and put back before every move. The dialogue's last row holds the
// readout while the mode lasts.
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

struct TraceCursor {
    int curve;
    int sample;    // index into the curve's samples, 1 .. last_sample
    int end;       // -1 on x_min (Home), 1 on x_max (End), 0 on the sample;
                   // set by those keys, cleared by any step
    int variable;  // takes the x that Enter chooses
    Underneath under;
};

// Where the cursor stands and what the readout says of it.
struct CursorPoint {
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

double column_width() { return graph_frame_scale().x_per_column; }
double row_height() { return graph_frame_scale().y_per_row; }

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

// The last sample the cursor stands on: the trace's last point lies a
// column beyond x_max, outside the frame, and is left to a pan.
int last_sample(const ModelCurve& curve) {
    int last = curve.count - 1;
    while (last > 1 && curve.x[last] > graph.x_max + column_width() / 2) --last;
    return last;
}

// The sample whose x lies nearest `x`.
int sample_nearest(const ModelCurve& curve, double x) {
    double steps = std::round((x - graph.x_min) / column_width());
    if (!(steps >= 1)) return 1;  // NaN too
    return static_cast<int>(std::fmin(steps, last_sample(curve)));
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
    CursorPoint point;
    point.x = cursor_x(cursor);
    point.has_value = evaluate_model_curve(cursor.curve, point.x, &point.y);
    place_interest_point(point.x, point.has_value ? point.y : 0, &point.column, &point.row);
    return point;
}

CursorPoint point_of(const TraceCursor& cursor) {
    const ModelCurve& curve = graph_model.curves[cursor.curve];
    int i = cursor.sample;
    CursorPoint point;
    if (cursor.end != 0) {
        point = end_point(cursor);
    } else {
        point.x = curve.x[i];
        point.y = curve.value[i];
        point.has_value = curve.step[i] != PenStep::failed;
        point.column = curve.column[i];
        point.row = curve.row[i];
    }
    point.interest = nullptr;
    InterestMark mark;
    if (point_of_interest_near(cursor.curve, point.x, snap_reach * column_width(), &mark)) {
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
    if (!point.has_value) {
        char x_text[40];
        format_text(x_text, sizeof x_text, "x = %.*g", digits_resolved(point.x, column_width()),
                    readable(point.x, column_width()));
        format_text(text, sizeof text, "%s  y is undefined", x_text);
    } else if (point.interest != nullptr) {
        char readout[max_text_columns + 1];
        format_readout(readout, sizeof readout, point.x, point.y, 0, 0);
        format_text(text, sizeof text, "%s  %s", readout, point.interest);
    } else {
        format_readout(text, sizeof text, point.x, point.y, column_width(), row_height());
    }
    write_readout(text);
    bool on_frame = point.has_value && point.row >= highest_row && point.row <= lowest_row;
    if (on_frame) {
        show_cross(&cursor->under, static_cast<int>(std::lround(point.column)),
                   static_cast<int>(std::lround(point.row)));
    }
}

// The frame moved or zoomed: the cursor goes to the sample nearest `x`, or
// to the frame's end that lies exactly there (a zoom about an end keeps it).
void follow_to(TraceCursor* cursor, double x) {
    cursor->sample = sample_nearest(graph_model.curves[cursor->curve], x);
    cursor->end = x == graph.x_min ? -1 : x == graph.x_max ? 1 : 0;
}

// A tenth of the frame's width (a cell of plot's grid) to the left (-1) or
// right (+1); the cursor keeps its x.
void pan(TraceCursor* cursor, int direction, double x) {
    GraphRanges ranges = model_ranges();
    double cell = (ranges.x_max - ranges.x_min) / grid_cells;
    ranges.x_min += direction * cell;
    ranges.x_max += direction * cell;
    if (zoom_to(ranges)) follow_to(cursor, x);
}

// Moves by `columns`; past an end the frame pans.
void step_cursor(TraceCursor* cursor, int columns) {
    int last = last_sample(graph_model.curves[cursor->curve]);
    double x = cursor_x(*cursor);
    // sample k lies k columns right of x_min
    int from = cursor->end == 0 ? cursor->sample
                                : static_cast<int>(std::lround((x - graph.x_min) / column_width()));
    int target = from + columns;
    cursor->end = 0;
    if (target >= 1 && target <= last) {
        cursor->sample = target;
        return;
    }
    pan(cursor, target < 1 ? -1 : 1, x + columns * column_width());
}

void zoom_at_cursor(TraceCursor* cursor, double factor) {
    CursorPoint point = point_of(*cursor);
    GraphRanges ranges = model_ranges();
    double y = point.has_value && std::isfinite(point.y)
                   ? point.y
                   : ranges.y_min + (ranges.y_max - ranges.y_min) / 2;
    if (zoom_about(point.x, y, factor)) follow_to(cursor, point.x);
    workspace.error = false;  // a refused zoom leaves trace mode going
}

void change_curve(TraceCursor* cursor, int direction) {
    int next = cursor->curve + direction;
    if (next < 0 || next >= graph_model.curve_count || graph_model.curves[next].count < 2) return;
    double x = cursor_x(*cursor);
    cursor->curve = next;
    follow_to(cursor, x);
}

// Enter: the point's x into the variable, said in the dialogue.
void choose_point(const TraceCursor& cursor) {
    CursorPoint point = point_of(cursor);
    workspace.variable[cursor.variable] = point.x;
    char text[64];
    format_text(text, sizeof text, "%c = %.15g\n", 'a' + cursor.variable, point.x);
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
    cursor.variable = variable >= 0 ? variable : graph_model.curves[curve].variable;
    cursor.under.kept = false;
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
                cursor.end = -1;
                break;
            case key_end:
                cursor.end = 1;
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
    if (curve < 0 || curve >= graph_model.curve_count || graph_model.curves[curve].count < 2)
        return;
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
    if (graph_model.curve_count == 0 && graph_model.plane_curve_count > 0) {
        report_error(
            "The graph has only parametric or polar curves: trace follows curves y = f(x).\n");
        return;
    }
    if (graph_model.curve_count == 0) {  // implicit curves alone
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
