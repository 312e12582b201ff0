// graph/over.cpp: the over command: a further curve on the graph on screen,
// with the same axes, in a colour the user picks. The new curve is added
// to the graph model, drawn over the graph, and becomes the current curve.
#include "graph/over.h"

#include <cstring>

#include "display/display.h"
#include "expr/compile.h"
#include "expr/interruption.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/pen.h"
#include "graph/redraw.h"
#include "layout/screen_state.h"

namespace {

// The curve colour for a key of the prompt, or -1 for any other key.
int colour_for_key(int key) {
    switch (key) {
        case 'w':
            return white;
        case 'g':
            return light_grey;
        case 'y':
            return yellow;
        case 'c':
            return cyan;
        default:
            return -1;
    }
}

}  // namespace

int ask_curve_colour() {
    for (;;) {
        out_text("Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   ");
        int key = read_key_echo();
        if (work_interrupted()) return -1;
        int colour = colour_for_key(key);
        if (colour >= 0) return colour;
        out_text("  Invalid color.\n");
    }
}

bool graph_ready_for_over() {
    if (!graph_plotted_or_say_so()) return false;
    if (box_shown(ShowBox::functions) || box_shown(ShowBox::variables)) {
        // A box of show covers the graph: bring back the frame and its curve first.
        draw_current_graph();
        if (work_interrupted()) return false;  // stopped while redrawing: ask nothing more
    }
    return true;
}

void over_command(char* argument) {
    if (!graph_ready_for_over()) return;

    // variable letter, one separator character, expression
    char letter = argument[0];
    if (letter < 'a' || letter > 'z' || argument[1] == '\0' || argument[2] == '\0') {
        report_error(Message::command_syntax);
        return;
    }
    const char* expression = argument + 2;
    if (std::strlen(expression) >= graph_text_size) {
        report_expression_too_long(graph_text_size - 1);
        return;
    }
    if (!compile_expression(expression, workspace.compiled[0], compiled_code_size)) return;
    int colour = ask_curve_colour();
    if (colour < 0) return;  // stopped at the question: the graph stays as it was

    out_text("\n");
    static_assert(compiled_code_size <= graph_code_size);
    pen_curve({expression, workspace.compiled[0], letter - 'a', colour, CurveSource::over});
}
