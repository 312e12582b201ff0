// frontends/window/sdl_library.h: the SDL2 library, loaded when the window
// front end starts rather than with the program, so that the stream and the
// terminal start without it. The window calls SDL only through this table;
// the headers come from the build, the library from the system at run time.
#pragma once

#include <SDL.h>

#include "system/shared_library.h"

// Every SDL function the window calls.
#define TARVEX_SDL_FUNCTIONS(F)   \
    F(SDL_ClearQueuedAudio)       \
    F(SDL_CloseAudioDevice)       \
    F(SDL_CreateRenderer)         \
    F(SDL_CreateTexture)          \
    F(SDL_CreateWindow)           \
    F(SDL_DestroyRenderer)        \
    F(SDL_DestroyTexture)         \
    F(SDL_DestroyWindow)          \
    F(SDL_free)                   \
    F(SDL_GetClipboardText)       \
    F(SDL_GetDisplayUsableBounds) \
    F(SDL_GetError)               \
    F(SDL_GetQueuedAudioSize)     \
    F(SDL_GetRendererInfo)        \
    F(SDL_GetRendererOutputSize)  \
    F(SDL_GetTicks)               \
    F(SDL_GetWindowSize)          \
    F(SDL_Init)                   \
    F(SDL_InitSubSystem)          \
    F(SDL_LockTexture)            \
    F(SDL_OpenAudioDevice)        \
    F(SDL_PauseAudioDevice)       \
    F(SDL_PeepEvents)             \
    F(SDL_PollEvent)              \
    F(SDL_PumpEvents)             \
    F(SDL_QueueAudio)             \
    F(SDL_Quit)                   \
    F(SDL_QuitSubSystem)          \
    F(SDL_RenderClear)            \
    F(SDL_RenderCopy)             \
    F(SDL_RenderPresent)          \
    F(SDL_RenderTargetSupported)  \
    F(SDL_SetHint)                \
    F(SDL_SetRenderDrawColor)     \
    F(SDL_SetRenderTarget)        \
    F(SDL_SetTextureScaleMode)    \
    F(SDL_SetWindowMinimumSize)   \
    F(SDL_StartTextInput)         \
    F(SDL_UnlockTexture)          \
    F(SDL_WaitEvent)              \
    F(SDL_WaitEventTimeout)       \
    F(SDL_WasInit)

struct SdlLibrary {
    TARVEX_SDL_FUNCTIONS(TARVEX_SHARED_LIBRARY_POINTER)
};

// Filled by load_sdl_library; empty before.
extern SdlLibrary sdl;

// The library's file name: the major version 2 of its run-time package.
constexpr const char* sdl_library_file = "libSDL2-2.0.so.0";

// Loads the library `file` and finds every function of the table; nullptr
// when all are there, else why not (the table is then left as it was). The
// library stays loaded to the program's end.
const char* load_sdl_library(const char* file = sdl_library_file);
