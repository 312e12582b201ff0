// Tests the search for the title file: the current folder comes first, and
// without one there the search goes on elsewhere, never to a name in it.
#include "shell/title_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class TitleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(start_folder, sizeof start_folder), nullptr);
        ASSERT_NE(mkdtemp(folder), nullptr);
        ASSERT_EQ(chdir(folder), 0);
    }
    void TearDown() override {
        std::remove("tarvex.cde");
        EXPECT_EQ(chdir(start_folder), 0);
        rmdir(folder);
    }
    char start_folder[4096];
    char folder[32] = "/tmp/tarvex-title-XXXXXX";
};

TEST_F(TitleFileTest, CurrentFolderFirstThenElsewhere) {
    char path[4096];
    std::FILE* file = std::fopen("tarvex.cde", "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ASSERT_TRUE(find_title_file(path, sizeof path));
    EXPECT_STREQ(path, "tarvex.cde");

    std::remove("tarvex.cde");
    if (find_title_file(path, sizeof path)) {  // beside this program or installed
        EXPECT_EQ(path[0], '/') << path;
        EXPECT_EQ(std::string(path).rfind(std::string(folder) + "/", 0), std::string::npos) << path;
    } else {
        EXPECT_STREQ(path, "");
    }
}

// A buffer too small for any path finds nothing rather than a cut name.
TEST_F(TitleFileTest, SmallBuffer) {
    std::FILE* file = std::fopen("tarvex.cde", "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    char path[8];
    EXPECT_FALSE(find_title_file(path, sizeof path));
    EXPECT_STREQ(path, "");
}

// Lines up to the limit pass and leave the file at its start; a longer one
// is named by its number.
TEST_F(TitleFileTest, LinesAreBounded) {
    struct LineCase {
        std::string text;
        bool fits;
        const char* said;
    };
    const std::string longest(title_line_limit, '0');
    const LineCase cases[] = {
        {"0x41,0x07\n" + longest + "\n0x42,0x07", true, ""},
        {"0x41,0x07\n" + longest + "0\n0x42,0x07\n", false,
         "tarvex.cde: line 2 is longer than 256 characters.\n"},
        {"0x" + longest, false, "tarvex.cde: line 1 is longer than 256 characters.\n"},
    };
    for (const LineCase& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fputs(c.text.c_str(), file);
        std::rewind(file);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(title_lines_fit(file), c.fits) << c.text.size();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
        if (c.fits) {
            EXPECT_EQ(std::ftell(file), 0);
        }
        std::fclose(file);
    }
}

}  // namespace
