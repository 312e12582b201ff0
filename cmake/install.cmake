# What `cmake --install build --prefix P` puts where: the four programs in
# P/bin, the title picture in P/share/tarvex (where the programs look for it
# after the current folder), the manual page in P/share/man/man1 and the
# README, the licence and the examples in P/share/doc/tarvex, the shell
# completions, the desktop entry, its icon and the AppStream metadata where
# bash-completion, zsh, fish and the desktops look for them. The programs
# also learn their names and version here, for --help and --version.
# The Debian package (debian/, packaging/make_deb.sh) installs the same files.
include(GNUInstallDirs)
# directories made by the installation are rwxr-xr-x whatever the umask
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(TARVEX_VERSION 1.0)
set(TARVEX_PROGRAMS tarvexe tarvex)
if(TARVEX_X87)
  list(APPEND TARVEX_PROGRAMS tarvexe87 tarvex87)
endif()
set(TARVEX_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvex)
file(RELATIVE_PATH TARVEX_DATA_FROM_PROGRAMS
  /${CMAKE_INSTALL_BINDIR} /${TARVEX_DATA_DESTINATION})

foreach(program ${TARVEX_PROGRAMS})
  target_compile_definitions(${program} PRIVATE
    TARVEX_PROGRAM_NAME="${program}" TARVEX_VERSION="${TARVEX_VERSION}")
endforeach()
target_compile_definitions(tarvex_common PUBLIC
  TARVEX_INSTALLED_DATA="${TARVEX_DATA_FROM_PROGRAMS}")

install(TARGETS ${TARVEX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/tarvex.cde DESTINATION ${TARVEX_DATA_DESTINATION})
install(FILES ${PROJECT_SOURCE_DIR}/docs/tarvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvex)
# the pictures the README shows (and the terminal's as text), where its links find them
file(GLOB TARVEX_README_PICTURES ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${TARVEX_README_PICTURES} ${PROJECT_SOURCE_DIR}/docs/terminal.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvex/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvex/examples)

# The files below are named once, for tarvex; the other programs' names
# are links to them (a manual page, and the completions that the shells
# look up by a program's name).
set(TARVEX_APP_ID example.tarvex.Tarvex)
set(TARVEX_BASH_COMPLETIONS ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
set(TARVEX_FISH_COMPLETIONS ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/tarvex.bash
  DESTINATION ${TARVEX_BASH_COMPLETIONS} RENAME tarvex)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/tarvex.fish
  DESTINATION ${TARVEX_FISH_COMPLETIONS})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/_tarvex
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TARVEX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TARVEX_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${TARVEX_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${TARVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TARVEX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# tarvex_install_link(FOLDER TARGET LINK): LINK in FOLDER points to TARGET there.
function(tarvex_install_link folder target link)
  set(path "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/${link}")
  install(CODE "message(STATUS \"Installing: ${path}\")
    file(CREATE_LINK ${target} \"${path}\" SYMBOLIC)")
endfunction()
foreach(program ${TARVEX_PROGRAMS})
  if(NOT program STREQUAL "tarvex")
    tarvex_install_link(${CMAKE_INSTALL_MANDIR}/man1 tarvex.1 ${program}.1)
    tarvex_install_link(${TARVEX_BASH_COMPLETIONS} tarvex ${program})
    tarvex_install_link(${TARVEX_FISH_COMPLETIONS} tarvex.fish ${program}.fish)
  endif()
endforeach()
