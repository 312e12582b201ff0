// graph/range_reader.cpp: reading the values after a graph command's name.
// The argument is cut at each comma; each piece is compiled and evaluated
// alone, so that one grammar, the expressions', holds for every such value.
#include "graph/range_reader.h"

#include <cstring>

#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/limits.h"
#include "expr/report.h"
#include "expr/workspace.h"

bool read_values(const char* argument, double* values, int most, int* count) {
    *count = 0;
    const char* p = argument;
    while (*p == ' ') ++p;
    if (*p == '\0') return true;
    for (;;) {
        const char* end = std::strchr(p, ',');
        std::size_t length = end == nullptr ? std::strlen(p) : static_cast<std::size_t>(end - p);
        if (*count == most || length >= static_cast<std::size_t>(expression_text_size)) {
            report_error(Message::command_syntax);
            return false;
        }
        char text[expression_text_size];
        std::memcpy(text, p, length);
        text[length] = '\0';
        char code[compiled_code_size];
        if (compile_expression(text, code, sizeof code) != 1) return false;
        values[*count] = evaluate_code(code);
        if (workspace.error) return false;
        ++*count;
        if (end == nullptr) return true;
        p = end + 1;
    }
}
