// commands/help.h: `help` and `help WORD`, short texts about the commands.
#pragma once

// When `line` (lower case, leading blanks removed, as the command loop hands
// an assignment over) is `help` or `help WORD` for a word it knows, writes
// its text into the text window and returns true; else returns false and the
// line is what it was before `help` existed.
bool answer_help_request(const char* line);
