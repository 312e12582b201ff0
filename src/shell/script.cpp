// shell/script.cpp: a script of command lines. The stream front end reads the
// script through a filter that passes over comment lines (first non-blank
// character "#") and counts every line, so a failure can name its line. The
// filter hands over one line at a time, so the count is that of the line the
// front end read last.
#include "shell/script.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "expr/report.h"
#include "frontends/front_end_choice.h"

namespace {

constexpr int exit_command_failed = 1;
// Longer lines are cut and stop the script; a command line has only 161
// characters anyway. A comment may be longer, up to longest_comment.
constexpr std::size_t kept_line_size = 1024;
constexpr std::size_t longest_comment = std::size_t{1} << 20;

struct ScriptInput {
    const char* name;               // as given on the command line
    std::FILE* file;                // the script itself
    std::size_t lines_read;         // every line, comments included
    char line[kept_line_size + 2];  // the line being handed over, "\n" and "\0"
    std::size_t length;             // characters in `line`
    std::size_t handed;             // of them, handed to the front end so far
    // The line was longer than kept_line_size and is handed over cut; the rest
    // of it is never read (it may never end: /dev/zero), and the script stops
    // when the program asks for more.
    bool cut;
    std::size_t command_number;        // the running command's line
    char command[kept_line_size + 1];  // its text, without the line end
};

ScriptInput script;
bool script_running = false;

bool is_comment(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    return *line == '#';
}

// Reads the next line that is no comment into script.line, with a line end
// even where the file's last line has none (so that a "\r" ending it is part
// of the line end, as in "\r\n"); false at the end of the file.
bool read_next_line() {
    for (;;) {
        int character = std::getc(script.file);
        if (character == EOF) return false;
        script.length = 0;
        std::size_t passed_over = 0;  // characters of a long comment past kept_line_size
        bool long_comment = false;
        for (; character != EOF && character != '\n'; character = std::getc(script.file)) {
            if (script.length < kept_line_size) {
                script.line[script.length++] = static_cast<char>(character);
                continue;
            }
            if (passed_over == 0) {
                script.line[script.length] = '\0';
                long_comment = is_comment(script.line);
            }
            if (long_comment && ++passed_over <= longest_comment) continue;
            script.cut = true;
            break;
        }
        script.line[script.length++] = '\n';
        script.line[script.length] = '\0';
        ++script.lines_read;
        script.handed = 0;
        if (script.cut || !is_comment(script.line)) return true;
    }
}

ssize_t read_script(void*, char* buffer, std::size_t size) {
    if (script.handed == script.length && script.cut) {  // more asked after a cut line
        note_script_command();
        char message[80];
        std::snprintf(message, sizeof message,
                      "The line is longer than %zu characters; the script stops.\n",
                      kept_line_size);
        report_error(message);
        stop_script_at_failure();
    }
    if (script.handed == script.length && !read_next_line()) return 0;
    std::size_t count = script.length - script.handed;
    if (count > size) count = size;
    std::memcpy(buffer, script.line + script.handed, count);
    script.handed += count;
    return static_cast<ssize_t>(count);
}

}  // namespace

bool start_script(const char* name) {
    std::FILE* file = std::strcmp(name, "-") == 0 ? stdin : std::fopen(name, "r");
    if (file == nullptr) return false;
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {  // opens, reads nothing
        std::fclose(file);
        errno = EISDIR;
        return false;
    }
    script.name = name;
    script.file = file;
    std::FILE* filtered = fopencookie(nullptr, "r", {read_script, nullptr, nullptr, nullptr});
    if (filtered == nullptr) return false;
    start_stream_front_end_reading(filtered);
    script_running = true;
    return true;
}

bool running_script() { return script_running; }

void reset_script() {
    script = {};
    script_running = false;
}

void note_script_command() {
    if (!script_running) return;
    script.command_number = script.lines_read;
    std::size_t length = std::strcspn(script.line, "\n");
    bool line_end = script.line[length] == '\n';
    if (line_end && length > 0 && script.line[length - 1] == '\r') --length;  // "\r\n" ends it
    std::memcpy(script.command, script.line, length);
    script.command[length] = '\0';
}

void stop_script_at_failure() {
    if (!script_running) return;
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%zu: %s", script.name, script.command_number, script.command);
    // The reason on the same line, as compilers put it: its rows joined by blanks.
    const char* reason = last_reported_failure();
    std::size_t length = std::strlen(reason);
    while (length > 0 && reason[length - 1] == '\n') --length;
    if (length > 0) std::fputs(": ", stderr);
    for (std::size_t i = 0; i < length; ++i)
        std::fputc(reason[i] == '\n' ? ' ' : reason[i], stderr);
    std::fputc('\n', stderr);
    end_program(exit_command_failed);
}
