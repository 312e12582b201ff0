# cairo (Debian: libcairo2-dev) draws the PDF captures. The programs do not
# link it: its headers are used here, and the library is loaded on the first
# PDF capture (graph/cairo_library.cpp), so that a start does not map it and
# the many libraries it brings. Without the headers the programs are built
# all the same, and a PDF capture says that it cannot be made.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo-pdf)
endif()
if(CAIRO_FOUND)
  target_include_directories(tarvex_common PUBLIC ${CAIRO_INCLUDE_DIRS})
  target_compile_definitions(tarvex_common PUBLIC TARVEX_CAIRO=1)
  message(STATUS "cairo ${CAIRO_VERSION} found: PDF captures are built")
else()
  message(STATUS "cairo not found: PDF captures are left out (install libcairo2-dev to build them)")
endif()
