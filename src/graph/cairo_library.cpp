// graph/cairo_library.cpp: loading cairo at run time and finding its
// functions. A program built without cairo's headers has no PDF captures
// and no table.
#if TARVEX_CAIRO

#include "graph/cairo_library.h"

#include <iterator>

CairoLibrary cairo_library;

bool load_cairo_library() {
    static bool loaded = false;
    if (loaded) return true;
    static const char* const names[] = {TARVEX_CAIRO_FUNCTIONS(TARVEX_SHARED_LIBRARY_NAME)};
    void* addresses[std::size(names)];
    if (load_shared_library(cairo_library_file, "cairo", names, addresses, std::size(names)) !=
        nullptr) {
        return false;
    }
    std::size_t next = 0;
#define TARVEX_CAIRO_STORE(name) \
    cairo_library.name = reinterpret_cast<decltype(cairo_library.name)>(addresses[next++]);
    TARVEX_CAIRO_FUNCTIONS(TARVEX_CAIRO_STORE)
#undef TARVEX_CAIRO_STORE
    loaded = true;
    return true;
}

#endif
