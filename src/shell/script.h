// shell/script.h: running a file of command lines (`tarvex FILE`, or `-` for
// standard input) through the stream front end. Comment lines are passed
// over, and the first command that fails ends the run with its file name and
// line number on standard error.
#pragma once

// Opens the script (`-`: standard input) and puts the stream front end, reading
// it, in use; false when the file cannot be opened.
bool start_script(const char* name);
// Whether a script is being run.
bool running_script();
// Marks the line last read as the command now running.
void note_script_command();
// In a script: "FILE:LINE: ", the command's line, ": " and the reason (the
// failure reported last) on one line of standard error, then the end of the
// program with status 1. Otherwise nothing.
void stop_script_at_failure();
// The script runner's record as at start: no script.
void reset_script();
