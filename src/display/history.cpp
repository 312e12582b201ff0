// display/history.cpp: the command lines typed before, in memory as a ring of
// the newest history_limit, and in the history file. The file grows by
// appending; it is written afresh, with its newest lines, when it is read and
// has grown past twice the limit. Appending and rewriting hold a lock on the
// file, so that two sessions at once lose none of each other's lines; the
// rewrite goes to a new file (mode 0600) that takes the old one's place.
#include "display/history.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/file_open.h"
#include "system/file_replace.h"
#include "system/file_writing.h"

namespace {

struct History {
    char entry[history_limit][history_line_size];  // a ring: `first` is the oldest
    int first;
    int count;
    char path[4096];           // the file; "" when none is kept
    char trouble[4096 + 192];  // the first failure, for standard error; "" while none
    bool started;              // set by start_history and use_history_file
};

History history;

// Keeps the first trouble: the file cannot be `doing` ("read", "written") for
// `reason`.
void note_trouble_why(const char* doing, const char* reason) {
    if (history.trouble[0] != '\0') return;  // the first says enough
    std::snprintf(history.trouble, sizeof history.trouble,
                  "tarvex: the history file %s cannot be %s: %s", history.path, doing, reason);
}

void note_trouble(const char* doing) { note_trouble_why(doing, std::strerror(errno)); }

// Waits for the lock on `file`, which another session holds only while it
// appends a line or rewrites the file. A session that holds it longer (stopped,
// say) is not waited for past a second: the line is then written unlocked.
void lock(std::FILE* file) {
    for (int tries = 0; tries < 100; ++tries) {
        if (flock(fileno(file), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        usleep(10000);
    }
}

// Whether `file` is still the one the path names: a rewrite puts a new file
// in its place, and whoever waited for the old one's lock opens again.
bool still_named(std::FILE* file) {
    struct stat opened, named;
    return fstat(fileno(file), &opened) == 0 && stat(history.path, &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Opens the history file with `flags` (open's), only when it is a regular
// file (a device or a pipe named there could block or never end), and holds
// its lock until it is closed. nullptr with errno set otherwise.
std::FILE* open_file(int flags, const char* mode) {
    for (int tries = 0; tries < 8; ++tries) {
        std::FILE* file = open_without_waiting(history.path, flags, 0600, mode, FileKinds::regular);
        if (file == nullptr) return nullptr;
        lock(file);
        if (still_named(file)) return file;
        std::fclose(file);
    }
    errno = EAGAIN;
    return nullptr;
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
// in its place; called with the lock held.
void write_whole_file() {
    FileReplacement replacement;
    if (begin_replacement(history.path, 0600, &replacement) != ReplacementStart::begun) {
        note_trouble("written");
        return;
    }
    for (int i = 0; i < history.count; ++i) {
        std::fprintf(replacement.file, "%s\n", history_entry(i));
    }
    if (!finish_replacement(&replacement, true)) note_trouble("written");
}

// A line past this many characters ends the reading of the file: no history
// holds one, and reading on could take minutes (a file that is one line of
// gigabytes).
constexpr std::size_t longest_file_line = std::size_t{1} << 16;

enum class FileLine { read, end, too_long };

// Reads one line of `file` into `line` (at most size - 1 characters, its text
// ending at a NUL inside it), to its end when it is no longer than
// longest_file_line; `kept` says whether the whole line fitted.
FileLine read_history_line(std::FILE* file, char* line, std::size_t size, bool* kept) {
    int character = std::getc(file);
    if (character == EOF) return FileLine::end;
    std::size_t length = 0;
    std::size_t read = 0;
    bool nul = false;
    *kept = true;
    for (; character != EOF && character != '\n'; character = std::getc(file)) {
        if (++read > longest_file_line) return FileLine::too_long;
        if (character == '\0') nul = true;
        if (nul) continue;
        if (length + 1 < size) {
            line[length++] = static_cast<char>(character);
        } else {
            *kept = false;
        }
    }
    line[length] = '\0';
    return FileLine::read;
}

void read_file() {
    std::FILE* file = open_file(O_RDONLY, "r");
    if (file == nullptr) {
        if (errno != ENOENT) note_trouble("read");  // none yet is no trouble
        return;
    }
    char line[history_line_size];
    std::size_t lines = 0;
    bool kept = true;
    FileLine read;
    while ((read = read_history_line(file, line, sizeof line, &kept)) == FileLine::read) {
        ++lines;
        if (kept) keep(line);
    }
    if (read == FileLine::too_long) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "line %zu is longer than %zu characters", lines + 1,
                      longest_file_line);
        note_trouble_why("read", reason);
    } else if (std::ferror(file) != 0) {
        note_trouble("read");
    } else if (lines > 2 * history_limit) {  // only a file read whole is written again
        write_whole_file();
    }
    std::fclose(file);  // the lock goes with it
}

// While file writing is refused (the lines of a link in the web page) a line
// is kept in memory only.
void append_to_file(const char* line) {
    if (history.path[0] == '\0' || file_writing_refused()) return;
    int flags = O_WRONLY | O_APPEND | O_CREAT;
    std::FILE* file = open_file(flags, "a");
    if (file == nullptr && errno == ENOENT && make_folders()) file = open_file(flags, "a");
    if (file == nullptr) {
        note_trouble("written");
        return;
    }
    bool written = std::fprintf(file, "%s\n", line) >= 0 && std::fflush(file) == 0;
    if (std::fclose(file) != 0 || !written) note_trouble("written");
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

void reset_history() {
    // Only entries below the count are ever read: the ring's quarter megabyte
    // is left as it is, which at start leaves its pages untouched.
    history.first = history.count = 0;
    history.path[0] = '\0';
    history.trouble[0] = '\0';
    history.started = false;
}

int history_count() { return history.count; }

const char* history_entry(int index) {
    return history.entry[(history.first + index) % history_limit];
}

const char* history_trouble() { return history.trouble[0] != '\0' ? history.trouble : nullptr; }
