// stats/fit_drawing.cpp: the graph of `fit`, all in draw_fitted_curve (a
// polynomial's through draw_fit, a model's likewise): axes from the
// data with a margin (so a point never falls outside and no range of points
// is refused), the marks, the band, and the polynomial traced as the graph's
// curve, each an entry of the graph model. The curve's text is the Horner
// form with 17 significant digits where it fits the graph's text and code,
// else with as many as fit; the marks and the band use the exact
// coefficients of the fit, and so does a polynomial too long for any text.
#include "stats/fit_drawing.h"

#include <cmath>
#include <cstring>

#include "display/display.h"
#include "expr/compile.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/frame.h"
#include "graph/graph_model.h"
#include "graph/pen.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "stats/distributions.h"

namespace {

constexpr int variable_x = 'x' - 'a';
constexpr double margin_share = 0.05;  // of the data's span, on each side

// The postfix code spends about two characters more per term than the text.
constexpr int code_spare_per_term = 3;

// [low, high] widened by the margin; a single value gets a span of its own.
// The frame draws its axes at the centre of a range that holds both signs,
// so such a range is made symmetric about zero, and the margin never takes
// a range of one sign across zero. False when no drawable range holds the
// values (beyond the range of double).
bool axis_range(double low, double high, double* bottom, double* top) {
    double half_span = high / 2 - low / 2;  // no overflow
    if (half_span == 0) half_span = std::fabs(low) > 0 ? std::fabs(low) * margin_share : 1;
    *bottom = low - 2 * half_span * margin_share;
    *top = high + 2 * half_span * margin_share;
    if (low >= 0 && *bottom < 0) *bottom = 0;
    if (high <= 0 && *top > 0) *top = 0;
    if (*bottom < 0 && *top > 0) {
        double reach = std::fmax(-*bottom, *top);
        *bottom = -reach;
        *top = reach;
    }
    if (!std::isfinite(*bottom)) *bottom = low;
    if (!std::isfinite(*top)) *top = high;
    double per_point = *top / layout::frame_width - *bottom / layout::frame_width;
    return *bottom < *top && std::isfinite(per_point) && per_point > 0 &&
           std::isfinite(*top - *bottom);
}

// The Horner text "c0+x*(c1+x*(...+x*cD))" with `digits` significant digits,
// "x*(c1+...)" through the origin. False when it, or its code, would not fit
// a curve of the graph model.
bool build_curve_text(const PolynomialFit& fit, int digits, char* text) {
    int limit = graph_text_size - 1 - code_spare_per_term * (fit.degree + 1);
    int length = fit.origin ? format_text(text, graph_text_size, "x*(") : 0;
    for (int k = fit.origin ? 1 : 0; k <= fit.degree && length < limit; ++k) {
        const char* form = k < fit.degree ? "%.*g+x*(" : "%.*g";
        length +=
            format_text(text + length, graph_text_size - length, form, digits, fit.coefficient[k]);
    }
    for (int k = 0; k < fit.degree && length < limit; ++k) text[length++] = ')';  // one a power
    if (length >= limit) return false;
    text[length] = '\0';
    return true;
}

// Sets `text` (graph_text_size characters) to the curve of `fit` at the
// most digits that fit; the count, 0 when none does.
int set_curve_text(const PolynomialFit& fit, char* text) {
    const int digit_choices[] = {17, 15, 12, 9, 6};
    for (int digits : digit_choices) {
        if (build_curve_text(fit, digits, text)) return digits;
    }
    return 0;
}

// The band's edges (side +1 and -1, `t` standard errors of the fitted value
// away) and a curve too long for a text (side 0).
void add_fit_line(const FittedCurve& curve, double t, int side) {
    if (side == 0) {
        pen_computed_line(curve.value, LineRole::fit_curve, white);
        return;
    }
    double sign = side;
    pen_computed_line(
        [value = curve.value, error = curve.standard_error, t, sign](double x) {
            double fitted = value(x);
            fitted += sign * t * error(x);
            return fitted;
        },
        side > 0 ? LineRole::upper_band : LineRole::lower_band, light_cyan);
}

}  // namespace

bool draw_fitted_curve(const DataTable& data, const FittedCurve& curve, FitView view) {
    std::size_t n = data.x.size();
    bool residuals = view == FitView::residuals;
    double x_low = data.x[0], x_high = data.x[0];
    double y_low = residuals ? 0 : data.y[0], y_high = y_low;
    for (std::size_t i = 0; i < n; ++i) {
        double y = residuals ? data.y[i] - curve.value(data.x[i]) : data.y[i];
        x_low = std::fmin(x_low, data.x[i]);
        x_high = std::fmax(x_high, data.x[i]);
        y_low = std::fmin(y_low, y);
        y_high = std::fmax(y_high, y);
    }
    double x_min, x_max, y_min, y_max;
    if (!axis_range(x_low, x_high, &x_min, &x_max) || !axis_range(y_low, y_high, &y_min, &y_max)) {
        report_error(PlainMessage::fit_data_beyond_graph);
        return false;
    }

    const char* text = residuals ? "0" : curve.text;  // the zero line
    char code[graph_code_size];
    if (text != nullptr && compile_expression(text, code, graph_code_size) == 0) return false;

    start_graph_model({x_min, x_max, y_min, y_max}, FrameLabels::steps);
    begin_fit_layout();
    draw_frame(graph_model, screen_canvas());

    for (std::size_t i = 0; i < n; ++i) {
        double fitted = curve.value(data.x[i]);
        double y = residuals ? data.y[i] - fitted : data.y[i];
        DataMark* mark =
            pen_data_mark(data.x[i], y, data.weight.empty() ? 1.0 : data.weight[i], light_green);
        if (mark != nullptr) {
            mark->fitted = residuals ? 0 : fitted;
            mark->fitted_known = std::isfinite(mark->fitted);
        }
    }

    // The band is drawn under the curve.
    double t = view == FitView::band ? student_t_quantile(0.975, curve.degrees_of_freedom) : NAN;
    if (view == FitView::band && std::isfinite(t)) {
        add_fit_line(curve, t, 1);
        add_fit_line(curve, t, -1);
    }
    if (text != nullptr) {
        pen_curve({text, code, variable_x, white, CurveSource::fit});
    } else {
        add_fit_line(curve, t, 0);
        note_curve_traced();
    }
    return !workspace.error;  // else interrupted
}

void draw_fit(const DataTable& data, const PolynomialFit& fit, FitView view) {
    char text[graph_text_size];
    int digits = view == FitView::residuals ? 17 : set_curve_text(fit, text);
    FittedCurve curve{[fit](double x) { return evaluate_fit(fit, x); },
                      [fit](double x) { return fitted_standard_error(fit, x); },
                      fit.degrees_of_freedom, digits != 0 ? text : nullptr};
    // A polynomial too long for the curve's text is drawn from its exact
    // coefficients, in the curve's place, and without its band.
    if (digits == 0 && view == FitView::band) view = FitView::curve;
    if (!draw_fitted_curve(data, curve, view)) return;
    if (digits != 0 && digits < 17) {
        char note[120];
        format_text(note, sizeof note,
                    "The curve's text holds the coefficients to %d digits, as many as it can.\n",
                    digits);
        out_text(note);
    } else if (digits == 0) {
        out_text(
            "The polynomial is too long for the graph's text: it is drawn from its exact\n"
            "coefficients, and only the marks and axes can be drawn again.\n");
    }
}
