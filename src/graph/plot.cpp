// graph/plot.cpp: the plot command: its argument syntax and checks, the
// automatic vertical range found by sampling (on logarithmic axes too), and
// round_range, which widens a range to round ends (also used by cfit).
#include "graph/plot.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "expr/block.h"
#include "expr/compile.h"
#include "expr/double_rounding.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/math_errors.h"
#include "expr/program.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "layout/screen_layout.h"

namespace {

// Follows a failure of the automatic range, which a given range avoids.
const char bypass_hint[] =
    "You can bypass the error condition by setting your own vertical axis range.\n";

// Samples of the automatic range: x1 and every second point column after it.
constexpr int sample_count = layout::frame_width / 2 + 1;

bool is_number_character(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e';
}

// Skips one number of the plot syntax; false when it held no digit.
bool skip_number(const char** text) {
    bool digit_seen = false;
    const char* p = *text;
    for (; is_number_character(*p); ++p) {
        if (*p >= '0' && *p <= '9') digit_seen = true;
    }
    *text = p;
    return digit_seen;
}

// The integer part of log10(m) toward zero and the distance of log10(m) from it.
void split_logarithm(double magnitude, double* whole, double* fraction) {
    double logarithm = checked_log10(magnitude);
    *fraction = std::fabs(std::modf(logarithm, whole));
}

// The round value at or above `magnitude`: 2, 5 or 10 times a power of ten
// (for magnitudes of 1 and more).
double round_up(double magnitude) {
    double whole, fraction;
    split_logarithm(magnitude, &whole, &fraction);
    if (fraction <= 0.0001) return magnitude;
    double result = checked_pow(10.0, whole + 1.0);
    if (fraction < 0.698) result *= 0.5;
    if (fraction < 0.3011) result *= 0.4;
    return result;
}

// The round value at or below `magnitude`: 1, 2 or 5 times a power of ten
// (for magnitudes of 1 and more).
double round_down(double magnitude) {
    double whole, fraction;
    split_logarithm(magnitude, &whole, &fraction);
    if (fraction <= 0.0001) return magnitude;
    double result = checked_pow(10.0, whole);
    if (fraction > 0.301) result *= 2.0;
    if (fraction > 0.698) result *= 2.5;
    return result;
}

// A range the frame can be drawn on: low below high, and a finite, non-zero
// width per point, so that the label loops and the trace have a step.
bool is_drawable_range(double low, double high, int points) {
    if (!(low < high)) return false;
    double per_point = (high - low) / points;
    return std::isfinite(per_point) && per_point > 0;
}

// The expression of a checked argument: the text before its first ';'.
// Cuts the buffer there and returns the numbers that follow.
char* cut_expression(char* argument) {
    char* end = std::strchr(argument, ';');
    *end = '\0';
    return end + 1;
}

// Widens the sampled extremes to round ends and checks that a frame can be
// drawn on them. Returns false with the error flag set on a failure.
bool round_vertical_range(double top, double bottom, double* y1, double* y2) {
    round_range(&top, &bottom);
    if (workspace.error) return false;  // pow or log10 reported a range error
    // Constant curves and ends below 1 can round to an empty or upside-down
    // range, on which no frame can be drawn.
    if (!is_drawable_range(bottom, top, layout::frame_height)) {
        report_error(Message::vertical_range);
        report_error(bypass_hint);
        return false;
    }
    *y1 = bottom;
    *y2 = top;
    return true;
}

// Two or four numbers of the plot syntax, separated by single commas, with
// nothing after the last; the count, or 0 when the text does not follow it.
int check_range_numbers(const char* p) {
    if (!skip_number(&p) || *p != ',') return 0;
    ++p;
    if (!skip_number(&p)) return 0;
    if (*p == '\0') return 2;
    if (*p != ',') return 0;
    ++p;
    if (!skip_number(&p) || *p != ',') return 0;
    ++p;
    if (!skip_number(&p) || *p != '\0') return 0;
    return 4;
}

// The extremes of the samples so far; on a logarithmic vertical axis only
// the values above 0 count.
struct Extremes {
    double top, bottom;
    bool any;  // a sample has set them
    bool y_log;
};

void widen_extremes(Extremes* extremes, double value) {
    if (extremes->y_log && !(value > 0 && std::isfinite(value))) return;
    if (!extremes->any) {
        extremes->top = value;
        extremes->bottom = value;
        extremes->any = true;
    } else if (value > extremes->top) {
        extremes->top = value;
    } else if (value < extremes->bottom) {
        extremes->bottom = value;
    }
}

// Samples `program` at x1 and every second point column up to x2 (even in
// log x on a logarithmic axis) and widens the extremes to the samples.
// Returns false with the error flag set on a failure.
bool sample_vertical_extremes(const Program& program, int variable, double x1, double x2,
                              bool x_log, Extremes* extremes) {
    double& x = workspace.variable[variable];
    x = x1;
    // The samples stand where doubles put them, in the x87 programs too: a
    // sum held wider there can pass x2 where the double sum reaches it, and
    // the sample lost at x2 can change the range's rounding.
    double step = rounded_to_double(2 * horizontal_step(x1, x2));
    Sweep sweep;  // the samples evaluated in blocks, at a step in x alone
    if (!x_log) start_sweep(&sweep, program, variable, step);
    auto sample_here = [&]() { return x_log ? run_program(program) : run_sweep(&sweep); };
    double value = sample_here();
    if (workspace.error) return false;  // the evaluator's message stands alone
    widen_extremes(extremes, value);
    x = x_log ? log_column_abscissa(x1, x2, 2) : rounded_to_double(x1 + step);
    // Counted as well as compared, so that a step lost to rounding against x1
    // cannot keep the loop from ending.
    for (int sample = 1; sample < sample_count && x <= x2; ++sample) {
        value = sample_here();
        if (work_interrupted()) return false;  // before the hint: no failure of the curve
        if (workspace.error) {
            report_error(bypass_hint);
            return false;
        }
        widen_extremes(extremes, value);
        x = x_log ? log_column_abscissa(x1, x2, 2 * (sample + 1)) : rounded_to_double(x + step);
    }
    return true;
}

// The extremes of the values above 0 widened to powers of ten, at least one
// decade apart. Returns false with the error flag set when there were none
// or the powers lie beyond the doubles.
bool round_log_range(const Extremes& extremes, double* y1, double* y2) {
    if (!extremes.any) {
        report_error(PlainMessage::log_axis_curve_not_positive);
        return false;
    }
    double low = std::floor(std::log10(extremes.bottom));
    double high = std::ceil(std::log10(extremes.top));
    if (high == low) high = low + 1;
    double bottom = std::pow(10.0, low), top = std::pow(10.0, high);
    if (!(bottom > 0) || !is_drawable_range(bottom, top, layout::frame_height)) {
        report_error(Message::vertical_range);
        report_error(bypass_hint);
        return false;
    }
    *y1 = bottom;
    *y2 = top;
    return true;
}

// The numbers of a range as plot reads them (x1,x2 or x1,x2,y1,y2, each
// converted as atof converts it): the count, 2 or 4, or 0 when the text does
// not follow the syntax.
int read_range_numbers(const char* text, double number[4]) {
    int count = check_range_numbers(text);
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        number[i] = std::atof(p);  // atof stops at the comma
        const char* comma = std::strchr(p, ',');
        if (comma == nullptr) break;  // the last number
        p = comma + 1;
    }
    return count;
}

}  // namespace

bool find_vertical_range(const Program* const* programs, const int* variables, int count, double x1,
                         double x2, AxisScales axes, double* y1, double* y2) {
    Extremes extremes{0, 0, false, axes.y_log};
    for (int k = 0; k < count; ++k) {
        if (!sample_vertical_extremes(*programs[k], variables[k], x1, x2, axes.x_log, &extremes))
            return false;
    }
    if (axes.y_log) return round_log_range(extremes, y1, y2);
    return round_vertical_range(extremes.top, extremes.bottom, y1, y2);
}

double horizontal_step(double x1, double x2) {
    return rounded_to_double((x2 - x1) / layout::frame_width);
}

bool log_ranges_accepted(AxisScales axes, double x1, const double* y1) {
    // the upper ends lie above the lower ones
    if (axes.x_log && !(x1 > 0)) {
        report_error(PlainMessage::log_axis_range_not_positive, "x");
        return false;
    }
    if (axes.y_log && y1 != nullptr && !(*y1 > 0)) {
        report_error(PlainMessage::log_axis_range_not_positive, "y");
        return false;
    }
    return true;
}

bool ranges_accepted(double x1, double x2, const double* y1, const double* y2) {
    // The vertical range is tested first: when both are wrong only its message is given.
    if (y1 != nullptr && !is_drawable_range(*y1, *y2, layout::frame_height)) {
        report_error(Message::vertical_range);
        return false;
    }
    if (!is_drawable_range(x1, x2, layout::frame_width)) {
        report_error(Message::horizontal_range);
        return false;
    }
    return true;
}

std::optional<char> check_plot_syntax(char* argument) {
    const char* p = argument;
    char letter = *p;
    if (letter < 'a' || letter > 'z') return std::nullopt;
    ++p;
    while (*p == ' ') ++p;
    if (*p != ';') return std::nullopt;
    const char* expression = ++p;
    p = std::strchr(p, ';');  // the expression is not examined here
    if (p == nullptr) return std::nullopt;
    ++p;

    if (check_range_numbers(p) == 0) return std::nullopt;

    std::memmove(argument, expression, std::strlen(expression) + 1);
    return letter;
}

void round_range(double* top, double* bottom) {
    double t = *top;
    double b = *bottom;
    if (t > 0) {
        t = round_up(t);
    } else if (t < 0) {
        t = -round_down(-t);
    }
    if (b < 0) {
        b = -round_up(-b);
    } else if (b > 0) {
        b = round_down(b);
    }
    if (t * b < 0) {
        // Both signs: symmetric about zero with the larger magnitude, so every
        // sample stays inside the frame.
        double magnitude = std::fmax(std::fabs(t), std::fabs(b));
        t = magnitude;
        b = -magnitude;
    } else if (b > 0 && t - b >= b) {
        b = 0;  // a wide range of positive values starts at zero
    }
    *top = t;
    *bottom = b;
}

void plot_command(char* argument) {
    std::optional<char> letter = check_plot_syntax(argument);
    if (!letter) {
        report_error(Message::command_syntax);
        return;
    }
    int variable = *letter - 'a';

    char* numbers = cut_expression(argument);
    double number[4] = {0, 0, 0, 0};
    bool range_given = read_range_numbers(numbers, number) == 4;
    double x1 = number[0];
    double x2 = number[1];
    double y1 = range_given ? number[2] : 0;
    double y2 = range_given ? number[3] : 0;
    if (!ranges_accepted(x1, x2, range_given ? &y1 : nullptr, &y2)) return;
    if (!log_ranges_accepted(plot_axes, x1, range_given ? &y1 : nullptr)) return;

    if (std::strlen(argument) >= expression_text_size) {
        report_expression_too_long(expression_text_size - 1);
        return;
    }
    std::strcpy(workspace.expression[0], argument);
    if (!compile_expression(workspace.expression[0], workspace.compiled[0], compiled_code_size))
        return;

    if (!range_given) {
        Program curve;  // translated once for all the samples
        translate_program(workspace.compiled[0], &curve);
        const Program* programs[] = {&curve};
        if (!find_vertical_range(programs, &variable, 1, x1, x2, plot_axes, &y1, &y2)) return;
    }

    // A new graph; the shell draws it.
    start_graph_model({x1, x2, y1, y2}, FrameLabels::grid, plot_axes);
    static_assert(compiled_code_size <= graph_code_size && expression_text_size <= graph_text_size);
    add_model_curve(
        {workspace.expression[0], workspace.compiled[0], variable, white, CurveSource::plot});
}
