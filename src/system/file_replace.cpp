// system/file_replace.cpp: writing a file whole through a new file beside it.
// The temporary name is hidden and names its maker: "." + the name +
// ".tarvex-" + process id + "-" + a count. While it is written, SIGXFSZ is
// ignored, so that a file-size limit fails the write instead of ending the
// program with the temporary file left.
#include "system/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "system/file_open.h"

namespace {

constexpr int temporary_name_attempts = 100;
constexpr char temporary_mark[] = ".tarvex-";

// The file the name stands for: a symbolic link's target, so that the link
// stays and its file is replaced. The name itself when it names nothing yet.
bool find_target(const char* name, char* target) {
    struct stat status;
    const char* found = name;
    char resolved[PATH_MAX];
    if (lstat(name, &status) == 0 && S_ISLNK(status.st_mode) &&
        realpath(name, resolved) != nullptr) {
        found = resolved;
    }
    int length = std::snprintf(target, replacement_path_size, "%s", found);
    return length >= 0 && length < replacement_path_size - 40;  // room for the ending
}

// The length of the folder part of `path`, its last slash included.
int folder_length(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? static_cast<int>(slash - path + 1) : 0;
}

std::FILE* create_temporary(const char* target, char* temporary) {
    int folder = folder_length(target);
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        int length =
            std::snprintf(temporary, replacement_path_size, "%.*s.%s%s%ld-%d", folder, target,
                          target + folder, temporary_mark, static_cast<long>(getpid()), attempt);
        if (length < 0 || length >= replacement_path_size) {
            errno = ENAMETOOLONG;
            return nullptr;
        }
        std::FILE* file = open_without_waiting(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                               0600, "wb", FileKinds::regular);
        if (file != nullptr || errno != EEXIST) return file;
    }
    return nullptr;
}

// The process id a temporary name carries, or 0 when it is no such name.
long maker_of(const char* entry_name) {
    if (entry_name[0] != '.') return 0;
    const char* mark = std::strstr(entry_name + 1, temporary_mark);
    for (const char* next = mark; next != nullptr; next = std::strstr(next + 1, temporary_mark)) {
        mark = next;  // the last one: the name itself may hold the mark
    }
    if (mark == nullptr) return 0;
    char* end;
    long pid = std::strtol(mark + std::strlen(temporary_mark), &end, 10);
    if (pid <= 0 || *end != '-') return 0;
    char* count_end;
    std::strtol(end + 1, &count_end, 10);
    return count_end != end + 1 && *count_end == '\0' ? pid : 0;
}

// When process `pid` started, in seconds since the epoch; 0 when unknown.
long long process_start(long pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    std::FILE* stat_file = std::fopen(path, "r");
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
    std::FILE* system_stat = std::fopen("/proc/stat", "r");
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

// Whether the process that made a file at `made` has ended: no such process,
// or one of that id that started after the file was made.
bool maker_has_ended(long pid, time_t made) {
    if (pid == static_cast<long>(getpid())) return false;
    if (kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH;
    long long started = process_start(pid);
    return started != 0 && started > static_cast<long long>(made) + 1;
}

void remove_stale_temporaries(const char* target) {
    char folder[replacement_path_size] = ".";
    int length = folder_length(target);
    if (length > 0) std::snprintf(folder, sizeof folder, "%.*s", length, target);
    DIR* directory = opendir(folder);
    if (directory == nullptr) return;
    while (const dirent* entry = readdir(directory)) {
        if (is_stale_temporary(folder, entry->d_name)) {
            char path[replacement_path_size];
            if (std::snprintf(path, sizeof path, "%s/%s", folder, entry->d_name) <
                static_cast<int>(sizeof path)) {
                unlink(path);
            }
        }
    }
    closedir(directory);
}

}  // namespace

bool is_stale_temporary(const char* folder, const char* entry_name) {
    long pid = maker_of(entry_name);
    if (pid == 0) return false;
    char path[replacement_path_size];
    if (std::snprintf(path, sizeof path, "%s/%s", folder, entry_name) >=
        static_cast<int>(sizeof path)) {
        return false;
    }
    struct stat status;
    if (lstat(path, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        return false;
    }
    return maker_has_ended(pid, status.st_mtime);
}

bool begin_replacement(const char* name, mode_t new_permissions, FileReplacement* replacement) {
    replacement->file = nullptr;
    if (name[0] == '\0') {
        errno = ENOENT;
        return false;
    }
    if (!find_target(name, replacement->target)) {
        errno = ENAMETOOLONG;
        return false;
    }
    struct stat status;
    bool replacing = stat(replacement->target, &status) == 0;
    // Only an ordinary file is replaced, and only one that could be written.
    if (replacing && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (replacing && access(replacement->target, W_OK) != 0) return false;
    remove_stale_temporaries(replacement->target);
    replacement->file = create_temporary(replacement->target, replacement->temporary);
    if (replacement->file == nullptr) return false;
    mode_t permissions = new_permissions;
    if (replacing) {
        permissions = status.st_mode & 0777;  // no set-id bits on a new file
    } else {
        mode_t mask = umask(0);
        umask(mask);
        permissions &= ~mask;
    }
    fchmod(fileno(replacement->file), permissions);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &replacement->file_size_rule);
    return true;
}

bool finish_replacement(FileReplacement* replacement, bool written) {
    // A full disk shows at the latest when the data reach it.
    errno = 0;
    written = std::fflush(replacement->file) == 0 && std::ferror(replacement->file) == 0 && written;
    written = fsync(fileno(replacement->file)) == 0 && written;
    int error = errno != 0 ? errno : EIO;
    if (std::fclose(replacement->file) != 0 && written) {
        written = false;
        error = errno;
    }
    replacement->file = nullptr;
    sigaction(SIGXFSZ, &replacement->file_size_rule, nullptr);
    if (written && std::rename(replacement->temporary, replacement->target) == 0) return true;
    if (written) error = errno;
    unlink(replacement->temporary);
    errno = error;
    return false;
}
