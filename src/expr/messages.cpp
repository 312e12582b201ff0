// expr/messages.cpp: the tables of numbered and plain messages. An internal
// fault's message is two lines; all end in a line break.
#include "expr/messages.h"

#include <cstddef>

namespace {

// A numbered message: its text begins with the "Error NN" the user sees, and that number is not
// unique, as 03 and 06 each serve two enumerators; message_text finds an entry by its position,
// which the static_assert below ties to the enumerator.
struct MessageEntry {
    Message name;  // checks that the table follows the enum
    // A printf-style format ending in a line break, with one %s for the enumerators whose header
    // comment names one; message_text hands out this literal itself, which lasts as long as the
    // program.
    const char* text;
    // False for exactly number_out_of_range, argument_out_of_domain, argument_too_large,
    // approaching_infinity and division_by_zero; these cover every message report_math_error can
    // pick, so no math error is printed while tracing. Equal texts can differ here:
    // division_by_zero (/) is held back while integer_division_by_zero (div, mod) is printed, and
    // factorial_out_of_domain is printed while argument_out_of_domain is not.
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

// A plain message carries no tracing flag; printed_while_tracing takes only a Message.
struct PlainMessageEntry {
    PlainMessage name;  // checks that the table follows the enum
    const char* text;
};

// Every text ends in a line break, and three hold a %s: foreign_link_not_followed,
// slide_variable_unused and log_axis_range_not_positive. The 161 of command_line_too_long is
// written out, matching line_buffer_size - 1 in limits.h, so a change of that size needs this text
// changed by hand.
constexpr PlainMessageEntry plain_table[] = {
    {PlainMessage::interrupted, "Interrupted.\n"},
    {PlainMessage::command_line_too_long,
     "The line is longer than 161 characters; it was not run.\n"},
    {PlainMessage::command_line_holds_nul, "The line holds a NUL character; it was not run.\n"},
    {PlainMessage::printer_command_missing,
     "TARVEX_PRINTER names no printer command after \"|\".\n"},
    {PlainMessage::store_answer_too_long, "The answer is too long; nothing was cancelled.\n"},
    {PlainMessage::store_nothing_cancelled,
     "No expression was cancelled; nothing has been stored.\n"},
    {PlainMessage::store_nothing_to_store,
     "There is no expression to store; assign or plot one first.\n"},
    {PlainMessage::zoom_factor_not_positive, "The zoom factor must be a number greater than 0.\n"},
    {PlainMessage::file_name_quote_unclosed, "The file name has no closing quote.\n"},
    {PlainMessage::text_after_quoted_file_name, "Nothing may follow the quoted file name.\n"},
    {PlainMessage::no_graph_to_capture, "There is no graph on the screen to capture.\n"},
    {PlainMessage::foreign_link_not_followed,
     "%s is a link of another user in a folder open to all; it was not followed.\n"},
    {PlainMessage::question_range_syntax,
     "Give the range as two numbers x1,x2 with x1 less than x2.\n"},
    {PlainMessage::no_curve_to_ask_about,
     "There is no curve on the graph to ask about; draw one with plot.\n"},
    {PlainMessage::intersect_needs_two_curves,
     "The graph has one curve; add another with over to intersect them.\n"},
    {PlainMessage::area_needs_two_curves,
     "The graph has one curve; add another with over for the area between them.\n"},
    {PlainMessage::figure_ink_words,
     "Say figure colour or figure grey: how SVG and PDF captures colour the curves.\n"},
    {PlainMessage::value_needs_x, "Give the value of x to ask for, as in value 2.5.\n"},
    {PlainMessage::table_range_syntax, "Give the table's range as x1,x2 or x1,x2,step.\n"},
    {PlainMessage::table_range_invalid,
     "The table needs x1 less than x2 and a step giving at most 1000 rows.\n"},
    {PlainMessage::describe_takes_no_argument,
     "describe takes no argument: it describes the whole graph.\n"},
    {PlainMessage::data_file_holds_no_points, "The data file holds no points.\n"},
    {PlainMessage::fit_needs_two_weighted_x,
     "Two different x values with a non-zero weight are needed for a fit.\n"},
    {PlainMessage::fit_origin_degree_zero, "Through the origin the degree is at least 1.\n"},
    {PlainMessage::fit_weights_all_zero, "Every weight is 0: there is nothing to fit.\n"},
    {PlainMessage::fit_single_point,
     "A single point cannot be fitted: a polynomial needs two x values or more.\n"},
    {PlainMessage::fit_coefficients_too_large,
     "The fit's coefficients lie beyond the range of double numbers.\n"},
    {PlainMessage::fit_data_beyond_graph,
     "The data lie beyond the range the graph can show; nothing was drawn.\n"},
    {PlainMessage::trace_needs_single_keys,
     "Trace mode reads keys one at a time: it runs in the window, the terminal and the page.\n"},
    {PlainMessage::graph_too_large_for_file,
     "This graph holds more than a drawing or table of it can keep; capture it as .png or .pcx.\n"},
    {PlainMessage::slide_syntax,
     "Give a variable and its range: slide a 0,5[,step] or animate a 0,5[,seconds].\n"},
    {PlainMessage::slide_range_invalid,
     "The range needs x1 less than x2, and a step or a time in seconds above 0 (at most 60 s).\n"},
    {PlainMessage::slide_variable_unused,
     "No curve of the graph uses %s other than as the variable it is drawn over.\n"},
    {PlainMessage::slide_needs_single_keys,
     "slide and animate read keys one at a time: they run in the window, the terminal and the "
     "page.\n"},
    {PlainMessage::axes_words,
     "Say axes log x, axes log y, axes log xy or axes linear: the axes of the next plots.\n"},
    {PlainMessage::log_axis_range_not_positive,
     "A logarithmic %s-axis needs a range above 0; nothing was drawn.\n"},
    {PlainMessage::log_axis_curve_not_positive,
     "No curve has a value above 0 on this range to show on a logarithmic y-axis.\n"},
};

// True when each entry names the enumerator of its index and every enumerator
// up to `last` has one.
template <typename Entry, std::size_t count, typename Name>
constexpr bool table_follows_enum(const Entry (&entries)[count], Name last) {
    // index counts the entries seen; an entry whose enumerator is not its position, as after two
    // entries are swapped or one is left out before the end, fails at once.
    std::size_t index = 0;
    for (const Entry& entry : entries) {
        if (static_cast<std::size_t>(entry.name) != index++) return false;
    }
    // The loop cannot see entries missing at the end, so the count must reach last + 1: for
    // Message, unknown_command_code is 19 and the table needs 20 entries. An enumerator appended
    // after `last` goes unchecked until the argument below names it.
    return index == static_cast<std::size_t>(last) + 1;
}
// Checked at compile time because message_text and printed_while_tracing index the table by the
// enumerator's value with no test, so a mismatch would give another message's text.
static_assert(table_follows_enum(table, Message::unknown_command_code),
              "one entry per Message, in the enum's order");
static_assert(table_follows_enum(plain_table, PlainMessage::log_axis_curve_not_positive),
              "one entry per PlainMessage, in the enum's order");

}  // namespace

// The enumerator's value is the index: message must be one of Message's enumerators, as nothing
// here checks the range.
const char* message_text(Message message) { return table[static_cast<int>(message)].text; }

bool printed_while_tracing(Message message) {
    return table[static_cast<int>(message)].printed_while_tracing;
}

// The PlainMessage overload, indexed the same way in plain_table, which its own static_assert ties
// to the enum.
const char* message_text(PlainMessage message) {
    return plain_table[static_cast<int>(message)].text;
}
