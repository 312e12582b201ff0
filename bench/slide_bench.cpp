// bench/slide_bench.cpp: what one step of slide costs on a heavy graph,
// [k=1,1000,,sin(k*x)/k] on -10,10: the whole graph drawn again with the new
// value, alone and as slide's keys drive it (the readout too), in processor
// and wall-clock time, beside a frame of a 60 Hz screen (16.7 ms).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>

#include "bench_run.h"
#include "display/front_end.h"
#include "display/typed_input.h"
#include "expr/workspace.h"
#include "graph/slide_mode.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

constexpr double frame_ms = 1000.0 / 60;

std::deque<int> keys;
int next_key(bool) {
    if (keys.empty()) return key_escape;
    int key = keys.front();
    keys.pop_front();
    return key;
}
const FrontEnd keys_console = key_console(next_key);

struct Times {
    double processor_ms, wall_ms;
};

// Milliseconds per step of `work`, over `steps` steps.
template <typename Work>
Times per_step(int steps, Work work) {
    std::clock_t processor = std::clock();
    auto wall = std::chrono::steady_clock::now();
    work();
    double wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    double processor_ms = static_cast<double>(std::clock() - processor) * 1000 / CLOCKS_PER_SEC;
    return {processor_ms / steps, wall_ms / steps};
}

void print(const char* what, Times times) {
    std::printf("%-34s %8.3f ms %8.3f ms  %s\n", what, times.processor_ms, times.wall_ms,
                times.wall_ms <= frame_ms ? "within a frame" : "OVER a frame");
}

}  // namespace

int main() {
    reset_program();
    const int steps = 100;
    const int a = 0;
    run("plot x;[k=1,1000,,sin(k*x)/k];-10,10");
    Times redraw = per_step(steps, [] {
        for (int i = 0; i < steps; ++i) redraw_with_value(a, i % 50 * 0.1);
        take_dialogue_output();
    });
    run("a=1");
    run("plot x;[k=1,1000,,a*sin(k*x)/k];-10,10");
    Times keyed = per_step(steps, [] {
        for (int i = 0; i < steps; ++i) keys.push_back(i % 40 < 20 ? key_right : key_left);
        keys.push_back(key_enter);
        set_front_end(&keys_console);
        run("slide a 0,5");
        take_dialogue_output();
    });
    std::printf("one slide step on [k=1,1000,,sin(k*x)/k], -10,10 (%d steps)\n", steps);
    std::printf("%-34s %11s %11s  (a 60 Hz frame: %.1f ms)\n", "", "processor", "wall", frame_ms);
    print("redraw with the new value", redraw);
    print("slide's key step (a*... , readout)", keyed);
    return 0;
}
