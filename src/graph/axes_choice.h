// graph/axes_choice.h: the `axes` command, which chooses linear or
// logarithmic axes for the graphs plot draws after it (the graph on the
// screen keeps its own), and the words that name a frame's axes.
#pragma once

#include "graph/graph_state.h"

// axes | axes log x | axes log y | axes log xy | axes linear: sets the axes
// of the next plots, or with no words says what they are.
void axes_command(const char* argument);
// The axes in words: "linear axes", "a logarithmic x-axis", "a logarithmic
// y-axis", "logarithmic x and y axes".
const char* axes_in_words(AxisScales axes);
