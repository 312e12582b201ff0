// expr/evaluation_stack.cpp: the one evaluation stack that every evaluation,
// nested ones included, shares.
#include "expr/evaluate.h"
#include "expr/report.h"
#include "expr/workspace.h"

EvaluationStack evaluation_stack = {{}, -1};

namespace {

// An operator one operand short, or more values pending than the stack holds:
// the evaluation ends with the error flag set and the program goes on.
void report_stack_fault() { report_error(Message::stack_fault); }

}  // namespace

void empty_evaluation_stack() { evaluation_stack.top = -1; }

void push_value(double value) {
    if (workspace.error) {  // a failed evaluation leaves nothing behind
        empty_evaluation_stack();
        return;
    }
    if (evaluation_stack.top + 1 >= evaluation_stack_size) {  // full?
        report_stack_fault();
        empty_evaluation_stack();
        return;
    }
    evaluation_stack.value[++evaluation_stack.top] = value;
}

double pop_value() {
    if (evaluation_stack.top < 0) {  // an operator one operand short
        report_stack_fault();
        return 0;
    }
    return evaluation_stack.value[evaluation_stack.top--];
}
