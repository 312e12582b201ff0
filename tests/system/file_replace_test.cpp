// tests/system/file_replace_test.cpp: the whole-file writer's decisions about
// symbolic links (followed as the system follows them, never into another
// user's link in a shared folder) and its clean-up of temporary files, which
// removes a killed maker's file and nothing that only looks like one.
#include "system/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uid_t other_user = 4242;  // needs no entry in the password file

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = "/tmp/tarvex_replace_" + std::to_string(getpid());
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    }
    void TearDown() override { remove_all(folder); }

    static void remove_all(const std::string& path) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) return;
        if (S_ISDIR(status.st_mode)) {
            for (const std::string& name : entries(path)) remove_all(path + "/" + name);
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }
    // The names in a folder, sorted.
    static std::vector<std::string> entries(const std::string& path) {
        std::vector<std::string> names;
        DIR* directory = opendir(path.c_str());
        while (directory != nullptr) {
            dirent* entry = readdir(directory);
            if (entry == nullptr) break;
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        if (directory != nullptr) closedir(directory);
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string contents(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static void write(const std::string& name, const char* text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    // Replaces `name` with `text`; the start's outcome.
    static ReplacementStart replace(const std::string& name, const char* text) {
        FileReplacement replacement;
        ReplacementStart start = begin_replacement(name.c_str(), 0644, &replacement);
        if (start == ReplacementStart::begun) {
            std::fputs(text, replacement.file);
            EXPECT_TRUE(finish_replacement(&replacement, true));
        }
        return start;
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
};

// Another user's link in a sticky folder anyone may write is refused unless
// the folder is that user's; the user's own links are followed there and in
// a private folder, the link kept and its file replaced.
TEST_F(FileReplaceTest, FollowsLinksAsTheSystemDoes) {
    if (geteuid() != 0) GTEST_SKIP() << "making another user's link needs root";
    struct LinkCase {
        const char* what;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t link_owner;
        bool followed;
    };
    const uid_t me = geteuid();
    const LinkCase cases[] = {
        {"another user's link in a shared folder", 01777, me, other_user, false},
        {"the folder owner's link in a shared folder", 01777, other_user, other_user, true},
        {"own link in a shared folder", 01777, me, me, true},
        {"another user's link in a folder without the sticky bit", 0777, me, other_user, true},
        {"another user's link in a sticky folder only its owner writes", 01755, me, other_user,
         true},
        {"own link in a private folder", 0700, me, me, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shared = path("shared");
        ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
        std::string secret = path("secret");
        write(secret, "private\n");
        ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
        std::string link = shared + "/graph.csv";
        ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chown(shared.c_str(), c.folder_owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folder_mode), 0);

        ReplacementStart start = replace(link, "new\n");
        EXPECT_EQ(start, c.followed ? ReplacementStart::begun : ReplacementStart::foreign_link);
        EXPECT_EQ(contents(secret), c.followed ? "new\n" : "private\n");
        struct stat status;
        ASSERT_EQ(lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        ASSERT_EQ(stat(secret.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_EQ(entries(shared), std::vector<std::string>{"graph.csv"});  // no temporary left
        remove_all(shared);
        remove_all(secret);
    }
}

// Links through folders and links to links reach the file; a loop of links
// and a link to a folder are refused.
TEST_F(FileReplaceTest, FollowsChainsOfLinks) {
    ASSERT_EQ(mkdir(path("data").c_str(), 0700), 0);
    write(path("data/graph.csv"), "old\n");
    ASSERT_EQ(symlink("data/graph.csv", path("first").c_str()), 0);
    ASSERT_EQ(symlink((folder + "/first").c_str(), path("second").c_str()), 0);
    ASSERT_EQ(symlink("../second", path("data/third").c_str()), 0);
    EXPECT_EQ(replace(path("data/third"), "new\n"), ReplacementStart::begun);
    EXPECT_EQ(contents(path("data/graph.csv")), "new\n");
    EXPECT_EQ(entries(path("data")), (std::vector<std::string>{"graph.csv", "third"}));

    ASSERT_EQ(symlink("loop_b", path("loop_a").c_str()), 0);
    ASSERT_EQ(symlink("loop_a", path("loop_b").c_str()), 0);
    EXPECT_EQ(replace(path("loop_a"), "x"), ReplacementStart::failed);
    EXPECT_EQ(errno, ELOOP);
    ASSERT_EQ(symlink("data", path("to_folder").c_str()), 0);
    EXPECT_EQ(replace(path("to_folder"), "x"), ReplacementStart::failed);
    // a link to a name not there yet makes the file and keeps the link
    ASSERT_EQ(symlink("data/later.csv", path("ahead").c_str()), 0);
    EXPECT_EQ(replace(path("ahead"), "made\n"), ReplacementStart::begun);
    EXPECT_EQ(contents(path("data/later.csv")), "made\n");
}

// A process id that no process has now: a child's, waited for.
pid_t ended_process() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status;
    waitpid(child, &status, 0);
    return child;
}

// The clean-up before a replacement removes the temporary files a killed
// writer of the same name left, and only them.
TEST_F(FileReplaceTest, RemovesOnlyItsOwnStaleTemporaries) {
    const std::string dead = std::to_string(ended_process());
    const std::string live = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    const std::string prefix = ".graph.csv.tarvex-";
    const std::vector<std::string> removed = {
        prefix + dead + "-0", prefix + dead + "-99",
        prefix + live + "-3",  // written before its process started: an earlier holder's
    };
    const std::vector<std::string> kept = {
        ".budget.tarvex-2024-12",  // another name's pattern
        prefix + live + "-0",      // its maker runs
        prefix + own + "-7",       // this process's own
        prefix + dead + "-12x",
        prefix + dead + "-100",  // beyond the counts the writer tries
        prefix + dead + "-",
        prefix + dead + "-+1",
        prefix + dead + "- 1",
        prefix + dead + "-0 ",
        prefix + dead + "-0.bak",
        prefix + dead + "-1-2",
        prefix + "+" + dead + "-0",
        prefix + " " + dead + "-0",
        prefix + "0" + dead + "-0",
        prefix + "-0",
        prefix + dead,
        prefix + "0x1f-0",
        prefix + "99999999999999999999-0",
        ".graph.csv.tarvex" + dead + "-0",
        "graph.csv.tarvex-" + dead + "-0",  // not hidden
        ".graph.csv.bak.tarvex-" + dead + "-0",
        ".GRAPH.csv.tarvex-" + dead + "-0",
        ".graph.cs.tarvex-" + dead + "-0",
    };
    for (const std::string& name : removed) write(path(name), "stale");
    for (const std::string& name : kept) write(path(name), "mine");
    struct timespec long_ago[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path(prefix + live + "-3").c_str(), long_ago, 0), 0);

    // Names of the pattern that are not a plain file of this user's alone,
    // or that a live maker holds locked (in another set of process ids, say).
    std::vector<std::string> special = {prefix + dead + "-1", prefix + dead + "-2",
                                        prefix + dead + "-4", prefix + dead + "-5"};
    ASSERT_EQ(symlink("budget", path(special[0]).c_str()), 0);
    ASSERT_EQ(mkdir(path(special[1]).c_str(), 0700), 0);
    write(path(special[2]), "linked twice");
    ASSERT_EQ(link(path(special[2]).c_str(), path("second_name").c_str()), 0);
    write(path(special[3]), "in use");
    int holder = open(path(special[3]).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    special.push_back("second_name");
    if (geteuid() == 0) {
        std::string others = prefix + dead + "-6";
        write(path(others), "another user's");
        ASSERT_EQ(chown(path(others).c_str(), other_user, static_cast<gid_t>(-1)), 0);
        special.push_back(others);
    }

    EXPECT_EQ(replace(path("graph.csv"), "graph\n"), ReplacementStart::begun);
    close(holder);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), special.begin(), special.end());
    expected.push_back("graph.csv");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(folder), expected);
    for (const std::string& name : kept) EXPECT_EQ(contents(path(name)), "mine") << name;
}

}  // namespace
