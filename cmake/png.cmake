# libpng (Debian: libpng-dev) writes the PNG images of `capture`.
find_package(PNG REQUIRED)
foreach(program tarvexe tarvex tarvexe87 tarvex87)
  target_link_libraries(tarvex_core_${program} PUBLIC PNG::PNG)
endforeach()
