# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the files installed for the
# Debian package, before they are packed: the manual pages gzipped (their
# links pointing to the gzipped page), the changelog gzipped and the
# copyright file in the documents' folder in place of the licence, which it
# holds. gzip -n keeps no time stamp, so the same files make the same package.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(CPACK_TARVEX_STATIC_LIBRARIES)
  message(FATAL_ERROR "These programs carry their own libpng and zlib, which a Debian "
    "package must not: make the package with packaging/make_deb.sh "
    "(-DTARVEX_STATIC_LIBRARIES=OFF).")
endif()
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${root}/bin)  # the folder already names the prefix
  set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
endif()
set(man1 ${root}/${CPACK_TARVEX_MANDIR}/man1)
set(doc ${root}/${CPACK_TARVEX_DOCDIR})

# gzip_file(FROM TO): TO is FROM compressed; FROM is removed.
function(gzip_file from to)
  execute_process(COMMAND gzip -9nc ${from} OUTPUT_FILE ${to} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${from} failed")
  endif()
  file(REMOVE ${from})
endfunction()

file(GLOB pages LIST_DIRECTORIES false ${man1}/*.1)
foreach(page ${pages})
  if(IS_SYMLINK ${page})
    file(READ_SYMLINK ${page} target)
    file(REMOVE ${page})
    file(CREATE_LINK ${target}.gz ${page}.gz SYMBOLIC)
  else()
    gzip_file(${page} ${page}.gz)
    file(CHMOD ${page}.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()

file(COPY ${CPACK_TARVEX_CHANGELOG} DESTINATION ${doc})
gzip_file(${doc}/changelog ${doc}/changelog.Debian.gz)
file(COPY ${CPACK_TARVEX_SOURCE_DIR}/packaging/copyright DESTINATION ${doc})
file(REMOVE ${doc}/LICENSE)
file(CHMOD ${doc}/changelog.Debian.gz ${doc}/copyright
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
