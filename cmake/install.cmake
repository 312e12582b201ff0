# What `cmake --install build --prefix P` puts where: the four programs in
# P/bin, the title picture in P/share/tarvex (where the programs look for it
# after the current folder), the manual page in P/share/man/man1 and the
# README and the licence in P/share/doc/tarvex. The programs also learn
# their names and version here, for --help and --version.
include(GNUInstallDirs)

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
