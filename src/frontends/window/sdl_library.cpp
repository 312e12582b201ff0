// frontends/window/sdl_library.cpp: loading SDL2 at run time and finding its
// functions.
#include "frontends/window/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>

SdlLibrary sdl;

namespace {

// Finds `name` in `library` and stores it in `function`; false when missing.
template <typename Function>
bool find_function(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

}  // namespace

const char* load_sdl_library(const char* file) {
    static char reason[512];
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::snprintf(reason, sizeof reason, "the SDL2 library cannot be loaded (%s)", dlerror());
        return reason;
    }
    SdlLibrary found = {};
#define TARVEX_SDL_FIND(name)                                                               \
    if (!find_function(library, #name, &found.name)) {                                      \
        std::snprintf(reason, sizeof reason, "the SDL2 library %s has no %s", file, #name); \
        dlclose(library);                                                                   \
        return reason;                                                                      \
    }
    TARVEX_SDL_FUNCTIONS(TARVEX_SDL_FIND)
#undef TARVEX_SDL_FIND
    sdl = found;
    return nullptr;
}
