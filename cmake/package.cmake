# The Debian package: `cpack -G DEB` in the build folder (after building the
# programs) makes tarvex_<version>-<release>_<arch>.deb of what
# cmake/install.cmake installs, under /usr, the programs stripped. Before it is
# packed, packaging/deb_staging.cmake gives the files Debian's form: the
# manual pages compressed, the copyright file and the changelog in the
# documents' folder (the licence is in the copyright file).
# packaging/package_check.sh builds, checks and (in CI) installs it.
set(TARVEX_PACKAGE_RELEASE 1)
set(TARVEX_PACKAGE_VERSION ${TARVEX_VERSION}-${TARVEX_PACKAGE_RELEASE})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
  ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${TARVEX_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarvex developers <dev@tarvex.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARVEX_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# the window and PDF captures load these libraries when first used
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libcairo2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "calculator, function plotter and curve fitter with a 16-colour screen
Tarvex computes expressions, plots functions and fits polynomials to data
points on a 16-colour graphics screen. Command lines are typed after a
prompt; answers appear in a text window at the bottom, graphs above it.
.
It shows its screen in a window (SDL2) or in a terminal, and runs scripts
through pipes. Graphs are saved as PNG, PCX, SVG, PDF or a CSV table.
The package holds the VGA and EGA programs and their x87 builds, the
manual page, examples, shell completions and a desktop entry.")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb_staging.cmake)
# read by packaging/deb_staging.cmake
set(CPACK_TARVEX_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TARVEX_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog)
set(CPACK_TARVEX_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_TARVEX_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tarvex)
set(CPACK_TARVEX_STATIC_LIBRARIES ${TARVEX_STATIC_LIBRARIES})
include(CPack)
