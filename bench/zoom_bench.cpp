// bench/zoom_bench.cpp: what exploring a heavy graph costs in processor time,
// [k=1,1000,,sin(k*x)/k] on -10,10: drawing it once (frame and curve), a zoom
// that redraws it on new ranges with the vertical range given, one with the
// vertical range found by sampling, and one step of the trace cursor (alone,
// and snapping to the points found near it: over new columns, and over
// columns already seen); each also as a ratio to drawing the curve once. A zoom's aim: 16 ms
// natively.
#include <cstdio>
#include <ctime>
#include <deque>
#include <vector>

#include "analysis/curve_points.h"
#include "bench_run.h"
#include "display/front_end.h"
#include "display/typed_input.h"
#include "expr/workspace.h"
#include "graph/draw_graph.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/interest_points.h"
#include "graph/trace_mode.h"
#include "graph/zoom.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

const char heavy_plot[] = "plot x;[k=1,1000,,sin(k*x)/k];-10,10,-2,2";

double seconds();

std::deque<int> keys;
std::vector<double> key_times;  // when each key was asked for
int next_key(bool) {
    key_times.push_back(seconds());
    if (keys.empty()) return key_escape;
    int key = keys.front();
    keys.pop_front();
    return key;
}
const FrontEnd keys_console = key_console(next_key);

double seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Milliseconds of processor time per call of `work`, over `rounds` calls.
template <typename Work>
double milliseconds_each(int rounds, Work work) {
    double start = seconds();
    for (int i = 0; i < rounds; ++i) work(i);
    return (seconds() - start) * 1000 / rounds;
}

}  // namespace

int main() {
    reset_program();
    run(heavy_plot);
    const int rounds = 40;
    double draw = milliseconds_each(rounds, [](int) {
        draw_graph(graph_model, screen_canvas());
        take_dialogue_output();
    });
    double zoom_given = milliseconds_each(rounds, [](int i) {
        zoom_to(i % 2 == 0 ? GraphRanges{0, 5, -2, 2} : GraphRanges{-10, 10, -2, 2});
        take_dialogue_output();
    });
    double zoom_found = milliseconds_each(rounds, [](int i) {
        run(i % 2 == 0 ? "zoom 0,5" : "zoom -10,10");
        take_dialogue_output();
    });
    const int steps = 400;
    double step = 0;
    {
        for (int i = 0; i < steps; ++i) keys.push_back(i % 200 < 100 ? key_right : key_left);
        set_front_end(&keys_console);
        double start = seconds();
        run_trace_mode(0, 0, -1);
        step = (seconds() - start) * 1000 / steps;
    }
    // with the points of interest found near the cursor, as the program
    // finds them: the first way over the columns searches their stretches,
    // the way back over the same columns evaluates nothing more
    double first_way = 0, way_back = 0;
    {
        set_interest_finder(find_trace_points);
        keys.clear();
        for (int i = 0; i < 2 * steps; ++i) keys.push_back(i % 200 < 100 ? key_right : key_left);
        key_times.clear();
        run_trace_mode(0, 0, -1);
        first_way = (key_times[steps] - key_times[0]) * 1000 / steps;
        way_back = (key_times[2 * steps] - key_times[steps]) * 1000 / steps;
        set_interest_finder(nullptr);
    }
    std::printf(
        "processor time of [k=1,1000,,sin(k*x)/k] on -10,10 (ms, and ratio to one drawing)\n");
    std::printf("draw once (frame and curve)    %8.3f ms  1\n", draw);
    std::printf("zoom x1,x2,y1,y2               %8.3f ms  %.3f\n", zoom_given, zoom_given / draw);
    std::printf("zoom x1,x2 (range found)       %8.3f ms  %.3f\n", zoom_found, zoom_found / draw);
    std::printf("trace step (readout, cursor)   %8.4f ms  %.5f\n", step, step / draw);
    std::printf("  snapping, first way over     %8.4f ms  %.5f\n", first_way, first_way / draw);
    std::printf("  snapping, columns seen again %8.4f ms  %.5f\n", way_back, way_back / draw);
    std::printf("aim for a zoom: 16 ms  %s\n", zoom_given <= 16 ? "met" : "NOT met");
    return 0;
}
