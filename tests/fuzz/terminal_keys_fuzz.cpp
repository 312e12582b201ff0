// tests/fuzz/terminal_keys_fuzz.cpp: bytes a terminal sends, decoded into
// keys and typed into lines through the line editor: command lines, which
// join the history (kept in the scratch folder) that Up, Down and Ctrl-R
// walk, and other lines. Every key takes at least one byte and no more than
// there are; every line read is terminated within its buffer and cut only
// with too_long set.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/front_end.h"
#include "display/history.h"
#include "display/typed_input.h"
#include "expr/limits.h"
#include "frontends/terminal/terminal_keys.h"
#include "fuzz/fuzz_support.h"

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

void present_nothing(const Screen&) {}
void drop_dialogue(const char*, std::size_t) {}
void restore_nothing() {}

int typed_key(bool echo) {
    int key = read_typed_key(echo, next_key);
    if (key < 0) throw InputEnded{};
    return key;
}

LineRead typed_line(char* line, std::size_t size, LineKind kind) {
    LineRead read = read_typed_line(line, size, kind, next_key);
    if (read == LineRead::end_of_input) throw InputEnded{};
    return read;
}

const FrontEnd typed_keys = {
    "fuzzed keys", present_nothing,
    drop_dialogue, typed_key,
    typed_line,    restore_nothing,
    nullptr,       nullptr,
    nullptr,       {.single_keys = true, .pages_long_texts = true, .plain_text = false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    // Bytes that may begin a longer key wait for more, unless none may come.
    for (std::size_t start = 0; start < size;) {
        std::size_t used = 0;
        decode_terminal_key(data + start, size - start, true, &used);
        if (used > size - start) fuzz_failure("a key takes more bytes than there are", "");
        start += used > 0 ? used : size - start;
    }

    start_fuzzed_program(nullptr, 0);
    set_front_end(&typed_keys);
    use_history_file(scratch_path("history").c_str());
    bytes = data;
    available = size;
    char line[line_buffer_size + 8];
    try {
        for (int turn = 0; turn < 32 && available > 0; ++turn) {
            std::memset(line, 'X', sizeof line);
            LineRead read = read_line(line, line_buffer_size,
                                      turn % 4 == 3 ? LineKind::answer : LineKind::command);
            bool too_long = read == LineRead::too_long;
            std::size_t length = strnlen(line, line_buffer_size);
            if (length == line_buffer_size) fuzz_failure("a typed line is not terminated", "");
            if (std::memcmp(line + line_buffer_size, "XXXXXXXX", 8) != 0) {
                fuzz_failure("a typed line is written past its buffer", "");
            }
            if (length < line_buffer_size - 1 && too_long) {
                fuzz_failure("a line that fits is said to be too long", line);
            }
        }
    } catch (const InputEnded&) {
    }
    empty_scratch_folder();
    return 0;
}
