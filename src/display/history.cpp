// display/history.cpp: the command lines typed before, in memory as a ring of
// the newest history_limit, and in the history file. The file only grows by
// appending, so that two sessions at once lose none of each other's lines;
// it is written afresh, with its newest lines, when it is read and has grown
// past twice the limit.
#include "display/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/file_open.h"

namespace {

struct History {
    char entry[history_limit][history_line_size];  // a ring: `first` is the oldest
    int first;
    int count;
    char path[4096];     // the file; "" when none is kept
    char trouble[4200];  // the first failure, for standard error; "" while none
    bool started;        // set by start_history and use_history_file
};

History history;

void note_trouble(const char* doing) {
    if (history.trouble[0] != '\0') return;  // the first says enough
    std::snprintf(history.trouble, sizeof history.trouble,
                  "tarvex: the history file %s cannot be %s: %s", history.path, doing,
                  std::strerror(errno));
}

// Opens the history file with `flags` (open's), only when it is a regular
// file: a device or a pipe named there could block or never end. nullptr
// with errno set otherwise.
std::FILE* open_file(int flags, const char* mode) {
    return open_without_waiting(history.path, flags, 0600, mode, FileKinds::regular);
}

char* newest() { return history.entry[(history.first + history.count - 1) % history_limit]; }

// Keeps `line` in memory; false when it is not kept.
bool keep(const char* line) {
    std::size_t length = std::strlen(line);
    if (length == 0 || length >= history_line_size) return false;
    if (history.count > 0 && std::strcmp(newest(), line) == 0) return false;
    if (history.count == history_limit) {
        history.first = (history.first + 1) % history_limit;
        --history.count;
    }
    ++history.count;
    std::memcpy(newest(), line, length + 1);
    return true;
}

// Makes the folders of the history file's path, each missing one for this user only.
bool make_folders() {
    char folder[sizeof history.path];
    std::strcpy(folder, history.path);
    for (char* slash = std::strchr(folder + 1, '/'); slash != nullptr;
         slash = std::strchr(slash + 1, '/')) {
        *slash = '\0';
        if (mkdir(folder, 0700) != 0 && errno != EEXIST) return false;
        *slash = '/';
    }
    return true;
}

// Writes the lines kept in memory as the whole file, through a new file put
// in its place.
void write_whole_file() {
    char temporary[sizeof history.path + 8];
    std::snprintf(temporary, sizeof temporary, "%s.new", history.path);
    std::FILE* file = std::fopen(temporary, "w");
    if (file == nullptr) {
        note_trouble("written");
        return;
    }
    for (int i = 0; i < history.count; ++i) std::fprintf(file, "%s\n", history_entry(i));
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !written || std::rename(temporary, history.path) != 0) {
        note_trouble("written");
        std::remove(temporary);
    }
}

void read_file() {
    std::FILE* file = open_file(O_RDONLY, "r");
    if (file == nullptr) {
        if (errno != ENOENT) note_trouble("read");  // none yet is no trouble
        return;
    }
    char line[history_line_size + 2];
    int lines = 0;
    bool line_start = true;  // the piece read begins a line (the rest of a long line does not)
    while (std::fgets(line, sizeof line, file) != nullptr) {
        std::size_t length = std::strlen(line);
        bool whole = length > 0 && line[length - 1] == '\n';
        if (whole) line[--length] = '\0';
        if (line_start) {
            ++lines;
            if (whole) keep(line);
        }
        line_start = whole;
    }
    if (std::ferror(file) != 0) note_trouble("read");
    std::fclose(file);
    if (lines > 2 * history_limit) write_whole_file();
}

void append_to_file(const char* line) {
    if (history.path[0] == '\0') return;
    int flags = O_WRONLY | O_APPEND | O_CREAT;
    std::FILE* file = open_file(flags, "a");
    if (file == nullptr && errno == ENOENT && make_folders()) file = open_file(flags, "a");
    if (file == nullptr) {
        note_trouble("written");
        return;
    }
    std::fprintf(file, "%s\n", line);
    if (std::fclose(file) != 0) note_trouble("written");
}

}  // namespace

void find_history_path(char* path, std::size_t size) {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    path[0] = '\0';
    if (state != nullptr && state[0] == '/') {
        std::snprintf(path, size, "%s/tarvex/history", state);
    } else if (home != nullptr && home[0] == '/') {
        std::snprintf(path, size, "%s/.local/state/tarvex/history", home);
    }
}

void start_history() {
    if (history.started) return;
    char path[sizeof history.path];
    find_history_path(path, sizeof path);
    use_history_file(path[0] != '\0' ? path : nullptr);
}

void use_history_file(const char* path) {
    history.first = history.count = 0;
    history.trouble[0] = '\0';
    history.started = true;
    history.path[0] = '\0';
    if (path == nullptr || std::strlen(path) >= sizeof history.path) return;
    std::strcpy(history.path, path);
    read_file();
}

void add_to_history(const char* line) {
    if (keep(line)) append_to_file(line);
}

int history_count() { return history.count; }

const char* history_entry(int index) {
    return history.entry[(history.first + index) % history_limit];
}

const char* history_trouble() { return history.trouble[0] != '\0' ? history.trouble : nullptr; }
