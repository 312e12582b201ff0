// tests/display/history_test.cpp: the history file: lines kept from one
// session to the next, its folder made, repeats and the limit, where it is,
// and files that cannot be read or written.
#include "display/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("tarvex-history-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        use_history_file(nullptr);
        fs::remove_all(folder);
    }
    static std::vector<std::string> entries() {
        std::vector<std::string> kept;
        for (int i = 0; i < history_count(); ++i) kept.emplace_back(history_entry(i));
        return kept;
    }
    static std::vector<std::string> file_lines(const fs::path& path) {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder;
};

// A second session finds the lines of the first, in order, in a folder made
// for them; a repeat of the line before is kept once, an empty line never.
TEST_F(HistoryTest, LinesOutliveTheSession) {
    fs::path path = folder / "state" / "tarvex" / "history";
    use_history_file(path.c_str());
    for (const char* line : {"a = 12", "a = 12", "", "b = 1", "a = 12"}) add_to_history(line);
    EXPECT_EQ(history_trouble(), nullptr);
    use_history_file(path.c_str());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a = 12", "b = 1", "a = 12"}));
    EXPECT_EQ(file_lines(path), entries());
}

// A file written by other sessions: repeats read once, over-long lines passed
// over, the newest history_limit lines kept; a file grown past twice the
// limit is written again with those.
TEST_F(HistoryTest, FilesAreReadUpToTheLimit) {
    fs::path path = folder / "history";
    {
        std::ofstream file(path);
        file << "x\nx\n" << std::string(history_line_size + 10, 'y') << "\nz\n";
    }
    use_history_file(path.c_str());
    EXPECT_EQ(entries(), (std::vector<std::string>{"x", "z"}));

    int written = 2 * history_limit + 1;
    {
        std::ofstream file(path);
        for (int i = 0; i < written; ++i) file << "line " << i << "\n";
    }
    use_history_file(path.c_str());
    ASSERT_EQ(history_count(), history_limit);
    EXPECT_EQ(std::string(history_entry(0)), "line " + std::to_string(written - history_limit));
    EXPECT_EQ(std::string(history_entry(history_limit - 1)), "line " + std::to_string(written - 1));
    EXPECT_EQ(file_lines(path), entries());
    add_to_history("newest");
    EXPECT_EQ(history_count(), history_limit);
    EXPECT_STREQ(history_entry(history_limit - 1), "newest");
}

// A file that cannot be read or written leaves the lines to this session and
// one line of trouble for the end.
TEST_F(HistoryTest, TroubleWithTheFileIsSaidOnceAndChangesNothingElse) {
    std::ofstream(folder / "plain") << "a file where a folder should be\n";
    struct Case {
        fs::path path;
        const char* doing;
    };
    const Case cases[] = {
        {folder, "read"},                        // a folder
        {folder / "plain" / "history", "read"},  // under a file
        {"/dev/zero", "read"},                   // a device, which never ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        use_history_file(c.path.c_str());
        add_to_history("a = 1");
        add_to_history("b = 2");
        EXPECT_EQ(entries(), (std::vector<std::string>{"a = 1", "b = 2"}));
        ASSERT_NE(history_trouble(), nullptr);
        std::string trouble = history_trouble();
        EXPECT_NE(trouble.find(c.path.string()), std::string::npos) << trouble;
        EXPECT_NE(trouble.find(std::string("cannot be ") + c.doing), std::string::npos) << trouble;
        EXPECT_EQ(trouble.find('\n'), std::string::npos);
    }
}

TEST(HistoryPath, ComesFromTheEnvironment) {
    struct Case {
        const char* state;  // nullptr: unset
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/s", "/h", "/s/tarvex/history"},
        {nullptr, "/h", "/h/.local/state/tarvex/history"},
        {"", "/h", "/h/.local/state/tarvex/history"},
        {"relative", "/h", "/h/.local/state/tarvex/history"},
        {nullptr, nullptr, ""},
    };
    std::string saved_state = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    bool had_state = std::getenv("XDG_STATE_HOME") != nullptr;
    std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    bool had_home = std::getenv("HOME") != nullptr;
    auto put = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        put("XDG_STATE_HOME", c.state);
        put("HOME", c.home);
        char path[256];
        find_history_path(path, sizeof path);
        EXPECT_STREQ(path, c.path);
    }
    put("XDG_STATE_HOME", had_state ? saved_state.c_str() : nullptr);
    put("HOME", had_home ? saved_home.c_str() : nullptr);
}

}  // namespace
