// expr/program.cpp: translating postfix code into a program. Translating
// reports nothing: every failure is reported when its step runs, so messages
// come in the order the code meets them.
#include "expr/program.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "expr/postfix_code.h"
#include "expr/workspace.h"

namespace {

// The operation of each code character: unknown for a character no row has.
struct CodeTable {
    Operation operation[256];
};

constexpr CodeTable make_code_table() {
    CodeTable table{};
    for (Operation& operation : table.operation) operation = Operation::unknown;
    for (int i = 0; i < operation_count; ++i) {
        char code = operation_rows[i].code;
        if (code != 0)
            table.operation[static_cast<unsigned char>(code)] = static_cast<Operation>(i);
    }
    return table;
}

constexpr CodeTable code_table = make_code_table();

Operation operation_of(char code) { return code_table.operation[static_cast<unsigned char>(code)]; }

}  // namespace

StackEffect stack_effect(Operation operation) {
    return {row_of(operation).taken, row_of(operation).left};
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

// A step and the one after it that become one step: a number or variable
// and the operation that takes it as its operand; a negation and an
// addition (a + -b is a - b, bit for bit).
struct JoinRule {
    Operation first;
    Operation second;
    Operation joined;
};

constexpr JoinRule join_rules[] = {
    {Operation::number, Operation::squaring, Operation::square},  // the number 2 and its squaring
    {Operation::variable, Operation::square, Operation::square_variable},
    {Operation::variable, Operation::cube, Operation::cube_variable},
    {Operation::number, Operation::add, Operation::add_number},
    {Operation::variable, Operation::add, Operation::add_variable},
    {Operation::negate, Operation::add, Operation::subtract},
    {Operation::number, Operation::multiply, Operation::multiply_number},
    {Operation::variable, Operation::multiply, Operation::multiply_variable},
    {Operation::number, Operation::divide, Operation::divide_number},
    {Operation::variable, Operation::divide, Operation::divide_variable},
};

// Joins two steps in a row into `first`; false when they do not join.
bool join(Step* first, const Step& second) {
    Operation one = first->operation;
    Operation two = second.operation;
    if (one == Operation::variable && two == Operation::constant) {
        // the name before ":" only names the constant
        *first = {Operation::number, 0, workspace.constant[second.index]};
        return true;
    }
    if (one == Operation::number && two == Operation::negate) {
        first->number = -first->number;  // a number negated is the negative number
        return true;
    }
    if (one == Operation::number && two == Operation::power && first->number == 3) {
        first->operation = Operation::cube;
        return true;
    }
    for (const JoinRule& rule : join_rules) {
        if (rule.first == one && rule.second == two) {
            first->operation = rule.joined;
            return true;
        }
    }
    return false;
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

void copy_program(const Program& from, const char* code, Program* to) {
    to->code = code;
    to->count = from.count;
    to->self_contained = from.self_contained;
    to->most_pending = from.most_pending;
    to->fused = from.fused;
    std::copy(from.step, from.step + from.count + 1, to->step);  // and the end
}
