// graph/draw_graph.cpp: the layers of the graph model drawn in order, and
// the drawing of the entries that are neither frame nor curve.
#include "graph/draw_graph.h"

#include <cmath>
#include <utility>

#include "expr/interruption.h"
#include "graph/frame.h"
#include "graph/frame_scale.h"
#include "graph/implicit.h"
#include "graph/plane_trace.h"
#include "graph/trace.h"

namespace {

// The cross's arms run from h below to h above the centre, so with 2 they span 5 pixels each way.
constexpr int interest_half_size = 2;  // the cross spans a 5 x 5 box
// A hatched part shades one pixel in this many along each diagonal row.
constexpr int hatch_spacing = 4;

bool inside_ranges(double x, double y) {
    return x >= graph.x_min && x <= graph.x_max && y >= graph.y_min && y <= graph.y_max;
}

}  // namespace

// An interruption among the implicit curves ends the whole drawing; one among the curves skips the
// rest of them, but the shaded regions and points of interest below are still drawn.
void draw_graph(GraphModel& model, const GraphCanvas& canvas) {
    draw_frame(model, canvas);
    for (ImplicitCurve& curve : model.implicit_curves) {
        draw_implicit_curve(curve, canvas);
        if (work_interrupted()) return;
    }
    for (DataMark& mark : model.data_marks) draw_data_mark(mark, canvas);
    for (ComputedLine& line : model.computed_lines) draw_computed_line(line, canvas);
    for (int k = 0; k < model.curve_count; ++k) {
        trace_curve(model.curves[k], canvas);
        if (work_interrupted()) break;
    }
    for (int k = 0; k < model.plane_curve_count && !work_interrupted(); ++k) {
        trace_plane_curve(model.plane_curves[k], canvas);
    }
    // from the curves' traces, under what stands
    for (ShadedRegion& region : model.shaded_regions) draw_shaded_region(region, canvas);
    for (int i = 0; i < model.interest_count; ++i) {
        draw_interest_mark(model.interest_marks[i], canvas);
    }
}

// Only the low four bits of the colour count. A colour with no lighter partner (white) gets
// above_hatched, one with no darker partner (black) gets below_hatched, since that part is shaded
// in the curve's own colour.
RegionShades region_shades(int curve_colour) {
    int colour = curve_colour & 15;
    int lighter = colour, darker = colour;
    if (colour >= blue && colour <= brown) lighter = colour + 8;
    if (colour >= light_blue && colour <= yellow) darker = colour - 8;
    if (colour == white) darker = light_grey;
    if (colour == light_grey) lighter = white, darker = dark_grey;
    if (colour == dark_grey) lighter = light_grey, darker = black;
    if (colour == black) lighter = dark_grey;
    return {lighter, darker, lighter == colour, darker == colour};
}

void draw_shaded_region(ShadedRegion& region, const GraphCanvas& canvas) {
    const ModelCurve& curve = graph_model.curves[region.curve];
    const ModelCurve* other = region.other >= 0 ? &graph_model.curves[region.other] : nullptr;
    // The outline is rebuilt on every drawing; when the clipped range is empty or not a number, it
    // stays empty and nothing is shaded.
    region.edges.clear();
    double from = std::fmax(region.x1, graph.x_min), to = std::fmin(region.x2, graph.x_max);
    if (!(from <= to)) return;
    auto edge_at = [&region](double x) {
        RegionEdge edge{x, 0, 0, false};
        edge.known = evaluate_model_curve(region.curve, x, &edge.top) &&
                     (region.other < 0 || evaluate_model_curve(region.other, x, &edge.base));
        edge.known = edge.known && std::isfinite(edge.top) && std::isfinite(edge.base);
        return edge;
    };
    FrameScale scale = graph_frame_scale();
    // The row the trace draws a value on, held to the frame's rows.
    auto row_of = [&scale](double y) {
        // The value's row is moved down by one and truncated, then held between frame_top_row and
        // frame_bottom_row, so a value far off the frame still shades up to its edge.
        double row = std::trunc(row_of_y(scale, y) + 1);
        return static_cast<int>(std::fmin(std::fmax(row, frame_top_row), frame_bottom_row));
    };
    RegionShades shades = region_shades(region.colour);
    region.edges.push_back(edge_at(from));
    // The trace's evaluations, one per column after the one that placed the
    // pen: every curve is traced at the same values of x, whose running sum
    // may miss an end by a rounding remainder.
    double slack = (graph.x_max - graph.x_min) * 1e-9;
    // Index 0 is skipped: that point only placed the pen at x_min and drew no column.
    for (int i = 1; i < curve.count; ++i) {
        double x = curve.x[i];
        if (x < from - slack || x > to + slack) continue;
        RegionEdge edge{x, curve.value[i], 0, curve.step[i] != PenStep::failed};
        if (other != nullptr) {
            // The other curve counts only where its trace holds the same x at the same index;
            // otherwise the column is unknown and left empty.
            bool traced = i < other->count && other->x[i] == x;
            edge.known = edge.known && traced && other->step[i] != PenStep::failed;
            edge.base = traced ? other->value[i] : 0;
        }
        edge.known = edge.known && std::isfinite(edge.top) && std::isfinite(edge.base);
        // Only interior columns join the outline here; the ends come from edge_at at from and to,
        // so neither end is recorded twice.
        if (x > from + slack && x < to - slack) region.edges.push_back(edge);
        if (!edge.known) continue;
        bool above = edge.top >= edge.base;
        int colour = above ? shades.above : shades.below;
        bool hatched = above ? shades.above_hatched : shades.below_hatched;
        int column = curve.column[i];
        int first = row_of(edge.top), last = row_of(edge.base);
        if (first > last) std::swap(first, last);
        for (int row = first; row <= last; ++row) {
            // A hatched part shades only where column + row is a multiple of 4: at column 10, row
            // 6 is shaded (16), rows 7 to 9 are not.
            if (hatched && (column + row) % hatch_spacing != 0) continue;
            canvas.shade(canvas.target, column, row, colour);
        }
    }
    // When from equals to, the single edge pushed before the loop is the whole outline, so no
    // second copy is added.
    if (to > from) region.edges.push_back(edge_at(to));
}

void draw_data_mark(DataMark& mark, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    double column = column_of_x(scale, mark.x);
    double row = row_of_y(scale, mark.y);
    // The mark's place is recorded before the range test, so even a mark left outside the frame
    // carries its column and row.
    mark.column = held_near_screen(column);
    mark.row = held_near_screen(row);
    if (!inside_ranges(mark.x, mark.y)) return;  // a zoom left it outside the frame
    canvas.disc(canvas.target, to_graph_coordinate(column + 0.5), to_graph_coordinate(row - 0.5),
                mark.colour);
}

void draw_computed_line(ComputedLine& line, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    bool pen_down = false;
    // The line is sampled afresh at every frame column; a value outside the vertical range (or not
    // a number) is still recorded but lifts the pen.
    line.count = 0;
    for (int column = frame_first_column; column <= frame_last_column; ++column) {
        double x = x_of_column(scale, column);
        double value = line.value(x);
        bool inside = value >= graph.y_min && value <= graph.y_max;
        int row = to_graph_coordinate(row_of_y(scale, value));
        // The pen moves without drawing at the first column back inside the range and draws from
        // the next, so no line crosses a piece outside the frame.
        if (inside && pen_down) canvas.line_to(canvas.target, column, row, line.colour);
        if (inside && !pen_down) canvas.move_to(canvas.target, column, row);
        pen_down = inside;
        line.x[line.count] = x;
        line.y[line.count] = value;
        ++line.count;
    }
}

void place_interest_point(double x, double y, double* column, double* row) {
    FrameScale scale = graph_frame_scale();
    *column = held_near_screen(column_of_x(scale, x));
    *row = held_near_screen(row_of_y(scale, y));
}

void draw_interest_mark(InterestMark& mark, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    double column = column_of_x(scale, mark.x);
    double row = row_of_y(scale, mark.y);
    // The cross is drawn only inside the frame, but its place is recorded below in either case.
    if (inside_frame(column, row)) {
        int px = static_cast<int>(std::lround(column));
        int py = static_cast<int>(std::lround(row));
        const int h = interest_half_size;
        canvas.line(canvas.target, px - h, py - h, px + h, py + h, mark.colour);
        canvas.line(canvas.target, px - h, py + h, px + h, py - h, mark.colour);
    }
    place_interest_point(mark.x, mark.y, &mark.column, &mark.row);
}
