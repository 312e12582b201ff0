// graph/zoom.cpp: the zoom command and the history of frames behind it. Each
// zoom redraws the model's graph (redraw_graph) on the new ranges, labelled
// at steps of 1, 2 or 5 times a power of ten; the frame before goes into the
// history, so that `zoom back` draws it again on the very same ranges and
// labels. The points of interest that fall outside a frame are kept
// here until a frame holds them again, since a redraw keeps only those inside.
#include "graph/zoom.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "expr/messages.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/frame_scale.h"
#include "graph/graph_state.h"
#include "graph/plot.h"
#include "graph/range_reader.h"
#include "graph/redraw.h"
#include "layout/screen_state.h"

namespace {

// A frame as zoom back draws it again: its ranges and how it was labelled.
struct KeptFrame {
    GraphRanges ranges;
    FrameLabels labels;
};

// The frames of one graph: a new generation of the model makes them stale.
struct ZoomHistory {
    unsigned generation;
    std::vector<KeptFrame> frames;              // oldest first
    std::vector<InterestMark> off_frame_marks;  // points of interest outside the frame
};

ZoomHistory history;

constexpr double default_factor = 2;

bool inside(const GraphRanges& ranges, const InterestMark& mark) {
    return mark.x >= ranges.x_min && mark.x <= ranges.x_max && mark.y >= ranges.y_min &&
           mark.y <= ranges.y_max;
}

void forget_other_graphs() {
    if (history.generation != graph_generation()) forget_zoom_history();
}

// Redraws the model's graph on `ranges`; the marks kept off the frame are
// offered to the redraw again, and those it leaves out are kept anew.
void redraw_on(const GraphRanges& ranges) {
    std::vector<InterestMark> marks(graph_model.interest_marks,
                                    graph_model.interest_marks + graph_model.interest_count);
    marks.insert(marks.end(), history.off_frame_marks.begin(), history.off_frame_marks.end());
    history.off_frame_marks.clear();
    int count = 0;
    for (const InterestMark& mark : marks) {
        if (!inside(ranges, mark)) {
            history.off_frame_marks.push_back(mark);
        } else if (count < interest_mark_limit) {
            graph_model.interest_marks[count++] = mark;
        }
    }
    graph_model.interest_count = count;
    // Zooming looks at the graph: the variables stay as they were.
    double variables[variable_count];
    std::memcpy(variables, workspace.variable, sizeof variables);
    redraw_graph(ranges);
    std::memcpy(workspace.variable, variables, sizeof variables);
}

// The factor after `in` or `out`: nothing (2), or one value; false with a
// message when it is not a positive number.
bool read_factor(const char* text, double* factor) {
    double value;
    int count;
    if (!read_values(text, &value, 1, &count)) return false;
    if (count == 0) {
        *factor = default_factor;
        return true;
    }
    if (!(value > 0) || !std::isfinite(value)) {
        report_error(PlainMessage::zoom_factor_not_positive);
        return false;
    }
    *factor = value;
    return true;
}

// The word `word` and what follows it, or nullptr when the argument does not
// start with that word alone.
const char* after_word(const char* argument, const char* word) {
    std::size_t length = std::strlen(word);
    if (std::strncmp(argument, word, length) != 0) return nullptr;
    char next = argument[length];
    if (next != '\0' && next != ' ') return nullptr;
    return argument + length;
}

void show_ranges() {
    GraphRanges ranges = model_ranges();
    char text[160];
    format_text(text, sizeof text,
                "The graph shows x from %.10g to %.10g and y from %.10g to %.10g.\n", ranges.x_min,
                ranges.x_max, ranges.y_min, ranges.y_max);
    out_text(text);
}

void zoom_by_factor(const char* text, bool zoom_in) {
    double factor;
    if (!read_factor(text, &factor)) return;
    GraphRanges ranges = model_ranges();
    // the frame's centre
    FrameScale scale = frame_scale(ranges);
    zoom_about(x_of_column(scale, 0), y_of_row(scale, 0), zoom_in ? factor : 1 / factor);
}

}  // namespace

bool zoom_to(const GraphRanges& ranges) {
    forget_other_graphs();
    if (!ranges_accepted(ranges.x_min, ranges.x_max, &ranges.y_min, &ranges.y_max)) return false;
    if (!log_ranges_accepted(graph.axes, ranges.x_min, &ranges.y_min)) return false;
    if (static_cast<int>(history.frames.size()) == zoom_history_limit)
        history.frames.erase(history.frames.begin());
    history.frames.push_back({model_ranges(), frame_labels});
    frame_labels = FrameLabels::steps;
    redraw_on(ranges);
    return true;
}

bool zoom_about(double x, double y, double factor) {
    // along a logarithmic axis about the point's position, so it keeps its place
    AxisScales axes = graph.axes;
    GraphRanges ranges = model_ranges();
    double px = axis_position(axes.x_log, x), py = axis_position(axes.y_log, y);
    double x_min = axis_position(axes.x_log, ranges.x_min);
    double x_max = axis_position(axes.x_log, ranges.x_max);
    double y_min = axis_position(axes.y_log, ranges.y_min);
    double y_max = axis_position(axes.y_log, ranges.y_max);
    GraphRanges zoomed;
    zoomed.x_min = axis_value(axes.x_log, px - (px - x_min) / factor);
    zoomed.x_max = axis_value(axes.x_log, px + (x_max - px) / factor);
    zoomed.y_min = axis_value(axes.y_log, py - (py - y_min) / factor);
    zoomed.y_max = axis_value(axes.y_log, py + (y_max - py) / factor);
    return zoom_to(zoomed);
}

bool zoom_horizontally(double x1, double x2) {
    if (!ranges_accepted(x1, x2, nullptr, nullptr)) return false;
    if (!log_ranges_accepted(graph.axes, x1, nullptr)) return false;
    const Program* programs[model_curve_limit];
    int variables[model_curve_limit];
    int count = graph_model.curve_count;
    if (count == 0) return zoom_to({x1, x2, graph.y_min, graph.y_max});  // implicit curves alone
    for (int k = 0; k < count; ++k) {
        programs[k] = &graph_model.curves[k].program;
        variables[k] = graph_model.curves[k].variable;
    }
    if (count == 0) {  // parametric or polar curves alone: the vertical range stays
        GraphRanges kept = model_ranges();
        return zoom_to({x1, x2, kept.y_min, kept.y_max});
    }
    double saved[variable_count];
    std::memcpy(saved, workspace.variable, sizeof saved);
    GraphRanges ranges = {x1, x2, 0, 0};
    bool found = find_vertical_range(programs, variables, count, x1, x2, graph.axes, &ranges.y_min,
                                     &ranges.y_max);
    std::memcpy(workspace.variable, saved, sizeof saved);
    return found && zoom_to(ranges);
}

bool zoom_back() {
    forget_other_graphs();
    if (history.frames.empty()) {
        out_text("There is no earlier frame to go back to.\n");
        return false;
    }
    KeptFrame frame = history.frames.back();
    history.frames.pop_back();
    frame_labels = frame.labels;
    redraw_on(frame.ranges);
    return true;
}

void show_graph_again() {
    forget_other_graphs();
    redraw_on(model_ranges());
}

void forget_zoom_history() {
    history.generation = graph_generation();
    history.frames.clear();
    history.off_frame_marks.clear();
}

void zoom_command(char* argument) {
    if (!graph_plotted_or_say_so()) return;
    if (*argument == '\0') {
        show_ranges();
    } else if (const char* factor_in = after_word(argument, "in"); factor_in != nullptr) {
        zoom_by_factor(factor_in, true);
    } else if (const char* factor_out = after_word(argument, "out"); factor_out != nullptr) {
        zoom_by_factor(factor_out, false);
    } else if (const char* after_back = after_word(argument, "back"); after_back != nullptr) {
        while (*after_back == ' ') ++after_back;
        if (*after_back != '\0') {
            report_error(Message::command_syntax);
            return;
        }
        zoom_back();
    } else {
        double number[4];
        int count;
        if (!read_values(argument, number, 4, &count)) return;
        if (count == 2) {
            zoom_horizontally(number[0], number[1]);
        } else if (count == 4) {
            zoom_to({number[0], number[1], number[2], number[3]});
        } else {
            report_error(Message::command_syntax);
        }
    }
}
