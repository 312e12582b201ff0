// expr/report.h: the one reporter of failures. Every detector calls it;
// nothing else prints an error message.
#pragma once

#include "expr/messages.h"

// Writes the numbered message in the text window, unless the quiet flag is set
// and the message is one it holds back, then sets the error flag.
void report_error(Message message);
// The same for a message with a %s: `argument` takes its place.
void report_error(Message message, const char* argument);
// The same for a plain message: it is always printed.
void report_error(PlainMessage message);
void report_error(PlainMessage message, const char* argument);
// The same for a failure whose text is made as it happens: always printed.
void report_error(const char* text);
// A text longer than `limit` characters, the most a buffer holds (an
// expression slot, a sequence's part, the graph's text).
void report_expression_too_long(int limit);

// The text of the failure reported last, printed or held back by the quiet
// flag ("" when none was since forget_reported_failure): a script names it
// beside the failing line.
const char* last_reported_failure();
// Called before each command, so that no failure outlives its command here either.
void forget_reported_failure();
