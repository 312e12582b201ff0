// expr/messages.h: the numbered messages, each with its text and whether it is
// printed while a curve is traced (the quiet flag). report_error prints them.
#pragma once

enum class Message {
    unrecognized_command,      // Error 00
    command_syntax,            // Error 01
    number_out_of_range,       // Error 02
    argument_out_of_domain,    // Error 03, %s: the library's name of the function
    factorial_out_of_domain,   // Error 03 naming the factorial function
    argument_too_large,        // Error 04, %s: the library's name of the function
    approaching_infinity,      // Error 05
    division_by_zero,          // Error 06 of "/"
    integer_division_by_zero,  // Error 06 of div and mod
    expression_syntax,         // Error 07
    sequence_syntax,           // Error 09
    undefined_expression,      // Error 10
    horizontal_range,          // Error 11
    vertical_range,            // Error 12
    statistics_file_format,    // Error 13
    file_not_created,          // Error 14, %s: the file name
    data_file_not_opened,      // Error 15, %s: the file name
    stack_fault,               // Error 92
    unknown_code,              // Error 93
    unknown_command_code,      // Error 99
};

// The message's text, a format with one %s where the comment above names one.
const char* message_text(Message message);

// False for the numeric and division messages that the quiet flag holds back.
bool printed_while_tracing(Message message);
