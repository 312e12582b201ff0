// commands/printer.h: the printer stream. It is appended to the file named by
// TARVEX_PRINTER, or piped to the command after a leading "|" there, or
// appended to tarvex.prn in the current folder when TARVEX_PRINTER is unset.
#pragma once

// Opens the stream for one listing; false, with the failure reported, when
// it cannot be opened.
bool open_printer();
// Writes `text`; a failure is remembered and reported by close_printer.
void write_to_printer(const char* text);
// Flushes and closes the stream; reports a write that failed or a printer
// command that did not succeed.
void close_printer();
