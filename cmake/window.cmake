# The window front end, built when SDL2's headers are installed (Debian:
# libsdl2-dev). The programs do not link SDL2: the window loads it when it
# opens, so the stream and the terminal start without it, and a system
# without the library hands over to the terminal. Without the headers the
# programs are built without the window and choose between the terminal and
# the stream front end.
find_package(SDL2 CONFIG QUIET)
# TARVEX_WINDOW (here a variable, in the sources a definition) says whether it is.
set(TARVEX_WINDOW OFF)
if(SDL2_FOUND AND SDL2_INCLUDE_DIRS)
  set(TARVEX_WINDOW ON)
  message(STATUS "SDL2 ${SDL2_VERSION} headers found: the window front end is built")
else()
  message(STATUS "SDL2 not found: the window front end is left out "
                 "(install libsdl2-dev to build it)")
endif()

# Adds the window front end to `target` (a program's library) when SDL2's
# headers were found; the library of the common sources defines TARVEX_WINDOW,
# which tells the front-end selection that it is there.
function(tarvex_add_window_front_end target)
  if(TARVEX_WINDOW)
    file(GLOB window_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/frontends/window/*.cpp)
    target_sources(${target} PRIVATE ${window_sources})
    target_include_directories(${target} PUBLIC ${SDL2_INCLUDE_DIRS})
  endif()
endfunction()
