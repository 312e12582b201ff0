// expr/program.cpp: translating postfix code into a program. Translating
// reports nothing: every failure is reported when its step runs, so messages
// come in the order the code meets them.
#include "expr/program.h"

#include <cfloat>
#include <cmath>

#include "expr/postfix_code.h"
#include "expr/workspace.h"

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

}  // namespace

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
        case Operation::squaring:
            return {2, 1};
        case Operation::unknown:  // ends the evaluation
            return {0, 0};
        default:
            return {1, 1};
    }
}

namespace {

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

// Joins two steps in a row into `first`; false when they do not join.
bool join(Step* first, const Step& second) {
    Operation one = first->operation;
    Operation two = second.operation;
    bool number = one == Operation::number;
    bool variable = one == Operation::variable;
    switch (two) {
        case Operation::constant:  // the name before ":" only names the constant
            if (!variable) return false;
            *first = {Operation::number, 0, workspace.constant[second.index]};
            return true;
        case Operation::squaring:  // the number 2 and its squaring
            if (!number) return false;
            first->operation = Operation::square;
            return true;
        case Operation::square:
            if (!variable) return false;
            first->operation = Operation::square_variable;
            return true;
        case Operation::power:  // the number 3 and its power
            if (!number || first->number != 3) return false;
            first->operation = Operation::cube;
            return true;
        case Operation::cube:
            if (!variable) return false;
            first->operation = Operation::cube_variable;
            return true;
        case Operation::negate:  // a number negated is the negative number
            if (!number) return false;
            first->number = -first->number;
            return true;
        case Operation::add:
            if (one == Operation::negate) {
                first->operation = Operation::subtract;  // a + -b is a - b, bit for bit
                return true;
            }
            if (!number && !variable) return false;
            first->operation = number ? Operation::add_number : Operation::add_variable;
            return true;
        case Operation::multiply:
            if (!number && !variable) return false;
            first->operation = number ? Operation::multiply_number : Operation::multiply_variable;
            return true;
        case Operation::divide:
            if (!number && !variable) return false;
            first->operation = number ? Operation::divide_number : Operation::divide_variable;
            return true;
        default:
            return false;
    }
}

// Steps in a row that join become one, as long as the last two kept join.
void join_steps(Program* program) {
    int kept = 0;
    for (int i = 0; i < program->count; ++i) {
        program->step[kept++] = program->step[i];
        while (kept >= 2 && join(&program->step[kept - 2], program->step[kept - 1])) {
            --kept;
            program->fused = true;
        }
    }
    program->count = kept;
}

}  // namespace

void translate_program(const char* code, Program* program, bool fuse) {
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
            // x87 arithmetic would square with extended range, past pow's overflow
            if (step.operation == Operation::power && count > 0 && FLT_EVAL_METHOD != 2 &&
                program->step[count - 1].operation == Operation::number &&
                program->step[count - 1].number == 2) {
                step.operation = Operation::squaring;
            }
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
    program->fused = false;
    // the x87 programs take every step through the stack, rounding each value
    if (fuse && program->self_contained && FLT_EVAL_METHOD != 2) join_steps(program);
    program->step[program->count] = {Operation::end, 0, 0};
}
