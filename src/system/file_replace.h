// system/file_replace.h: writing a file whole without ever leaving it half
// written: the new contents go to a new file beside it, which then takes its
// place in one step (rename). A failure on the way (a full disk, say) leaves
// the old file as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>

// Creates a new, empty file beside `name` for writing, with `permissions`
// (less the umask); its name ("NAME.XXXXXX", never one that exists, so never
// a FIFO or a link) goes into `temporary`, which needs std::strlen(name) + 8
// bytes. nullptr with errno set when it cannot be made.
std::FILE* create_beside(const char* name, mode_t permissions, char* temporary, std::size_t size);

// Puts the file written through `file` (from create_beside) in the place of
// `name`: flushed, synced to the disk, closed, renamed. False with errno set
// on any failure; the new file is then removed and `name` left untouched.
// The stream is closed either way.
bool put_in_place(std::FILE* file, const char* temporary, const char* name);
