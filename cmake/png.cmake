# libpng (Debian: libpng-dev) writes the PNG images of `capture`.
find_package(PNG REQUIRED)
target_link_libraries(tarvex_common PUBLIC PNG::PNG)
