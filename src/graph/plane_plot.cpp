// graph/plane_plot.cpp: the param and polar commands and their over-forms:
// the argument read (the parameter's letter first, as plot has it, then the
// expressions and the ranges, separated by ';'), the expressions compiled,
// and the ranges found from samples of the curve when none are given, by
// plot's rounding.
#include "graph/plane_plot.h"

#include <cmath>
#include <cstring>

#include "display/display.h"
#include "display/variant.h"
#include "expr/compile.h"
#include "expr/limits.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/over.h"
#include "graph/pen.h"
#include "graph/plane_trace.h"
#include "graph/plot.h"
#include "graph/range_reader.h"
#include "layout/screen_layout.h"

namespace {

constexpr int most_parts = 3;  // X, Y and the ranges
// The samples that set the ranges: both ends and as many steps as the frame
// has columns.
constexpr int range_samples = layout::frame_width + 1;

const char no_point_message[] =
    "The curve has no point for its parameter's range to set the frame by.\n";
const char parameter_range_message[] =
    "The parameter's range must run from a number to a larger one.\n";

// A command's argument cut into its parts.
struct PlaneArgument {
    int variable;
    char expression[2][graph_text_size];  // X and Y, or R
    char code[2][graph_code_size];
    bool ranges_given;
    double range[6];  // t1, t2 and, when `range_count` is 6, x1, x2, y1, y2
    int range_count;
};

// The letter, ';', then `expressions` expressions, each compiled, and the
// ranges (`range_needed`: required). False after the failure is reported.
bool read_plane_argument(const char* argument, int expressions, bool range_needed,
                         PlaneArgument* read) {
    const char* p = argument;
    char letter = *p++;
    while (*p == ' ') ++p;
    const char* part[most_parts + 1] = {};
    int parts = 0;
    if (letter >= 'a' && letter <= 'z' && *p == ';') {
        for (const char* q = p; q != nullptr && parts <= most_parts; q = std::strchr(q + 1, ';')) {
            part[parts++] = q + 1;
        }
    }
    int wanted = expressions + (range_needed ? 1 : 0);
    if (parts != wanted && !(parts == expressions + 1 && !range_needed)) {
        report_error(Message::command_syntax);
        return false;
    }
    read->variable = letter - 'a';
    for (int i = 0; i < expressions; ++i) {
        const char* end = std::strchr(part[i], ';');
        std::size_t length = end == nullptr ? std::strlen(part[i]) : end - part[i];
        if (length >= static_cast<std::size_t>(expression_text_size)) {
            report_expression_too_long(expression_text_size - 1);
            return false;
        }
        std::memcpy(read->expression[i], part[i], length);
        read->expression[i][length] = '\0';
        if (!compile_expression(read->expression[i], read->code[i], graph_code_size)) return false;
    }
    read->range_count = 0;
    read->ranges_given = parts > expressions;
    if (!read->ranges_given) return true;
    int most = range_needed ? 6 : 2;
    if (!read_values(part[expressions], read->range, most, &read->range_count)) return false;
    if (read->range_count != 2 && read->range_count != most) {
        report_error(Message::command_syntax);
        return false;
    }
    if (!(read->range[0] < read->range[1]) || !std::isfinite(read->range[1] - read->range[0])) {
        report_error(parameter_range_message);
        return false;
    }
    return true;
}

PlaneCurveDefinition definition_of(const PlaneArgument& read, CurveKind kind, double t1, double t2,
                                   int colour, CurveSource source) {
    return {kind,         read.expression[0],
            read.code[0], read.expression[1],
            read.code[1], read.variable,
            t1,           t2,
            colour,       source};
}

// The extremes of the curve's points sampled evenly over its parameter.
bool sample_extent(const PlaneCurveDefinition& definition, GraphRanges* extent) {
    static PlanePrograms programs;  // large: kept out of the stack
    programs.kind = definition.kind;
    programs.variable = definition.variable;
    translate_program(definition.x_code, &programs.x);
    if (definition.kind != CurveKind::polar) translate_program(definition.y_code, &programs.y);
    bool found = false;
    double width = definition.t_max - definition.t_min;
    for (int i = 0; i < range_samples; ++i) {
        double t = i + 1 == range_samples ? definition.t_max
                                          : definition.t_min + width * i / (range_samples - 1);
        double x, y;
        if (!evaluate_plane_point(programs, t, &x, &y)) continue;
        if (!found) *extent = {x, x, y, y};
        found = true;
        extent->x_min = std::fmin(extent->x_min, x);
        extent->x_max = std::fmax(extent->x_max, x);
        extent->y_min = std::fmin(extent->y_min, y);
        extent->y_max = std::fmax(extent->y_max, y);
    }
    return found;
}

// A range widened to plot's round ends; one of no width (a line across the
// frame) first opened about its value.
void round_plane_range(double* low, double* high) {
    if (!(*low < *high)) {
        double opening = std::fmax(1.0, std::fabs(*low));
        *low -= opening;
        *high += opening;
    }
    round_range(high, low);
}

void start_plane_graph(const char* argument, CurveKind kind) {
    PlaneArgument read;
    int expressions = kind == CurveKind::polar ? 1 : 2;
    if (!read_plane_argument(argument, expressions, true, &read)) return;
    PlaneCurveDefinition definition =
        definition_of(read, kind, read.range[0], read.range[1], white, CurveSource::plot);
    GraphRanges ranges;
    if (read.range_count == 6) {
        ranges = {read.range[2], read.range[3], read.range[4], read.range[5]};
    } else {
        if (!sample_extent(definition, &ranges)) {
            report_error(no_point_message);
            return;
        }
        round_plane_range(&ranges.x_min, &ranges.x_max);
        round_plane_range(&ranges.y_min, &ranges.y_max);
        if (workspace.error) return;  // pow or log10 reported a range error
        if (kind == CurveKind::polar) {
            equalise_scale(&ranges.x_min, &ranges.x_max, &ranges.y_min, &ranges.y_max);
        }
    }
    if (!ranges_accepted(ranges.x_min, ranges.x_max, &ranges.y_min, &ranges.y_max)) return;
    start_graph_model(ranges, FrameLabels::steps);
    add_plane_curve(definition);
}

void add_plane_graph(const char* argument, CurveKind kind) {
    if (!graph_ready_for_over()) return;
    PlaneArgument read;
    int expressions = kind == CurveKind::polar ? 1 : 2;
    if (!read_plane_argument(argument, expressions, false, &read)) return;
    double t1 = graph.x_min, t2 = graph.x_max;
    if (read.ranges_given) {
        t1 = read.range[0];
        t2 = read.range[1];
    } else if (graph_model.plane_curve_count > 0) {
        const PlaneCurve& last = graph_model.plane_curves[graph_model.plane_curve_count - 1];
        t1 = last.t_min;
        t2 = last.t_max;
    }
    int colour = ask_curve_colour();
    if (colour < 0) return;  // stopped at the question: the graph stays as it was
    out_text("\n");
    pen_plane_curve(definition_of(read, kind, t1, t2, colour, CurveSource::over));
}

}  // namespace

void param_command(char* argument) { start_plane_graph(argument, CurveKind::parametric); }

void polar_command(char* argument) { start_plane_graph(argument, CurveKind::polar); }

void overparam_command(const char* argument) { add_plane_graph(argument, CurveKind::parametric); }

void overpolar_command(const char* argument) { add_plane_graph(argument, CurveKind::polar); }

void equalise_scale(double* x1, double* x2, double* y1, double* y2) {
    // The frame's width and height as the monitor shows them.
    constexpr double across = layout::frame_width * 16.0 / variant::screen_width;
    constexpr double up = layout::frame_height * 12.0 / variant::screen_height;
    double x_unit = (*x2 - *x1) / across, y_unit = (*y2 - *y1) / up;
    if (x_unit > y_unit) {
        double centre = *y1 + (*y2 - *y1) / 2, half = x_unit * up / 2;
        *y1 = centre - half;
        *y2 = centre + half;
    } else {
        double centre = *x1 + (*x2 - *x1) / 2, half = y_unit * across / 2;
        *x1 = centre - half;
        *x2 = centre + half;
    }
}
