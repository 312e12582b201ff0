# The web page (tools/web.sh): the program built with Emscripten into
# tarvex.js and tarvex.wasm beside index.html. The same sources as the
# programs less what a page cannot use: the window (SDL2), the terminal and
# the choice among the native front ends, libpng (graph/png_image_deflate.cpp
# writes the PNG images instead) and the x87 unit. One program, the VGA variant, with its title picture and the
# examples' data files in its folder. Debian's Emscripten has a frozen cache:
# no port (SDL2, libpng, zlib) is asked for, so nothing is downloaded.
file(GLOB_RECURSE TARVEX_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER TARVEX_WEB_SOURCES EXCLUDE REGEX "/src/frontends/(window|terminal)/")
list(FILTER TARVEX_WEB_SOURCES EXCLUDE REGEX "/src/graph/png_image\\.cpp$")
# a page loads no libraries at run time (the window and cairo are not in it)
list(FILTER TARVEX_WEB_SOURCES EXCLUDE REGEX "/src/system/shared_library\\.cpp$")
# the page is the only front end: front_end_choice_web.cpp chooses it
list(FILTER TARVEX_WEB_SOURCES EXCLUDE REGEX "/src/frontends/front_end_choice\\.cpp$")

include(cmake/font.cmake)

set(page_source ${PROJECT_SOURCE_DIR}/src/frontends/web)
add_executable(tarvex ${TARVEX_WEB_SOURCES} ${TARVEX_FONT_SOURCES})
add_dependencies(tarvex tarvex_glyphs)
target_include_directories(tarvex PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(tarvex PRIVATE TARVEX_VGA=1 TARVEX_WEB=1)
# the evaluator's loops over blocks of values become the browser's two-lane
# vector arithmetic (each lane rounds as the single operation does)
target_compile_options(tarvex PRIVATE -msimd128)

set(page_files "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/tarvex.cde@/tarvex/tarvex.cde")
file(GLOB example_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.dat)
foreach(data ${example_data})
  get_filename_component(name ${data} NAME)
  list(APPEND page_files "SHELL:--embed-file ${data}@/tarvex/examples/${name}")
endforeach()
# ASYNCIFY lets the blocking command loop wait for the page's keys and give
# the page its turn while it computes; its saved call stack has to hold the
# deepest wait (a key question inside a command inside the command loop).
target_link_options(tarvex PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tarvex_key_down,_tarvex_type_text,_tarvex_type_link,_tarvex_pointer
  # what page.js, a script of its own loaded before the program, calls
  -sEXPORTED_RUNTIME_METHODS=FS,lengthBytesUTF8,stringToUTF8 ${page_files}
  # the library's sin, cos and tan reach large arguments through the quick
  # reduction of expr/large_angles_web.cpp
  -Wl,--wrap=sin -Wl,--wrap=cos -Wl,--wrap=tan)
set_target_properties(tarvex PROPERTIES LINK_DEPENDS "${example_data}")

# the page's own files beside the program: the page and its script, its
# offline worker, its manifest and icons
set(page_own_files index.html page.js service_worker.js manifest.webmanifest icon.svg
                   icon-192.png icon-512.png)
list(TRANSFORM page_own_files PREPEND ${page_source}/ OUTPUT_VARIABLE page_own_paths)
list(TRANSFORM page_own_files PREPEND ${PROJECT_BINARY_DIR}/ OUTPUT_VARIABLE page_copies)
# copied whenever one of them changes, not only when the program is linked
add_custom_command(OUTPUT ${page_copies} ${PROJECT_BINARY_DIR}/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_own_paths} ${PROJECT_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/README.txt
  DEPENDS ${page_own_paths} ${PROJECT_SOURCE_DIR}/README.md
  VERBATIM)
add_custom_target(page_files ALL DEPENDS ${page_copies} ${PROJECT_BINARY_DIR}/README.txt)
