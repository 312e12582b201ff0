// system/file_replace.cpp: writing a file whole through a new file beside it.
#include "system/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

std::FILE* create_beside(const char* name, mode_t permissions, char* temporary, std::size_t size) {
    int length = std::snprintf(temporary, size, "%s.XXXXXX", name);
    if (length < 0 || static_cast<std::size_t>(length) >= size) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    int descriptor = mkostemp(temporary, O_CLOEXEC);  // made afresh, 0600
    if (descriptor < 0) return nullptr;
    mode_t mask = umask(0);
    umask(mask);
    std::FILE* file = nullptr;
    if (fchmod(descriptor, permissions & ~mask) == 0) file = fdopen(descriptor, "w");
    if (file == nullptr) {
        int error = errno;
        close(descriptor);
        unlink(temporary);
        errno = error;
    }
    return file;
}

bool put_in_place(std::FILE* file, const char* temporary, const char* name) {
    errno = 0;
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0 && fsync(fileno(file)) == 0;
    int error = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary, name) == 0) return true;
    if (written) error = errno;
    unlink(temporary);
    errno = error;
    return false;
}
