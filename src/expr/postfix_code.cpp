// expr/postfix_code.cpp: the reader of postfix code: token ends and the
// value of a number token.
#include "expr/postfix_code.h"

#include <cstdlib>
#include <cstring>

#include "expr/operations.h"

namespace {

// A number token is never longer than the longest code a compile writes.
constexpr int number_text_size = 256;

// The code characters of the operations, and of those that take two values.
struct CodeSets {
    bool operation[256];
    bool binary[256];
};

constexpr CodeSets make_code_sets() {
    CodeSets sets{};
    for (const OperationRow& row : operation_rows) {
        if (row.code == 0) continue;
        sets.operation[static_cast<unsigned char>(row.code)] = true;
        sets.binary[static_cast<unsigned char>(row.code)] = row.taken == 2;
    }
    return sets;
}

constexpr CodeSets code_sets = make_code_sets();

}  // namespace

bool is_operation_code(char c) { return code_sets.operation[static_cast<unsigned char>(c)]; }

bool is_binary_operation_code(char c) { return code_sets.binary[static_cast<unsigned char>(c)]; }

const char* find_sequence_end(const char* opening) {
    const char* p = opening + 1;
    while (*p != '\0' && !is_sequence_closing(*p)) ++p;
    return *p == '\0' ? nullptr : p;
}

const char* skip_to_blank(const char* p) {
    while (*p != '\0' && *p != ' ') ++p;
    return p;
}

const char* find_token_end(const char* token) {
    if (is_sequence_opening(*token)) {
        const char* end = find_sequence_end(token);
        return end == nullptr ? token + std::strlen(token) : end + 1;
    }
    return skip_to_blank(token);
}

double read_number(const char* token) {
    const char* p = token;
    while (is_digit(*p)) ++p;
    if (*p == '.') {
        ++p;
        while (is_digit(*p)) ++p;
    }
    if (*p == 'e') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        if (is_digit(*exponent)) {
            p = exponent;
            while (is_digit(*p)) ++p;
        }
    }
    char text[number_text_size];
    int length = static_cast<int>(p - token);
    if (length >= number_text_size) length = number_text_size - 1;
    std::memcpy(text, token, length);
    text[length] = '\0';
    return std::strtod(text, nullptr);  // "." and "" read 0
}
