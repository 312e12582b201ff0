// system/file_writing.cpp: the two switches of file writing and the test of a
// command's file name against them.
#include "system/file_writing.h"

#include <cstring>

namespace {

struct FileWriting {
    bool kept_in_folder = false;
    bool refused = false;
};

FileWriting file_writing;

// Whether `name` leaves the current folder: it starts at the root, or one of
// its parts is "..".
bool reaches_outside_folder(const char* name) {
    if (name[0] == '/') return true;
    for (const char* part = name; *part != '\0';) {
        std::size_t length = std::strcspn(part, "/");
        if (length == 2 && part[0] == '.' && part[1] == '.') return true;
        part += length;
        if (*part == '/') ++part;
    }
    return false;
}

}  // namespace

void keep_written_files_in_folder(bool keep) { file_writing.kept_in_folder = keep; }

void refuse_file_writing(bool refuse) { file_writing.refused = refuse; }

bool file_writing_refused() { return file_writing.refused; }

bool command_may_write(const char* name) {
    if (file_writing.refused) return false;
    return !file_writing.kept_in_folder || !reaches_outside_folder(name);
}
