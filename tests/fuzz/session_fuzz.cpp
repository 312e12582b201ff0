// tests/fuzz/session_fuzz.cpp: whole sessions: the input is what a person
// types into the stream front end, line by line through the command loop,
// the keys and answers that commands ask for included. Files stay in the
// scratch folder: a cfit or capture line that names a path with "/" is left
// out before the session starts.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "expr/limits.h"
#include "fuzz/fuzz_support.h"
#include "shell/command_loop.h"

namespace {

constexpr std::size_t longest_input = 4096;
constexpr int most_commands = 64;

bool names_a_path_elsewhere(const std::uint8_t* line, std::size_t length) {
    if (std::memchr(line, '/', length) == nullptr) return false;
    char copy[line_buffer_size];
    std::size_t kept = length < sizeof copy - 1 ? length : sizeof copy - 1;
    for (std::size_t i = 0; i < kept; ++i) {
        copy[i] = static_cast<char>(std::tolower(line[i]));
        if (copy[i] == '\0') copy[i] = ' ';
    }
    copy[kept] = '\0';
    CommandCode code = look_up_command(copy);
    return code == CommandCode::cfit || code == CommandCode::capture;
}

std::vector<std::uint8_t> confined(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> kept;
    std::size_t start = 0;
    while (start < size) {
        const void* end = std::memchr(data + start, '\n', size - start);
        std::size_t stop = end != nullptr ? static_cast<const std::uint8_t*>(end) - data : size;
        if (!names_a_path_elsewhere(data + start, stop - start)) {
            kept.insert(kept.end(), data + start, data + stop);
            if (stop < size) kept.push_back('\n');
        }
        start = stop + 1;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > longest_input) return 0;
    std::vector<std::uint8_t> input = confined(data, size);
    start_fuzzed_program(input.data(), input.size());
    enter_scratch_folder();
    try {
        for (int turn = 0; turn < most_commands && !input_used_up(); ++turn) {
            if (prompt_and_run_command() == CommandCode::quit) break;
        }
    } catch (const InputEnded&) {
    }
    leave_scratch_folder();
    return 0;
}
