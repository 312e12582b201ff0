// expr/messages.h: the numbered messages, each with its text and whether it is
// printed while a curve is traced (the quiet flag), and the plain messages
// without a number, always printed. report_error prints them.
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

// The messages without a number, each a sentence of its own.
enum class PlainMessage {
    interrupted,                  // a long computation stopped at the user's request
    command_line_too_long,        // a command line past the line editor's limit
    command_line_holds_nul,       // a command line with a NUL character inside
    printer_command_missing,      // TARVEX_PRINTER's "|" with no command after it
    store_answer_too_long,        // store's answer past the expression slot
    store_nothing_cancelled,      // store without a cancelled expression
    store_nothing_to_store,       // store before any assignment or plot
    zoom_factor_not_positive,     // zoom's factor 0, negative or not a number
    file_name_quote_unclosed,     // a quoted file name without its closing quote
    text_after_quoted_file_name,  // a quoted file name followed by more
    no_graph_to_capture,          // capture with no graph on the screen
    foreign_link_not_followed,    // %s: the file name, another user's link in a shared folder
    question_range_syntax,        // roots and the like with a range that is not x1<x2
    no_curve_to_ask_about,        // a question before any curve is drawn
    intersect_needs_two_curves,   // intersect with one curve on the graph
    area_needs_two_curves,        // area with one curve on the graph
    figure_ink_words,             // figure without colour or grey
    value_needs_x,                // value without its x
    table_range_syntax,           // table's range not x1,x2 or x1,x2,step
    table_range_invalid,          // table's range reversed or past its row limit
    describe_takes_no_argument,   // describe with an argument
    data_file_holds_no_points,    // cfit on a data file without points
    fit_needs_two_weighted_x,     // cfit without two x values of non-zero weight
    fit_origin_degree_zero,       // fit through the origin of degree 0
    fit_weights_all_zero,         // fit with every weight 0
    fit_single_point,             // fit of one point
    fit_coefficients_too_large,   // fit whose coefficients overflow
    fit_data_beyond_graph,        // fit data the graph cannot show
    trace_needs_single_keys,      // trace where keys come a line at a time
    graph_too_large_for_file,     // a vector or table capture of a graph the model could not hold
    slide_syntax,                 // slide or animate without a variable and x1,x2
    slide_range_invalid,          // slide's range reversed, its step or time not above 0
    slide_variable_unused,        // %s: the variable, which no curve uses as a parameter
    slide_needs_single_keys,      // slide or animate where keys come a line at a time
    axes_words,                   // axes without log x, log y, log xy or linear
    log_axis_range_not_positive,  // %s: the axis, x or y, whose range reaches 0 or below
    log_axis_curve_not_positive,  // no value above 0 for a logarithmic vertical axis
};

// The plain message's text, ending in a line break, a format with one %s
// where the comment above names one.
const char* message_text(PlainMessage message);
