// expr/compile.h: the expression compiler, from infix text to postfix code.
#pragma once

#include <cstddef>

// The work buffer of convert_to_postfix: room for a text of 255 characters
// after the minus rewrite, which can nearly double it.
constexpr std::size_t compile_work_size = 512;

// Compiles `text` into `code` (a buffer of `code_size` characters: 100 for a
// compiled slot, 80 for a sequence part, graph_code_size for graph_code).
// Returns 1 on success; 0 after reporting "Error 07" (whatever the quiet flag
// says) with the error flag set.
int compile_expression(const char* text, char* code, std::size_t code_size);

// The four passes; leaves `code` empty when a pass fails or its output would
// not fit `work` (compile_work_size characters) or `code`.
void convert_to_postfix(char* work, const char* text, char* code, std::size_t code_size,
                        const char* function_table, const char* precedence_table);
// 0 when the operands are exactly one more than the binary operators, else 1.
int check_operand_count(const char* code);
// Rewrites in place a code that passed the count but begins with an operator.
void repair_leading_operator(char* code);

// The function names as a keyword table (keyword_table.h): a function of one
// argument has a letter as its code; mod and div, written between their two
// operands, have none.
const char* function_names();
