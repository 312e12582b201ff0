// Tests `help` as the command loop runs it: the list, each word's text, and
// the lines that stay what they were.
#include "commands/help.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "expr/workspace.h"
#include "shell/command_loop.h"
#include "support/named_functions.h"
#include "support/test_support.h"

namespace {

class HelpTest : public ProgramTest {
protected:
    // Keys enough for every page a text takes in the dialogue window.
    std::string run(const char* text) {
        script_input({"", "", "", "", "", "", "", ""});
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

// `help` lists every command with an example, related ones on one row
// ("fit|cfit", "print | quit"), `figure` and `axes` among the further topics; each
// word it names for `help WORD` has a text that starts with that word,
// whatever the case and the blanks around it.
TEST_F(HelpTest, ListAndEveryWordItNames) {
    std::string list = run("help");
    EXPECT_FALSE(workspace.error);
    auto listed = [&list](const std::string& word) {
        for (const char* before : {"\n ", "|", "| "}) {
            for (const char* after : {" ", "|"}) {
                if (list.find(before + word + after) != std::string::npos) return true;
            }
        }
        return false;
    };
    for (const char* command :
         {"plot",      "over",  "overparam", "overpolar", "param",    "polar",   "implicit",
          "zoom",      "trace", "slide",     "animate",   "fit",      "cfit",    "capture",
          "store",     "show",  "print",     "quit",      "roots",    "extrema", "intersect",
          "integrate", "area",  "value",     "table",     "describe", "v ="}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(listed(command));
    }
    EXPECT_NE(list.find("figure, "), std::string::npos);
    EXPECT_NE(list.find("axes, "), std::string::npos);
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
    EXPECT_EQ(named, 10);
}

// Every line of help text fits the text window's 80 columns.
TEST_F(HelpTest, LinesFitTheWindow) {
    for (const char* request :
         {"help",         "help plot",      "help errors",    "help capture", "help store",
          "help fit",     "help cfit",      "help sin",       "help :p",      "help sums",
          "help #",       "help keys",      "help variables", "help x1",      "help roots",
          "help extrema", "help intersect", "help value",     "help table",   "help describe",
          "help axes"}) {
        SCOPED_TRACE(request);
        std::istringstream text(run(request));
        for (std::string row; std::getline(text, row);) EXPECT_LT(row.size(), 80u) << row;
    }
}

// The topics beside the commands, by any of their words or names; `?` is help.
TEST_F(HelpTest, Topics) {
    struct Case {
        const char* request;
        const char* start;  // the text's first words
    };
    const Case cases[] = {
        {"?", "Commands (help WORD:"},
        {"help ?", "Commands (help WORD:"},
        {"? sin", "Functions:"},
        {"help sin", "Functions:"},
        {"HELP SQRT", "Functions:"},
        {"help functions", "Functions:"},
        {"help mod", "Functions:"},
        {"help :p", "Constants, read with"},
        {"help :", "Constants, read with"},
        {"help constants", "Constants, read with"},
        {"help sums", "Sums [v=from"},
        {"help products", "Sums [v=from"},
        {"help #", "Stored functions #1"},
        {"help #3", "Stored functions #1"},
        {"help keys", "Keys: Left/Right"},
        {"help variables", "Variables a to z"},
        {"help capture", "capture FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        std::string text = run(c.request);
        EXPECT_FALSE(workspace.error);
        EXPECT_EQ(text.substr(0, std::strlen(c.start)), c.start);
    }
}

// The functions' text lists the operation table's named functions, and each
// name asks for that text.
TEST_F(HelpTest, FunctionsTextListsTheTable) {
    std::string text = run("help functions");
    ASSERT_EQ(text.rfind("Functions:", 0), 0u);
    std::istringstream names(text.substr(10, text.find(',') - 10));
    std::vector<std::string> listed;
    for (std::string name; names >> name;) listed.push_back(name);
    EXPECT_EQ(listed, named_functions());
    for (const std::string& name : named_functions()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(("help " + name).c_str()), text);
    }
}

// An unknown topic is answered with a sentence naming the topics, not Error 00.
TEST_F(HelpTest, UnknownTopicNamesTheTopics) {
    EXPECT_EQ(run("help x1"),
              "There is no help on \"x1\". Try help with a command word, or errors,\n"
              "functions (or a function's name), :p, sums, #, keys or variables.\n");
    EXPECT_FALSE(workspace.error);
    EXPECT_EQ(run("help :q").substr(0, 25), "There is no help on \":q\".");
}

// The capture text gives an example of every form a capture writes, and says
// how names are read.
TEST_F(HelpTest, CaptureNamesItsForms) {
    std::string text = run("help capture");
    for (const char* part : {"capture g.png", "capture g.pcx", "capture g.svg", "capture g.pdf",
                             "capture g.csv", "capture \"My Graph.png\"", "~/g.png"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(text.find(part), std::string::npos);
    }
}

// Lines that are no help request are still what they were: unrecognised, or
// an assignment to h.
TEST_F(HelpTest, OtherLinesUnchanged) {
    for (const char* text : {"helpx", "help = 3", "help=3", "help plot x", "helpplot", "?x = 1"}) {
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
