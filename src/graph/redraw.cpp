// graph/redraw.cpp: the model's graph drawn again on the screen, on new
// ranges or as the current graph alone.
#include "graph/redraw.h"

#include "graph/draw_graph.h"
#include "graph/graph_state.h"

namespace {

bool inside(const GraphRanges& ranges, const InterestMark& mark) {
    const double x = mark.x, y = mark.y;
    return x >= ranges.x_min && x <= ranges.x_max && y >= ranges.y_min && y <= ranges.y_max;
}

}  // namespace

void redraw_graph(const GraphRanges& ranges) {
    set_graph_ranges(ranges);
    int kept = 0;
    for (int i = 0; i < graph_model.interest_count; ++i) {
        const InterestMark& mark = graph_model.interest_marks[i];
        if (inside(ranges, mark)) graph_model.interest_marks[kept++] = mark;
    }
    graph_model.interest_count = kept;
    draw_graph(graph_model, screen_canvas());
}

void draw_current_graph() {
    keep_current_curve_only();
    draw_graph(graph_model, screen_canvas());
}
