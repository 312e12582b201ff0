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

}  // namespace
