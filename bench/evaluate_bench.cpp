// bench/evaluate_bench.cpp: how fast the evaluator runs the codes that are
// evaluated many times: a plotted expression once per point column, and the
// body of a long sum; and what translating a code costs.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

// Compiles `text` into `code` on a fresh program; false (and the benchmark
// marked failed) when it does not compile.
bool prepare(benchmark::State& state, const char* text, char* code) {
    reset_program();
    if (compile_expression(text, code, compiled_code_size) == 1) return true;
    state.SkipWithError("the expression does not compile");
    return false;
}

// A typical plotted expression, evaluated as the tracer does: translated
// once, the variable moving by one column's step before each evaluation.
// Items are evaluations.
void evaluate_plotted_expression(benchmark::State& state) {
    char code[compiled_code_size];
    if (!prepare(state, "x^3-2*sin(x)/(1+x^2)", code)) return;
    Program curve;
    translate_program(code, &curve);
    double& x = workspace.variable['x' - 'a'];
    x = -10;
    for (auto _ : state) {
        x += 20.0 / 560;
        if (x > 10) x = -10;
        benchmark::DoNotOptimize(run_program(curve));
    }
    if (workspace.error) state.SkipWithError("an evaluation failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(evaluate_plotted_expression);

// The same expression evaluated from its code each time (five codes take
// turns), as an assignment does: what the translation costs.
void evaluate_changing_codes(benchmark::State& state) {
    const char* texts[] = {"x^3-2*sin(x)/(1+x^2)", "x^3-2*sin(x)/(1+x^2)+0",
                           "x^3-2*sin(x)/(1+x^2)+1", "x^3-2*sin(x)/(1+x^2)+2",
                           "x^3-2*sin(x)/(1+x^2)+3"};
    char codes[5][compiled_code_size];
    for (int i = 0; i < 5; ++i) {
        if (!prepare(state, texts[i], codes[i])) return;
    }
    workspace.variable['x' - 'a'] = 0.5;
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate_code(codes[next]));
        next = (next + 1) % 5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(evaluate_changing_codes);

// A sum of a million terms: the body is compiled once and evaluated a
// million times. Items are terms.
void evaluate_long_sum(benchmark::State& state) {
    char code[compiled_code_size];
    if (!prepare(state, "[k=1,1000000,,1/k^2]", code)) return;
    double sum = 0;
    for (auto _ : state) {
        sum = evaluate_code(code);
        benchmark::DoNotOptimize(sum);
    }
    if (workspace.error) state.SkipWithError("the sum failed");
    state.counters["sum"] = sum;
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(evaluate_long_sum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
