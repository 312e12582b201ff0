// shell/graph_in_words.cpp: the graph told in words after a graph command
// when the plain front end is in use. The axis labels stand outside the
// dialogue, so the plain lines would not hold the frame's ranges: they are
// written as a line of their own, as the end labels show them. This is the one place where a fuller
// description of the graph is written for that front end.
#include "shell/graph_in_words.h"

#include <cstring>

#include "display/display.h"
#include "display/front_end.h"
#include "expr/number_format.h"
#include "graph/frame.h"
#include "graph/graph_model.h"
#include "layout/screen_state.h"

void tell_graph_in_words() {
    if (std::strcmp(front_end().name, "plain") != 0 || !graph_on_screen()) return;
    GraphRanges ranges = model_ranges();
    const double ends[4] = {ranges.x_min, ranges.x_max, ranges.y_min, ranges.y_max};
    char number[4][shortest_number_size];
    for (int i = 0; i < 4; ++i) {  // as the axes' labels show them
        char label[shortest_number_size];
        format_label(ends[i], label, sizeof label);
        write_label_plainly(label, number[i], sizeof number[i]);
    }
    char line[4 * shortest_number_size + 64];
    format_text(line, sizeof line, "Axes: x from %s to %s, y from %s to %s.\n", number[0],
                number[1], number[2], number[3]);
    out_text(line);
}
