// expr/report.h: the one reporter of failures. Every detector calls it;
// nothing else prints an error message.
#pragma once

// Whether a message is held back while a curve is traced (the quiet flag).
enum class WhileTracing { printed, silent };

// Writes `message` in the text window, unless the rule is silent and the
// quiet flag is set, then sets the error flag.
void report_error(const char* message, WhileTracing rule = WhileTracing::printed);
