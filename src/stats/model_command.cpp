// stats/model_command.cpp: the model form of fit. The model is a formula in
// x whose other letters are the parameters; a model longer than a line calls
// stored functions (#1-#9), which may use the parameters too. A fit that did
// not converge prints the best point it reached under a heading that says
// so, without standard errors, so that nothing looks final.
#include "stats/model_command.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "expr/compile.h"
#include "expr/derivative.h"
#include "expr/interruption.h"
#include "expr/limits.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_state.h"
#include "stats/model_fit.h"

namespace {

template <typename... Arguments>
void append(std::string* out, const char* format, Arguments... arguments) {
    char text[message_buffer_size];
    format_text(text, sizeof text, format, arguments...);
    *out += text;
}

// The starting values "a=V,b=V" into `start` (by variable); false after a report.
bool read_start(const char* text, const int* parameter, int count, double* start) {
    for (const char* p = text; *p != '\0';) {
        const char* item = p;
        while (*p != ',' && *p != '\0') ++p;
        std::string entry(item, static_cast<std::size_t>(p - item));
        if (*p == ',') ++p;
        int index = -1;
        if (entry.size() >= 3 && entry[1] == '=') {
            for (int j = 0; j < count; ++j) {
                if (parameter[j] == entry[0] - 'a') index = j;
            }
        }
        char* end = nullptr;
        double value = entry.size() >= 3 ? std::strtod(entry.c_str() + 2, &end) : 0;
        if (entry.size() < 3 || entry[1] != '=' || entry[0] < 'a' || entry[0] > 'z' ||
            *end != '\0' || !std::isfinite(value)) {
            char message[message_buffer_size];
            format_text(message, sizeof message,
                        "Starting values are given as a=V,b=V: \"%.40s\" is not one.\n",
                        entry.c_str());
            report_error(message);
            return false;
        }
        if (index < 0) {
            char message[message_buffer_size];
            format_text(message, sizeof message, "The model has no parameter %c.\n", entry[0]);
            report_error(message);
            return false;
        }
        start[index] = value;
    }
    return true;
}

const char* stop_reason(ModelStop stop) {
    switch (stop) {
        case ModelStop::converged:
            return "the steps and the change of the residual sum of squares became negligible";
        case ModelStop::no_progress:
            return "no step lowers the residual sum of squares further";
        case ModelStop::iteration_limit:
            return "the most iterations allowed were taken";
        case ModelStop::stalled:
            return "the steps stalled where the sum is not at a minimum";
        case ModelStop::not_evaluable:
        case ModelStop::interrupted:
            break;
    }
    return "";
}

void append_results(const ModelFit& fit, const int* parameter, int count, bool final,
                    std::string* out) {
    for (int j = 0; j < count; ++j) {
        char name = static_cast<char>('a' + parameter[j]);
        if (!final) {
            append(out, "%c = %.15g\n", name, fit.parameter[j]);
        } else if (std::isnan(fit.standard_error[j])) {
            append(out, "%c = %-23.15g standard error cannot be estimated\n", name,
                   fit.parameter[j]);
        } else {
            append(out, "%c = %-23.15g standard error %.15g\n", name, fit.parameter[j],
                   fit.standard_error[j]);
        }
    }
    append(out, "residual sum of squares = %.15g\n", fit.rss);
    if (!final) return;
    if (std::isnan(fit.residual_sd)) {
        *out += "residual SD = cannot be estimated\n";
    } else {
        append(out, "residual SD = %.15g\n", fit.residual_sd);
    }
    append(out, "degrees of freedom = %ld\n", fit.degrees_of_freedom);
    append(out, "R^2 = %.15g\n", fit.r_squared);
}

// The fitted model as the graph evaluates it: its own copy of the code and
// of the stored functions it may call (they can be stored anew after the
// fit), the parameters' values and their covariance. An evaluation sets the
// parameters and x and leaves every variable and stored function as it
// found them.
struct FittedModel {
    std::string code;
    Program program;
    int count;
    int parameter[max_model_parameters];
    double value[max_model_parameters];
    double covariance[max_model_parameters * max_model_parameters];
    char expression[slot_count][expression_text_size];
    char compiled[slot_count][compiled_code_size];

    // Exchanges the stored functions with the copies.
    void exchange_stored_functions() {
        std::swap(expression, workspace.expression);
        std::swap(compiled, workspace.compiled);
    }

    // The value at x and, when `gradient` is given, its derivatives by the
    // parameters; NaN where the model fails.
    double at(double x, double* gradient) {
        double saved[variable_count];
        std::memcpy(saved, workspace.variable, sizeof saved);
        exchange_stored_functions();
        for (int j = 0; j < count; ++j) workspace.variable[parameter[j]] = value[j];
        workspace.variable['x' - 'a'] = x;
        Jet jet{};
        double result = NAN;
        int passes = gradient != nullptr ? count : 1;
        for (int j = 0; j < passes; ++j) {
            if (!differentiate_program(program, parameter[j], &jet)) break;
            if (gradient != nullptr) gradient[j] = jet.first_exists ? jet.first : NAN;
            if (j == passes - 1) result = jet.value;
        }
        exchange_stored_functions();
        std::memcpy(workspace.variable, saved, sizeof saved);
        return result;
    }

    // The standard error of the fitted value at x (the delta method).
    double standard_error(double x) {
        double gradient[max_model_parameters];
        if (std::isnan(at(x, gradient))) return NAN;
        double variance = 0;
        for (int j = 0; j < count; ++j) {
            for (int k = 0; k < count; ++k) {
                variance += gradient[j] * covariance[j * count + k] * gradient[k];
            }
        }
        return variance >= 0 ? std::sqrt(variance) : NAN;
    }
};

// Draws the converged `fit` of `model` (compiled to `code`) on `table`.
void draw_model_fit(const DataTable& table, const char* model, const char* code,
                    const ModelProblem& problem, const ModelFit& fit, FitView view) {
    auto fitted = std::make_shared<FittedModel>();
    fitted->code = code;
    translate_program(fitted->code.c_str(), &fitted->program);
    fitted->count = problem.parameter_count;
    std::memcpy(fitted->parameter, problem.parameter, sizeof fitted->parameter);
    std::memcpy(fitted->value, fit.parameter, sizeof fitted->value);
    std::memcpy(fitted->covariance, fit.covariance, sizeof fitted->covariance);
    std::memcpy(fitted->expression, workspace.expression, sizeof fitted->expression);
    std::memcpy(fitted->compiled, workspace.compiled, sizeof fitted->compiled);
    // a curve of the graph when the model with its numbers fits a curve's
    // text and code (each number costs its code a few characters more)
    char text[graph_text_size];
    bool as_text = substitute_parameters(model, problem.parameter, fit.parameter,
                                         problem.parameter_count, text, sizeof text) &&
                   std::strlen(code) + std::strlen(text) - std::strlen(model) +
                           3 * static_cast<std::size_t>(problem.parameter_count) <
                       static_cast<std::size_t>(graph_code_size);
    FittedCurve curve{[fitted](double x) { return fitted->at(x, nullptr); },
                      [fitted](double x) { return fitted->standard_error(x); },
                      fit.degrees_of_freedom, as_text ? text : nullptr};
    draw_fitted_curve(table, curve, view);
}

}  // namespace

bool fit_model_command(const DataTable& table, const char* model, const char* start, FitView view,
                       std::string* out) {
    if (std::strlen(model) > static_cast<std::size_t>(expression_text_size - 1)) {
        char message[message_buffer_size];
        format_text(message, sizeof message,
                    "The model is longer than %d characters: store parts of it as functions "
                    "(#1 to #9) and call them.\n",
                    expression_text_size - 1);
        report_error(message);
        return false;
    }
    static char code[compiled_code_size];
    if (compile_expression(model, code, sizeof code) == 0) return false;
    static Program program;
    translate_program(code, &program);

    ModelProblem problem{};
    problem.model = &program;
    problem.parameter_count = model_parameters(model, problem.parameter);
    if (problem.parameter_count == 0) {
        report_error(
            "The model has no parameter: letters other than x (a, b, ...) are what the fit "
            "finds.\n");
        return false;
    }
    for (int j = 0; j < problem.parameter_count; ++j) problem.start[j] = NAN;
    if (!read_start(start, problem.parameter, problem.parameter_count, problem.start)) {
        return false;
    }
    std::string defaulted;
    for (int j = 0; j < problem.parameter_count; ++j) {
        if (!std::isnan(problem.start[j])) continue;
        problem.start[j] = 1;
        if (!defaulted.empty()) defaulted += ", ";
        defaulted += static_cast<char>('a' + problem.parameter[j]);
    }
    bool weighted = !table.weight.empty();
    problem.x = table.x.data();
    problem.y = table.y.data();
    problem.weight = weighted ? table.weight.data() : nullptr;
    problem.count = table.x.size();
    std::size_t points = 0;
    for (std::size_t i = 0; i < table.x.size(); ++i) points += !weighted || table.weight[i] != 0;
    if (points < static_cast<std::size_t>(problem.parameter_count)) {
        char message[message_buffer_size];
        format_text(message, sizeof message,
                    "The model has %d parameters and the data only %zu points of non-zero "
                    "weight.\n",
                    problem.parameter_count, points);
        report_error(message);
        return false;
    }
    if (!defaulted.empty()) append(out, "Starting from 1: %s.\n", defaulted.c_str());

    static ModelFit fit;
    fit_model(problem, &fit);
    if (fit.stop == ModelStop::interrupted) {
        report_interruption();
        return false;
    }
    if (fit.stop == ModelStop::not_evaluable) {
        report_error(
            "The model cannot be evaluated at every point from the starting values: give others "
            "with start a=V,b=V.\n");
        return false;
    }
    bool final = fit.stop == ModelStop::converged || fit.stop == ModelStop::no_progress;
    if (final) {
        append(out, "Model %s fitted to %zu points, %s:\n", model, fit.points,
               weighted ? "weighted" : "unweighted");
    } else {
        append(out, "The fit did not converge: %s (%d). The best point reached, which is no fit:\n",
               stop_reason(fit.stop), fit.iterations);
    }
    append_results(fit, problem.parameter, problem.parameter_count, final, out);
    append(out, "iterations = %d\n", fit.iterations);
    if (final) {
        append(out, "Stopped: %s.\n", stop_reason(fit.stop));
        if (view == FitView::band && fit.degrees_of_freedom < 1) {
            *out += "No confidence band: the fit has no degree of freedom left.\n";
        }
        draw_model_fit(table, model, code, problem, fit, view);
    } else {
        *out += "Try starting values nearer the data (start a=V,b=V), or a simpler model.\n";
        workspace.error = true;  // a script stops here as at any failure
    }
    return true;
}
