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
