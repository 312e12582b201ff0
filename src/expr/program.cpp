// expr/program.cpp: translating postfix code into a program. Translating
// reports nothing: every failure is reported when its step runs, so messages
// come in the order the code meets them.
#include "expr/program.h"

#include <cfloat>
#include <cmath>

#include "expr/postfix_code.h"

namespace {

Operation operation_of(char code) {
    switch (code) {
        case '+':
            return Operation::add;
        case '*':
            return Operation::multiply;
        case '/':
            return Operation::divide;
        case '\\':
            return Operation::floor_divide;
        case '%':
            return Operation::remainder;
        case '^':
            return Operation::power;
        case '-':
            return Operation::negate;
        case 'A':
            return Operation::absolute;
        case 'N':
            return Operation::ln;
        case 'L':
            return Operation::log10;
        case 'H':
            return Operation::sinh;
        case 'I':
            return Operation::cosh;
        case 'J':
            return Operation::tanh;
        case 'S':
            return Operation::sin;
        case 'C':
            return Operation::cos;
        case 'T':
            return Operation::tan;
        case 'E':
            return Operation::exp;
        case 'U':
            return Operation::asin;
        case 'V':
            return Operation::acos;
        case 'W':
            return Operation::atan;
        case 'Q':
            return Operation::sqrt;
        case '!':
            return Operation::factorial;
        case '#':
            return Operation::reference;
        default:
            return Operation::unknown;
    }
}

// How many values a step takes from the stack, and how many it leaves.
struct StackEffect {
    int taken;
    int left;
};

StackEffect stack_effect(Operation operation) {
    switch (operation) {
        case Operation::number:
        case Operation::number_too_large:
        case Operation::variable:
        case Operation::sum:
        case Operation::product:
            return {0, 1};
        case Operation::add:
        case Operation::multiply:
        case Operation::divide:
        case Operation::floor_divide:
        case Operation::remainder:
        case Operation::power:
            return {2, 1};
        case Operation::unknown:  // ends the evaluation
            return {0, 0};
        default:
            return {1, 1};
    }
}

// Whether every step finds its operands among the values pushed before it
// by the program itself, with one left for the result; and the most values
// pending at once.
void measure_stack(Program* program) {
    int pending = 0;
    program->self_contained = true;
    program->most_pending = 0;
    for (int i = 0; i < program->count; ++i) {
        StackEffect effect = stack_effect(program->step[i].operation);
        if (pending < effect.taken) program->self_contained = false;
        pending += effect.left - effect.taken;
        if (pending > program->most_pending) program->most_pending = pending;
    }
    if (pending < 1) program->self_contained = false;
}

// A number 2 followed by a power becomes one square of the value before them.
void fold_squares(Program* program) {
    int kept = 0;
    for (int i = 0; i < program->count; ++i) {
        const Step& step = program->step[i];
        Step* previous = kept > 0 ? &program->step[kept - 1] : nullptr;
        if (step.operation == Operation::power && previous != nullptr &&
            previous->operation == Operation::number && previous->number == 2) {
            *previous = {Operation::square, 0, 0};
            continue;
        }
        program->step[kept++] = step;
    }
    program->count = kept;
}

}  // namespace

void translate_program(const char* code, Program* program, bool squares) {
    int count = 0;
    char previous_last = '\0';  // last character of the token before
    const char* p = code;
    while (*p != '\0') {
        if (*p == ' ') {
            ++p;
            continue;
        }
        Step& step = program->step[count];
        if (count == max_program_steps - 1) {  // longer than any compiled code: stop here
            step = {Operation::unknown, 0, 0};
            ++count;
            break;
        }
        char c = *p;
        const char* end = p + 1;
        if (starts_number(c)) {
            end = skip_to_blank(p);
            double number = read_number(p);
            step = {std::isinf(number) ? Operation::number_too_large : Operation::number, 0,
                    number};
        } else if (is_lower(c)) {
            end = skip_to_blank(p);
            step = {Operation::variable, static_cast<std::int16_t>(c - 'a'), 0};
        } else if (is_sequence_opening(c)) {
            // the token runs to its closing bracket; what a repaired leading
            // operator glued after it ('{i=1,3,,i}!') is ignored, as after a number
            end = skip_to_blank(find_token_end(p));
            step = {c == '[' ? Operation::sum : Operation::product,
                    static_cast<std::int16_t>(p - code), 0};
        } else if (c == ':' && is_lower(previous_last)) {
            step = {Operation::constant, static_cast<std::int16_t>(previous_last - 'a'), 0};
        } else if (is_operation_code(c)) {
            step = {operation_of(c), 0, 0};
        } else {
            step = {Operation::unknown, 0, 0};
        }
        previous_last = end[-1];
        ++count;
        p = end;
    }
    program->code = code;
    program->count = count;
    measure_stack(program);
    // x87 arithmetic would square with extended range, past pow's overflow
    if (squares && program->self_contained && FLT_EVAL_METHOD != 2) fold_squares(program);
}
