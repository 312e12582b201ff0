// system/file_replace.cpp: writing a file whole through a new file beside it.
// The temporary name is hidden and names its maker: "." + the name +
// ".tarvex-" + process id + "-" + a count; its maker holds a lock on it until
// it is renamed. While it is written, SIGXFSZ is ignored, so that a file-size
// limit fails the write instead of ending the program with the temporary
// file left.
#include "system/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int temporary_name_attempts = 100;
constexpr char temporary_mark[] = ".tarvex-";
// Links followed one after another at most, as the system allows.
constexpr int most_links_followed = 40;

// Opens the folder of `path` (relative to the folder `base`) and puts its last
// name in `name`; -1 with errno set when the folder cannot be opened or the
// path ends in no name of a file ("", ".", "..", a trailing "/").
int open_folder_of(int base, const char* path, char* name) {
    const char* slash = std::strrchr(path, '/');
    const char* last = slash != nullptr ? slash + 1 : path;
    std::size_t last_length = std::strlen(last);
    if (last_length == 0 || std::strcmp(last, ".") == 0 || std::strcmp(last, "..") == 0) {
        errno = EISDIR;
        return -1;
    }
    if (last_length > NAME_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(name, last, last_length + 1);
    char folder[PATH_MAX];
    std::size_t folder_length = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path);
    if (folder_length >= sizeof folder) {
        errno = ENAMETOOLONG;
        return -1;
    }
    if (slash == nullptr) {
        std::strcpy(folder, ".");
    } else if (folder_length == 0) {
        std::strcpy(folder, "/");
    } else {
        std::memcpy(folder, path, folder_length);
        folder[folder_length] = '\0';
    }
    return openat(base, folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Whether the system would follow the link `link` in the folder `folder`:
// in a sticky folder that anyone may write, only a link of the user or of
// the folder's owner.
bool link_may_be_followed(const struct stat& link, const struct stat& folder) {
    bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// Follows the links the name `replacement->target` in `replacement->folder`
// stands for, folder by folder, to the file that is to be replaced (or made):
// the link stays and its file is replaced. The folder held is swapped for
// each link's.
ReplacementStart follow_links(FileReplacement* replacement) {
    for (int followed = 0;; ++followed) {
        struct stat status;
        if (fstatat(replacement->folder, replacement->target, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT ? ReplacementStart::begun : ReplacementStart::failed;
        }
        if (!S_ISLNK(status.st_mode)) return ReplacementStart::begun;
        struct stat folder_status;
        if (fstat(replacement->folder, &folder_status) != 0) return ReplacementStart::failed;
        if (!link_may_be_followed(status, folder_status)) {
            errno = EACCES;
            return ReplacementStart::foreign_link;
        }
        if (followed == most_links_followed) {
            errno = ELOOP;
            return ReplacementStart::failed;
        }
        char text[PATH_MAX];
        ssize_t length = readlinkat(replacement->folder, replacement->target, text, sizeof text);
        if (length < 0) return ReplacementStart::failed;
        if (static_cast<std::size_t>(length) >= sizeof text) {
            errno = ENAMETOOLONG;
            return ReplacementStart::failed;
        }
        text[length] = '\0';
        int next = open_folder_of(replacement->folder, text, replacement->target);
        if (next < 0) return ReplacementStart::failed;
        close(replacement->folder);
        replacement->folder = next;
    }
}

// The digits at `text` up to `end` (no sign, no blank, no leading zero), at
// most `most`; -1 when they are not that.
long digits_value(const char* text, const char* end, long most) {
    if (text == end || (*text == '0' && end - text > 1)) return -1;
    long value = 0;
    for (; text < end; ++text) {
        if (*text < '0' || *text > '9') return -1;
        value = value * 10 + (*text - '0');
        if (value > most) return -1;
    }
    return value;
}

// The process id in `entry_name` when it is a temporary name this program
// makes for `target_name`, ".NAME.tarvex-PID-N"; 0 otherwise.
long maker_of(const char* target_name, const char* entry_name) {
    std::size_t target_length = std::strlen(target_name);
    std::size_t mark_length = std::strlen(temporary_mark);
    if (entry_name[0] != '.' || std::strncmp(entry_name + 1, target_name, target_length) != 0 ||
        std::strncmp(entry_name + 1 + target_length, temporary_mark, mark_length) != 0) {
        return 0;
    }
    const char* pid_text = entry_name + 1 + target_length + mark_length;
    const char* dash = std::strchr(pid_text, '-');
    if (dash == nullptr) return 0;
    long pid = digits_value(pid_text, dash, 1L << 30);
    long count = digits_value(dash + 1, dash + std::strlen(dash), temporary_name_attempts - 1);
    return pid > 0 && count >= 0 ? pid : 0;
}

// When process `pid` started, in seconds since the epoch; 0 when unknown.
long long process_start(long pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    std::FILE* stat_file = std::fopen(path, "re");
    if (stat_file == nullptr) return 0;
    char text[1024];
    std::size_t length = std::fread(text, 1, sizeof text - 1, stat_file);
    std::fclose(stat_file);
    text[length] = '\0';
    const char* fields = std::strrchr(text, ')');  // the command's name may hold anything
    unsigned long long ticks = 0;
    // the start time is the 20th field after the name
    if (fields == nullptr ||
        std::sscanf(fields + 1,
                    " %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s "
                    "%*s %*s %*s %*s %llu",
                    &ticks) != 1) {
        return 0;
    }
    std::FILE* system_stat = std::fopen("/proc/stat", "re");
    if (system_stat == nullptr) return 0;
    long long boot = 0;
    char line[256];
    while (std::fgets(line, sizeof line, system_stat) != nullptr) {
        if (std::sscanf(line, "btime %lld", &boot) == 1) break;
    }
    std::fclose(system_stat);
    long per_second = sysconf(_SC_CLK_TCK);
    return boot > 0 && per_second > 0 ? boot + static_cast<long long>(ticks) / per_second : 0;
}

// Whether the process that wrote a file last at `made` has ended: no such
// process among this system's, or one of that id that started after the file
// was written. A maker in another set of process ids (a container sharing the
// folder) is told by its lock, not here.
bool maker_has_ended(long pid, time_t made) {
    if (pid == static_cast<long>(getpid())) return false;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    long long started = process_start(pid);
    return started != 0 && started > static_cast<long long>(made) + 1;
}

// Removes the entry when it is a temporary file of `target_name` that this
// user's program left: an ordinary file of this user with one name, that no
// process holds locked, whose maker has ended. The file is checked through a
// descriptor of it and removed while its lock is held.
void remove_if_stale(int folder, const char* target_name, const char* entry_name) {
    long pid = maker_of(target_name, entry_name);
    if (pid == 0) return;
    struct stat named;
    if (fstatat(folder, entry_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != geteuid()) {
        return;
    }
    int file =
        openat(folder, entry_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return;
    struct stat opened;
    bool stale = fstat(file, &opened) == 0 && opened.st_dev == named.st_dev &&
                 opened.st_ino == named.st_ino && S_ISREG(opened.st_mode) &&
                 opened.st_uid == geteuid() && opened.st_nlink == 1 &&
                 flock(file, LOCK_EX | LOCK_NB) == 0 && maker_has_ended(pid, opened.st_mtime);
    if (stale) unlinkat(folder, entry_name, 0);
    close(file);
}

void remove_stale_temporaries(int folder, const char* target_name) {
    int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* directory = fdopendir(listing);
    if (directory == nullptr) {
        close(listing);
        return;
    }
    while (const dirent* entry = readdir(directory))
        remove_if_stale(folder, target_name, entry->d_name);
    closedir(directory);
}

// Creates the temporary file in the folder, locked while it is open; nullptr
// with errno set.
std::FILE* create_temporary(FileReplacement* replacement) {
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        int length = std::snprintf(replacement->temporary, sizeof replacement->temporary,
                                   ".%s%s%ld-%d", replacement->target, temporary_mark,
                                   static_cast<long>(getpid()), attempt);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof replacement->temporary) {
            errno = ENAMETOOLONG;
            return nullptr;
        }
        int file = openat(replacement->folder, replacement->temporary,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // Where the file system keeps no locks the file is written unlocked,
        // and the clean-up, which cannot lock it either, leaves it alone.
        flock(file, LOCK_EX | LOCK_NB);
        std::FILE* stream = fdopen(file, "wb");
        if (stream != nullptr) return stream;
        int error = errno;
        unlinkat(replacement->folder, replacement->temporary, 0);
        close(file);
        errno = error;
        return nullptr;
    }
    return nullptr;
}

// The checks and the temporary file of begin_replacement, with the folder open.
ReplacementStart begin_in_folder(mode_t new_permissions, FileReplacement* replacement) {
    ReplacementStart followed = follow_links(replacement);
    if (followed != ReplacementStart::begun) return followed;
    struct stat status;
    bool replacing =
        fstatat(replacement->folder, replacement->target, &status, AT_SYMLINK_NOFOLLOW) == 0;
    // Only an ordinary file is replaced, and only one that could be written.
    if (replacing && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return ReplacementStart::failed;
    }
    if (replacing && faccessat(replacement->folder, replacement->target, W_OK, 0) != 0) {
        return ReplacementStart::failed;
    }
    remove_stale_temporaries(replacement->folder, replacement->target);
    replacement->file = create_temporary(replacement);
    if (replacement->file == nullptr) return ReplacementStart::failed;
    mode_t permissions = new_permissions;
    if (replacing) {
        permissions = status.st_mode & 0777;  // no set-id bits on a new file
    } else {
        mode_t mask = umask(0);
        umask(mask);
        permissions &= ~mask;
    }
    fchmod(fileno(replacement->file), permissions);
    return ReplacementStart::begun;
}

}  // namespace

ReplacementStart begin_replacement(const char* name, mode_t new_permissions,
                                   FileReplacement* replacement) {
    replacement->file = nullptr;
    replacement->folder = open_folder_of(AT_FDCWD, name, replacement->target);
    if (replacement->folder < 0) {
        if (name[0] == '\0') errno = ENOENT;
        return ReplacementStart::failed;
    }
    ReplacementStart start = begin_in_folder(new_permissions, replacement);
    if (start != ReplacementStart::begun) {
        int error = errno;
        close(replacement->folder);
        errno = error;
        return start;
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &replacement->file_size_rule);
    return ReplacementStart::begun;
}

bool finish_replacement(FileReplacement* replacement, bool written) {
    // A full disk shows at the latest when the data reach it.
    errno = 0;
    written = std::fflush(replacement->file) == 0 && std::ferror(replacement->file) == 0 && written;
    written = fsync(fileno(replacement->file)) == 0 && written;
    int error = errno != 0 ? errno : EIO;
    // Renamed while still open, so that its lock tells it is in use until then.
    bool renamed = written && renameat(replacement->folder, replacement->temporary,
                                       replacement->folder, replacement->target) == 0;
    if (written && !renamed) error = errno;
    if (!renamed) unlinkat(replacement->folder, replacement->temporary, 0);
    std::fclose(replacement->file);  // its data are on the disk already
    replacement->file = nullptr;
    close(replacement->folder);
    sigaction(SIGXFSZ, &replacement->file_size_rule, nullptr);
    errno = error;
    return renamed;
}
