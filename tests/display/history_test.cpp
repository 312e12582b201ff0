// tests/display/history_test.cpp: the history file: lines kept from one
// session to the next, its folder made, repeats and the limit, where it is,
// and files that cannot be read or written.
#include "display/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tarvex-history-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

// The file written again stays private (0600) and whole; nothing stands in
// its way where the new file is made (a FIFO there is never opened).
TEST_F(HistoryTest, TheFileWrittenAgainStaysPrivate) {
    fs::path path = folder / "history";
    {
        std::ofstream file(path);
        for (int i = 0; i < 2100; ++i) file << "line " << i << "\n";
    }
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder / "history.new").c_str(), 0600), 0);
    use_history_file(path.c_str());
    add_to_history("a = 1");
    EXPECT_EQ(history_trouble(), nullptr);
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::vector<std::string> lines = file_lines(path);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(history_limit + 1));
    EXPECT_EQ(lines.front(), "line 1100");
    EXPECT_EQ(lines.back(), "a = 1");
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.exists() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "no new file left behind";
}

// A line of up to 65536 characters is passed over; a longer one ends the
// reading there, says so once, and leaves the file as it was.
TEST_F(HistoryTest, AnOverlongLineEndsTheReading) {
    fs::path path = folder / "history";
    const std::string longest(65536, 'y');
    std::ofstream(path) << "a\n" << longest << "\nb\n" << longest << "y\nc\n";
    const auto size = fs::file_size(path);
    use_history_file(path.c_str());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(history_trouble(), nullptr);
    EXPECT_EQ(std::string(history_trouble()),
              "tarvex: the history file " + path.string() +
                  " cannot be read: line 4 is longer than 65536 characters");
    EXPECT_EQ(fs::file_size(path), size);
}

// A NUL inside a line ends that line's text; the lines after it stay.
TEST_F(HistoryTest, ANulEndsOnlyItsLine) {
    fs::path path = folder / "history";
    std::ofstream(path) << std::string("a = 1\0junk\nb = 2\n", 17);
    use_history_file(path.c_str());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a = 1", "b = 2"}));
}

// Two sessions at once, each adding its lines and starting again (which
// writes the file afresh once it is long): every line either added is in the
// file, the newest history_limit of them at least, and nothing is said.
TEST_F(HistoryTest, TwoSessionsAtOnceLoseNoLine) {
    fs::path path = folder / "history";
    constexpr int lines_each = 10 * history_limit;
    pid_t sessions[2];
    for (int session = 0; session < 2; ++session) {
        sessions[session] = fork();
        ASSERT_GE(sessions[session], 0);
        if (sessions[session] == 0) {
            for (int i = 0; i < lines_each; ++i) {
                if (i % 50 == 0) use_history_file(path.c_str());  // a new session
                add_to_history((std::to_string(session) + " " + std::to_string(i)).c_str());
            }
            _exit(history_trouble() == nullptr ? 0 : 1);
        }
    }
    for (pid_t session : sessions) {
        int status = 0;
        ASSERT_EQ(waitpid(session, &status, 0), session);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trouble said";
    }
    // Writing the file afresh drops its oldest lines only: the lines of a
    // session still in the file run without a gap to its last.
    std::map<int, std::vector<int>> numbers;
    for (const std::string& line : file_lines(path)) {
        numbers[line[0] - '0'].push_back(std::stoi(line.substr(2)));
    }
    int total = 0;
    for (int session = 0; session < 2; ++session) {
        const std::vector<int>& seen = numbers[session];
        if (seen.empty()) continue;  // all older than the newest history_limit
        EXPECT_EQ(seen.back(), lines_each - 1);
        for (std::size_t i = 1; i < seen.size(); ++i) {
            ASSERT_EQ(seen[i], seen[i - 1] + 1) << "session " << session << " lost a line";
        }
        total += static_cast<int>(seen.size());
    }
    EXPECT_GE(total, history_limit);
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
