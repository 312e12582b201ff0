// shell/title_file.cpp: the search for tarvex.cde: the current folder first,
// so that a title of one's own wins, then the installed data folder and the
// program's own folder, both found from the program's path, so that an
// installed or a freshly built program starts from any folder.
#include "shell/title_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "system/file_open.h"

namespace {

constexpr char title_name[] = "tarvex.cde";
constexpr std::size_t folder_size = 4096;

// A regular file only: a FIFO or a device named so would block or never end.
bool can_read(const char* path) {
    std::FILE* file = open_without_waiting(path, O_RDONLY, 0, "r", FileKinds::regular);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// The folder that holds the running program, without a trailing "/"; false
// when the system does not say or the path does not fit.
bool program_folder(char* folder, std::size_t size) {
    ssize_t length = readlink("/proc/self/exe", folder, size);
    if (length <= 0 || static_cast<std::size_t>(length) >= size) return false;
    folder[length] = '\0';
    char* last_slash = std::strrchr(folder, '/');
    if (last_slash == nullptr) return false;
    *last_slash = '\0';
    return true;
}

// Joins the parts into `path`; false when they do not fit or cannot be read.
bool readable_at(char* path, std::size_t size, const char* folder, const char* subfolder) {
    int length = std::snprintf(path, size, "%s%s/%s", folder, subfolder, title_name);
    return length > 0 && static_cast<std::size_t>(length) < size && can_read(path);
}

}  // namespace

bool find_title_file(char* path, std::size_t size) {
    if (readable_at(path, size, ".", "")) {
        std::snprintf(path, size, "%s", title_name);
        return true;
    }
    char folder[folder_size];
    if (program_folder(folder, sizeof folder)) {
        if (readable_at(path, size, folder, "/" TARVEX_INSTALLED_DATA)) return true;
        if (readable_at(path, size, folder, "")) return true;
    }
    if (size > 0) path[0] = '\0';
    return false;
}

bool title_lines_fit(std::FILE* file) {
    std::size_t line = 1;
    std::size_t length = 0;
    for (int character = std::getc(file); character != EOF; character = std::getc(file)) {
        if (character == '\n') {
            ++line;
            length = 0;
        } else if (++length > title_line_limit) {
            std::printf("%s: line %zu is longer than %zu characters.\n", title_name, line,
                        title_line_limit);
            return false;
        }
    }
    std::rewind(file);
    return true;
}
