// bench/sum_bench.cpp: the cost of one term of a long sum, typed as a person
// types it ("[k=1,10000000,,1/k^2]"), beside the same sum through muparser
// (where Debian's libmuparser-dev is installed) in the same loop, and beside
// a loop of native code compiled here with the same flags. Rounds take
// turns, so the machine's noise falls on all alike; the figures are the
// medians of the rounds, in nanoseconds of processor time per term, and the
// ratios (below 1: the evaluator is faster). The evaluator's sum is timed
// with its blocks and without them (term by term, as before blocks). Last,
// the sums of the heavy plot, as many as it evaluates, beside native code,
// and a library function's call with each binary step that can follow it.
//
//     build/bench/sum_bench [TERMS]
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/workspace.h"
#include "support/test_support.h"

#if TARVEX_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int rounds = 7;

struct Expression {
    const char* body;  // as typed here, with the index `index`
    const char* peer;  // the same in muparser's language
    char index;        // the sum's index
    double (*native)(double index, double fixed);
    char fixed;  // another variable, held at `fixed_value`, or 0
    double fixed_value;
};

// The native loops' terms.
double inverse_square(double k, double) { return 1 / (k * k); }
double cubic(double k, double) { return k * k * k - 2 * std::sin(k) / (1 + k * k); }
double trigonometric(double a, double b) { return (a * a / std::sin(2 * M_PI / b)) - a / 2; }
double heavy_plot_term(double k, double x) { return std::sin(k * x) / k; }

const Expression expressions[] = {
    {"1/k^2", "1/k^2", 'k', inverse_square, 0, 0},
    {"k^3-2*sin(k)/(1+k^2)", "k^3-2*sin(k)/(1+k^2)", 'k', cubic, 0, 0},
    {"(a^2/sin(2*:p/b))-a/2", "(a^2/sin(2*_pi/b))-a/2", 'a', trigonometric, 'b', 3},
    // the heavy plot's term, at one point of its curve
    {"sin(k*x)/k", "sin(k*x)/k", 'k', heavy_plot_term, 'x', 0.37},
};

double& variable(char letter) { return workspace.variable[letter - 'a']; }

double now_ns() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e9 + now.tv_nsec;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Nanoseconds per term of the sum typed, with blocks or without.
double time_typed(const char* code, long terms, bool blocked, double* total) {
    evaluation_paths.blocked = blocked;
    double start = now_ns();
    *total = evaluate_code(code);
    double elapsed = now_ns() - start;
    evaluation_paths.blocked = true;
    if (workspace.error) std::exit(1);
    return elapsed / terms;
}

double time_native(const Expression& e, long terms, double* total) {
    volatile double fixed = e.fixed_value;  // not a constant the compiler could fold in
    double f = fixed;
    double start = now_ns();
    double sum = 0;
    for (double k = 1; k <= terms; ++k) sum += e.native(k, f);
    *total = sum;
    return (now_ns() - start) / terms;
}

#if TARVEX_HAVE_MUPARSER
double time_peer(mu::Parser& parser, double* index, long terms, double* total) {
    double start = now_ns();
    double sum = 0;
    for (double k = 1; k <= terms; ++k) {
        *index = k;
        sum += parser.Eval();
    }
    *total = sum;
    return (now_ns() - start) / terms;
}
#endif

// The heavy plot's sums: [k=1,1000,,sin(k*x)/k] at as many points of
// -10..10 as plot samples (281 for the range, 562 for the curve), beside the
// native loop at the same points; ns of processor time per term.
void time_plot_sums() {
    constexpr int points = 843;
    char code[compiled_code_size];
    if (compile_expression("[k=1,1000,,sin(k*x)/k]", code, sizeof code) != 1) std::exit(1);
    std::vector<double> ours, native;
    double our_total = 0, native_total = 0;
    for (int round = 0; round < 4 * rounds; ++round) {
        double start = now_ns();
        double total = 0;
        for (int i = 0; i < points; ++i) {
            variable('x') = -10 + i * (20.0 / points);
            total += evaluate_code(code);
        }
        ours.push_back((now_ns() - start) / (points * 1000.0));
        our_total = total;
        start = now_ns();
        total = 0;
        for (int i = 0; i < points; ++i) {
            volatile double point = -10 + i * (20.0 / points);
            double x = point;
            double sum = 0;
            for (double k = 1; k <= 1000; ++k) sum += heavy_plot_term(k, x);
            total += sum;
        }
        native.push_back((now_ns() - start) / (points * 1000.0));
        native_total = total;
    }
    // the quickest round of each: a plot is short, and the machine's noise
    // only ever adds to it
    double our_best = *std::min_element(ours.begin(), ours.end());
    double native_best = *std::min_element(native.begin(), native.end());
    std::printf("heavy plot's %d sums: %.2f ns a term, native %.2f, ratio %.2f%s\n", points,
                our_best, native_best, our_best / native_best,
                our_total == native_total ? "" : " (the totals differ)");
}

// A library function's loop takes the binary step after it along
// (expr/block.cpp): a sum for each step that can follow a call, with the
// call and its follower as the whole term, so the loop also takes the sum's
// running value; ns of processor time per term, the quickest of the rounds
// (the machine's noise only ever adds to a round).
void time_call_followers(long terms) {
    const char* const calls[] = {"sin(k)", "ln(k)"};
    // FOLLOWER as typed, "@" standing for the call
    const char* const followers[] = {
        "@",   "k+@", "@+2", "@+x", "@+k", "k-@",     "k*@",
        "@*2", "@*k", "k/@", "@/2", "@/k", "k div @", "2^@",
    };
    const char* const steps[] = {
        "(none)",
        "add",
        "add_number",
        "add_variable x",
        "add_variable k",
        "subtract",
        "multiply",
        "multiply_number",
        "multiply_variable",
        "divide",
        "divide_number",
        "divide_variable",
        "floor_divide",
        "power",
    };
    static_assert(std::size(followers) == std::size(steps));
    variable('x') = 0.37;
    std::printf("a call and the step after it as a sum's term, %ld terms, ns a term:\n", terms);
    std::printf("%-18s", "step after");
    for (const char* call : calls) std::printf(" %8s", call);
    std::printf("\n");
    for (std::size_t f = 0; f < std::size(followers); ++f) {
        std::printf("%-18s", steps[f]);
        for (const char* call : calls) {
            std::string body = followers[f];
            body.replace(body.find('@'), 1, call);
            std::string text = "[k=2," + std::to_string(terms) + ",," + body + "]";  // ln(1) is 0
            char code[compiled_code_size];
            if (compile_expression(text.c_str(), code, sizeof code) != 1) std::exit(1);
            double best = INFINITY;
            double total = 0;
            for (int round = 0; round < 3 * rounds; ++round) {
                best = std::fmin(best, time_typed(code, terms, true, &total));
            }
            std::printf(" %8.2f", best);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    long terms = argc > 1 ? std::atol(argv[1]) : 10000000;
    reset_program();
    std::printf("per term of a sum of %ld terms, ns of processor time (medians of %d rounds)\n",
                terms, rounds);
    std::printf("%-24s %8s %8s %8s %8s %10s %10s %10s\n", "body", "blocks", "one by one",
                "muparser", "native", "/muparser", "/native", "/unblocked");
    bool agreed = true;
    for (const Expression& e : expressions) {
        std::string text =
            std::string("[") + e.index + "=1," + std::to_string(terms) + ",," + e.body + "]";
        char code[compiled_code_size];
        if (compile_expression(text.c_str(), code, sizeof code) != 1) return 1;
        if (e.fixed != 0) variable(e.fixed) = e.fixed_value;
#if TARVEX_HAVE_MUPARSER
        double peer_index = 0;
        double peer_fixed = e.fixed_value;
        mu::Parser parser;
        parser.DefineVar(std::string(1, e.index), &peer_index);
        if (e.fixed != 0) parser.DefineVar(std::string(1, e.fixed), &peer_fixed);
        parser.SetExpr(e.peer);
#endif
        std::vector<double> blocked, single, peer, native;
        double blocked_total = 0, single_total = 0, peer_total = 0, native_total = 0;
        for (int round = 0; round < rounds; ++round) {
            blocked.push_back(time_typed(code, terms, true, &blocked_total));
            native.push_back(time_native(e, terms, &native_total));
#if TARVEX_HAVE_MUPARSER
            peer.push_back(time_peer(parser, &peer_index, terms, &peer_total));
#endif
            single.push_back(time_typed(code, terms, false, &single_total));
        }
        if (blocked_total != single_total) {
            std::printf("%s: blocks and terms one by one disagree\n", e.body);
            agreed = false;
        }
        double relative = 1e-9 * std::fabs(native_total);
        if (!(std::fabs(blocked_total - native_total) <= relative) ||
            (!peer.empty() && !(std::fabs(blocked_total - peer_total) <= relative))) {
            std::printf("%s: the sums disagree (%.17g, muparser %.17g, native %.17g)\n", e.body,
                        blocked_total, peer_total, native_total);
            agreed = false;
        }
        double ours = median(blocked);
        double theirs = peer.empty() ? NAN : median(peer);
        std::printf("%-24s %8.2f %10.2f %8.2f %8.2f %10.2f %10.2f %10.2f\n", e.body, ours,
                    median(single), theirs, median(native), ours / theirs, ours / median(native),
                    ours / median(single));
    }
    time_plot_sums();
    time_call_followers(std::min(terms, 1000000L));
    return agreed ? 0 : 1;
}
