// expr/program.h: compiled programs. A postfix code is translated once into a
// flat array of typed operations, numbers converted and variables, constants
// and stored-function references resolved, and the program is held with the
// code it came from; whoever evaluates a code many times (a sum's body, a
// traced curve, plot's sampling) translates it once and runs the program.
#pragma once

#include <cfloat>
#include <cstdint>

#include "expr/operations.h"

// The x87 programs round each result to double as it goes onto the stack,
// which a value held in a register would not be: they take every step
// through the stack.
constexpr bool values_in_registers = FLT_EVAL_METHOD != 2;

struct Step {
    Operation operation;
    std::int16_t index;  // variable, constant or token position
    double number;
};

// Codes come from compile_expression, whose destinations hold at most 255
// characters; every token is followed by a blank, so 128 steps hold any of them.
constexpr int max_program_steps = 128;

struct Program {
    const char* code;  // the code translated, which holds the sequence tokens
    int count;
    // Whether every step finds its operands among the values the program
    // itself pushed, and one value is left at the end: such a program can be
    // run without testing the stack at each step.
    bool self_contained;
    int most_pending;                  // the most values the program has pending at once
    bool fused;                        // whether steps were joined (see translate_program)
    Step step[max_program_steps + 1];  // and the end
};

// How many values a step takes from the stack, and how many it leaves; for
// the steps of a translation before they are joined.
struct StackEffect {
    int taken;
    int left;
};
StackEffect stack_effect(Operation operation);

// Translates `code`, which must outlive the program. A power whose exponent
// is typed as the number 2 squares (x*x is the correctly rounded square,
// which the library's pow(x, 2) is not always). A self-contained program's
// steps are joined, unless `fuse` is false: the number 2 and the squaring;
// an addition, multiplication or division and the number or variable pushed
// just before it as its operand; a name and the constant it names; a
// negation and an addition; a number and its negation; the number 3 and a
// power, then a variable and that cube. The x87 programs keep every step and
// pow.
void translate_program(const char* code, Program* program, bool fuse = true);

// `from` as the translation of `code`, a copy of its code.
void copy_program(const Program& from, const char* code, Program* to);
