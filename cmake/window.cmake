# The window front end, built when SDL2 is installed (Debian: libsdl2-dev).
# Without SDL2 the programs are built without it and choose between the
# terminal and the stream front end.
find_package(SDL2 CONFIG QUIET)
if(SDL2_FOUND AND TARGET SDL2::SDL2)
  message(STATUS "SDL2 ${SDL2_VERSION} found: the window front end is built")
else()
  message(STATUS "SDL2 not found: the window front end is left out "
                 "(install libsdl2-dev to build it)")
endif()

# Adds the window front end to `target` (a program's library) when SDL2 was
# found; TARVEX_WINDOW tells the front-end selection that it is there.
function(tarvex_add_window_front_end target)
  if(SDL2_FOUND AND TARGET SDL2::SDL2)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/frontends/window/window_front_end.cpp)
    target_compile_definitions(${target} PUBLIC TARVEX_WINDOW=1)
    target_link_libraries(${target} PUBLIC SDL2::SDL2)
  endif()
endfunction()
