// expr/messages.cpp: the table of numbered messages. An internal fault's
// message is two lines; all end in a line break.
#include "expr/messages.h"

namespace {

struct MessageEntry {
    Message name;  // checks that the table follows the enum
    const char* text;
    bool printed_while_tracing;
};

// The three internal faults differ only in their number.
// clang-format off
#define TARVEX_INTERNAL_FAULT(number) \
    "Error " number ": Unexpected error. Please contact the author immediately\n" \
    "using the address or number listed in the documentation.\n"
// clang-format on

constexpr MessageEntry table[] = {
    {Message::unrecognized_command, "Error 00: Unrecognized command.\n", true},
    {Message::command_syntax, "Error 01: Syntax error in command.\n", true},
    {Message::number_out_of_range, "Error 02: Number too large or small to process.\n", false},
    {Message::argument_out_of_domain, "Error 03: The argument of %s is out of its domain.\n",
     false},
    {Message::factorial_out_of_domain,
     "Error 03: The argument of the factorial function is out of its domain.\n", true},
    {Message::argument_too_large, "Error 04: The argument to %s is too large.\n", false},
    {Message::approaching_infinity, "Error 05: A number approaching +/-infinity was encountered.\n",
     false},
    {Message::division_by_zero, "Error 06: Division by zero.\n", false},
    {Message::integer_division_by_zero, "Error 06: Division by zero.\n", true},
    {Message::expression_syntax, "Error 07: Syntax error in expression.\n", true},
    {Message::sequence_syntax, "Error 09: Syntax error in sequence summation or product.\n", true},
    {Message::undefined_expression, "Error 10: Undefined user expression.\n", true},
    {Message::horizontal_range, "Error 11: Invalid horizontal axis range.\n", true},
    {Message::vertical_range, "Error 12: Invalid vertical axis range.\n", true},
    {Message::statistics_file_format, "Error 13: Invalid statistics file format.\n", true},
    {Message::file_not_created, "Error 14: Unable to create the file %s.\n", true},
    {Message::data_file_not_opened, "Error 15: Unable to open data file %s.\n", true},
    {Message::stack_fault, TARVEX_INTERNAL_FAULT("92"), true},
    {Message::unknown_code, TARVEX_INTERNAL_FAULT("93"), true},
    {Message::unknown_command_code, TARVEX_INTERNAL_FAULT("99"), true},
};

#undef TARVEX_INTERNAL_FAULT

constexpr bool table_follows_enum() {
    int index = 0;
    for (const MessageEntry& entry : table) {
        if (static_cast<int>(entry.name) != index++) return false;
    }
    return index == static_cast<int>(Message::unknown_command_code) + 1;
}
static_assert(table_follows_enum(), "one entry per Message, in the enum's order");

}  // namespace

const char* message_text(Message message) { return table[static_cast<int>(message)].text; }

bool printed_while_tracing(Message message) {
    return table[static_cast<int>(message)].printed_while_tracing;
}
