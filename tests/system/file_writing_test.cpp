// tests/system/file_writing_test.cpp: the names a command may write under
// each of the page's switches; natively every name.
#include "system/file_writing.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    bool in_folder;
};

// A name counts as in the folder unless it is absolute or a whole ".." part climbs above it:
// "..g.png" and "a..b/c" are plain names, while "a//../x" and "out/../../g.png" leave.
const NameCase name_cases[] = {
    {"g.png", true},
    {"out/g.png", true},
    {"..g.png", true},
    {"a..b/c", true},
    {"./g.png", true},
    {"../g.png", false},
    {"..", false},
    {"out/../../g.png", false},
    {"out/..", false},
    {"a//../x", false},
    {"/state/tarvex/history", false},
    {"/g.png", false},
};

// Each name is checked with the switch off, where every name may be written, then with it on;
// switching it back off after each case keeps later cases and tests native.
TEST(FileWriting, KeptInTheFolderOnlyWhereThePageAsks) {
    for (const NameCase& c : name_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(command_may_write(c.name));
        keep_written_files_in_folder(true);
        EXPECT_EQ(command_may_write(c.name), c.in_folder);
        keep_written_files_in_folder(false);
    }
}

// Turning the refusal back off restores the native answer for the tests that follow.
TEST(FileWriting, NothingWhileRefused) {
    refuse_file_writing(true);
    EXPECT_TRUE(file_writing_refused());
    EXPECT_FALSE(command_may_write("g.png"));
    refuse_file_writing(false);
    EXPECT_FALSE(file_writing_refused());
    EXPECT_TRUE(command_may_write("g.png"));
}

}  // namespace
