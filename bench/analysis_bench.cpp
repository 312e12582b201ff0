// bench/analysis_bench.cpp: the questions about the graph against drawing the
// curve: roots, extrema and describe on a sum of 1000 sines and on sin(x),
// each printed in milliseconds and as a ratio to the time of `plot` (the
// range's sampling, the frame and the trace). The aim is at most 3 times.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "expr/limits.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

char line[line_buffer_size];

void run(const char* text) {
    workspace.error = false;
    std::snprintf(line, sizeof line, "%s", text);
    run_command_line(line);
    take_dialogue_output();
}

// The fastest of a few runs, in milliseconds: the machine is shared.
double best_time(const std::function<void()>& work, int runs) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms < best) best = ms;
    }
    return best;
}

void measure(const char* plot, int runs) {
    reset_program();
    double drawing = best_time([&] { run(plot); }, runs);
    std::printf("%s\n  plot      %9.2f ms\n", plot, drawing);
    for (const char* question : {"roots", "extrema", "describe"}) {
        // a key for every page of the answer (the scripted console pages)
        double asked = best_time(
            [&] {
                script_input({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                              "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
                run(question);
            },
            runs);
        std::printf("  %-9s %9.2f ms  %6.2f x the drawing\n", question, asked, asked / drawing);
    }
}

}  // namespace

int main() {
    measure("plot x;[k=1,1000,,sin(k*x)/k];-10,10", 3);
    measure("plot x;sin(x);-10,10", 20);
    return 0;
}
