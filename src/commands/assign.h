// commands/assign.h: a command line that assigns an expression to a variable.
#pragma once

// The variable index 0-25 with the expression moved to the start of the
// line, or 255 (line unchanged) when the line is no assignment.
int parse_assignment(char* line);
void evaluate_and_assign(char* line);
