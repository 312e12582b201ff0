// shell/title_file.h: where the program finds its title picture, tarvex.cde,
// and the bound on its lines.
#pragma once

#include <cstddef>
#include <cstdio>

// The folder of the title file relative to the program's folder once
// installed (bin/ beside share/tarvex/).
#ifndef TARVEX_INSTALLED_DATA
#define TARVEX_INSTALLED_DATA "../share/tarvex"
#endif

// Writes into `path` the first of tarvex.cde in the current folder, in the
// installed data folder and beside the program that can be opened for
// reading. False, with `path` empty, when none can.
bool find_title_file(char* path, std::size_t size);

// The longest line a title file may have; a record takes some 10 characters.
constexpr std::size_t title_line_limit = 256;

// Whether every line of the open title file `file` is at most
// title_line_limit characters long, leaving it at its start. Otherwise says
// which line is not on standard output, where the start's other failures
// are said.
bool title_lines_fit(std::FILE* file);
