// graph/deflate.h: a small compressor of zlib streams (deflate's LZ77
// matches in fixed Huffman codes) for the PNG images of builds without a
// compression library (the web page).
#pragma once

#include <cstddef>
#include <cstdint>

// Compresses `size` bytes of `data` into `out` as one zlib stream (header,
// deflate blocks, Adler-32 sum); its length, or 0 when it would not fit in
// `room` bytes (the caller then stores the data uncompressed).
std::size_t deflate_zlib(const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                         std::size_t room);

// The Adler-32 sum of `size` bytes, as zlib streams end with it.
std::uint32_t adler32_of(const std::uint8_t* data, std::size_t size);
