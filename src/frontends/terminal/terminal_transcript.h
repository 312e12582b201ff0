// frontends/terminal/terminal_transcript.h: the dialogue as the text window
// showed it, kept for the terminal's own screen, where it is written as plain
// text when the program ends so that it stays in view and in the scrollback.
#pragma once

#include <cstddef>

#include "frontends/terminal/terminal_writer.h"

// The newest part of the dialogue that fits.
struct Transcript {
    char text[65536];
    std::size_t length;
};

// Adds to the transcript; when full, the older half goes, from a line's start.
void append_transcript(Transcript* transcript, const char* text, std::size_t length);

// Writes the transcript as UTF-8 lines without their trailing blanks (a
// return to the row's start, which has no plain form, is left out), ended by
// a line end, and empties it. Signal-safe: it only fills `out` and sends it.
void write_transcript(Transcript* transcript, TerminalWriter* out);
