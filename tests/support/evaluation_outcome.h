// tests/support/evaluation_outcome.h: what one evaluation leaves behind, bit
// for bit: for the test and the fuzz target that hold the evaluator's ways
// of running against each other.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "expr/evaluate.h"
#include "expr/workspace.h"

inline std::uint64_t bits(double value) {
    std::uint64_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

struct EvaluationOutcome {
    int compiled;  // what compile_expression answered
    std::uint64_t value;
    bool error;
    std::vector<std::uint64_t> stack;
    std::vector<std::uint64_t> variables;
    std::string dialogue;

    bool operator==(const EvaluationOutcome&) const = default;
};

// An evaluation that gave `value` and wrote `dialogue`, with the error flag,
// the evaluation stack and the variables as they stand now.
inline EvaluationOutcome outcome_now(int compiled, double value, std::string dialogue) {
    EvaluationOutcome outcome = {compiled, bits(value), workspace.error,
                                 {},       {},          std::move(dialogue)};
    for (int i = 0; i <= evaluation_stack.top; ++i) {
        outcome.stack.push_back(bits(evaluation_stack.value[i]));
    }
    for (double variable : workspace.variable) outcome.variables.push_back(bits(variable));
    return outcome;
}

// How GoogleTest shows one.
inline void PrintTo(const EvaluationOutcome& outcome, std::ostream* out) {
    *out << "compiled " << outcome.compiled << ", value " << std::hex << outcome.value << ", error "
         << outcome.error << ", stack of " << std::dec << outcome.stack.size() << ", dialogue \""
         << outcome.dialogue << "\"";
}
