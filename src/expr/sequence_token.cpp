// expr/sequence_token.cpp: a sequence token's parts, compiled and valued.
#include "expr/sequence_token.h"

#include <cstring>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/limits.h"
#include "expr/postfix_code.h"
#include "expr/sequence.h"
#include "expr/workspace.h"

// The syntax check runs first and ensures an '=' and three commas before the bracket, so strchr
// finds the '=' and each of the first three scans stops at a comma.
bool split_token(const char* token, SequenceToken* split) {
    if (!check_sequence_syntax(token)) return false;
    split->index = token[1] - 'a';
    const char* p = std::strchr(token, '=') + 1;
    for (int k = 0; k < 4; ++k) {
        const char* end = p;
        while (*end != '\0' && *end != ',' && !is_sequence_closing(*end)) ++end;
        // The body may hold commas or brackets of its own, so its end comes from find_sequence_end
        // rather than from the scan.
        if (k == 3) {  // the body runs to the closing bracket
            end = find_sequence_end(token);
            if (end == nullptr) return false;
        }
        split->part[k] = p;
        split->length[k] = static_cast<int>(end - p);
        p = end + 1;
    }
    return true;
}

bool compile_part(const SequenceToken& split, int k, char* code, Program* program) {
    char text[sequence_part_size];
    // A part too long for the buffer is refused here without a report.
    if (split.length[k] >= sequence_part_size) return false;
    std::memcpy(text, split.part[k], split.length[k]);
    text[split.length[k]] = '\0';
    if (compile_expression(text, code, compiled_code_size) != 1) return false;
    translate_program(code, program);
    return true;
}

bool part_value(const SequenceToken& split, int k, double* value) {
    char code[compiled_code_size];
    Program program;
    if (!compile_part(split, k, code, &program)) return false;
    // The caller's quiet setting is saved and restored around the run, so a held-back message
    // stays unprinted.
    bool quiet = workspace.quiet;
    workspace.quiet = true;
    *value = run_program(program);
    workspace.quiet = quiet;
    if (!workspace.error) return true;
    // The error flag is cleared and the stack emptied, so the failure reaches the caller only as
    // false.
    workspace.error = false;
    empty_evaluation_stack();
    return false;
}
