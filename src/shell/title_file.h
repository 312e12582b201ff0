// shell/title_file.h: where the program finds its title picture, tarvex.cde.
#pragma once

#include <cstddef>

// The folder of the title file relative to the program's folder once
// installed (bin/ beside share/tarvex/).
#ifndef TARVEX_INSTALLED_DATA
#define TARVEX_INSTALLED_DATA "../share/tarvex"
#endif

// Writes into `path` the first of tarvex.cde in the current folder, in the
// installed data folder and beside the program that can be opened for
// reading. False, with `path` empty, when none can.
bool find_title_file(char* path, std::size_t size);
