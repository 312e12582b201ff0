// stats/fit_command.cpp: the fit command. Reads the options and the data
// file, chooses the degree (F-tests against the highest candidate) unless
// one is asked for, fits it, draws the graph, prints the coefficients with their standard errors
// and the statistics, and keeps the fit. `fit selftest` fits the carried reference sets and fails
// when any agrees to fewer than 12 digits.
#include "stats/fit_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/pager.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/file_name.h"
#include "stats/data_file.h"
#include "stats/data_table.h"
#include "stats/degree_choice.h"
#include "stats/fit_drawing.h"
#include "stats/fit_record.h"
#include "stats/least_squares.h"
#include "stats/model_command.h"
#include "stats/reference_check.h"
#include "stats/reference_sets.h"

namespace {

// The text added to the reports of an unknown option, of a bare "skip" or "model" and of an empty
// file name; it ends in ".\n", so it can follow a sentence.
constexpr char usage[] =
    "Usage: fit FILE [degree N] [origin] [columns X,Y[,W]] [residuals|band],\n"
    "fit FILE model EXPR [start a=V,b=V...] [columns X,Y[,W]] [residuals|band],\n"
    "or fit selftest; skip missing leaves out rows with an empty, NA or nan cell.\n";
// The lowest count of agreeing digits that the self-test accepts, compared with each reference
// set's lowest LRE; the failure message below spells the same 12.
constexpr double required_digits = 12;

// What read_options fills in. A degree of -1 leaves the choice to the F-tests in decide_degree, a
// non-empty model sends the data to fit_model_command, and start is accepted only together with a
// model.
struct FitOptions {
    int degree = -1;  // -1: chosen
    bool origin = false;
    DataColumns columns;
    FitView view = FitView::curve;
    std::string model;  // empty: the polynomial fit
    std::string start;  // "a=V,b=V" as typed
};

// The words that end a model's text.
bool is_option_word(const char* word, std::size_t length) {
    // A model's text runs up to the first of these words, so a model cannot hold one of them as a
    // word of its own between spaces; the rest was folded to lower case before the comparison.
    const char* const words[] = {"degree", "columns", "origin", "residuals",
                                 "band",   "skip",    "start",  "model"};
    for (const char* name : words) {
        if (length == std::strlen(name) && std::strncmp(word, name, length) == 0) return true;
    }
    return false;
}

// Whole words only: because the lengths must be equal, "deg" or "degrees" is not "degree".
bool word_is(const char* word, std::size_t length, const char* name) {
    return length == std::strlen(name) && std::strncmp(word, name, length) == 0;
}

// A whole number from `text` of `length` characters, within [low, high].
bool read_count(const char* text, std::size_t length, int low, int high, int* value) {
    // At most three digits keep the result at 999 or below, so it cannot overflow; a sign, a blank
    // or an empty value is refused.
    if (length == 0 || length > 3) return false;
    int result = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        result = result * 10 + (text[i] - '0');
    }
    *value = result;
    return result >= low && result <= high;
}

// "X,Y" or "X,Y,W": different column numbers of a data line.
bool read_columns(const char* text, std::size_t length, DataColumns* columns) {
    int numbers[3];
    int count = 0;
    std::size_t start = 0;
    // The loop runs to i == length, so the end of the text closes the last number as a comma does;
    // "3,1,2" gives x 3, y 1, weight 2, while "1,2," has an empty last number and is refused.
    for (std::size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != ',') continue;
        // A fourth number, or one outside 1 to data_column_limit, refuses the whole list.
        if (count == 3 || !read_count(text + start, i - start, 1,
                                      static_cast<int>(data_column_limit), &numbers[count]))
            return false;
        ++count;
        start = i + 1;
    }
    if (count < 2 || numbers[0] == numbers[1]) return false;
    if (count == 3 && (numbers[2] == numbers[0] || numbers[2] == numbers[1])) return false;
    columns->x = numbers[0];
    columns->y = numbers[1];
    // With given set, read_line no longer takes column 3 as the weight, so "columns 1,2" fits a
    // three-column file without weights.
    columns->given = true;
    columns->weight = count == 3 ? numbers[2] : 0;
    return true;
}

// The options after the file name (already folded to lower case).
bool read_options(const char* text, FitOptions* options) {
    // Set by the first residuals or band; a second one is refused, "band band" included.
    bool view_given = false;
    // Words are split at spaces alone; the options come after the file name.
    for (const char* p = text;;) {
        while (*p == ' ') ++p;
        if (*p == '\0') return true;
        const char* word = p;
        while (*p != ' ' && *p != '\0') ++p;
        std::size_t length = static_cast<std::size_t>(p - word);
        // These four take the next word as their value, which is empty at the end of the text;
        // each of them refuses an empty value except start, which stores it.
        bool needs_value = word_is(word, length, "degree") || word_is(word, length, "columns") ||
                           word_is(word, length, "start") || word_is(word, length, "skip");
        const char* value = p;
        std::size_t value_length = 0;
        if (needs_value) {
            while (*value == ' ') ++value;
            p = value;
            while (*p != ' ' && *p != '\0') ++p;
            value_length = static_cast<std::size_t>(p - value);
        }
        // Each branch writes here only when its option is wrong; the first wrong option is
        // reported and reading stops.
        char problem[message_buffer_size];
        problem[0] = '\0';
        if (word_is(word, length, "degree")) {
            if (!read_count(value, value_length, 0, max_fit_power, &options->degree)) {
                format_text(problem, sizeof problem, "The degree is a whole number from 0 to %d.\n",
                            max_fit_power);
            }
        } else if (word_is(word, length, "columns")) {
            if (!read_columns(value, value_length, &options->columns)) {
                format_text(problem, sizeof problem,
                            "Columns are given as X,Y or X,Y,W: different numbers from 1 to %zu.\n",
                            data_column_limit);
            }
        } else if (word_is(word, length, "skip")) {
            if (!word_is(value, value_length, "missing")) {
                format_text(problem, sizeof problem, "\"skip\" is followed by \"missing\". %s",
                            usage);
            }
            // Set even after a wrong value, but the report follows and the options are dropped.
            options->columns.skip_missing = true;
        } else if (word_is(word, length, "start")) {
            // Kept as typed, already in lower case, and read as starting values by the model fit.
            options->start.assign(value, value_length);
        } else if (word_is(word, length, "model")) {
            // the model's text: every word up to the next option
            for (;;) {
                while (*p == ' ') ++p;
                const char* next = p;
                while (*p != ' ' && *p != '\0') ++p;
                std::size_t next_length = static_cast<std::size_t>(p - next);
                if (next_length == 0 || is_option_word(next, next_length)) {
                    // Rewinding to the option word lets the outer loop read that option next.
                    p = next;
                    break;
                }
                if (!options->model.empty()) options->model += ' ';
                options->model.append(next, next_length);
            }
            if (options->model.empty()) {
                format_text(problem, sizeof problem, "\"model\" is followed by the model. %s",
                            usage);
            }
        } else if (word_is(word, length, "origin")) {
            options->origin = true;
        } else if (word_is(word, length, "residuals") || word_is(word, length, "band")) {
            if (view_given) {
                format_text(problem, sizeof problem, "Choose residuals or band, not both.\n");
            }
            view_given = true;
            // The first letter tells residuals from band.
            options->view = word[0] == 'r' ? FitView::residuals : FitView::band;
        } else {
            // The unknown word is shown with at most 40 of its characters.
            format_text(problem, sizeof problem, "\"%.*s\" is no option of fit. %s",
                        static_cast<int>(length > 40 ? 40 : length), word, usage);
        }
        if (problem[0] != '\0') {
            report_error(problem);
            return false;
        }
    }
}

// Splits the argument into the file name (a first word, or a quoted name)
// and the options after it, folded.
bool split_argument(const char* argument, FileName* file, FitOptions* options) {
    // A quoted name keeps its quotes and may hold spaces, so `"my data.txt" degree 2` gives the
    // name `"my data.txt"`; an unclosed quote makes the whole argument the name.
    const char* end = argument;
    if (*end == '"') {
        end = std::strchr(argument + 1, '"');
        end = end == nullptr ? argument + std::strlen(argument) : end + 1;
    } else {
        while (*end != ' ' && *end != '\0') ++end;
    }
    char name[line_buffer_size];
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(end - argument), argument);
    char rest[line_buffer_size];
    std::snprintf(rest, sizeof rest, "%s", end);
    // Only the options are folded; the file name keeps its case.
    fold_to_lower_case(rest);
    // An empty argument, or one that starts with a space, leaves no name.
    if (name[0] == '\0') {
        report_error(usage);
        return false;
    }
    return parse_file_name(name, file) && read_options(rest, options);
}

// The options a model takes: degree and origin belong to the polynomial.
bool model_options_fit(const FitOptions& options) {
    if (options.model.empty()) {
        if (!options.start.empty()) report_error("start gives the starting values of a model.\n");
        return options.start.empty();
    }
    if (options.degree >= 0 || options.origin) {
        report_error("degree and origin belong to the polynomial fit, not to a model.\n");
        return false;
    }
    return true;
}

bool load_table(const FileName& file, const DataColumns& columns, DataTable* table) {
    std::FILE* stream = open_data_file(existing_file_name(file));
    if (stream == nullptr) {
        char text[message_buffer_size];
        // The name is cut to 200 characters so that the sentence fits its buffer.
        format_text(text, sizeof text, "The file %.200s cannot be opened.\n", file.typed);
        report_error(text);
        return false;
    }
    char problem[message_buffer_size];
    bool read = read_data_table(stream, columns, table, problem, sizeof problem);
    std::fclose(stream);
    if (!read && problem[0] != '\0') report_error(problem);  // else interrupted, and said so
    return read;
}

// Formats as format_text does and adds the text to `out`.
template <typename... Arguments>
void append(std::string* out, const char* format, Arguments... arguments) {
    char text[message_buffer_size];
    format_text(text, sizeof text, format, arguments...);
    *out += text;
}

// `degree`, once `factor` holds the factorisation up to it; -1 after a report.
int factored(const WeightedPoints& data, bool origin, int degree, DesignFactor* factor) {
    // Returning the degree itself lets callers return this result directly.
    if (factor_design(data, origin, degree, factor)) return degree;
    char text[120];
    format_text(text, sizeof text, "The data cannot determine a polynomial of degree %d.\n",
                degree);
    report_error(text);
    return -1;
}

// The degree to fit: asked for, or chosen with the table of candidates in `out`.
// -1 after a report.
int decide_degree(const WeightedPoints& data, const FitOptions& options, int distinct, long points,
                  DesignFactor* factor, std::string* out) {
    // Through the origin there is no constant term, so degrees start at 1; with 4 different x
    // values `determined` is 3, and 3 with 3 nonzero values through the origin.
    int lowest = options.origin ? 1 : 0;
    // a polynomial through m different x values (m nonzero ones through the origin)
    int determined = distinct - 1 + lowest;
    if (options.degree >= 0) {
        if (options.degree < lowest) {
            report_error(PlainMessage::fit_origin_degree_zero);
            return -1;
        }
        if (options.degree > determined) {
            char text[message_buffer_size];
            format_text(text, sizeof text,
                        "The data hold %d different x values%s: they determine degrees up to %d.\n",
                        distinct, options.origin ? " besides 0" : "", determined);
            report_error(text);
            return -1;
        }
        return factored(data, options.origin, options.degree, factor);
    }
    // One factorisation up to the highest candidate serves every lower degree, since choose_degree
    // reads the residual sum of each from it.
    int highest = highest_candidate(points, distinct, options.origin);
    if (factored(data, options.origin, highest, factor) < 0) return -1;
    DegreeCandidates candidates;
    choose_degree(*factor, &candidates);
    // Nothing to compare when few points remain. With 3 points and no origin, highest_candidate
    // gives 0, so degree 1 is fitted and factored anew, since the factor reaches only degree 0;
    // with 2 points it gives degree 1 with no degree of freedom.
    if (candidates.highest == candidates.lowest) {
        int line = std::min(1, determined);
        append(out, "With %ld points no degrees can be compared: degree %d is fitted.\n", points,
               line);
        return line == factor->highest_degree ? line : factored(data, options.origin, line, factor);
    }
    append(out,
           "Degree chosen (*): the lowest that degree %d does not improve on at 5 %%\n"
           "(F-test of the terms it adds):\n"
           "  degree   weighted RSS           F           p\n",
           candidates.highest);
    // The highest row is the reference of the tests and has no F or p; trailing padding is trimmed
    // from each row.
    for (int degree = candidates.lowest; degree <= candidates.highest; ++degree) {
        char line[120];
        int length = format_text(line, sizeof line, "%c %6d   %-21.10g",
                                 degree == candidates.chosen ? '*' : ' ', degree,
                                 candidates.weighted_rss[degree]);
        if (degree < candidates.highest) {
            length += format_text(line + length, sizeof line - length, "  %-10.4g  %.4g",
                                  candidates.f_value[degree], candidates.p_value[degree]);
        }
        while (length > 0 && line[length - 1] == ' ') line[--length] = '\0';
        append(out, "%s\n", line);
    }
    return candidates.chosen;
}

void append_number_line(std::string* out, const char* name, double value, const char* absent) {
    char text[message_buffer_size];
    // NaN marks a statistic that could not be computed; an infinite one prints as inf through
    // %.15g.
    if (std::isnan(value)) {
        format_text(text, sizeof text, "%s = %s\n", name, absent);
    } else {
        format_text(text, sizeof text, "%s = %.15g\n", name, value);
    }
    *out += text;
}

void append_results(const PolynomialFit& fit, bool weighted, std::string* out) {
    append(out, "Polynomial of degree %d%s fitted to %zu points, %s:\n", fit.degree,
           fit.origin ? " through the origin" : "", fit.points,
           weighted ? "weighted" : "unweighted");
    // Through the origin the list starts at x^1, since the fit has no constant term.
    for (int k = fit.origin ? 1 : 0; k <= fit.degree; ++k) {
        char text[message_buffer_size];
        char error[64] = "cannot be estimated";
        if (!std::isnan(fit.standard_error[k])) {
            format_text(error, sizeof error, "%.15g", fit.standard_error[k]);
        }
        format_text(text, sizeof text, "x^%-2d = %-23.15g standard error %s\n", k,
                    fit.coefficient[k], error);
        *out += text;
    }
    // With as many coefficients as points, the residuals are zero and carry no error.
    if (fit.degrees_of_freedom == 0) {
        *out += "The fit has as many coefficients as points: no error can be estimated.\n";
    }
    const char* none = "cannot be estimated";
    append_number_line(out, "R^2", fit.r_squared, none);
    append_number_line(out, "adjusted R^2", fit.adjusted_r_squared, none);
    append_number_line(out, "residual SD", fit.residual_sd, none);
    append(out, "degrees of freedom = %ld\n", fit.degrees_of_freedom);
    // chi^2 is the weighted residual sum; divided by the degrees of freedom it gives reduced
    // chi^2, so 12 over 4 gives 3, and NaN prints "cannot be estimated" when none are left.
    if (weighted) {
        append_number_line(out, "chi^2", fit.weighted_rss, none);
        double reduced =
            fit.degrees_of_freedom > 0 ? fit.weighted_rss / fit.degrees_of_freedom : NAN;
        append_number_line(out, "reduced chi^2", reduced, none);
    }
}

// Whether every coefficient is a number within the range of double (the
// statistics are computed wide and may be printed as inf where they pass it).
bool fit_is_finite(const PolynomialFit& fit) {
    // Only the coefficients are checked; the statistics may print as inf.
    for (int k = 0; k <= fit.degree; ++k) {
        if (!std::isfinite(fit.coefficient[k])) return false;
    }
    return true;
}

// Each carried text is read twice: for its certified values, and through fmemopen as a data file
// with the default columns. The fit is unweighted, and through the origin when the certified model
// has no intercept.
void run_self_test() {
    std::string out =
        "Reference sets (NIST StRD), the fewest digits that agree (LRE) over\n"
        "every certified coefficient, standard deviation, residual SD and R^2:\n";
    // The first set that falls short, named in the report.
    const char* failed = nullptr;
    for (int i = 0; i < reference_text_count; ++i) {
        CertifiedValues values;
        DataTable table;
        char problem[message_buffer_size];
        // fmemopen needs a char pointer; the stream is opened for reading only.
        std::FILE* stream = fmemopen(const_cast<char*>(reference_texts[i].text),
                                     std::strlen(reference_texts[i].text), "r");
        bool read = stream != nullptr && read_certified_values(reference_texts[i].text, &values) &&
                    read_data_table(stream, DataColumns{}, &table, problem, sizeof problem);
        if (stream != nullptr) std::fclose(stream);
        // Built even when reading failed; factoring is then skipped.
        WeightedPoints data{table.x.data(), table.y.data(), nullptr, table.x.size()};
        // Shared by every set; each factor_design fills it anew.
        static DesignFactor factor;
        // Stays 0 when reading or factoring fails, so that set counts as failed.
        double lowest = 0;
        if (read && factor_design(data, !values.intercept, values.degree, &factor)) {
            static PolynomialFit fit;
            solve_degree(factor, values.degree, &fit);
            lowest = lowest_log_relative_error(values, fit);
        }
        char line[120];
        format_text(line, sizeof line, "  %-9s degree %2d%s  LRE %4.1f\n", values.name,
                    values.degree, values.intercept ? "        " : " origin ", lowest);
        out += line;
        if (lowest < required_digits && failed == nullptr) failed = reference_texts[i].name;
    }
    // The whole table is printed before the verdict.
    out_long_text(out.c_str());
    if (failed != nullptr) {
        char text[120];
        format_text(text, sizeof text, "The self-test failed: %s agrees to fewer than 12 digits.\n",
                    failed);
        report_error(text);
    } else {
        out_text("Every set agrees to 12 digits or more.\n");
    }
}

}  // namespace

void fit_command(const char* argument) {
    // A folded copy serves only to recognise "selftest" in any case; the argument itself is passed
    // on unfolded.
    char folded[line_buffer_size];
    std::snprintf(folded, sizeof folded, "%s", argument);
    fold_to_lower_case(folded);
    if (std::strcmp(folded, "selftest") == 0) {
        run_self_test();
        return;
    }
    static FileName file;
    FitOptions options;
    if (!split_argument(argument, &file, &options)) return;
    DataTable table;
    // The options are checked before the file is opened, so a wrong combination reads nothing.
    if (!model_options_fit(options)) return;
    if (!load_table(file, options.columns, &table)) return;
    std::string out;
    // The count of rows left out heads the report.
    if (table.rows_left_out > 0) {
        append(&out, "%zu row%s with a missing value left out.\n", table.rows_left_out,
               table.rows_left_out == 1 ? "" : "s");
    }
    // A model fit leaves the polynomial path; its report is printed only when it succeeds.
    if (!options.model.empty()) {
        if (fit_model_command(table, options.model.c_str(), options.start.c_str(), options.view,
                              &out)) {
            out_long_text(out.c_str());
        }
        return;
    }
    bool weighted = !table.weight.empty();
    WeightedPoints data{table.x.data(), table.y.data(), weighted ? table.weight.data() : nullptr,
                        table.x.size()};
    long points = 0;  // of non-zero weight
    // Points of weight 0 do not count: the weights 1, 0 and 2 give 2 points.
    for (std::size_t i = 0; i < table.x.size(); ++i) points += !weighted || table.weight[i] != 0;
    // Through the origin the count leaves out x = 0, as the message below says.
    int distinct = count_distinct_x(data, options.origin, max_fit_power + 2);
    if (points == 0) {
        report_error(PlainMessage::fit_weights_all_zero);
        return;
    }
    if (points == 1) {
        report_error(PlainMessage::fit_single_point);
        return;
    }
    // A line needs two different x values; through the origin, one nonzero x value is enough.
    if (distinct < (options.origin ? 1 : 2)) {
        report_error(
            options.origin
                ? "Through the origin a fit needs an x value other than 0.\n"
                : "All points have the same x value: a polynomial in x cannot be fitted.\n");
        return;
    }
    static DesignFactor factor;
    int degree = decide_degree(data, options, distinct, points, &factor, &out);
    if (degree < 0) return;
    static PolynomialFit fit;
    solve_degree(factor, degree, &fit);
    // Infinite coefficients are refused, and nothing is kept or drawn.
    if (!fit_is_finite(fit)) {
        report_error(PlainMessage::fit_coefficients_too_large);
        return;
    }
    append_results(fit, weighted, &out);
    // The band needs a t quantile, which is NaN with fewer than one degree of freedom.
    if (options.view == FitView::band && fit.degrees_of_freedom < 1) {
        out += "No confidence band: the fit has no degree of freedom left.\n";
    }
    // The fit is kept before drawing, so it stands even when the graph fails.
    fit_record.present = true;
    fit_record.fit = fit;
    draw_fit(table, fit, options.view);
    out_long_text(out.c_str());  // also when the graph could not be drawn: the numbers stand
}
