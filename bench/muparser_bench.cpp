// bench/muparser_bench.cpp: the evaluator beside muparser, a compiled-bytecode
// expression library, in one process on the same four expressions: each is
// translated once and evaluated again and again with a moving variable, as a
// sum or a trace does. Rounds of each take turns, so the machine's noise falls
// on both alike; the figures are the medians of the rounds, in nanoseconds of
// processor time per evaluation, and their ratio (below 1: the evaluator is
// faster).
#include <muParser.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/program.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

constexpr int rounds = 21;
constexpr int evaluations_per_round = 200000;

struct Expression {
    const char* text;    // as typed here
    const char* peer;    // the same in muparser's language
    char moving;         // the variable that moves
    double first, step;  // its values: first, first + step, ...
    char fixed;          // another variable, held at `fixed_value`, or 0
    double fixed_value;
};

const Expression expressions[] = {
    {"1/k^2", "1/k^2", 'k', 1, 1, 0, 0},
    {"x^3-2*sin(x)/(1+x^2)", "x^3-2*sin(x)/(1+x^2)", 'x', -10, 20.0 / evaluations_per_round, 0, 0},
    {"(a^2/sin(2*:p/b))-a/2", "(a^2/sin(2*_pi/b))-a/2", 'a', 0.5, 1e-5, 'b', 3},
    {"2*sin(k)", "2*sin(k)", 'k', 1, 1, 0, 0},
};

double& variable(char letter) { return workspace.variable[letter - 'a']; }

// The processor time of this thread: on a busy machine the time the thread
// waits for a processor would swamp what is measured.
double now_ns() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e9 + now.tv_nsec;
}

// Nanoseconds per evaluation of one round; `total` keeps the values alive.
double time_program(const Expression& e, const Program& program, double* total) {
    double& moving = variable(e.moving);
    double start = now_ns();
    for (int i = 0; i < evaluations_per_round; ++i) {
        moving = e.first + i * e.step;
        *total += run_program(program);
    }
    return (now_ns() - start) / evaluations_per_round;
}

double time_peer(const Expression& e, mu::Parser& parser, double* moving, double* total) {
    double start = now_ns();
    for (int i = 0; i < evaluations_per_round; ++i) {
        *moving = e.first + i * e.step;
        *total += parser.Eval();
    }
    return (now_ns() - start) / evaluations_per_round;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    reset_program();
    std::printf("%-24s %12s %12s %8s\n", "expression", "tarvex ns", "muparser ns", "ratio");
    bool agreed = true;
    for (const Expression& e : expressions) {
        char code[compiled_code_size];
        if (compile_expression(e.text, code, sizeof code) != 1) return 1;
        Program program;
        translate_program(code, &program);
        if (e.fixed != 0) variable(e.fixed) = e.fixed_value;

        double peer_moving = 0;
        double peer_fixed = e.fixed_value;
        mu::Parser parser;
        parser.DefineVar(std::string(1, e.moving), &peer_moving);
        if (e.fixed != 0) parser.DefineVar(std::string(1, e.fixed), &peer_fixed);
        parser.SetExpr(e.peer);

        std::vector<double> ours, theirs;
        double our_total = 0, their_total = 0;
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                ours.push_back(time_program(e, program, &our_total));
                theirs.push_back(time_peer(e, parser, &peer_moving, &their_total));
            } else {
                theirs.push_back(time_peer(e, parser, &peer_moving, &their_total));
                ours.push_back(time_program(e, program, &our_total));
            }
        }
        if (workspace.error ||
            !(std::fabs(our_total - their_total) <= 1e-9 * std::fabs(their_total))) {
            std::printf("%s: the two disagree (%.17g against %.17g)\n", e.text, our_total,
                        their_total);
            agreed = false;
        }
        double a = median(ours);
        double b = median(theirs);
        std::printf("%-24s %12.2f %12.2f %8.2f\n", e.text, a, b, a / b);
    }
    return agreed ? 0 : 1;
}
