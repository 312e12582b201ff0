// commands/store.cpp: the store command, which keeps the current expression
// as the next stored function #1-#9, and its full-space dialogue, which asks
// which stored functions to cancel when all nine slots are in use.
// Stored functions stay in slots 1 to next_free_slot - 1 without gaps.
#include "commands/store.h"

#include <cstring>

#include "commands/assign.h"
#include "commands/show.h"
#include "display/display.h"
#include "expr/compile.h"
#include "expr/interruption.h"
#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"

namespace {

// Blanks screen rows 2-11, where the function box lists its entries.
void clear_function_box_rows() {
    char blanks[81];
    std::memset(blanks, ' ', 80);
    blanks[80] = '\0';
    TextPosition saved = begin_whole_screen_text();
    for (int row = 2; row <= layout::function_box_last_row; ++row) {
        set_text_position(row, 1);
        out_text(blanks);
    }
    end_whole_screen_text(saved);
}

// Asks which stored functions to cancel, cancels them and closes the gaps.
// True when a slot is free afterwards; false when the person aborted with
// an empty answer or something was refused (reported, error flag set).
bool free_slots_by_dialogue() {
    out_text(
        "Expression space full. To free space, enter the numbers\n"
        "of the expressions to cancel or just press ENTER to abort. ");
    if (!box_shown(ShowBox::functions)) draw_function_box();
    char answer[message_buffer_size];
    LineRead read = read_line(answer, sizeof answer, LineKind::answer);
    if (work_interrupted()) return false;
    if (read == LineRead::too_long) {  // a cut list would cancel only part of what was asked
        report_error(PlainMessage::store_answer_too_long);
        return false;
    }
    if (answer[0] == '\0') {  // abort
        out_text("\n");
        return false;
    }
    cancel_and_compact(answer);
    if (workspace.error) return false;
    if (workspace.next_free_slot == all_slots_in_use) {  // blanks only: nothing cancelled
        report_error(PlainMessage::store_nothing_cancelled);
        return false;
    }
    clear_function_box_rows();
    draw_function_box();
    return true;
}

// Keeps expression slot 0 as the next stored function. Its code is compiled
// afresh from the text, since compiled slot 0 may hold another expression
// (after `over`, an evaluation that failed, or a plot that failed).
void store_current_expression() {
    if (workspace.expression[0][0] == '\0') {
        report_error(PlainMessage::store_nothing_to_store);
        return;
    }
    char code[compiled_code_size];
    compile_expression(workspace.expression[0], code, sizeof code);
    if (workspace.error) return;
    if (workspace.next_free_slot == all_slots_in_use && !free_slots_by_dialogue()) return;
    int slot = workspace.next_free_slot;
    std::memcpy(workspace.expression[slot], workspace.expression[0], expression_text_size);
    std::memcpy(workspace.compiled[slot], code, compiled_code_size);
    char message[expression_text_size + 40];
    format_text(message, sizeof message, "%s has been stored as function #%d\n",
                workspace.expression[slot], slot);
    out_text(message);
    ++workspace.next_free_slot;
    if (box_shown(ShowBox::functions)) draw_function_box();  // show the new entry
}

}  // namespace

void store_command(char* argument) {
    if (argument[0] == '\0') {
        store_current_expression();
        return;
    }
    if (argument[0] >= 'a' && argument[0] <= 'z' && argument[1] == '=') {  // 'store b=x^2'
        evaluate_and_assign(argument);
        if (workspace.error) return;
        store_current_expression();
        return;
    }
    // Any other argument is ignored; an open function box is drawn again.
    if (box_shown(ShowBox::functions)) draw_function_box();
}
