// frontends/window/sdl_library.cpp: loading SDL2 at run time and finding its
// functions.
#include "frontends/window/sdl_library.h"

#include <iterator>

SdlLibrary sdl;

const char* load_sdl_library(const char* file) {
    static const char* const names[] = {TARVEX_SDL_FUNCTIONS(TARVEX_SHARED_LIBRARY_NAME)};
    // One address per name, in the order of TARVEX_SDL_FUNCTIONS; the store below walks that same
    // list, so `next` matches each address to its field.
    void* addresses[std::size(names)];
    // On failure this returns before any field of `sdl` is written.
    if (const char* reason = load_shared_library(file, "SDL2", names, addresses, std::size(names));
        reason != nullptr) {
        return reason;
    }
    std::size_t next = 0;
#define TARVEX_SDL_STORE(name) sdl.name = reinterpret_cast<decltype(sdl.name)>(addresses[next++]);
    TARVEX_SDL_FUNCTIONS(TARVEX_SDL_STORE)
#undef TARVEX_SDL_STORE
    return nullptr;
}
