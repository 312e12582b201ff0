// expr/limits.h: the sizes the program's buffers are built with: the command
// line, the variables, the expression slots and their compiled code.
#pragma once

constexpr int line_buffer_size = 162;     // 161 characters and the terminator
constexpr int variable_count = 26;        // a..z
constexpr int slot_count = 10;            // 0 = current expression, 1-9 = #1..#9
constexpr int expression_text_size = 80;  // 79 characters and the terminator
// The code of any text that fits a slot: every code character but a blank
// comes from a typed one, or is the "+" a subtraction adds (a minus after an
// operand, so at most one for every two typed characters), and each token
// is followed by one blank: at most three code characters a typed one.
constexpr int compiled_code_size = 3 * (expression_text_size - 1) + 1;
constexpr int message_buffer_size = 660;  // the longest text formatted for the text window
