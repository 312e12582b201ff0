// tests/frontends/terminal/terminal_input_test.cpp: the terminal's bytes kept
// for keys: overlong sequences dropped whole, answers taken out whenever they come.
#include "frontends/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Feeds `bytes` as reads of at most the room there is, taking nothing out
// (the program computes); returns what stays.
std::string feed(TerminalInput* input, const std::string& bytes, TerminalAnswers* answers) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t room = 0;
        unsigned char* into = input_room(input, &room);
        if (room == 0) break;  // full of whole keys
        std::size_t count = std::min(room, bytes.size() - at);
        std::copy(bytes.begin() + static_cast<long>(at),
                  bytes.begin() + static_cast<long>(at + count), into);
        add_terminal_input(input, count, answers);
        at += count;
    }
    return {reinterpret_cast<const char*>(input->pending), input->length};
}

struct InputCase {
    const char* name;
    std::string bytes;
    std::string kept;
};

TEST(TerminalInput, DropsOverlongSequencesAndAnswersWhole) {
    const InputCase cases[] = {
        {"control sequence longer than the buffer", "\x1b[" + std::string(600, '1') + "xa = 6*7\r",
         "a = 6*7\r"},
        {"string longer than the buffer", "\x1b_G" + std::string(900, 'A') + "\x1b\\b", "b"},
        {"overlong sequence broken off by Enter", "\x1b[" + std::string(700, ';') + "\rc", "\rc"},
        {"keys typed ahead before a short unfinished key stay", std::string(500, 'k') + "\x1b[1;",
         std::string(500, 'k') + "\x1b[1;"},
        {"late kitty answer among keys", "a\x1b_Gi=31;OK\x1b\\b", "ab"},
        {"late name and version among keys", "a\x1bP>|kitty(0.26.5)\x1b\\b", "ab"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalInput input;
        clear_terminal_input(&input);
        TerminalAnswers answers = {};
        EXPECT_EQ(feed(&input, c.bytes, &answers), c.kept);
    }
}

TEST(TerminalInput, TakesAnswersWhenTheyComeAndKnowsKittyByItsId) {
    TerminalInput input;
    clear_terminal_input(&input);
    TerminalAnswers answers = {};
    std::string long_attributes = "\x1b[?" + std::string(1000, '1') + "c";
    EXPECT_EQ(feed(&input, long_attributes + "q", &answers), "q");
    EXPECT_EQ(answers.attributes_answers, 1);  // the wait for it ends all the same

    EXPECT_EQ(feed(&input, "\x1b_Gi=7;OK\x1b\\", &answers), "q");
    EXPECT_FALSE(answers.kitty);  // not the id the query was sent with
    EXPECT_EQ(feed(&input, "\x1b_Gi=31;OK\x1b\\", &answers), "q");
    EXPECT_TRUE(answers.kitty);
}

}  // namespace
