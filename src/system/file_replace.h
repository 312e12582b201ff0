// system/file_replace.h: the one way the program writes a file whole (every
// capture, the history): the new contents go to a new file beside it, created
// exclusively under a hidden name, flushed and synced, and only then renamed
// over the name, so that a failure, a full disk or a file-size limit leaves
// the old file as it was and no new file behind. The folder is held open from
// the decision about the name to the rename, so that no path is looked up
// twice. A temporary file that a killed process left is recognised by its
// name, owner and lock, and removed by the next replacement of its name.
#pragma once

#include <limits.h>
#include <signal.h>
#include <sys/types.h>

#include <cstdio>

struct FileReplacement {
    std::FILE* file;                  // open on the temporary file, which it holds locked
    int folder;                       // the folder of both names, open
    char temporary[NAME_MAX + 1];     // the temporary file's name in the folder
    char target[NAME_MAX + 1];        // the name it takes at the end
    struct sigaction file_size_rule;  // SIGXFSZ's handling while no file is written
};

enum class ReplacementStart {
    begun,         // the temporary file is open
    failed,        // errno says why
    foreign_link,  // a link of another user in a folder open to all, not followed
};

// Opens a new file beside `name` for writing. A symbolic link's file is
// replaced and the link kept, but a link in a sticky folder that anyone may
// write is followed only when it belongs to the user or to the folder's owner,
// as the system follows links there. A file that is replaced keeps its
// permissions, a new one gets `new_permissions` less the umask. Fails, with
// errno set, when `name` is empty, too long, not an ordinary file, not
// writable, or no file can be made beside it.
ReplacementStart begin_replacement(const char* name, mode_t new_permissions,
                                   FileReplacement* replacement);

// Puts the file written in the place of the name when `written` and every
// byte reached the disk (flushed, synced, renamed, closed); otherwise removes
// it and leaves the name untouched. True when renamed; errno is set when not.
bool finish_replacement(FileReplacement* replacement, bool written);
