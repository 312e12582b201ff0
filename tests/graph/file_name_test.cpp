// tests/graph/file_name_test.cpp: file names as capture and cfit read them:
// folding, quotes, the home folder, and the typed form for a file that is read.
#include "graph/file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

class FileNameTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const char* home = std::getenv("HOME");
        saved_home = home == nullptr ? "" : home;
        had_home = home != nullptr;
        setenv("HOME", "/Home/Me", 1);
    }
    void TearDown() override {
        if (had_home) {
            setenv("HOME", saved_home.c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        ProgramTest::TearDown();
    }
    std::string saved_home;
    bool had_home = false;
};

TEST_F(FileNameTest, NamesAsTyped) {
    struct Case {
        const char* argument;
        const char* name;
        const char* typed;
        bool quoted;
    };
    const Case cases[] = {
        {"Graph.PNG", "graph.png", "Graph.PNG", false},
        {"my graph.png", "my graph.png", "my graph.png", false},  // blanks as before
        {"\"My Graph.png\"", "My Graph.png", "My Graph.png", true},
        {"\"Run 3.dat\"   ", "Run 3.dat", "Run 3.dat", true},
        {"\"\"", "", "", true},
        {"~/G.png", "/Home/Me/g.png", "/Home/Me/G.png", false},  // the home folder unfolded
        {"\"~/My G.png\"", "/Home/Me/My G.png", "/Home/Me/My G.png", true},
        {"~G.png", "~g.png", "~G.png", false},  // only "~/" is the home folder
        {"a/~/b", "a/~/b", "a/~/b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        FileName file;
        ASSERT_TRUE(parse_file_name(c.argument, &file));
        EXPECT_STREQ(file.name, c.name);
        EXPECT_STREQ(file.typed, c.typed);
        EXPECT_EQ(file.quoted, c.quoted);
        EXPECT_FALSE(workspace.error);
    }
}

TEST_F(FileNameTest, RefusedNames) {
    struct Case {
        const char* argument;
        const char* message;
    };
    const Case cases[] = {
        {"\"open.png", "The file name has no closing quote.\n"},
        {"\"a.png\" b", "Nothing may follow the quoted file name.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        workspace.error = false;
        FileName file;
        EXPECT_FALSE(parse_file_name(c.argument, &file));
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), c.message);
    }
}

// A file that is read: the folded name when it exists, else the typed one
// when that exists; a quoted name is never folded.
TEST_F(FileNameTest, TypedFormOfAFileThatIsRead) {
    char folder[] = "/tmp/tarvex-names-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string base = folder;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder), 0);  // the names are relative: the folder's own may hold capitals
    for (const char* name : {"Only.dat", "both.dat", "Both.dat"}) {
        std::FILE* file = std::fopen(name, "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    struct Case {
        std::string argument;
        std::string opened;
    };
    const Case cases[] = {
        {"Only.dat", "Only.dat"},
        {"Both.dat", "both.dat"},  // the folded one, as scripts expect
        {"None.dat", "none.dat"},  // neither: the folded one is reported
        {"\"Both.dat\"", "Both.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        FileName file;
        ASSERT_TRUE(parse_file_name(c.argument.c_str(), &file));
        EXPECT_EQ(existing_file_name(file), c.opened);
    }
    EXPECT_EQ(chdir(previous), 0);
    std::system(("rm -rf '" + base + "'").c_str());
}

}  // namespace
