// expr/number_format.cpp: the one number formatter. It hands each conversion
// to the C library and widens the exponents of double conversions to three
// digits before the field width is applied.
#include "expr/number_format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// One printf conversion, from "%" to its conversion character.
struct Conversion {
    std::string flags;
    int width = 0;
    std::string precision;  // ".9", or empty
    std::string length;     // "l", "h", ...
    char type = 0;
};

// Reads one conversion from just after its '%' into c and returns where the format goes on. A '*'
// width or precision takes an int from the arguments here, before the converted value is read,
// which is why the va_list is shared by reference.
const char* parse_conversion(const char* p, std::va_list& arguments, Conversion* c) {
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) c->flags += *p++;
    if (*p == '*') {
        // A negative width from '*' is kept as it is, so pad_to_width adds nothing and
        // format_other leaves it out of the spec.
        c->width = va_arg(arguments, int);
        ++p;
    } else {
        while (*p >= '0' && *p <= '9') c->width = c->width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        c->precision += *p++;
        if (*p == '*') {
            c->precision += std::to_string(va_arg(arguments, int));
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') c->precision += *p++;
        }
    }
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) c->length += *p++;
    c->type = *p;
    // At the terminator p itself is returned, so format_text's loop ends there instead of stepping
    // past it.
    return *p == '\0' ? p : p + 1;
}

// "1e+09" -> "1e+009": the exponent gets at least three digits.
void widen_exponent(std::string& number) {
    std::size_t e = number.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= number.size()) return;
    std::size_t digits = e + 1;
    if (number[digits] == '+' || number[digits] == '-') ++digits;
    std::size_t count = number.size() - digits;
    // Example: "1.5e-07" has two digits after the sign, so one 0 is inserted, giving "1.5e-007";
    // "1e+100" already has three and is unchanged.
    if (count < 3) number.insert(digits, 3 - count, '0');
}

// Pads `text` to the field width as printf would.
void pad_to_width(std::string& text, const Conversion& c) {
    if (static_cast<int>(text.size()) >= c.width) return;
    std::size_t missing = c.width - text.size();
    if (c.flags.find('-') != std::string::npos) {
        text.append(missing, ' ');
    } else if (c.flags.find('0') != std::string::npos &&
               text.find_first_of("0123456789") != std::string::npos &&
               text.find_first_of("in") == std::string::npos) {
        // Zeros go after a leading sign: "-1.5e-007" padded to width 10 becomes "-01.5e-007". Text
        // without digits, or with an i or n as in inf and nan, takes blanks instead.
        std::size_t after_sign = (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
        text.insert(after_sign, missing, '0');
    } else {
        text.insert(0, missing, ' ');
    }
}

// Width, '-' and '0' stay out of the spec so snprintf gives the bare number; widening before
// padding makes the width count the three-digit exponent: %10.2e of 12345 gives "1.23e+04", then
// "1.23e+004", then " 1.23e+004". Any length modifier is dropped.
std::string format_double(const Conversion& c, double value) {
    std::string spec = "%";
    for (char flag : c.flags) {
        if (flag != '-' && flag != '0') spec += flag;  // width is applied after widening
    }
    spec += c.precision;
    spec += c.type;
    char number[512];
    std::snprintf(number, sizeof number, spec.c_str(), value);
    std::string text = number;
    if (c.type == 'e' || c.type == 'E' || c.type == 'g' || c.type == 'G') widen_exponent(text);
    pad_to_width(text, c);
    return text;
}

std::string format_other(const Conversion& c, std::va_list& arguments) {
    // Here the width goes into the spec and snprintf pads, except for 'c', which pad_to_width
    // pads.
    std::string spec = "%" + c.flags + (c.width > 0 ? std::to_string(c.width) : "") + c.precision +
                       c.length + c.type;
    char text[1024];
    switch (c.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            // Only an exact "l" reads a long; every other length reads an int, which also holds
            // the promoted value of an "h" argument.
            if (c.length == "l") {
                std::snprintf(text, sizeof text, spec.c_str(), va_arg(arguments, long));
            } else {
                std::snprintf(text, sizeof text, spec.c_str(), va_arg(arguments, int));
            }
            return text;
        case 'c': {
            std::string character(1, static_cast<char>(va_arg(arguments, int)));
            pad_to_width(character, c);
            return character;
        }
        case 's': {
            const char* s = va_arg(arguments, const char*);
            // Measured first so a string of any length fits; needed + 1 lets snprintf write its
            // terminator into the slot std::string keeps past its size.
            int needed = std::snprintf(nullptr, 0, spec.c_str(), s);
            std::string out(needed, '\0');
            std::snprintf(out.data(), needed + 1, spec.c_str(), s);
            return out;
        }
        case '%':
            return "%";
        default:
            return spec;  // not a conversion this program uses: shown as written
    }
}

}  // namespace

int format_text(char* out, std::size_t size, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text;
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            text += *p++;
            continue;
        }
        Conversion c;
        p = parse_conversion(p + 1, arguments, &c);
        // The c.type test matters because strchr also finds the terminator: a format ending in a
        // bare '%' would otherwise read a double.
        if (c.type != 0 && std::strchr("eEfFgG", c.type) != nullptr) {
            text += format_double(c, va_arg(arguments, double));
        } else {
            text += format_other(c, arguments);
        }
    }
    va_end(arguments);
    // As with snprintf: at most size - 1 characters and a terminator are written, nothing when
    // size is 0, and the full length is returned.
    if (size > 0) {
        std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(out, text.data(), length);
        out[length] = '\0';
    }
    return static_cast<int>(text.size());
}

int format_shortest(double value, char* out, std::size_t size) {
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        // The fewest digits that read back to the same double, "d.ddde+XX"
        // (the library rounds each count correctly; seventeen always read
        // back), rewritten as people write numbers.
        char scientific[shortest_number_size];
        // Example: 0.1 reads back from "1e-01" at the first count, so one digit is kept.
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
            if (std::strtod(scientific, nullptr) == value) break;
        }
        std::string mantissa(scientific);
        std::size_t e = mantissa.find('e');
        int exponent = std::atoi(mantissa.c_str() + e + 1);
        mantissa.resize(e);
        if (mantissa[0] == '-') {
            text = "-";
            mantissa.erase(0, 1);
        }
        // The mantissa's digits without its point: "1.2345" gives "12345", "1" stays "1".
        std::string digits =
            mantissa.substr(0, 1) + (mantissa.size() > 2 ? mantissa.substr(2) : "");
        int count = static_cast<int>(digits.size());
        // Outside 1e-5 up to below 1e16 the mantissa keeps its point and the exponent loses its
        // plus sign and leading zeros: 1.5e-07 becomes "1.5e-7", 1e+20 becomes "1e20".
        if (exponent < -5 || exponent > 15) {
            text += mantissa + "e" + std::to_string(exponent);
        } else if (exponent < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= count) {
            // Example: 1500 is "1.5e+03": digits "15", exponent 3, so two zeros follow, giving
            // "1500".
            text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            // Example: 1234.5 is "1.2345e+03": the point goes after exponent + 1 = 4 digits,
            // giving "1234.5".
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    }
    if (size > 0) {
        std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(out, text.data(), length);
        out[length] = '\0';
    }
    return static_cast<int>(text.size());
}
