// tests/fuzz/session_fuzz.cpp: whole sessions: the input is what a person
// types into the stream front end, line by line through the command loop,
// the keys and answers that commands ask for included. Files stay in the
// scratch folder: a cfit or capture line that names a path with "/" is left
// out before the session starts. So is a capture of the screen's picture
// (PCX, PNG): encoding it takes a tenth of a second under the sanitizers, and
// the image target fuzzes the encoders; captures of the graph model stay.
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "expr/limits.h"
#include "fuzz/fuzz_support.h"
#include "shell/command_loop.h"

namespace {

// A run is cut to keep it within milliseconds, so that the fuzzer tries
// hundreds of sessions a second: the first most_commands lines, and work
// past run_allowed interrupted as a person would.
constexpr std::size_t longest_input = 4096;
constexpr int most_commands = 16;
constexpr std::chrono::milliseconds run_allowed(5);

bool ends_with(const char* text, const char* ending) {
    std::size_t length = std::strlen(text);
    std::size_t ending_length = std::strlen(ending);
    return length >= ending_length && std::strcmp(text + length - ending_length, ending) == 0;
}

// A cfit or capture line naming a path with "/", or a capture of a picture
// (any name but the graph model's formats).
bool left_out(const std::uint8_t* line, std::size_t length) {
    char copy[line_buffer_size];
    std::size_t kept = length < sizeof copy - 1 ? length : sizeof copy - 1;
    for (std::size_t i = 0; i < kept; ++i) {
        copy[i] = static_cast<char>(std::tolower(line[i]));
        if (copy[i] == '\0') copy[i] = ' ';
    }
    copy[kept] = '\0';
    bool names_a_path = std::memchr(line, '/', length) != nullptr;
    CommandCode code = look_up_command(copy);  // leaves the argument in copy
    if (code == CommandCode::cfit) return names_a_path;
    if (code != CommandCode::capture) return false;
    std::size_t end = std::strlen(copy);
    while (end > 0 && (copy[end - 1] == ' ' || copy[end - 1] == '\r')) copy[--end] = '\0';
    bool from_graph_model = ends_with(copy, ".svg") || ends_with(copy, ".pdf") ||
                            ends_with(copy, ".csv") || ends_with(copy, ".wav");
    return names_a_path || !from_graph_model;
}

std::vector<std::uint8_t> confined(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> kept;
    std::size_t start = 0;
    while (start < size) {
        const void* end = std::memchr(data + start, '\n', size - start);
        std::size_t stop = end != nullptr ? static_cast<const std::uint8_t*>(end) - data : size;
        if (!left_out(data + start, stop - start)) {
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
    start_fuzzed_program(input.data(), input.size(), run_allowed);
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
