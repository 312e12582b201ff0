// expr/number_format.h: the one helper that formats every text holding a
// number. It takes the printf conversions and writes each exponent with its
// sign and three digits ('1.786e-005', '1e+009'); field widths count them.
#pragma once

#include <cstddef>

// printf-like: formats into `out` (always terminated, cut at size - 1) and
// returns the length of the whole text. Double conversions (e, E, f, g, G)
// get three-digit exponents; every other conversion is the standard one.
int format_text(char* out, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
