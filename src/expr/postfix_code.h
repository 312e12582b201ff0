// expr/postfix_code.h: the reader of postfix code, the blank-separated tokens
// the compiler writes and the evaluator runs: which character opens which
// kind of token, where a token ends and what a number token reads.
#pragma once

inline bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_sequence_opening(char c) { return c == '[' || c == '{'; }
inline bool is_sequence_closing(char c) { return c == ']' || c == '}'; }
// A number token starts with a digit or "."; a name with a letter.
inline bool starts_number(char c) { return is_digit(c) || c == '.'; }
inline bool starts_operand(char c) {
    return is_lower(c) || starts_number(c) || is_sequence_opening(c);
}
// The operators and function codes, each a token of one character
// (expr/operations.h).
bool is_operation_code(char c);
// The binary operators: "+", "*", "/", "%", "^" and "\".
bool is_binary_operation_code(char c);

// The first "]" or "}" after a sequence's opening bracket, or nullptr: a
// sequence closes at the first closing bracket of either kind.
const char* find_sequence_end(const char* opening);
// The end of the token at `token`: just after a sequence's closing bracket
// (the terminator when it has none), else the next blank or the terminator.
const char* find_token_end(const char* token);
// The next blank or the terminator.
const char* skip_to_blank(const char* p);

// The value of the longest prefix of the number token at `token` of the form
// digits ["." digits] ["e" [sign] digits]: '1.2.3' reads 1.2, "." alone 0.
// Infinite when the number is beyond the double range.
double read_number(const char* token);
