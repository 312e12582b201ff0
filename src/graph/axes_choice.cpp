// graph/axes_choice.cpp: the axes plot draws on, as `axes` chooses them.
#include "graph/axes_choice.h"

#include <cstring>

#include "display/display.h"
#include "expr/number_format.h"
#include "expr/report.h"

namespace {

struct AxesWords {
    const char* words;  // as typed after `axes`
    AxisScales axes;
};

constexpr AxesWords choices[] = {
    {"linear", {false, false}}, {"log x", {true, false}}, {"log y", {false, true}},
    {"log xy", {true, true}},   {"log yx", {true, true}},
};

}  // namespace

const char* axes_in_words(AxisScales axes) {
    if (axes.x_log && axes.y_log) return "logarithmic x and y axes";
    if (axes.x_log) return "a logarithmic x-axis";
    if (axes.y_log) return "a logarithmic y-axis";
    return "linear axes";
}

void axes_command(const char* argument) {
    while (*argument == ' ') ++argument;
    // With nothing after the leading spaces, the command only reports the current `plot_axes` in
    // words and leaves it unchanged.
    if (*argument == '\0') {
        char text[80];
        format_text(text, sizeof text, "Plots are drawn on %s.\n", axes_in_words(plot_axes));
        out_text(text);
        return;
    }
    // the words as typed, one space between them; longer than any choice, none
    char words[16];
    std::size_t length = 0;
    for (const char* p = argument; *p != '\0'; ++p) {
        // A space is kept only when a non-space follows it, so runs collapse to their last space
        // and trailing spaces vanish: "log   x  " becomes "log x".
        if (*p == ' ' && (p[1] == ' ' || p[1] == '\0')) continue;
        // Resetting to zero leaves an empty string, which no choice matches, so overlong input
        // falls through to the error.
        if (length + 1 == sizeof words) {
            length = 0;
            break;
        }
        words[length++] = *p;
    }
    words[length] = '\0';
    // Matching is exact and case-sensitive, so "Log x" matches nothing; "log xy" and "log yx" set
    // the same axes.
    for (const AxesWords& choice : choices) {
        if (std::strcmp(words, choice.words) == 0) {
            plot_axes = choice.axes;
            return;
        }
    }
    report_error(PlainMessage::axes_words);
}
