// display/history.h: the command lines typed before, of this session and of
// earlier ones, for Up and Down in the line editor. They are kept in
// $XDG_STATE_HOME/tarvex/history (~/.local/state/tarvex/history without it),
// one line each, the last history_limit of them; the folder is made when it is
// missing. A history file that cannot be read or written never stops the
// program: the lines are then kept for this session only, and the trouble is
// said once, on standard error, when the program ends.
#pragma once

#include <cstddef>

constexpr int history_limit = 1000;
constexpr int history_line_size = 256;  // longer lines are not kept

// The history file's path: $XDG_STATE_HOME/tarvex/history, or
// ~/.local/state/tarvex/history when XDG_STATE_HOME is unset or not an
// absolute path; "" without a home.
void find_history_path(char* path, std::size_t size);

// Reads the history file named by the environment, once; later calls do
// nothing. The stream front end never calls it.
void start_history();
// Forgets every line and reads `path` instead (nullptr: keeps no file).
void use_history_file(const char* path);

// Keeps `line` as the newest entry and appends it to the file, unless it is
// empty, too long, or the same as the newest entry.
void add_to_history(const char* line);

int history_count();
// Entry `index`, 0 the oldest, history_count() - 1 the newest.
const char* history_entry(int index);

// The history as at start: no line, no file, nothing gone wrong; the next
// start_history reads the file again.
void reset_history();

// What went wrong with the history file, a line for standard error; nullptr
// when nothing did.
const char* history_trouble();
