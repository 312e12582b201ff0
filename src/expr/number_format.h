// expr/number_format.h: the one helper that formats every text holding a
// number. It takes the printf conversions and writes each exponent with its
// sign and three digits ('1.786e-005', '1e+009'); field widths count them.
// Files made for other programs take numbers as people write them instead:
// the shortest text that reads back to the same double.
#pragma once

#include <cstddef>

// printf-like: formats into `out` (always terminated, cut at size - 1) and
// returns the length of the whole text. Double conversions (e, E, f, g, G)
// get three-digit exponents; every other conversion is the standard one.
int format_text(char* out, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The shortest text that reads back to exactly `value` ("3.658", "0.25",
// "-10", "1e-18", "1.5e21"): plain digits for exponents from -5 to 15, else
// a mantissa and a bare exponent. Returns the length; `size` of
// shortest_number_size always holds it.
constexpr std::size_t shortest_number_size = 32;
int format_shortest(double value, char* out, std::size_t size);
