// stats/cfit.cpp: the cfit command. Reads the data file into the point table,
// fits the degrees the data can determine, keeps the one whose step lowered
// the residual variance most, marks the points on axes taken from the data,
// traces the polynomial as the current graph and prints it.
// Data that cannot be fitted or drawn are refused before the graph changes.
#include "stats/cfit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "expr/compile.h"
#include "expr/interruption.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/file_name.h"
#include "graph/frame.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/pen.h"
#include "graph/plot.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "stats/cfit_fit.h"
#include "stats/data_file.h"

namespace {

constexpr int variable_x = 'x' - 'a';
// A drop in residual variance counts only above this share of the weighted
// mean square of y: below it the variances differ by rounding alone.
constexpr double rounding_share = 1e-20;

// The Horner text "(c_D+x*(...+x*c_0))": each "(%g+x*" takes at most 18
// characters and the last coefficient 13, so degree 9 fits with its brackets.
static_assert(graph_text_size > max_fit_degree * 18 + 13 + max_fit_degree);

void load_data_file(const char* name) {
    std::FILE* file = open_data_file(name);
    DataFileResult result = DataFileResult::read_error;
    if (file != nullptr) {
        result = read_data_file(file);
        std::fclose(file);
    }
    switch (result) {
        case DataFileResult::complete:
            break;
        case DataFileResult::read_error:
            report_error(Message::data_file_not_opened, name);
            break;
        case DataFileResult::format_error:
            report_error(Message::statistics_file_format);
            break;
        case DataFileResult::too_many_points: {
            char text[80];
            format_text(text, sizeof text, "Too many points: a data file may hold at most %d.\n",
                        point_table_size - 1);
            report_error(text);
            break;
        }
        case DataFileResult::number_too_long: {
            char text[80];
            format_text(text, sizeof text,
                        "A number in the data file is longer than %d characters.\n",
                        data_number_limit);
            report_error(text);
            break;
        }
        case DataFileResult::interrupted:
            report_interruption();
            break;
    }
}

// The largest and smallest of `values` over the points, rounded outward as
// plot rounds its ranges. An axis on which all data are equal, or whose
// rounded range is empty, inverted or has no finite width per point (of
// `span` points), is refused as plot refuses it.
void find_axis_range(const double* values, int span, Message refusal, double* top, double* bottom) {
    *top = *bottom = values[1];
    for (int i = 1; i <= points.point_count; ++i) {
        if (values[i] > *top) *top = values[i];
        if (values[i] < *bottom) *bottom = values[i];
    }
    bool all_equal = *top == *bottom;
    if (!all_equal) round_range(top, bottom);
    if (workspace.error) return;  // rounding met a number out of range; reported
    double per_point = (*top - *bottom) / span;
    if (all_equal || !(*bottom < *top) || !std::isfinite(per_point) || per_point <= 0) {
        report_error(refusal);
    }
}

// How many different x values carry a non-zero weight, counted up to `limit`.
int count_distinct_x(int limit) {
    double seen[max_fit_degree + 2];
    int count = 0;
    for (int i = 1; i <= points.point_count && count < limit; ++i) {
        if (points.weight[i] == 0) continue;
        bool known = false;
        for (int j = 0; j < count && !known; ++j) known = seen[j] == points.x[i];
        if (!known) seen[count++] = points.x[i];
    }
    return count;
}

bool fit_is_finite() {
    if (!std::isfinite(fit.residual_variance)) return false;
    for (int j = 0; j <= fit.fit_degree; ++j) {
        if (!std::isfinite(fit.fit_coefficients[j])) return false;
    }
    return true;
}

// Fits the degrees 1 to `highest` in a row, each going on from the one
// before, into variance[1..]. Returns the highest degree whose fit stayed
// within the range of numbers, 0 when none did.
int run_trial_fits(int highest, double* variance) {
    for (int degree = 1; degree <= highest; ++degree) {
        if (work_interrupted()) return 0;
        fit.fit_degree = static_cast<std::int16_t>(degree);
        fit_polynomial(points.point_count);
        if (!fit_is_finite()) return degree - 1;
        variance[degree] = fit.residual_variance;
    }
    return highest;
}

// The degree whose step from the degree below lowered the residual variance
// most; ties keep the lower degree. 1 when no step lowered it beyond rounding.
int choose_degree(int highest, const double* variance) {
    double square_sum = 0;
    for (int i = 1; i <= points.point_count; ++i) {
        square_sum += points.weight[i] * points.y[i] * points.y[i];
    }
    double best = rounding_share * square_sum / points.point_count;
    int choice = 1;
    for (int k = 1; k < highest; ++k) {
        double drop = variance[k] - variance[k + 1];
        if (drop > best) {
            best = drop;
            choice = k + 1;
        }
    }
    return choice;
}

// Appends to the curve's text; its size holds every degree (see above).
void append_to_curve_text(char* text, const char* format, double value) {
    std::size_t length = std::strlen(text);
    format_text(text + length, graph_text_size - length, format, value);
}

// The curve's text, of graph_text_size characters.
void build_horner_text(char* text) {
    int degree = fit.fit_degree;
    text[0] = '\0';
    for (int j = degree; j >= 1; --j) append_to_curve_text(text, "(%g+x*", fit.fit_coefficients[j]);
    append_to_curve_text(text, "%g", fit.fit_coefficients[0]);
    for (int j = 0; j < degree; ++j) std::strcat(text, ")");
}

// " + 0.5*x^2 - 2*x + 3": every term, each with the sign of its coefficient.
void build_polynomial_line(char* line, std::size_t size) {
    int degree = fit.fit_degree;
    std::size_t length = 0;
    line[0] = '\0';
    for (int power = degree; power >= 0; --power) {
        double coefficient = fit.fit_coefficients[degree - power];
        char sign = coefficient < 0 ? '-' : '+';
        double magnitude = std::fabs(coefficient);
        if (power >= 2) {
            format_text(line + length, size - length, " %c %g*x^%d", sign, magnitude, power);
        } else if (power == 1) {
            format_text(line + length, size - length, " %c %g*x", sign, magnitude);
        } else {
            format_text(line + length, size - length, " %c %g", sign, magnitude);
        }
        length = std::strlen(line);
    }
}

// Each point as a pixel and a filled disc, on the scale of the frame and the curve.
void mark_points() {
    for (int i = 1; i <= points.point_count; ++i) {
        pen_data_mark(points.x[i], points.y[i], points.weight[i], light_green);
    }
}

// The marks' fitted values from the fit's own coefficients, not from the
// curve's text, which holds them to six digits: a table gives them in full.
void note_fitted_values() {
    for (DataMark& mark : graph_model.data_marks) {
        double value = fit.fit_coefficients[0];
        for (int k = 1; k <= fit.fit_degree; ++k) value = value * mark.x + fit.fit_coefficients[k];
        mark.fitted = value;
        mark.fitted_known = std::isfinite(value);
    }
}

void print_notes(int highest, int chosen) {
    if (highest < max_fit_degree) {
        char text[80];
        format_text(text, sizeof text,
                    "Degrees above %d were not tried: the data cannot determine them.\n", highest);
        out_text(text);
    }
    if (highest > 1 && chosen == 1) {
        out_text("No degree above 1 lowered the residual variance: the fit is a line.\n");
    }
}

}  // namespace

void cfit_command(char* argument) {
    FileName file;
    if (!parse_file_name(argument, &file)) return;
    load_data_file(existing_file_name(file));
    if (workspace.error) return;
    if (points.point_count == 0) {
        report_error(PlainMessage::data_file_holds_no_points);
        return;
    }

    double x_top, x_bottom, y_top, y_bottom;
    find_axis_range(points.x, layout::frame_width, Message::horizontal_range, &x_top, &x_bottom);
    if (workspace.error) return;
    find_axis_range(points.y, layout::frame_height, Message::vertical_range, &y_top, &y_bottom);
    if (workspace.error) return;

    // A polynomial through m different x values is determined up to degree m - 1.
    int highest = count_distinct_x(max_fit_degree + 1) - 1;
    if (highest < 1) {
        report_error(PlainMessage::fit_needs_two_weighted_x);
        return;
    }
    double variance[max_fit_degree + 1];
    highest = run_trial_fits(highest, variance);
    if (workspace.error) return;  // interrupted
    if (highest < 1) {
        report_error(Message::number_out_of_range);
        return;
    }
    int chosen = choose_degree(highest, variance);

    fit.may_extend = false;  // the final fit starts afresh
    fit.fit_degree = static_cast<std::int16_t>(chosen);
    fit_polynomial(points.point_count);

    char text[graph_text_size];
    char code[graph_code_size];
    build_horner_text(text);
    if (compile_expression(text, code, graph_code_size) == 0) return;

    start_graph_model({x_bottom, x_top, y_bottom, y_top});
    begin_fit_layout();
    draw_frame(graph_model, screen_canvas());
    mark_points();
    pen_curve({text, code, variable_x, white, CurveSource::cfit});
    if (workspace.error) return;  // interrupted
    note_fitted_values();

    out_text("Polynomial of best statistical fit: \n");
    char line[message_buffer_size];
    build_polynomial_line(line, sizeof line);
    out_text(line);
    out_text("\n");
    print_notes(highest, chosen);
}
