# libpng (Debian: libpng-dev) writes the PNG images of `capture`; zlib
# (zlib1g-dev) compresses them, and the terminal front end's images. Both are
# taken in from their static archives where the packages have them, as the
# C++ library is: every library loaded is bound again at each start. The
# Debian package links the shared libraries (TARVEX_STATIC_LIBRARIES=OFF), so
# that the system's security updates of libpng and zlib reach the programs.
option(TARVEX_STATIC_LIBRARIES "Link libpng and zlib from their static archives" ON)
set(TARVEX_SHARED_SUFFIXES ${CMAKE_FIND_LIBRARY_SUFFIXES})
if(TARVEX_STATIC_LIBRARIES AND NOT TARVEX_SANITIZE AND NOT TARVEX_FUZZ)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  find_package(ZLIB)
  find_package(PNG)
  set(CMAKE_FIND_LIBRARY_SUFFIXES ${TARVEX_SHARED_SUFFIXES})
endif()
find_package(PNG REQUIRED)
target_link_libraries(tarvex_common PUBLIC PNG::PNG)
