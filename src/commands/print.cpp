// commands/print.cpp: the print command, which lists the nine stored-function
// slots and the 26 variables on the printer stream: 27 lines in all.
#include "commands/print.h"

#include "commands/printer.h"
#include "expr/number_format.h"
#include "expr/workspace.h"

void print_command() {
    if (!open_printer()) return;
    for (int slot = 1; slot <= 9; ++slot) {  // free slots too
        format_text(workspace.message, sizeof workspace.message, "%d: %s\n", slot,
                    workspace.expression[slot]);
        write_to_printer(workspace.message);
    }
    write_to_printer("\n\n\n\n\n");
    for (int i = 0; i < 13; ++i) {  // a beside n, down to m beside z
        format_text(workspace.message, sizeof workspace.message, " %c: %-16.9g      %c: %-16.9g\n",
                    'a' + i, workspace.variable[i], 'n' + i, workspace.variable[13 + i]);
        write_to_printer(workspace.message);
    }
    close_printer();
}
