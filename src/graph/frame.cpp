// graph/frame.cpp: the graph frame (scale message, labels, grid, axes) and the
// number format of the axis labels; a frame labelled at steps takes its
// ticks from frame_ticks.h. Reads the graph state's ranges, draws on
// a canvas and records what it drew in the graph model's frame; on the
// screen it leaves the text position after the scale message. A linear axis
// has its grid of equal cells, labelled at every line; a logarithmic one has
// a grid line and a label at each of its ticks (graph/log_ticks.h) between
// the frame's edges, each label in the text row its line crosses or centred
// under it, one that would touch the label before it left out; it has no
// axis line, as 0 is never inside its range.
#include "graph/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/screen.h"
#include "display/variant.h"
#include "expr/double_rounding.h"
#include "expr/number_format.h"
#include "graph/frame_scale.h"
#include "graph/frame_ticks.h"
#include "graph/graph_state.h"
#include "graph/log_ticks.h"
#include "layout/screen_layout.h"

namespace {

// Plot frame in graph coordinates: 560 points wide, 240 (VGA 360) high.
constexpr int frame_left = frame_first_column;
constexpr int frame_right = frame_last_column;
constexpr int frame_top = frame_top_row;
constexpr int frame_bottom = frame_bottom_row;
constexpr int vertical_lines = 10;                                 // cells across
constexpr int horizontal_lines = 8;                                // cells down
constexpr int row_step = layout::frame_height / horizontal_lines;  // 30 [45]

// Label positions in screen text cells.
constexpr int vertical_label_count = 9;
constexpr int vertical_label_step = variant::vga ? 3 : 2;
constexpr int horizontal_label_count = 11;
constexpr int horizontal_label_row = layout::dialogue_top - 1;  // 19 [24]
constexpr int first_label_column = 9;
constexpr int label_column_step = 7;
constexpr int last_label_column = 76;  // column 79 would run off the screen

constexpr int label_size = 24;

// The frame as drawn: the record in the model and the canvas drawn on.
struct FrameDrawing {
    GraphModel* model;
    const GraphCanvas* canvas;
};

void record_text(GraphModel* model, int row, int column, const char* text, std::size_t length) {
    if (model->text_count == frame_text_limit ||
        length >= static_cast<std::size_t>(frame_text_size)) {
        model->overflowed = true;
        return;
    }
    FrameText& entry = model->texts[model->text_count++];
    entry.row = row;
    entry.column = column;
    std::memcpy(entry.text, text, length);
    entry.text[length] = '\0';
    entry.colour = screen.text_colour;
}

void draw_text(const FrameDrawing& drawing, int row, int column, const char* text) {
    drawing.canvas->text(drawing.canvas->target, row, column, text);
    record_text(drawing.model, row, column, text, std::strlen(text));
}

// The note stands in the dialogue and is kept at the cell it starts in; the
// line end closing it is written, not recorded.
void draw_note(const FrameDrawing& drawing, const char* text) {
    int row, column;
    drawing.canvas->dialogue(drawing.canvas->target, text, &row, &column);
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') --length;
    record_text(drawing.model, row, column, text, length);
}

void draw_line(const FrameDrawing& drawing, int x1, int y1, int x2, int y2, int colour) {
    drawing.canvas->line(drawing.canvas->target, x1, y1, x2, y2, colour);
    GraphModel* model = drawing.model;
    if (model->line_count == frame_line_limit) {
        model->overflowed = true;
        return;
    }
    model->lines[model->line_count++] = {x1, y1, x2, y2, colour};
}

// The labels of a range count from its ends by a running sum; a value that is
// tiny against the reference end is a rounding remainder of zero.
void snap_to_zero(double* value, double reference) {
    if (std::fabs(rounded_to_double(*value / reference)) < 0.0001) *value = 0;
}

void write_label(const FrameDrawing& drawing, double value, int row, int column) {
    char text[label_size];
    format_label(value, text, sizeof text);
    draw_text(drawing, row, column, text);
}

// Both label loops are counted as well as compared, so that a step lost to
// rounding against the running value cannot keep them from ending.
void write_vertical_labels(const FrameDrawing& drawing) {
    double step =
        rounded_to_double(rounded_to_double(graph.y_max - graph.y_min) / horizontal_lines);
    double reference = graph.y_min == 0 ? graph.y_max : graph.y_min;
    double value = graph.y_max;
    int row = 1;
    for (int label = 0; label < vertical_label_count && value >= graph.y_min; ++label) {
        // the layout's label rows: 1, 3, 5, 7, 10, ..., 18 (VGA 1, 3, 6, 9, ..., 21, 23)
        if (variant::vga) {
            if (row == 4 || row == 24) --row;
        } else {
            if (row == 9) row = 10;
        }
        snap_to_zero(&value, reference);
        write_label(drawing, value, row, 1);
        value = rounded_to_double(value - step);
        row += vertical_label_step;
    }
}

void write_horizontal_labels(const FrameDrawing& drawing) {
    // The step as the running sum will see it: what adding it to x_min gives.
    double step = rounded_to_double(rounded_to_double(graph.x_max - graph.x_min) / vertical_lines);
    step = rounded_to_double(rounded_to_double(graph.x_min + step) - graph.x_min);
    double reference = graph.x_min == 0 ? graph.x_max : graph.x_min;
    double value = graph.x_min;
    int column = first_label_column;
    for (int label = 0; label < horizontal_label_count && value <= graph.x_max; ++label) {
        if (column == 79) column = last_label_column;
        snap_to_zero(&value, reference);
        write_label(drawing, value, horizontal_label_row, column);
        value = rounded_to_double(value + step);
        column += label_column_step;
    }
}

// The label rows and the last text column the labels may reach.
constexpr int last_label_row = horizontal_label_row - 1;
constexpr int last_text_column = variant::text_columns;

// A tick of a logarithmic axis on the frame: the graph coordinate of its
// line, left to right or top to bottom.
struct AxisTick {
    int place;  // the graph column or row of its line
    const LogTick* tick;
};

// The grid's last row: y_min's, as the curves are traced, just below the
// frame's last row.
constexpr int grid_bottom = frame_top + layout::frame_height;

std::vector<AxisTick> ticks_on_frame(const std::vector<LogTick>& ticks, bool vertical) {
    FrameScale scale = graph_frame_scale();
    std::vector<AxisTick> placed;
    for (const LogTick& tick : ticks) {
        // a value's row as the trace draws it
        double place = vertical ? 1 + row_of_y(scale, tick.value) : column_of_x(scale, tick.value);
        int line = static_cast<int>(std::lround(place));
        int low = vertical ? frame_top : frame_left, high = vertical ? grid_bottom : frame_right;
        if (line < low || line > high) continue;  // NaN too: comparisons fail
        placed.push_back({line, &tick});
    }
    if (vertical) std::reverse(placed.begin(), placed.end());  // from the top row down
    return placed;
}

// The labels of a logarithmic axis: the horizontal ones centred under their
// lines, the vertical ones in the row of theirs.
void write_log_labels(const FrameDrawing& drawing, const std::vector<AxisTick>& ticks,
                      bool vertical) {
    int last_end = -1;
    for (const AxisTick& axis_tick : ticks) {
        const char* text = axis_tick.tick->label;
        int length = static_cast<int>(std::strlen(text));
        if (vertical) {
            int pixel = layout::origin_y + axis_tick.place;
            int row = std::min(1 + pixel / variant::cell_height, last_label_row);
            if (row <= last_end) continue;
            draw_text(drawing, row, 1, text);
            last_end = row;
        } else {
            int cell = (layout::origin_x + axis_tick.place) / variant::cell_width + 1;
            int column = std::clamp(cell - (length - 1) / 2, 1, last_text_column - length + 1);
            if (column <= last_end + 1) continue;
            draw_text(drawing, horizontal_label_row, column, text);
            last_end = column + length - 1;
        }
    }
}

// The grid of a linear axis: equal cells; of a logarithmic one: the
// frame's edges and a line at each tick between them.
void draw_grid(const FrameDrawing& drawing, const std::vector<AxisTick>& x_ticks,
               const std::vector<AxisTick>& y_ticks) {
    auto vertical_line = [&drawing](int x) {
        draw_line(drawing, x, frame_top, x, frame_bottom, red);
    };
    auto horizontal_line = [&drawing](int y) {
        draw_line(drawing, frame_left + 1, y, frame_right, y, red);
    };
    if (graph.axes.x_log) {
        vertical_line(frame_left);
        for (const AxisTick& tick : x_ticks) {
            if (tick.place != frame_left && tick.place != frame_right) vertical_line(tick.place);
        }
        vertical_line(frame_right);
    } else {
        for (int line = 0; line <= vertical_lines; ++line) {
            vertical_line(frame_left + line * (layout::frame_width / vertical_lines));
        }
    }
    if (graph.axes.y_log) {
        horizontal_line(frame_top);
        for (const AxisTick& tick : y_ticks) {
            if (tick.place != frame_top && tick.place != grid_bottom) horizontal_line(tick.place);
        }
        horizontal_line(grid_bottom);
    } else {
        for (int line = 0; line <= horizontal_lines; ++line) {
            horizontal_line(frame_top + line * row_step);
        }
    }
}

// The axes stand at the frame's centre whenever a range holds both signs,
// not at the position of the value zero.
void draw_axes(const FrameDrawing& drawing) {
    if (graph.x_min < 0 && graph.x_max > 0)
        draw_line(drawing, 0, frame_top, 0, frame_bottom, light_magenta);
    if (graph.y_min < 0 && graph.y_max > 0)
        draw_line(drawing, frame_left + 1, 0, frame_right, 0, light_magenta);
}

// The scale note: units per point on a linear axis, decades (powers of ten)
// per point on a logarithmic one.
void write_scale_note(const FrameDrawing& drawing, const FrameScale& scale) {
    char message[120];
    if (!graph.axes.x_log && !graph.axes.y_log) {
        format_text(message, sizeof message,
                    "Scaling: %.4g (units per point) for the x-axis and %.4g for the y-axis.\n",
                    scale.x_per_column, scale.y_per_row);
    } else {
        format_text(message, sizeof message,
                    "Scaling (per point): %.4g %s along x, %.4g %s along y.\n", scale.x_per_column,
                    graph.axes.x_log ? "decades" : "units", scale.y_per_row,
                    graph.axes.y_log ? "decades" : "units");
    }
    // The note is kept where the dialogue shows it: the window's first row.
    draw_note(drawing, message);
}

// A frame labelled at steps: its labels, its border, a grid line at each
// tick, and the axes where the value zero lies.
void draw_frame_at_steps(const FrameDrawing& drawing) {
    GraphRanges ranges = graph_ranges();
    FrameTicks across = horizontal_frame_ticks(ranges);
    FrameTicks down = vertical_frame_ticks(ranges);
    for (const FrameTicks* ticks : {&down, &across}) {
        for (int i = 0; i < ticks->count; ++i) {
            const FrameTick& tick = ticks->tick[i];
            draw_text(drawing, tick.row, tick.column, tick.label);
        }
    }
    const int frame_bottom_line = frame_top + layout::frame_height;
    for (int x : {frame_left, frame_right}) draw_line(drawing, x, frame_top, x, frame_bottom, red);
    for (int y : {frame_top, frame_bottom_line})
        draw_line(drawing, frame_left + 1, y, frame_right, y, red);
    for (int i = 0; i < across.count; ++i) {
        int x = across.tick[i].line;
        if (x != frame_left && x != frame_right)
            draw_line(drawing, x, frame_top, x, frame_bottom, red);
    }
    for (int i = 0; i < down.count; ++i) {
        int y = down.tick[i].line;
        if (y != frame_top && y != frame_bottom_line)
            draw_line(drawing, frame_left + 1, y, frame_right, y, red);
    }
    if (ranges.x_min < 0 && ranges.x_max > 0) {
        int x = frame_column_of(ranges, 0);
        draw_line(drawing, x, frame_top, x, frame_bottom, light_magenta);
    }
    if (ranges.y_min < 0 && ranges.y_max > 0) {
        int y = frame_row_of(ranges, 0);
        draw_line(drawing, frame_left + 1, y, frame_right, y, light_magenta);
    }
}

// Removes the zeros at the end of the fraction of a number text that holds a
// point; the point and an exponent stay.
void remove_trailing_zeros(char* text) {
    char* point = std::strchr(text, '.');
    if (point == nullptr) return;
    char* exponent = std::strchr(point, 'e');
    char* end = exponent != nullptr ? exponent : point + std::strlen(point);
    char* last = end;
    while (last - 1 > point && last[-1] == '0') --last;
    std::memmove(last, end, std::strlen(end) + 1);
}

}  // namespace

void format_label(double value, char* text, std::size_t size) {
    if (!std::isfinite(value)) {
        format_text(text, size, "%g", value);
        return;
    }
    if (value == 0) value = 0;  // no sign on a negative zero
    int exponent = -1;
    if (value != 0) {
        // The decimal exponent before any rounding: seventeen digits show every
        // double without carrying into the next power of ten.
        char exact[40];
        format_text(exact, sizeof exact, "%.16e", value);
        exponent = std::atoi(std::strchr(exact, 'e') + 1);
    }
    if (exponent >= -1 && exponent <= 2) {
        format_text(text, size, "%.*f", 2 - exponent, value);
    } else {
        format_text(text, size, "%.2e", value);
    }
    remove_trailing_zeros(text);
}

void write_label_plainly(const char* label, char* text, std::size_t size) {
    char* end;
    double value = std::strtod(label, &end);
    if (end == label || *end != '\0' || !std::isfinite(value)) {
        format_text(text, size, "%s", label);
        return;
    }
    if (value == 0) value = 0;  // no sign on a negative zero
    format_shortest(value, text, size);
}

void draw_frame(GraphModel& model, const GraphCanvas& canvas) {
    FrameScale scale = graph_frame_scale();
    FrameDrawing drawing{&model, &canvas};
    canvas.clear(canvas.target);
    model.text_count = 0;
    model.line_count = 0;

    write_scale_note(drawing, scale);
    // a linear frame labelled at steps (zoom's and the newer graphs'); a
    // logarithmic axis keeps its powers of ten
    if (frame_labels == FrameLabels::steps && !graph.axes.x_log && !graph.axes.y_log) {
        draw_frame_at_steps(drawing);
        return;
    }
    // the ticks of a logarithmic axis; none for a linear one
    constexpr int most_vertical = vertical_label_count, most_horizontal = horizontal_label_count;
    std::vector<LogTick> x_ticks, y_ticks;
    if (graph.axes.x_log) x_ticks = log_ticks(graph.x_min, graph.x_max, most_horizontal);
    if (graph.axes.y_log) y_ticks = log_ticks(graph.y_min, graph.y_max, most_vertical);
    std::vector<AxisTick> x_lines = ticks_on_frame(x_ticks, false);
    std::vector<AxisTick> y_lines = ticks_on_frame(y_ticks, true);
    if (graph.axes.y_log) {
        write_log_labels(drawing, y_lines, true);
    } else {
        write_vertical_labels(drawing);
    }
    if (graph.axes.x_log) {
        write_log_labels(drawing, x_lines, false);
    } else {
        write_horizontal_labels(drawing);
    }
    draw_grid(drawing, x_lines, y_lines);
    draw_axes(drawing);
}
