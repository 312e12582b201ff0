# Code-page-437 glyphs, compiled in from a console font at build time.
# Sets TARVEX_FONT_SOURCES to the generated sources.
#
# The glyphs come from the Terminus Font (SIL Open Font License 1.1) as the
# Debian package console-setup-linux installs it: 8 x 14 for the EGA graphics
# screen, 8 x 16 for the VGA graphics screen and the text mode. The pictures
# of control codes that its Uni2 set lacks (hearts, clubs, spades, the circles,
# the male and female signs, the notes, the bar) come from its FullGreek set,
# the same design.
set(TARVEX_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")

# A cross build (the web page) cannot run what it compiles: TARVEX_PSF_TO_CPP
# names the converter built for this machine (tools/web.sh builds it).
if(TARVEX_PSF_TO_CPP)
  set(psf_to_cpp ${TARVEX_PSF_TO_CPP})
else()
  add_executable(psf_to_cpp ${PROJECT_SOURCE_DIR}/tools/psf_to_cpp.cpp)
  # The code-page-437 table is shared with the program.
  target_include_directories(psf_to_cpp PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set(psf_to_cpp psf_to_cpp)
endif()

set(TARVEX_FONT_SOURCES "")
foreach(height 14 16)
  set(font ${TARVEX_FONT_DIR}/Uni2-Terminus${height}.psf.gz)
  set(more_font ${TARVEX_FONT_DIR}/FullGreek-Terminus${height}.psf.gz)
  foreach(needed ${font} ${more_font})
    if(NOT EXISTS ${needed})
      message(FATAL_ERROR "The console font ${needed} is missing: install the Debian package "
                          "console-setup-linux (apt-get install console-setup-linux).")
    endif()
  endforeach()
  set(source ${PROJECT_BINARY_DIR}/generated/glyphs_8x${height}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
    COMMAND ${psf_to_cpp} ${font} ${height} glyphs_8x${height} ${source} ${more_font}
    DEPENDS ${psf_to_cpp} ${font} ${more_font}
    COMMENT "Turning ${font} into code-page-437 glyphs"
    VERBATIM)
  list(APPEND TARVEX_FONT_SOURCES ${source})
endforeach()

# Every program's library compiles the generated sources, and they are made
# once: this target puts their making before any of the libraries.
add_custom_target(tarvex_glyphs DEPENDS ${TARVEX_FONT_SOURCES})
