// commands/print.cpp: the print command, which lists the nine stored-function
// slots and the 26 variables on the printer stream: 27 lines in all.
#include "commands/print.h"

#include "commands/printer.h"
#include "expr/number_format.h"
#include "expr/workspace.h"

void print_command() {
    if (!open_printer()) return;
    for (int slot = 1; slot <= 9; ++slot) {  // free slots too
        char line[expression_text_size + 8];
        format_text(line, sizeof line, "%d: %s\n", slot, workspace.expression[slot]);
        write_to_printer(line);
    }
    write_to_printer("\n\n\n\n\n");
    for (int i = 0; i < 13; ++i) {  // a beside n, down to m beside z
        char line[96];              // two values of up to 24 characters each, and the words
        format_text(line, sizeof line, " %c: %-16.9g      %c: %-16.9g\n", 'a' + i,
                    workspace.variable[i], 'n' + i, workspace.variable[13 + i]);
        write_to_printer(line);
    }
    close_printer();
}
