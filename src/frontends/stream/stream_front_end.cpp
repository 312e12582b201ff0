// frontends/stream/stream_front_end.cpp: the stream front end. Input is read as lines:
// a line ends at "\n", and a "\r" just before it belongs to the line end. A key
// takes one whole line, its first character, an empty line being Enter.
// A character typed for an operator (a minus sign of typeset text) is read
// as that operator, as in every front end. A line read is echoed into the
// screen, never to standard output. Standard output is flushed before every
// read, so a script that waits for an answer sees it. The dialogue is all the
// stream answers, so a write to standard output that fails (a full disk, a
// reader gone) ends the program at once.
#include "frontends/stream/stream_front_end.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "display/code_page.h"
#include "display/front_end.h"

namespace {

std::FILE* input_stream = nullptr;  // standard input until set_stream_input

std::FILE* input() { return input_stream != nullptr ? input_stream : stdin; }

constexpr int exit_output_failed = 4;

// Ends the program when standard output has failed; `failed` is the result
// of the write or flush just made, so that errno still says why.
void check_output(bool failed) {
    if (!failed && std::ferror(stdout) == 0) return;
    int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program_invocation_short_name,
                 std::strerror(error));
    std::exit(exit_output_failed);
}

void present_nothing(const Screen&) {}

void write_dialogue(const char* text, std::size_t length) {
    check_output(std::fwrite(text, 1, length, stdout) != length);
}

// Reads one line without its line end, keeping its first size - 1
// characters in `line` (when size > 0) and counting all of them in `length`;
// `nul` says whether one of them was a NUL. False at end of input before any
// character.
bool read_stream_line(char* line, std::size_t size, std::size_t* length, bool* nul) {
    flush_stream_output();
    std::FILE* stream = input();
    std::size_t count = 0;
    auto keep = [&](int character) {
        if (count + 1 < size) line[count] = static_cast<char>(character);
        ++count;
    };
    bool carriage_return = false;  // a "\r" read but not yet kept
    *nul = false;
    int character = std::getc(stream);
    if (character == EOF) return false;
    for (; character != EOF && character != '\n'; character = std::getc(stream)) {
        if (carriage_return) keep('\r');
        carriage_return = character == '\r';
        if (character == '\0') *nul = true;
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
    bool nul = false;
    if (!read_stream_line(first, sizeof first, &length, &nul)) return -1;
    return length == 0 ? '\r' : static_cast<unsigned char>(first[0]);
}

// A stream has no line editor: every kind of line is read the same way.
LineRead read_whole_stream_line(char* line, std::size_t size, LineKind) {
    std::size_t length = 0;
    bool nul = false;
    if (!read_stream_line(line, size, &length, &nul)) return LineRead::end_of_input;
    if (size > 0 && !nul && length < size) {  // a whole line: its look-alikes read as the others do
        length = fold_look_alikes(line, length);
        line[length] = '\0';
    }
    // The echo keeps the in-memory screen as the other front ends leave it.
    if (size > 0) echo_typed_text(line, std::strlen(line));
    if (size == 0 || length > size - 1) return LineRead::too_long;
    return nul ? LineRead::nul : LineRead::line;
}

// Called on every way out of the program: what is still buffered must reach
// standard output too.
void restore_stream() { flush_stream_output(); }

// The reader of standard output gone: the write fails with EPIPE instead of
// the signal ending the program. A handler (not SIG_IGN) leaves programs
// started later with the signal as usual.
void note_broken_pipe(int) {}

}  // namespace

// Its keys are a stream's characters, taken as lines end: no trace mode, no pages.
const FrontEnd stream_front_end = {
    "stream",       present_nothing, write_dialogue, read_stream_key, read_whole_stream_line,
    restore_stream, nullptr,         nullptr,        nullptr,         {},
};

void set_stream_input(std::FILE* input) { input_stream = input; }

void flush_stream_output() { check_output(std::fflush(stdout) != 0); }

const char* start_stream_front_end() {
    struct sigaction current;
    sigaction(SIGPIPE, nullptr, &current);
    if (current.sa_handler == SIG_DFL) {
        struct sigaction action = {};
        action.sa_handler = note_broken_pipe;
        sigemptyset(&action.sa_mask);
        sigaction(SIGPIPE, &action, nullptr);
    }
    return nullptr;
}
