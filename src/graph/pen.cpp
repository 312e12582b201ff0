// graph/pen.cpp: drawing on the screen and recording in the graph model in
// one call. Every list of the model has a limit; what finds no room is drawn
// all the same and marks the model as incomplete.
#include "graph/pen.h"

#include <cmath>
#include <cstring>

#include "display/display.h"
#include "display/screen.h"
#include "layout/screen_layout.h"

namespace {

// A mark this far from the origin lies outside every screen: it draws nothing.
constexpr double outside_screen = 2000;
constexpr int interest_colour = light_red;
constexpr int interest_half_size = 2;  // the cross spans a 5 x 5 box

// Where a curve is recorded when the model has no room for it.
ModelCurve unrecorded_curve;
bool curve_recorded = false;

void copy_text(char* target, std::size_t size, const char* text) {
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

void record_text(int row, int column, const char* text) {
    if (graph_model.text_count == frame_text_limit ||
        std::strlen(text) >= static_cast<std::size_t>(frame_text_size)) {
        graph_model.overflowed = true;
        return;
    }
    FrameText& entry = graph_model.texts[graph_model.text_count++];
    entry.row = row;
    entry.column = column;
    copy_text(entry.text, sizeof entry.text, text);
    entry.colour = screen.text_colour;
}

void record_curve_point(PenStep step, int column, double x, double value, double row) {
    if (!curve_recorded) return;
    ModelCurve& curve = graph_model.curves[graph_model.curve_count - 1];
    if (curve.count == curve_point_limit) {
        graph_model.overflowed = true;
        return;
    }
    int i = curve.count++;
    curve.step[i] = step;
    curve.column[i] = static_cast<std::int16_t>(column);
    curve.x[i] = x;
    curve.value[i] = step == PenStep::failed ? 0 : value;
    curve.row[i] = step == PenStep::failed ? 0 : row;
}

// A point's place on the frame's ranges in graph units, unrounded: the
// column from the frame's centre, the row downward.
void place_on_frame(double x, double y, double* column, double* row) {
    double sx = (graph.x_max - graph.x_min) / layout::frame_width;
    double cx = (graph.x_max - graph.x_min) / 2 + graph.x_min;
    double sy = (graph.y_max - graph.y_min) / layout::frame_height;
    double cy = (graph.y_max - graph.y_min) / 2 + graph.y_min;
    *column = (x - cx) / sx;
    *row = -((y - cy) / sy);
}

double held_near_screen(double position) {
    return std::fmin(std::fmax(position, -outside_screen), outside_screen);
}

// Truncated toward zero, as the marks are placed; kept to a range that an
// int holds and that lies off the screen when the point does.
int to_graph_coordinate(double position) {
    if (position > outside_screen) return static_cast<int>(outside_screen);
    if (position < -outside_screen) return -static_cast<int>(outside_screen);
    return static_cast<int>(position);
}

bool inside_frame(double column, double row) {
    return std::fabs(column) <= layout::frame_width / 2 && row >= -(layout::frame_height / 2 - 1) &&
           row <= layout::frame_height / 2;
}

}  // namespace

void pen_text(int row, int column, const char* text) {
    set_text_position(row, column);
    out_text(text);
    record_text(row, column, text);
}

void pen_note(const char* text) {
    TextPosition note = get_text_position();
    out_text(text);
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') --length;
    if (length >= static_cast<std::size_t>(frame_text_size)) {
        graph_model.overflowed = true;
        return;
    }
    char recorded[frame_text_size];
    std::memcpy(recorded, text, length);
    recorded[length] = '\0';
    record_text(screen.window.top + note.row - 1, screen.window.left + note.column - 1, recorded);
}

void pen_line(int x1, int y1, int x2, int y2) {
    move_to(x1, y1);
    line_to(x2, y2);
    if (graph_model.line_count == frame_line_limit) {
        graph_model.overflowed = true;
        return;
    }
    graph_model.lines[graph_model.line_count++] = {x1, y1, x2, y2, screen.colour};
}

DataMark* pen_data_mark(double x, double y, double weight) {
    double column, row;
    place_on_frame(x, y, &column, &row);
    int px = to_graph_coordinate(column + 0.5);
    int py = to_graph_coordinate(row - 0.5);
    set_pixel(px, py);
    fill_ellipse(px - 2, py - 2, px + 2, py + 2);
    if (static_cast<int>(graph_model.data_marks.size()) == data_mark_limit) {
        graph_model.overflowed = true;
        return nullptr;
    }
    return &graph_model.data_marks.emplace_back(DataMark{
        x, y, weight, 0, false, held_near_screen(column), held_near_screen(row), screen.colour});
}

ModelCurve& pen_begin_curve() {
    curve_recorded = graph_model.curve_count < model_curve_limit;
    if (!curve_recorded) graph_model.overflowed = true;
    ModelCurve& curve =
        curve_recorded ? graph_model.curves[graph_model.curve_count++] : unrecorded_curve;
    std::memcpy(curve.text, graph.graph_text, sizeof curve.text);
    std::memcpy(curve.code, graph.graph_code, sizeof curve.code);
    translate_program(curve.code, &curve.program);
    curve.variable = graph.graph_variable;
    curve.colour = screen.colour;
    curve.source = graph.graph_source;
    curve.count = 0;
    return curve;
}

void pen_move(int column, int row, double x, double value, double exact_row) {
    move_to(column, row);
    record_curve_point(PenStep::moved, column, x, value, exact_row);
}

void pen_place(int column, int row, double x, double value, double exact_row) {
    move_to(column, row);
    set_pixel(column, row);
    record_curve_point(PenStep::placed, column, x, value, exact_row);
}

void pen_draw(int column, int row, double x, double value, double exact_row) {
    line_to(column, row);
    record_curve_point(PenStep::drawn, column, x, value, exact_row);
}

void pen_lift(PenStep step, int column, double x, double value) {
    record_curve_point(step, column, x, value, 0);
}

void place_interest_point(double x, double y, double* column, double* row) {
    place_on_frame(x, y, column, row);
    *column = held_near_screen(*column);
    *row = held_near_screen(*row);
}

void pen_interest_mark(double x, double y, InterestKind kind, int curve) {
    double column, row;
    place_on_frame(x, y, &column, &row);
    if (inside_frame(column, row)) {
        int drawing_colour = screen.colour;
        set_color(interest_colour);
        int px = static_cast<int>(std::lround(column));
        int py = static_cast<int>(std::lround(row));
        const int h = interest_half_size;
        move_to(px - h, py - h);
        line_to(px + h, py + h);
        move_to(px - h, py + h);
        line_to(px + h, py - h);
        set_color(drawing_colour);
    }
    if (graph_model.interest_count == interest_mark_limit) {
        graph_model.overflowed = true;
        return;
    }
    place_interest_point(x, y, &column, &row);
    graph_model.interest_marks[graph_model.interest_count++] = {x,      y,   kind,           curve,
                                                                column, row, interest_colour};
}
