// graph/capture_file.cpp: a capture written beside its name under a
// temporary name, then renamed over it. The temporary name is hidden and
// unique ("." + the name + "." + process id + a count), created exclusively.
#include "graph/capture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "expr/number_format.h"
#include "system/file_open.h"

namespace {

constexpr int temporary_name_attempts = 100;

// The file the name stands for: a symbolic link's target, so that the link
// stays and its file is replaced. The name itself when it names nothing yet.
bool find_target(const char* name, char* target) {
    struct stat status;
    if (lstat(name, &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(name, resolved) != nullptr) {
            return format_text(target, capture_path_size, "%s", resolved) < capture_path_size;
        }
    }
    return format_text(target, capture_path_size, "%s", name) < capture_path_size;
}

// The permissions a file written anew gets: those of the file it replaces,
// or what creating it would give.
mode_t new_file_permissions(const struct stat* replaced, bool replacing) {
    if (replacing) return replaced->st_mode & 0777;  // no set-id bits on a new file
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::FILE* create_temporary(const char* target, char* temporary) {
    const char* slash = std::strrchr(target, '/');
    int folder_length = slash != nullptr ? static_cast<int>(slash - target + 1) : 0;
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        int length =
            format_text(temporary, capture_path_size, "%.*s.%s.%ld.%d", folder_length, target,
                        target + folder_length, static_cast<long>(getpid()), attempt);
        if (length >= capture_path_size) return nullptr;
        std::FILE* file = open_without_waiting(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600, "wb",
                                               FileKinds::regular);
        if (file != nullptr || errno != EEXIST) return file;
    }
    return nullptr;
}

}  // namespace

bool create_capture_file(const char* name, CaptureFile* capture) {
    capture->file = nullptr;
    if (name[0] == '\0' || !find_target(name, capture->target)) return false;
    struct stat status;
    bool replacing = stat(capture->target, &status) == 0;
    // Only an ordinary file is replaced, and only one that could be written.
    if (replacing && (!S_ISREG(status.st_mode) || access(capture->target, W_OK) != 0)) return false;
    capture->file = create_temporary(capture->target, capture->temporary);
    if (capture->file == nullptr) return false;
    fchmod(fileno(capture->file), new_file_permissions(&status, replacing));
    return true;
}

bool finish_capture_file(CaptureFile* capture, bool written) {
    // A full disk shows at the latest when the data reach it.
    written = std::fflush(capture->file) == 0 && written;
    written = fsync(fileno(capture->file)) == 0 && written;
    written = std::fclose(capture->file) == 0 && written;
    capture->file = nullptr;
    if (written && std::rename(capture->temporary, capture->target) == 0) return true;
    std::remove(capture->temporary);
    return false;
}
