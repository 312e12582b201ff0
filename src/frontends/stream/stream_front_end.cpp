// frontends/stream/stream_front_end.cpp: the stream front end. Input is read as lines:
// a line ends at "\n", and a "\r" just before it belongs to the line end. A key
// takes one whole line, its first character, an empty line being Enter.
// A line read is echoed into the screen, never to standard output. Standard
// output is flushed before every read, so a script that waits for an answer
// sees it.
#include "frontends/stream/stream_front_end.h"

#include <cstddef>
#include <cstring>

#include "display/front_end.h"

namespace {

std::FILE* input_stream = nullptr;  // standard input until set_stream_input

std::FILE* input() { return input_stream != nullptr ? input_stream : stdin; }

void present_nothing(const Screen&) {}

void write_dialogue(const char* text, std::size_t length) { std::fwrite(text, 1, length, stdout); }

// Reads one line without its line end, keeping its first size - 1
// characters in `line` (when size > 0) and counting all of them in `length`.
// False at end of input before any character.
bool read_stream_line(char* line, std::size_t size, std::size_t* length) {
    std::fflush(stdout);
    std::FILE* stream = input();
    std::size_t count = 0;
    auto keep = [&](int character) {
        if (count + 1 < size) line[count] = static_cast<char>(character);
        ++count;
    };
    bool carriage_return = false;  // a "\r" read but not yet kept
    int character = std::getc(stream);
    if (character == EOF) return false;
    for (; character != EOF && character != '\n'; character = std::getc(stream)) {
        if (carriage_return) keep('\r');
        carriage_return = character == '\r';
        if (!carriage_return) keep(character);
    }
    // A last line without "\n" keeps its "\r": only "\r\n" is a line end.
    if (carriage_return && character == EOF) keep('\r');
    if (size > 0) line[count < size ? count : size - 1] = '\0';
    *length = count;
    return true;
}

int read_stream_key(bool) {
    char first[2];
    std::size_t length = 0;
    if (!read_stream_line(first, sizeof first, &length)) return -1;
    return length == 0 ? '\r' : static_cast<unsigned char>(first[0]);
}

bool read_whole_stream_line(char* line, std::size_t size, bool* too_long) {
    std::size_t length = 0;
    if (!read_stream_line(line, size, &length)) return false;
    *too_long = size == 0 || length > size - 1;
    // The echo keeps the in-memory screen as the other front ends leave it.
    if (size > 0) echo_typed_text(line, std::strlen(line));
    return true;
}

void restore_nothing() {}

}  // namespace

const FrontEnd stream_front_end = {
    "stream",        present_nothing,        write_dialogue,
    read_stream_key, read_whole_stream_line, restore_nothing, nullptr,
};

void set_stream_input(std::FILE* input) { input_stream = input; }
