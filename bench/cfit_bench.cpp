// bench/cfit_bench.cpp: the time of a cfit of 999 points: the whole command
// (reading the file, nine trial fits, the final fit, frame, marks, curve and
// printout), and the ten fits alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "expr/workspace.h"
#include "stats/cfit.h"
#include "stats/cfit_fit.h"
#include "support/test_support.h"

namespace {

// A noisy cubic on 999 points with weights 1 to 3, in the data-file format.
std::string write_999_points() {
    std::string path = "cfit_bench_999.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    for (int i = 1; i <= 999; ++i) {
        double x = -5 + 10.0 * i / 999;
        double y = 0.2 * x * x * x - x * x + 3 + 0.5 * std::sin(37.0 * i);
        std::fprintf(file, "%.17g %.17g %d\n", x, y, 1 + i % 3);
    }
    std::fclose(file);
    return path;
}

void BM_CfitCommand(benchmark::State& state) {
    std::string path = write_999_points();
    reset_program();
    char line[162];
    for (auto _ : state) {
        std::snprintf(line, sizeof line, "%s", path.c_str());
        workspace.error = false;
        cfit_command(line);
        if (workspace.error) state.SkipWithError("cfit failed");
        take_dialogue_output();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_CfitCommand)->Unit(benchmark::kMillisecond);

// The nine trial fits, each going on from the one before, and the fresh final fit.
void BM_TrialAndFinalFits(benchmark::State& state) {
    std::string path = write_999_points();
    reset_program();
    char line[162];
    std::snprintf(line, sizeof line, "%s", path.c_str());
    cfit_command(line);  // fills the point table
    for (auto _ : state) {
        for (int degree = 1; degree <= max_fit_degree; ++degree) {
            fit.fit_degree = static_cast<std::int16_t>(degree);
            fit_polynomial(points.point_count);
        }
        fit.may_extend = false;
        fit.fit_degree = 3;
        fit_polynomial(points.point_count);
        benchmark::DoNotOptimize(fit.fit_coefficients);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_TrialAndFinalFits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
