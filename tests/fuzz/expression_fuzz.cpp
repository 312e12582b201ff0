// tests/fuzz/expression_fuzz.cpp: the compiler and the evaluator. The
// input's first line is an expression; the next lines, up to nine, are stored
// as #1 to #9 when they compile. Oracles: a value given without an error is
// finite and leaves the evaluation stack empty; run step by step, directly
// and with sums and products in blocks, it gives the same value, flag,
// stack, variables and messages.
#include <sys/time.h>

#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/interruption.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "fuzz/fuzz_support.h"
#include "support/evaluation_outcome.h"

namespace {

constexpr std::size_t longest_input = 1024;
constexpr std::size_t longest_text = 255;

// The next line of the input, cut at longest_text characters and at a NUL.
std::string next_line(const std::uint8_t** data, const std::uint8_t* end) {
    const std::uint8_t* start = *data;
    const std::uint8_t* stop = start;
    while (stop < end && *stop != '\n') ++stop;
    *data = stop < end ? stop + 1 : stop;
    std::string line(reinterpret_cast<const char*>(start), stop - start);
    line = line.substr(0, std::strlen(line.c_str()));
    return line.substr(0, longest_text);
}

// A sum may have a billion terms, which would take minutes under the
// sanitizers: a second of processor time interrupts an evaluation as Ctrl-C
// would (SIGVTALRM: libFuzzer keeps SIGALRM for its own timeout).
void interrupt_long_evaluation(int) { request_interrupt(); }

void arm_interruption(long seconds) {
    std::signal(SIGVTALRM, interrupt_long_evaluation);
    itimerval timer = {{0, 0}, {seconds, 0}};
    setitimer(ITIMER_VIRTUAL, &timer, nullptr);
}

EvaluationOutcome evaluate(const std::string& expression) {
    arm_interruption(1);
    for (int letter = 0; letter < variable_count; ++letter) {
        workspace.variable[letter] = letter - 12.5;
    }
    workspace.error = false;
    empty_evaluation_stack();
    std::size_t dialogue_before = fuzzed_dialogue().size();
    double value = evaluate_code(workspace.compiled[0]);
    if (!workspace.error && !std::isfinite(value)) {
        fuzz_failure("a value without an error is not finite", expression);
    }
    // A failure may leave values behind (the prompt empties the stack), but
    // never beyond its bounds.
    if (!workspace.error && evaluation_stack.top != -1) {
        fuzz_failure("the evaluation stack is not empty after a value", expression);
    }
    if (evaluation_stack.top < -1 || evaluation_stack.top >= evaluation_stack_size) {
        fuzz_failure("the evaluation stack is out of its bounds", expression);
    }
    arm_interruption(0);
    EvaluationOutcome outcome = outcome_now(1, value, fuzzed_dialogue().substr(dialogue_before));
    forget_interrupt();
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > longest_input) return 0;
    start_fuzzed_program(nullptr, 0);
    const std::uint8_t* end = data + size;
    std::string expression = next_line(&data, end);
    for (int slot = 1; slot < slot_count && data < end; ++slot) {
        std::string stored = next_line(&data, end);
        if (stored.size() >= expression_text_size) continue;
        if (compile_expression(stored.c_str(), workspace.compiled[slot], compiled_code_size)) {
            std::strcpy(workspace.expression[slot], stored.c_str());
        } else {
            workspace.compiled[slot][0] = '\0';
        }
        workspace.error = false;
    }
    empty_evaluation_stack();
    if (!compile_expression(expression.c_str(), workspace.compiled[0], compiled_code_size))
        return 0;
    // step by step, directly, and with sums and products in blocks
    const EvaluationPaths paths[] = {{false, false}, {true, false}, {true, true}};
    EvaluationOutcome first;
    for (const EvaluationPaths& path : paths) {
        evaluation_paths = path;
        EvaluationOutcome outcome = evaluate(expression);
        evaluation_paths = {true, true};
        if (outcome.dialogue.find("Interrupted.") != std::string::npos) return 0;  // by time
        if (&path == &paths[0]) {
            first = outcome;
        } else if (!(outcome == first)) {
            fuzz_failure("the ways of running disagree (value, flag, stack, variables or messages)",
                         expression);
        }
    }
    return 0;
}
