// system/file_open.cpp: opening a named file without waiting on a FIFO.
#include "system/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool is_accepted(mode_t kind, FileKinds accepted) {
    return S_ISREG(kind) || (accepted == FileKinds::regular_or_devices && S_ISCHR(kind));
}

}  // namespace

std::FILE* open_without_waiting(const char* name, int flags, mode_t permissions, const char* mode,
                                FileKinds accepted) {
    // O_NONBLOCK keeps the open of a FIFO from waiting; fstat then refuses it.
    int descriptor = open(name, flags | O_NONBLOCK | O_CLOEXEC, permissions);
    if (descriptor < 0) return nullptr;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !is_accepted(status.st_mode, accepted)) {
        close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = nullptr;
    if (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0) {
        file = fdopen(descriptor, mode);
    }
    if (file == nullptr) close(descriptor);
    return file;
}
