// tests/frontends/window/sdl_library_test.cpp: loading SDL2 at run time; a
// library that is missing or is not SDL2 gives a reason and fills nothing.
#if TARVEX_WINDOW

#include "frontends/window/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LoadCase {
    const char* file;
    const char* reason_part;  // nullptr: it loads
};

const LoadCase load_cases[] = {
    {"libtarvex-no-such-library.so.0", "cannot be loaded (libtarvex-no-such-library.so.0"},
    {"libm.so.6", "the SDL2 library libm.so.6 has no SDL_"},
    {sdl_library_file, nullptr},
};

TEST(SdlLibraryTest, LoadsSdlOrSaysWhyNot) {
    for (const LoadCase& c : load_cases) {
        SCOPED_TRACE(c.file);
        sdl = {};
        const char* reason = load_sdl_library(c.file);
        if (c.reason_part == nullptr) {
            EXPECT_EQ(reason, nullptr);
            EXPECT_NE(sdl.SDL_Init, nullptr);
            EXPECT_NE(sdl.SDL_WasInit, nullptr);
            EXPECT_EQ(sdl.SDL_WasInit(0), 0u);  // a call through the table reaches the library
        } else {
            ASSERT_NE(reason, nullptr);
            EXPECT_NE(std::string(reason).find(c.reason_part), std::string::npos) << reason;
            EXPECT_EQ(sdl.SDL_Init, nullptr);
        }
    }
}

}  // namespace

#endif
