// tests/fuzz/number_format_fuzz.cpp: the number formatter against the C
// library's printf. A double conversion of any flags, width and precision
// gives printf's text with a three-digit exponent, the extra digit taken from
// the field's padding where there is some; a short buffer holds the start of
// the text, and the length returned is that of the whole text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "expr/number_format.h"
#include "fuzz/fuzz_support.h"

namespace {

// printf's text as this formatter writes it: an exponent of two digits gets
// a third, and the field's padding, if any, gives up one character for it.
std::string widened(std::string text, std::size_t unpadded_length, bool left, bool zeros) {
    std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos || text.find_first_of("in", e) != std::string::npos) return text;
    std::size_t digits = e + 2;  // after the exponent's sign
    std::size_t digits_end = text.find_first_not_of("0123456789", digits);
    if ((digits_end == std::string::npos ? text.size() : digits_end) - digits != 2) return text;
    text.insert(digits, 1, '0');
    if (text.size() - 1 > unpadded_length) {  // there was padding
        if (left) {
            text.pop_back();
        } else if (zeros) {
            std::size_t after_sign = text.find_first_of("0123456789");
            text.erase(after_sign, 1);
        } else {
            text.erase(0, 1);
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 13) return 0;
    const char conversions[] = "eEfFgG";
    int flag_bits = data[0];
    int width = data[1] % 48;
    int precision = data[2] % 42 - 1;  // -1: none
    char type = conversions[data[3] % 6];
    std::size_t buffer_size = data[4] % 80;
    double value;
    std::memcpy(&value, data + 5, sizeof value);

    std::string flags;
    for (int bit = 0; bit < 5; ++bit) {
        if (flag_bits & (1 << bit)) flags += "-+ #0"[bit];
    }
    std::string precision_text = precision >= 0 ? "." + std::to_string(precision) : "";
    std::string format =
        "%" + flags + (width > 0 ? std::to_string(width) : "") + precision_text + type;
    std::string unpadded_format = "%" + flags + precision_text + type;

    char printed[512];
    std::snprintf(printed, sizeof printed, format.c_str(), value);
    int unpadded_length = std::snprintf(nullptr, 0, unpadded_format.c_str(), value);
    bool left = flags.find('-') != std::string::npos;
    bool zeros = !left && flags.find('0') != std::string::npos;
    std::string expected = widened(printed, unpadded_length, left, zeros);

    char out[600];
    int length = format_text(out, sizeof out, format.c_str(), value);
    if (out != expected || length != static_cast<int>(expected.size())) {
        fuzz_failure("the text differs from printf's",
                     format + ": \"" + out + "\" expected \"" + expected + "\"");
    }
    char cut[80];
    std::memset(cut, 'X', sizeof cut);
    int cut_length = format_text(cut, buffer_size, format.c_str(), value);
    if (cut_length != length) fuzz_failure("a short buffer changes the length", format);
    if (buffer_size > 0) {
        std::string kept = expected.substr(0, buffer_size - 1);
        if (std::strlen(cut) != kept.size() || kept != cut) {
            fuzz_failure("a short buffer does not hold the start of the text", format);
        }
    } else if (cut[0] != 'X') {
        fuzz_failure("a buffer of no size was written", format);
    }
    return 0;
}
