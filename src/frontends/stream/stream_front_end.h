// frontends/stream/stream_front_end.h: the front end for scripts, pipes and tests: no
// picture, lines from an input stream, dialogue text to standard output.
#pragma once

#include <cstdio>

#include "display/front_end.h"

extern const FrontEnd stream_front_end;

// Makes a lost standard output a failed write rather than a signal; always
// starts (nullptr). A write to standard output that fails ends the program
// with one line on standard error and status 4.
const char* start_stream_front_end();

// The stream the front end reads its lines from; standard input unless a
// test hands it another.
void set_stream_input(std::FILE* input);

// Flushes standard output; a write that failed ends the program as above.
// Also for what the program writes before any front end (--help, --version).
void flush_stream_output();
