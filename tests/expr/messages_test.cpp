// Tests the tables of messages and their reporter: numbered messages carry
// their number, plain ones are single sentences without one, and a plain
// message is printed even while a curve is traced.
#include "expr/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "expr/report.h"
#include "expr/workspace.h"
#include "support/test_support.h"

namespace {

class MessagesTest : public ProgramTest {};

TEST_F(MessagesTest, NumberedMessagesBeginWithTheirNumber) {
    const std::regex numbered("Error [0-9][0-9]: [^\n]+\n([^\n]+\n)?");
    for (int index = 0; index <= static_cast<int>(Message::unknown_command_code); ++index) {
        const char* text = message_text(static_cast<Message>(index));
        EXPECT_TRUE(std::regex_match(text, numbered)) << text;
    }
}

// One line ending in a full stop, and no "Error NN" anywhere.
TEST_F(MessagesTest, PlainMessagesAreSentencesWithoutANumber) {
    const std::regex sentence("[^\n]*[.]\n");
    for (int index = 0; index <= static_cast<int>(PlainMessage::graph_too_large_for_file); ++index) {
        const char* text = message_text(static_cast<PlainMessage>(index));
        EXPECT_TRUE(std::regex_match(text, sentence)) << text;
        EXPECT_EQ(std::strstr(text, "Error "), nullptr) << text;
    }
}

TEST_F(MessagesTest, PlainMessageIsPrintedWhileTracing) {
    workspace.quiet = true;
    report_error(PlainMessage::interrupted);
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(take_dialogue_output(), "Interrupted.\n");
    EXPECT_STREQ(last_reported_failure(), "Interrupted.\n");
}

}  // namespace
