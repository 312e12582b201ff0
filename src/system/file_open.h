// system/file_open.h: opening a named file without waiting. A FIFO named
// where a file is expected would block the open until another program came;
// the program opens its files through here so that it never waits on one.
// Used by the history, cfit's data files, the printer and capture.
#pragma once

#include <sys/types.h>

#include <cstdio>

enum class FileKinds {
    regular,             // ordinary files only
    regular_or_devices,  // also character devices (/dev/null, /dev/lp0)
};

// Opens `name` with open(2)'s `flags` (O_CREAT files get `permissions`) and
// returns it as a stream of fopen's `mode`, in blocking mode again, when it
// is of the `accepted` kinds. nullptr otherwise, with errno set (EINVAL for a
// file of another kind).
std::FILE* open_without_waiting(const char* name, int flags, mode_t permissions, const char* mode,
                                FileKinds accepted);
