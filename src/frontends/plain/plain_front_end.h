// frontends/plain/plain_front_end.h: the front end that writes the dialogue
// as plain lines for screen readers and braille displays, with the line
// editor's keys read from the terminal.
#pragma once

#include "display/front_end.h"

extern const FrontEnd plain_front_end;

// Takes the terminal of standard input for keys; nullptr when it could,
// else why it cannot.
const char* start_plain_front_end();
