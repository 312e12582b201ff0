// system/file_replace.h: the one way the program writes a file whole (every
// capture, the history): the new contents go to a new file beside it, created
// exclusively under a hidden name, flushed and synced, and only then renamed
// over the name, so that a failure, a full disk or a file-size limit leaves
// the old file as it was and no new file behind. A temporary file that a
// killed process left is recognised by its name and owner and removed by the
// next replacement in its folder.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <climits>
#include <cstdio>

// A name of the longest path and room for the temporary name's ending.
constexpr int replacement_path_size = PATH_MAX + 64;

struct FileReplacement {
    std::FILE* file;                        // open on the temporary file
    char temporary[replacement_path_size];  // its name
    char target[replacement_path_size];     // the name it takes at the end
    struct sigaction file_size_rule;        // SIGXFSZ's handling while no file is written
};

// Opens a new file beside `name` for writing. A symbolic link's file is
// replaced and the link kept; a file that is replaced keeps its permissions,
// a new one gets `new_permissions` less the umask. False, with errno set,
// when `name` is empty, too long, not an ordinary file, not writable, or no
// file can be made beside it.
bool begin_replacement(const char* name, mode_t new_permissions, FileReplacement* replacement);

// Puts the file written in the place of the name when `written` and every
// byte reached the disk (flushed, synced, closed, renamed); otherwise removes
// it and leaves the name untouched. True when renamed; errno is set when not.
bool finish_replacement(FileReplacement* replacement, bool written);

// The folder's temporary files of this program whose makers have ended: the
// name of one (".NAME.tarvex-PID-N") says which process made it.
bool is_stale_temporary(const char* folder, const char* entry_name);
