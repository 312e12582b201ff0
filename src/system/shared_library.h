// system/shared_library.h: a library of the system loaded when a feature
// first needs it rather than with the program, so that a start pays only
// for what it uses. A feature keeps the functions it calls in a table of
// its own, listed once by an X-macro (see TARVEX_SHARED_LIBRARY_POINTER).
#pragma once

#include <cstddef>

// The table's member for the library function `name`, typed from its header.
#define TARVEX_SHARED_LIBRARY_POINTER(name) decltype(&::name) name;
// The function's name, as load_shared_library looks it up.
#define TARVEX_SHARED_LIBRARY_NAME(name) #name,

// Loads the library `file` (called `label` in the reason) and finds the
// function of each of the `count` `names`, storing their addresses in that
// order in `addresses`; nullptr when all are there, else why not (the
// library then closed again, `addresses` of no use). A library loaded
// stays loaded to the program's end.
const char* load_shared_library(const char* file, const char* label, const char* const* names,
                                void** addresses, std::size_t count);
