// expr/interruption.cpp: turning the person's request to stop into a failure
// of the work in progress, reported once.
#include "expr/interruption.h"

#include "display/display.h"
#include "display/interrupt.h"
#include "expr/report.h"
#include "expr/workspace.h"

namespace {

bool reported = false;  // set by the first work_interrupted after a request; cleared at the prompt

}  // namespace

bool report_interruption() {
    if (reported) {
        workspace.error = true;
        return true;
    }
    reported = true;
    if (get_text_position().column != 1) out_text("\n");  // after a question, say
    report_error(PlainMessage::interrupted);
    return true;
}

void forget_interrupt() {
    clear_interrupt();
    reported = false;
}
