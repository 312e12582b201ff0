// bench/integral_bench.cpp: `integrate` beside Arb's rigorous integration
// (acb_calc_integrate, at 53 bits) and scipy's quad on the same integrands in
// the same run. For each: the processor time of each (the best of a few
// runs), Tarvex's interval and its ratio of time to Arb's (the aim is at
// most 2), whether the interval holds Arb's value at 128 bits, and whether
// quad's claimed error holds. Built where Debian's libflint-arb-dev is
// installed; quad's column needs /usr/bin/python3 with python3-scipy.
#include <acb_calc.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "analysis/proven_integral.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

// Shared by `run`: the command text is copied here first, cut to line_buffer_size by snprintf, so
// the command loop works on a writable buffer of its own.
char line[line_buffer_size];

// Processor time of the whole process, not clock time, so threads are counted and time spent
// waiting for a processor on a shared machine is not.
double processor_seconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The fewest processor seconds over `runs` calls of `work`; with zero runs it returns 1e300.
double best_time(const std::function<void()>& work, int runs) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        double start = processor_seconds();
        work();
        best = std::fmin(best, processor_seconds() - start);
    }
    return best;
}

// The integrands on Arb's complex balls (order: 0, or 1 where the
// integrator asks whether the function is holomorphic on z).
using ArbIntegrand = void (*)(acb_t result, const acb_t z, slong prec);

// Adapter for acb_calc_integrate, which hands back the integrand pointer as void*. Both order 0
// and order 1 use the same ball evaluation; any higher order aborts. Returning 0 is Arb's
// convention for success.
int arb_function(acb_ptr result, const acb_t z, void* integrand, slong order, slong prec) {
    if (order > 1) flint_abort();
    reinterpret_cast<ArbIntegrand>(integrand)(result, z, prec);
    return 0;
}

// sin(exp(z) + z), built in place in r.
void sine_of_exp(acb_t r, const acb_t z, slong prec) {
    acb_exp(r, z, prec);
    acb_add(r, r, z, prec);
    acb_sin(r, r, prec);
}
// exp(-z^2).
void gaussian(acb_t r, const acb_t z, slong prec) {
    acb_mul(r, z, z, prec);
    acb_neg(r, r);
    acb_exp(r, r, prec);
}
// 4 / (1 + z^2).
void four_over(acb_t r, const acb_t z, slong prec) {
    acb_mul(r, z, z, prec);
    acb_add_ui(r, r, 1, prec);
    acb_inv(r, r, prec);
    acb_mul_ui(r, r, 4, prec);
}
// z^3 - 2z + 1 in the form (z^2 - 2)*z + 1, using a temporary t for z^2 - 2.
void cubic(acb_t r, const acb_t z, slong prec) {
    acb_t t;
    acb_init(t);
    acb_mul(t, z, z, prec);
    acb_sub_ui(t, t, 2, prec);
    acb_mul(r, t, z, prec);
    acb_add_ui(r, r, 1, prec);
    acb_clear(t);
}
void tangent(acb_t r, const acb_t z, slong prec) { acb_tan(r, z, prec); }
// The sum over k = 1..1000 of sin(kz)/k^2. r is zeroed before the loop because it accumulates the
// terms; k*k is at most 1,000,000, so it fits in ulong.
void ripples(acb_t r, const acb_t z, slong prec) {
    acb_t t;
    acb_init(t);
    acb_zero(r);
    for (ulong k = 1; k <= 1000; ++k) {
        acb_mul_ui(t, z, k, prec);
        acb_sin(t, t, prec);
        acb_div_ui(t, t, k * k, prec);
        acb_add(r, r, t, prec);
    }
    acb_clear(t);
}

// One test case: a and b are the bounds of the integral, and arb is the same function on Arb's
// balls.
struct Integrand {
    const char* expression;  // the program's, and after '|' Python's where they differ
    const char* plot;        // the graph the integral is asked on
    double a, b;
    ArbIntegrand arb;
};

// Arb's integral from a to b at `prec` bits, with absolute tolerance 2^-prec (2^-53 at 53 bits).
// Only the real part of the complex result is kept in `value`.
void arb_integral(const Integrand& f, slong prec, arb_t value) {
    acb_t result, a, b;
    acb_init(result);
    acb_init(a);
    acb_init(b);
    acb_set_d(a, f.a);
    acb_set_d(b, f.b);
    mag_t tolerance;
    mag_init(tolerance);
    mag_set_ui_2exp_si(tolerance, 1, -prec);
    acb_calc_integrate(result, arb_function, reinterpret_cast<void*>(f.arb), a, b, prec, tolerance,
                       nullptr, prec);
    arb_set(value, acb_realref(result));
    mag_clear(tolerance);
    acb_clear(result);
    acb_clear(a);
    acb_clear(b);
}

// Clears the error flag before each command. take_dialogue_output collects the command's printed
// output so it does not pile up between runs.
void run(const char* text) {
    workspace.error = false;
    std::snprintf(line, sizeof line, "%s", text);
    run_command_line(line);
    take_dialogue_output();
}

// program_text is the part before '|'. When there is no '|', find gives npos and substr keeps the
// whole string. The plot is drawn once, before any timing, so the integral is asked on that graph.
void compare(const Integrand& f, int runs) {
    std::string expression = f.expression;
    std::string program_text = expression.substr(0, expression.find('|'));
    reset_program();
    run(f.plot);
    ProvenIntegral ours{};
    double ours_time = best_time(
        [&] {
            // A new budget for each timed run, so a run starts with the full question_step_limit
            // and not with what an earlier run left.
            QuestionBudget budget{0, question_step_limit, false};
            ours = integrate_curve(0, -1, f.a, f.b, &budget);
        },
        runs);

    arb_t value, truth;
    arb_init(value);
    arb_init(truth);
    // Only the 53-bit integral is timed; the 128-bit one serves as the reference value.
    double arb_time = best_time([&] { arb_integral(f, 53, value); }, runs);
    arb_integral(f, 128, truth);
    double truth_middle = arf_get_d(arb_midref(truth), ARF_RND_NEAR);
    // The radius is widened by |mid|*2^-53 to cover rounding the midpoint to a double. For a truth
    // near 2, that adds 2^-52.
    double truth_radius = mag_get_d(arb_radref(truth)) + std::fabs(truth_middle) * 0x1p-53;

    std::printf("%s from %g to %g\n", program_text.c_str(), f.a, f.b);
    std::printf("  Arb 128 bits  %.17g +/- %.2g\n", truth_middle, truth_radius);
    // No number is printed when the outcome is undefined or the interval's width is not finite.
    if (ours.outcome == IntegralOutcome::undefined || !std::isfinite(width(ours.value))) {
        std::printf("  Tarvex        no number (%s)  %9.3f ms\n",
                    ours.outcome == IntegralOutcome::undefined ? "undefined" : "budget",
                    1e3 * ours_time);
    } else {
        // Halving each end before adding keeps lo + hi from overflowing.
        double middle = ours.value.lo / 2 + ours.value.hi / 2;
        // The result holds when the interval meets the 128-bit ball [mid - radius, mid + radius].
        bool holds = ours.value.lo <= truth_middle + truth_radius &&
                     ours.value.hi >= truth_middle - truth_radius;
        std::printf("  Tarvex        %.17g +/- %.2g  %9.3f ms  %s%s\n", middle,
                    width(ours.value) / 2, 1e3 * ours_time, holds ? "holds" : "FAILS",
                    ours.outcome == IntegralOutcome::stopped ? " (budget)" : "");
    }
    std::printf("  Arb 53 bits   %.17g +/- %.2g  %9.3f ms  Tarvex/Arb %.2f\n",
                arf_get_d(arb_midref(value), ARF_RND_NEAR), mag_get_d(arb_radref(value)),
                1e3 * arb_time, ours_time / arb_time);

    // The expression is single-quoted for the shell. std::to_string writes the bounds with six
    // decimals, which is exact for every bound listed in main.
    std::string command = "/usr/bin/python3 " TARVEX_BENCH_DIR "/integral_bench.py '" + expression +
                          "' " + std::to_string(f.a) + " " + std::to_string(f.b) + " " +
                          std::to_string(runs) + " 2>/dev/null";
    double quad_value = 0, quad_error = 0, quad_time = 0;
    std::FILE* pipe = popen(command.c_str(), "r");
    // quad counts as run only when all three numbers (value, claimed error, time) were read.
    bool quad_ran = pipe != nullptr &&
                    std::fscanf(pipe, "%lf %lf %lf", &quad_value, &quad_error, &quad_time) == 3;
    if (pipe != nullptr) pclose(pipe);
    if (quad_ran) {
        // quad's claim holds when its distance from the 128-bit midpoint is within its claimed
        // error plus the reference radius.
        double off = std::fabs(quad_value - truth_middle);
        std::printf("  scipy quad    %.17g, claims %.2g, is off %.2g  %9.3f ms  its claim %s\n",
                    quad_value, quad_error, off, 1e3 * quad_time,
                    off <= quad_error + truth_radius ? "holds" : "FAILS");
    } else {
        std::printf("  scipy quad    not run (no /usr/bin/python3 with scipy)\n");
    }
    arb_clear(value);
    arb_clear(truth);
}

}  // namespace

int main() {
    // The plot's range and the integral's bounds need not match: the Gaussian is drawn on -5..5
    // but integrated from -1000 to 1000.
    const Integrand integrands[] = {
        {"sin(x+exp(x))|sin(x+exp(x))", "plot x;sin(x+exp(x));0,8", 0, 8, sine_of_exp},
        {"exp(-x^2)", "plot x;exp(-x^2);-5,5", -1000, 1000, gaussian},
        {"4/(1+x^2)", "plot x;4/(1+x^2);0,1", 0, 1, four_over},
        {"x^3-2*x+1", "plot x;x^3-2*x+1;-2,3", -2, 3, cubic},
        {"tan(x)", "plot x;tan(x);0,1.5", 0, 1.5, tangent},
        {"[k=1,1000,,sin(k*x)/k^2]|sum(sin(k*x)/k**2 for k in range(1,1001))",
         "plot x;[k=1,1000,,sin(k*x)/k^2];0,3", 0, 3, ripples},
    };
    for (const Integrand& f : integrands) compare(f, 3);
    return 0;
}
