// shell/command_loop.h: the command loop and the lookup of command words.
#pragma once

// Command codes: the table's, and the three the lookup itself gives.
enum CommandCode {
    command_empty = 0,
    command_quit = 1,
    command_assignment = 2,
    command_show = 3,
    command_print = 4,
    command_plot = 5,
    command_store = 6,
    command_over = 7,
    command_cfit = 8,
    command_capture = 9,
    command_zoom = 10,
    command_trace = 11,
    command_unrecognized = 255,
};

// Finds the command word of `line`; moves the argument to the start of the line.
int look_up_command(char* line);
// Runs one command line as the loop does after reading it (fold, look up, dispatch).
// Returns the command code.
int run_command_line(char* line);
// One turn of the loop: prompts, reads a line and runs it unless it is refused
// (too long, holding a NUL). Returns the command code (command_empty when
// refused).
int prompt_and_run_command();
// Prompts, reads and runs lines until `quit`; then ends the program.
[[noreturn]] void run_command_loop();

// The command table (keyword_table.h), for Tab to complete its words.
const char* command_words();
