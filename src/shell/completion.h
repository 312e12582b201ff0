// shell/completion.h: what Tab completes in a command line: the command words
// at its start, function names after an operator or a bracket, constants
// after ":", and file names after capture and cfit.
#pragma once

struct Completions;

// The completion source the shell registers with the line editor.
void complete_command_line(const char* line, int cursor, Completions* found);
