// expr/postfix_code.cpp: the reader of postfix code: token ends and the
// value of a number token.
#include "expr/postfix_code.h"

#include <cstdlib>
#include <cstring>

namespace {

// A number token is never longer than the longest code a compile writes.
constexpr int number_text_size = 256;

}  // namespace

bool is_operation_code(char c) {
    return c != '\0' && std::strchr("+*/^%\\-NLHIJSCTEUVWAQ!#", c) != nullptr;
}

bool is_binary_operation_code(char c) { return c != '\0' && std::strchr("+*/%^\\", c) != nullptr; }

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
