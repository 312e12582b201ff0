// tests/fuzz/terminal_keys_fuzz.cpp: bytes a terminal sends, decoded into
// keys and typed into command lines. Every key takes at least one byte and
// no more than there are; every line read is terminated within its buffer,
// and is cut only with too_long set.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "display/typed_input.h"
#include "frontends/terminal/terminal_keys.h"
#include "fuzz/fuzz_support.h"
#include "expr/limits.h"
#include "shell/command_loop.h"

namespace {

const std::uint8_t* bytes = nullptr;
std::size_t available = 0;

int next_key(CellCursor) {
    while (available > 0) {
        std::size_t used = 0;
        int key = decode_terminal_key(bytes, available, false, &used);
        if (used == 0 || used > available) {
            fuzz_failure("a key takes no bytes or more than there are", std::to_string(used));
        }
        bytes += used;
        available -= used;
        if (key != 0) return key;
    }
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    start_fuzzed_program(nullptr, 0);
    // Bytes that may begin a longer key wait for more, unless none may come.
    for (std::size_t start = 0; start < size;) {
        std::size_t used = 0;
        decode_terminal_key(data + start, size - start, true, &used);
        if (used > size - start) fuzz_failure("a key takes more bytes than there are", "");
        start += used > 0 ? used : size - start;
    }
    bytes = data;
    available = size;
    char line[line_buffer_size + 8];
    for (int turn = 0; turn < 32 && available > 0; ++turn) {
        std::memset(line, 'X', sizeof line);
        bool too_long = false;
        if (!read_typed_line(line, line_buffer_size, &too_long, next_key)) break;
        std::size_t length = strnlen(line, line_buffer_size);
        if (length == line_buffer_size) fuzz_failure("a typed line is not terminated", "");
        if (std::memcmp(line + line_buffer_size, "XXXXXXXX", 8) != 0) {
            fuzz_failure("a typed line is written past its buffer", "");
        }
        if (length < line_buffer_size - 1 && too_long) {
            fuzz_failure("a line that fits is said to be too long", line);
        }
    }
    return 0;
}
