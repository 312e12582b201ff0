// expr/evaluate.h: the evaluator of postfix code and its shared stack.
#pragma once

constexpr int evaluation_stack_size = 50;

struct EvaluationStack {
    double value[evaluation_stack_size];
    int top;  // index of the top value, -1 when empty
};

extern EvaluationStack evaluation_stack;

void empty_evaluation_stack();
// With the error flag set, empties the stack and pushes nothing.
void push_value(double value);
double pop_value();

struct Program;

// The value of `code` with the current variables; 0 with the error flag set
// when the evaluation failed (its message has been reported).
double evaluate_code(const char* code);
// The same for a code translated before (expr/program.h), for a code that
// is evaluated many times.
double run_program(const Program& program);

// The evaluator's own record as at start: no sequence or stored function
// running, and every stored function's program compared with its slot again
// at its next use.
void reset_evaluator();

// The ways a program is run. All are on as the program starts, and all give
// the same values, flags, messages and stack; tests and benchmarks turn the
// faster ones off to hold them against the step-by-step run.
struct EvaluationPaths {
    bool direct;   // a self-contained program on the stack directly
    bool blocked;  // the loops over many values in blocks (expr/block.h)
};
extern EvaluationPaths evaluation_paths;

// Whether `program` would run directly now: self-contained, the error flag
// clear, room on the stack for all it pushes, values held in registers.
bool runs_directly(const Program& program);
