// expr/sequence_token.h: a sum's or product's token taken apart for the walks
// that run its terms themselves (the derivatives and the enclosures): its
// index, its parts compiled, and the value of a bound or step.
#pragma once

#include "expr/program.h"

// A part of a sequence token, compiled and evaluated as a value.
struct SequenceToken {
    int index;
    const char* part[4];  // lower, upper, step, body: each ends at "," or the bracket
    int length[4];
};

// Takes `token` ("[k=1,10,,body]") apart; false where it is malformed.
bool split_token(const char* token, SequenceToken* split);
// Part k compiled into `code` (compiled_code_size) and translated.
bool compile_part(const SequenceToken& split, int k, char* code, Program* program);
// Part k's value with the variables as they are, silently; false where the
// evaluator fails. The bounds and the step are taken as constants, which
// they are between the jumps of the count of terms.
bool part_value(const SequenceToken& split, int k, double* value);
