// system/shared_library.cpp: loading a library at run time and finding its
// functions.
#include "system/shared_library.h"

#include <dlfcn.h>

#include <cstdio>

const char* load_shared_library(const char* file, const char* label, const char* const* names,
                                void** addresses, std::size_t count) {
    // Each failing call rewrites this one static buffer, so a reason stays valid only until the
    // next failure.
    static char reason[512];
    // RTLD_NOW resolves every symbol at load, so unresolved references fail here rather than at a
    // later call.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::snprintf(reason, sizeof reason, "the %s library cannot be loaded (%s)", label,
                      dlerror());
        return reason;
    }
    for (std::size_t i = 0; i < count; ++i) {
        addresses[i] = dlsym(library, names[i]);
        if (addresses[i] == nullptr) {
            std::snprintf(reason, sizeof reason, "the %s library %s has no %s", label, file,
                          names[i]);
            // On success the handle is never closed, which keeps the library loaded.
            dlclose(library);
            return reason;
        }
    }
    return nullptr;
}
