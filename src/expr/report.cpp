// expr/report.cpp: the one reporter of failures. The quiet switch lives here,
// so no detector tests it.
#include "expr/report.h"

#include "display/display.h"
#include "expr/workspace.h"

void report_error(const char* message, WhileTracing rule) {
    if (!(rule == WhileTracing::silent && workspace.quiet)) out_text(message);
    workspace.error = true;
}
