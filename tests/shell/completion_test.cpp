// tests/shell/completion_test.cpp: Tab in a command line, through the line
// editor with the shell's completion source: what a line becomes, and the
// list a second Tab writes into the dialogue.
#include "shell/completion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "display/completion.h"
#include "display/display.h"
#include "display/front_end.h"
#include "display/typed_input.h"
#include "support/named_functions.h"
#include "support/test_support.h"

namespace {

std::deque<int> keys;
std::string listed_so_far;  // the dialogue's output while a line is typed

int next_key(CellCursor) {
    if (keys.empty()) return -1;
    int key = keys.front();
    keys.pop_front();
    return key;
}

LineRead read_typed(char* line, std::size_t size, LineKind kind) {
    return read_typed_line(line, size, kind, next_key);
}

// A fresh folder holding `files` (a name ending in "/" is a folder) is the
// current one while a test runs.
class CompletionTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        typing = front_end();
        front_end_before = front_end();
        typing.read_line = read_typed;
        set_front_end(&typing);
        set_completion_source(complete_command_line);
        char pattern[] = "/tmp/tarvex-completion-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        set_completion_source(nullptr);
        EXPECT_EQ(chdir(previous), 0);
        std::system(("rm -rf '" + folder + "'").c_str());
        ProgramTest::TearDown();
    }
    static void make(const std::vector<std::string>& files) {
        for (const std::string& name : files) {
            if (name.back() == '/') {
                ASSERT_EQ(mkdir(name.c_str(), 0700), 0);
            } else {
                std::FILE* file = std::fopen(name.c_str(), "w");
                ASSERT_NE(file, nullptr);
                std::fclose(file);
            }
        }
    }
    // Types `text`, then the keys, then Enter: the line handed over.
    static std::string enter(const std::string& text, std::vector<int> then) {
        keys.assign(text.begin(), text.end());
        keys.insert(keys.end(), then.begin(), then.end());
        keys.push_back(key_enter);
        char line[162];
        EXPECT_EQ(read_line(line, sizeof line, LineKind::command), LineRead::line);
        out_text("\n");  // as the command loop ends the line it wrote
        take_dialogue_output();
        return line;
    }
    FrontEnd typing{};
    FrontEnd front_end_before{};
    std::string folder;
    char previous[4096];
};

// The line a Tab (or two) leaves, in a folder of one PNG image, a title file
// and a data file with capitals; then with a folder as well.
TEST_F(CompletionTest, TabCompletesTheWordBeforeTheCursor) {
    make({"graph.png", "tarvex.cde", "Data.dat"});
    struct Case {
        const char* typed;
        int tabs;
        const char* line;
    };
    const Case cases[] = {
        {"pl", 1, "plot"},
        {"PL", 1, "plot"},  // the line is folded anyway
        {"s", 1, "s"},      // show and store share only "s"
        {"sh", 1, "show"},
        {"he", 1, "help"},
        {"plot x;si", 1, "plot x;sin"},  // what sin and sinh share; sinh stays open
        {"plot x;sinh", 1, "plot x;sinh("},
        {"a = 2*as", 1, "a = 2*asin("},
        {"a = (co", 1, "a = (cos"},
        {"a = (ta", 1, "a = (tan"},
        {"a = 2*:p", 1, "a = 2*:p"},  // a whole constant: nothing to add
        {"a = 2*:", 1, "a = 2*:"},
        {"a = 2*q", 1, "a = 2*q"},  // no function: a variable, left alone
        {"a = x m", 1, "a = x m"},  // after an operand: no function
        // the name at the cursor, whatever stands before it
        {"a=si", 1, "a=sin"},
        {"a=2*si", 1, "a=2*sin"},
        {"a=(si", 1, "a=(sin"},
        {"s=[k=1,10,,si", 1, "s=[k=1,10,,sin"},
        {"a=sq", 1, "a=sqrt("},
        {"x1=co", 1, "x1=cos"},
        {"a=7 mod sq", 1, "a=7 mod sqrt("},
        {"a=7%sq", 1, "a=7%sqrt("},
        {"a=2x ta", 1, "a=2x ta"},  // after an operand still nothing
        {"a=:p", 1, "a=:p"},
        {"a=:", 2, "a=:"},
        {"capture ", 1, "capture graph.png"},  // only the image, not the title file
        {"cfit d", 1, "cfit \"Data.dat\""},    // capitals need quotes to be kept
        {"cfit \"D", 1, "cfit \"Data.dat\""},
        {"cfit t", 1, "cfit tarvex.cde"},
        {"fi", 1, "fi"},    // fit and figure: the common part, nothing more
        {"fig", 1, "figure"},
        {"fit t", 1, "fit tarvex.cde"},  // fit's file name as cfit's
        {"capture x", 1, "capture x"},   // no candidates: unchanged
        {"xyz", 2, "xyz"},
        {"pl", 2, "plot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(enter(c.typed, std::vector<int>(static_cast<std::size_t>(c.tabs), key_tab)),
                  c.line);
    }
    make({"runs/"});
    EXPECT_EQ(enter("capture r", {key_tab}), "capture runs/");  // a folder: its "/"
    EXPECT_EQ(enter("capture ", {key_tab}), "capture ");        // now two candidates
    make({"Caps/", "Caps/g.png"});
    EXPECT_EQ(enter("capture Caps/", {key_tab}), "capture \"Caps/g.png\"");      // kept as typed
    EXPECT_EQ(enter("capture \"a\"b/", {key_tab, key_tab}), "capture \"a\"b/");  // no such folder
}

// A second Tab with several candidates lists them under the line, then the
// prompt again; the line goes on where it was. A single Tab lists nothing.
TEST_F(CompletionTest, SecondTabListsTheCandidates) {
    // where a function may stand, every named function of the operation table
    const std::string function_list = "a = x+\n" + joined(named_functions(), "  ") + "\n>";
    struct Case {
        const char* typed;
        std::vector<int> keys;
        const char* line;
        const char* listed;  // what the dialogue received before Enter
    };
    const Case cases[] = {
        {"s", {key_tab}, "s", ""},
        {"s", {key_tab, key_tab, 'h', key_tab}, "show", "s\nshow  slide  store\n>"},
        {"a = :", {key_tab, key_tab}, "a = :", "a = :\n:c  :e  :p\n>"},
        {"pl", {key_tab, key_tab}, "plot", ""},
        {"plot x;si", {key_tab, key_tab}, "plot x;sin", "plot x;sin\nsin  sinh\n>"},
        {"plot x;si", {key_tab, key_tab, 'h', key_tab}, "plot x;sinh(", "plot x;sin\nsin  sinh\n>"},
        {"a = x+", {key_tab, key_tab}, "a = x+", function_list.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        out_text(">");
        typing.dialogue_output = [](const char* text, std::size_t length) {
            listed_so_far.append(text, length);
        };
        listed_so_far.clear();
        EXPECT_EQ(enter(c.typed, c.keys), c.line);
        EXPECT_EQ(listed_so_far.substr(0, listed_so_far.size() - 1),
                  c.listed);  // less Enter's "\n"
        typing.dialogue_output = front_end_before.dialogue_output;
    }
}

}  // namespace
