// expr/workspace.cpp: the workspace record, its start values, and the cancel
// and compact of stored functions that the store dialogue runs.
#include "expr/workspace.h"

#include <cstring>

#include "expr/report.h"

Workspace workspace;

void reset_workspace() {
    std::memset(&workspace, 0, sizeof workspace);
    workspace.constant['c' - 'a'] = 0.017453293;  // pi/180 to nine digits
    workspace.constant['e' - 'a'] = 2.718281828459;
    workspace.constant['p' - 'a'] = 3.14159265358;
    workspace.next_free_slot = 1;
}

namespace {

bool slot_in_use(int slot) { return workspace.expression[slot][0] != '\0'; }

void empty_slot(int slot) {
    workspace.expression[slot][0] = '\0';
    workspace.compiled[slot][0] = '\0';
}

bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Moves every stored function down into the gaps, keeping their order.
void compact_slots() {
    for (int k = 1; k <= 8; ++k) {
        if (slot_in_use(k)) continue;
        int j = k + 1;
        while (j <= 9 && !slot_in_use(j)) ++j;
        if (j > 9) break;  // nothing in use above the gap
        std::memcpy(workspace.expression[k], workspace.expression[j], expression_text_size);
        std::memcpy(workspace.compiled[k], workspace.compiled[j], compiled_code_size);
        empty_slot(j);
    }
}

}  // namespace

void cancel_and_compact(const char* answer) {
    for (const char* c = answer; *c != '\0'; ++c) {
        if (is_white_space(*c)) continue;
        if (*c < '1' || *c > '9') {
            report_error(Message::undefined_expression);
            return;
        }
        empty_slot(*c - '0');
    }
    compact_slots();
    workspace.next_free_slot = all_slots_in_use;
    for (int slot = 9; slot >= 1; --slot) {
        if (!slot_in_use(slot)) workspace.next_free_slot = slot;
    }
}
