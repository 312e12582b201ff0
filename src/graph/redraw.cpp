// graph/redraw.cpp: the model's graph drawn again on new ranges. What the
// model holds is kept aside first, since drawing the new frame starts the
// model afresh; each curve is then traced from its own text and code, as the
// command that made it traced it.
#include "graph/redraw.h"

#include <cstring>
#include <vector>

#include "display/display.h"
#include "expr/interruption.h"
#include "graph/frame.h"
#include "graph/graph_state.h"
#include "graph/pen.h"
#include "graph/trace.h"

namespace {

struct KeptCurve {
    char text[graph_text_size];
    char code[graph_code_size];
    std::int16_t variable;
    int colour;
    CurveSource source;
};

bool inside(const GraphRanges& ranges, double x, double y) {
    return x >= ranges.x_min && x <= ranges.x_max && y >= ranges.y_min && y <= ranges.y_max;
}

}  // namespace

void redraw_graph(const GraphRanges& ranges) {
    std::vector<KeptCurve> curves(static_cast<std::size_t>(graph_model.curve_count));
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const ModelCurve& from = graph_model.curves[k];
        KeptCurve& kept = curves[k];
        std::memcpy(kept.text, from.text, sizeof kept.text);
        std::memcpy(kept.code, from.code, sizeof kept.code);
        kept.variable = from.variable;
        kept.colour = from.colour;
        kept.source = from.source;
    }
    std::vector<DataMark> data = std::move(graph_model.data_marks);
    std::vector<InterestMark> interest(graph_model.interest_marks,
                                       graph_model.interest_marks + graph_model.interest_count);

    graph.x_min = ranges.x_min;
    graph.x_max = ranges.x_max;
    graph.y_min = ranges.y_min;
    graph.y_max = ranges.y_max;
    draw_frame();
    for (const DataMark& mark : data) {
        set_color(mark.colour);
        if (DataMark* drawn = pen_data_mark(mark.x, mark.y, mark.weight); drawn != nullptr) {
            drawn->fitted = mark.fitted;  // the same curve at the same x
            drawn->fitted_known = mark.fitted_known;
        }
    }
    for (const KeptCurve& curve : curves) {
        std::memcpy(graph.graph_text, curve.text, sizeof graph.graph_text);
        std::memcpy(graph.graph_code, curve.code, sizeof graph.graph_code);
        graph.graph_variable = curve.variable;
        graph.graph_source = curve.source;
        set_color(curve.colour);
        trace_curve();
        if (work_interrupted()) break;
    }
    for (const InterestMark& mark : interest) {
        if (inside(ranges, mark.x, mark.y))
            pen_interest_mark(mark.x, mark.y, mark.kind, mark.curve);
    }
    set_color(white);
}
