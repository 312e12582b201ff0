// graph/plane_trace.cpp: tracing a parametric or polar curve along its
// parameter. The parameter's range is cut into even pieces, and each piece
// is halved while its ends lie more than a pixel apart on the frame, so the
// line between two samples never skips a pixel where the curve is
// continuous. The halving has a depth and the curve a count of evaluations,
// so neither a jump nor a curve that fills the frame can hang it.
#include "graph/plane_trace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "expr/double_rounding.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/number_format.h"
#include "expr/workspace.h"
#include "graph/frame_scale.h"

namespace {

constexpr int first_pieces = 256;
// A piece halved this often is 1/2^24 of its first width: a step that is
// still longer than a pixel there is a jump.
constexpr int deepest_halving = 24;
// Enough for a curve that wraps the frame a hundred times.
constexpr int evaluation_limit = 200000;
// Off the frame on one side, a piece is halved this often at most: the first
// pieces' sixteenths find a loop that comes back inside.
constexpr int outside_halving = 4;
constexpr int interrupt_period = 256;

// The frame's rectangle in graph units reaches the row of y_min, the frame's
// bottom line, as its other sides reach the lines of x_min, x_max and y_max:
// a curve that touches the ranges' ends is drawn on all four.
constexpr double lowest_row = frame_bottom_row + 1;

struct Point {
    PlaneSample sample;
    double column, row;  // in graph units, unrounded
};

struct Tracer {
    const PlanePrograms* programs;
    FrameScale scale;
    std::vector<PlaneSample>* samples;
    int evaluations;
    bool stopped;  // interrupted: the tracing ends where it is
};

Point point_at(Tracer* tracer, double t) {
    Point point{};
    point.sample.t = t;
    point.sample.defined =
        evaluate_plane_point(*tracer->programs, t, &point.sample.x, &point.sample.y);
    if (point.sample.defined) {
        point.column = column_of_x(tracer->scale, point.sample.x);
        point.row = 1 + row_of_y(tracer->scale, point.sample.y);
    }
    if (++tracer->evaluations % interrupt_period == 0 && work_interrupted()) tracer->stopped = true;
    return point;
}

bool far_apart(const Point& a, const Point& b) {
    return std::fmax(std::fabs(a.column - b.column), std::fabs(a.row - b.row)) > 1;
}

// Both ends beyond the same edge of the frame.
bool outside_on_one_side(const Point& a, const Point& b) {
    return (a.column < frame_first_column && b.column < frame_first_column) ||
           (a.column > frame_last_column && b.column > frame_last_column) ||
           (a.row < frame_top_row && b.row < frame_top_row) ||
           (a.row > lowest_row && b.row > lowest_row);
}

// Records the samples after `a` up to `b`, halving the piece between them
// where it is needed.
void refine(Tracer* tracer, const Point& a, const Point& b, int depth) {
    // The halving stands where doubles put it, in the x87 programs too.
    double middle = rounded_to_double(a.sample.t + (b.sample.t - a.sample.t) / 2);
    bool halvable = middle != a.sample.t && middle != b.sample.t && depth < deepest_halving;
    bool both = a.sample.defined && b.sample.defined;
    bool wanted =
        (both && far_apart(a, b) && !(depth >= outside_halving && outside_on_one_side(a, b))) ||
        a.sample.defined != b.sample.defined;  // where the curve's definition ends
    if (halvable && wanted && tracer->evaluations < evaluation_limit && !tracer->stopped) {
        Point m = point_at(tracer, middle);
        refine(tracer, a, m, depth + 1);
        refine(tracer, m, b, depth + 1);
        return;
    }
    PlaneSample sample = b.sample;
    sample.joined = both && !(far_apart(a, b) && !halvable);
    tracer->samples->push_back(sample);
}

// The pen that draws the joined samples, cut to the frame.
struct PlanePen {
    const GraphCanvas* canvas;
    int colour;
    bool down;  // the pen stands where the last line ended
    int column, row;
};

void pen_segment(PlanePen* pen, double c0, double r0, double c1, double r1) {
    if (!clip_segment(&c0, &r0, &c1, &r1, frame_first_column, frame_last_column, frame_top_row,
                      lowest_row)) {
        pen->down = false;
        return;
    }
    int from_column = to_graph_coordinate(c0), from_row = to_graph_coordinate(r0);
    int to_column = to_graph_coordinate(c1), to_row = to_graph_coordinate(r1);
    if (!pen->down || pen->column != from_column || pen->row != from_row) {
        pen->canvas->move_to(pen->canvas->target, from_column, from_row);
        pen->canvas->pixel(pen->canvas->target, from_column, from_row, pen->colour);
    }
    if (to_column != from_column || to_row != from_row) {
        pen->canvas->line_to(pen->canvas->target, to_column, to_row, pen->colour);
    }
    pen->down = true;
    pen->column = to_column;
    pen->row = to_row;
}

void draw_samples(const PlaneCurve& curve, const FrameScale& scale, const GraphCanvas& canvas) {
    PlanePen pen{&canvas, curve.colour, false, 0, 0};
    const std::vector<PlaneSample>& samples = curve.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const PlaneSample& s = samples[i];
        if (!s.defined) continue;
        double column = column_of_x(scale, s.x), row = 1 + row_of_y(scale, s.y);
        bool next_joined = i + 1 < samples.size() && samples[i + 1].joined;
        if (s.joined) {
            const PlaneSample& p = samples[i - 1];
            pen_segment(&pen, column_of_x(scale, p.x), 1 + row_of_y(scale, p.y), column, row);
        } else if (!next_joined) {
            pen_segment(&pen, column, row, column, row);  // a point alone
        } else {
            pen.down = false;
        }
    }
}

}  // namespace

void translate_plane_curve(const PlaneCurve& curve, PlanePrograms* programs) {
    programs->kind = curve.kind;
    programs->variable = curve.variable;
    translate_program(curve.x_code, &programs->x);
    if (curve.kind != CurveKind::polar) translate_program(curve.y_code, &programs->y);
}

bool evaluate_plane_point(const PlanePrograms& programs, double t, double* x, double* y) {
    double kept[variable_count];  // a sum's index changes too
    std::memcpy(kept, workspace.variable, sizeof kept);
    workspace.quiet = true;
    workspace.variable[programs.variable] = t;
    double first = run_program(programs.x);
    bool evaluated = silent_evaluation_succeeded();
    if (evaluated && programs.kind == CurveKind::polar) {
        *x = first * std::cos(t);
        *y = first * std::sin(t);
    } else if (evaluated) {
        *x = first;
        workspace.variable[programs.variable] = t;  // X may have changed it through a sum
        *y = run_program(programs.y);
        evaluated = silent_evaluation_succeeded();
    }
    workspace.quiet = false;
    std::memcpy(workspace.variable, kept, sizeof kept);
    return evaluated && std::isfinite(*x) && std::isfinite(*y);
}

void trace_plane_curve(PlaneCurve& curve, const GraphCanvas& canvas) {
    char caption[sizeof curve.text + 16];
    format_text(caption, sizeof caption, "Graph of %s.\n", curve.text);
    int caption_row, caption_column;
    canvas.dialogue(canvas.target, caption, &caption_row, &caption_column);

    static PlanePrograms programs;  // large: kept out of the stack
    translate_plane_curve(curve, &programs);
    curve.samples.clear();
    Tracer tracer{&programs, graph_frame_scale(), &curve.samples, 0, false};
    Point a = point_at(&tracer, curve.t_min);
    a.sample.joined = false;
    curve.samples.push_back(a.sample);
    double width = curve.t_max - curve.t_min;
    for (int piece = 1; piece <= first_pieces && !tracer.stopped; ++piece) {
        double t = piece == first_pieces ? curve.t_max : curve.t_min + width * piece / first_pieces;
        Point b = point_at(&tracer, t);
        refine(&tracer, a, b, 0);
        a = b;
    }
    draw_samples(curve, tracer.scale, canvas);
    canvas.curve_drawn(canvas.target);
}

bool clip_segment(double* c0, double* r0, double* c1, double* r1, double c_lo, double c_hi,
                  double r_lo, double r_hi) {
    // Liang and Barsky's cut: the part of the segment's parameter u in [0, 1]
    // inside each of the four edges.
    double dc = *c1 - *c0, dr = *r1 - *r0;
    double u0 = 0, u1 = 1;
    const double p[4] = {-dc, dc, -dr, dr};
    const double q[4] = {*c0 - c_lo, c_hi - *c0, *r0 - r_lo, r_hi - *r0};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) return false;  // parallel to the edge and outside it
            continue;
        }
        double u = q[edge] / p[edge];
        if (p[edge] < 0) {
            u0 = std::max(u0, u);
        } else {
            u1 = std::min(u1, u);
        }
        if (u0 > u1) return false;
    }
    double start_c = *c0 + u0 * dc, start_r = *r0 + u0 * dr;
    *c1 = *c0 + u1 * dc;
    *r1 = *r0 + u1 * dr;
    *c0 = start_c;
    *r0 = start_r;
    return true;
}
