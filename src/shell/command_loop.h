// shell/command_loop.h: the command loop and the lookup of command words.
#pragma once

// Command codes: the table's, and the three the lookup itself gives.
enum class CommandCode {
    empty = 0,
    quit = 1,
    assignment = 2,
    show = 3,
    print = 4,
    plot = 5,
    store = 6,
    over = 7,
    cfit = 8,
    capture = 9,
    roots = 10,  // the words after capture: the questions about the graph (analysis/)
    extrema = 11,
    intersect = 12,
    value = 14,  // 13 would be the table's '='
    value_table = 15,
    describe = 16,
    fit = 17,
    zoom = 18,
    trace = 19,
    integrate = 20,
    area = 21,
    overparam = 22,  // parametric and polar curves (graph/plane_plot.h)
    overpolar = 23,
    param = 24,
    polar = 25,
    implicit = 26,
    axes = 27,
    slide = 28,
    animate = 29,
    figure = 30,
    unrecognized = 255,
};

// Finds the command word of `line`; moves the argument to the start of the line.
CommandCode look_up_command(char* line);
// Runs one command line as the loop does after reading it (fold, look up, dispatch).
// Returns the command code.
CommandCode run_command_line(char* line);
// One turn of the loop: prompts, reads a line and runs it unless it is refused
// (too long, holding a NUL). Returns the command code (CommandCode::empty when
// refused).
CommandCode prompt_and_run_command();
// Prompts, reads and runs lines until `quit`; then ends the program.
[[noreturn]] void run_command_loop();

// The command table (keyword_table.h), for Tab to complete its words.
const char* command_words();
