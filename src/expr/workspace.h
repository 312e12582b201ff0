// expr/workspace.h: the workspace, the state that outlives a command: the 26
// variables, the constants, the expression slots with their compiled code, the
// next free slot, the error and quiet flags. One global record.
#pragma once

#include "expr/limits.h"

constexpr int all_slots_in_use = 10;  // next_free_slot when #1..#9 are taken

struct Workspace {
    double variable[variable_count];  // written by assignments, sequence indexes, tracing
    double constant[variable_count];  // fixed: c = pi/180, e, p = pi; read by ":"
    char expression[slot_count][expression_text_size];  // "" marks a free slot
    char compiled[slot_count][compiled_code_size];      // postfix code of each slot
    int next_free_slot;                                 // 1-10; the slot the next `store` fills
    bool error;  // set by every error report; cleared by the command loop
    bool quiet;  // set by curve tracing while it runs: numeric errors silent
};

extern Workspace workspace;

// Every value and flag as the program starts.
void reset_workspace();

// Empties the slots listed in `answer` (digits 1-9, white space between),
// closes the gaps and sets the next free slot. Any other character reports
// Error 10 at once: slots emptied so far stay empty, nothing is compacted.
void cancel_and_compact(const char* answer);
