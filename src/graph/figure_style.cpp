// graph/figure_style.cpp: the figures' ink and the command that sets it.
#include "graph/figure_style.h"

#include <cstring>

#include "expr/report.h"

// Colour until a figure command chooses grey.
FigureInk figure_ink = FigureInk::colour;

void figure_command(const char* argument) {
    while (*argument == ' ') ++argument;
    // Leading blanks are skipped but trailing ones are not, so "grey " matches nothing and is
    // reported; either spelling of each word is accepted.
    if (std::strcmp(argument, "colour") == 0 || std::strcmp(argument, "color") == 0) {
        figure_ink = FigureInk::colour;
    } else if (std::strcmp(argument, "grey") == 0 || std::strcmp(argument, "gray") == 0) {
        figure_ink = FigureInk::grey;
    } else {
        report_error(PlainMessage::figure_ink_words);
    }
}
