// Tests `help` as the command loop runs it: the list, each word's text, and
// the lines that stay what they were.
#include "commands/help.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>

#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

class HelpTest : public ProgramTest {
protected:
    std::string run(const char* text) {
        std::strcpy(line, text);
        run_command_line(line);
        return take_dialogue_output();
    }
    char line[line_buffer_size];
};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// `help` lists every command with an example; each word it names for
// `help WORD` has a text that starts with that word, whatever the case and
// the blanks around it.
TEST_F(HelpTest, ListAndEveryWordItNames) {
    std::string list = run("help");
    EXPECT_FALSE(workspace.error);
    for (const char* command :
         {"plot ", "over ", "cfit ", "capture ", "store ", "show ", "print", "quit", "v = "}) {
        SCOPED_TRACE(command);
        EXPECT_NE(list.find("\n " + std::string(command)), std::string::npos);
    }
    std::string header = list.substr(0, list.find('\n'));
    std::size_t colon = header.find("help WORD:");
    ASSERT_NE(colon, std::string::npos);
    std::istringstream words(header.substr(colon + 10));
    int named = 0;
    for (std::string word; words >> word;) {
        if (word.back() == ')') word.pop_back();
        SCOPED_TRACE(word);
        ++named;
        std::string request = "  HELP  " + word + "  ";
        std::string text = run(request.c_str());
        EXPECT_FALSE(workspace.error);
        EXPECT_EQ(lower(text.substr(0, word.size())), word);
        EXPECT_NE(text, list);
        EXPECT_EQ(text.back(), '\n');
    }
    EXPECT_EQ(named, 9);
}

// Every line of help text fits the text window's 80 columns.
TEST_F(HelpTest, LinesFitTheWindow) {
    for (const char* request : {"help", "help plot", "help errors", "help capture", "help store"}) {
        SCOPED_TRACE(request);
        std::istringstream text(run(request));
        for (std::string row; std::getline(text, row);) EXPECT_LT(row.size(), 80u) << row;
    }
}

// Lines that are no help request are still what they were: unrecognised, or
// an assignment to h.
TEST_F(HelpTest, OtherLinesUnchanged) {
    for (const char* text :
         {"help sin", "helpx", "help = 3", "help=3", "help plot x", "helpplot"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(run(text), "Error 00: Unrecognized command.\n");
        EXPECT_TRUE(workspace.error);
        workspace.error = false;
    }
    EXPECT_EQ(run("h = 2"), "  = 2               \n");
    EXPECT_EQ(workspace.variable['h' - 'a'], 2);
    EXPECT_FALSE(answer_help_request("h = 2"));
}

}  // namespace
