// Tests the workspace's start values and the cancel and compact of stored functions.
#include "expr/workspace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/test_support.h"

namespace {

class WorkspaceTest : public ProgramTest {
protected:
    // Fills slots 1-9 with the texts "f1".."f9" and codes "c1 ".."c9 ".
    void store_nine() {
        for (int slot = 1; slot <= 9; ++slot) {
            std::snprintf(workspace.expression[slot], expression_text_size, "f%d", slot);
            std::snprintf(workspace.compiled[slot], compiled_code_size, "c%d ", slot);
        }
        workspace.next_free_slot = all_slots_in_use;
    }
    std::string slots() {
        std::string listing;
        for (int slot = 1; slot <= 9; ++slot) {
            listing += std::string(workspace.expression[slot]) + "|";
        }
        return listing;
    }
};

// The constants and flags hold their start values.
TEST_F(WorkspaceTest, StartValues) {
    EXPECT_DOUBLE_EQ(workspace.constant['c' - 'a'], 0.017453293);
    EXPECT_DOUBLE_EQ(workspace.constant['e' - 'a'], 2.718281828459);
    EXPECT_DOUBLE_EQ(workspace.constant['p' - 'a'], 3.14159265358);
    EXPECT_DOUBLE_EQ(workspace.constant['x' - 'a'], 0);
    EXPECT_EQ(workspace.next_free_slot, 1);
    EXPECT_FALSE(workspace.error || workspace.quiet);
}

struct CancelCase {
    const char* answer;
    const char* slots_after;
    int next_free_slot;
    bool error;
};

const CancelCase cancel_cases[] = {
    {"2 5", "f1|f3|f4|f6|f7|f8|f9|||", 8, false},
    {"   \t", "f1|f2|f3|f4|f5|f6|f7|f8|f9|", 10, false},
    {"1 1 1", "f2|f3|f4|f5|f6|f7|f8|f9||", 9, false},
    {"15", "f2|f3|f4|f6|f7|f8|f9|||", 8, false},
    {"1 5", "f2|f3|f4|f6|f7|f8|f9|||", 8, false},
    {"9", "f1|f2|f3|f4|f5|f6|f7|f8||", 9, false},
    {"123456789", "|||||||||", 1, false},
    // A bad character stops at once: the gap stays, nothing is compacted.
    {"3x", "f1|f2||f4|f5|f6|f7|f8|f9|", 10, true},
    {"0", "f1|f2|f3|f4|f5|f6|f7|f8|f9|", 10, true},
};

// Cancelling empties the listed slots, closes the gaps in order and sets the next free slot.
TEST_F(WorkspaceTest, CancelAndCompact) {
    for (const auto& c : cancel_cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "'");
        reset_program();
        store_nine();
        cancel_and_compact(c.answer);
        EXPECT_EQ(slots(), c.slots_after);
        EXPECT_EQ(workspace.next_free_slot, c.next_free_slot);
        EXPECT_EQ(workspace.error, c.error);
        EXPECT_EQ(take_dialogue_output(), c.error ? "Error 10: Undefined user expression.\n" : "");
    }
}

// The compiled code moves with its text.
TEST_F(WorkspaceTest, CodeMovesWithText) {
    store_nine();
    cancel_and_compact("2 5");
    EXPECT_STREQ(workspace.compiled[2], "c3 ");
    EXPECT_STREQ(workspace.compiled[7], "c9 ");
    EXPECT_STREQ(workspace.compiled[8], "");
}

// After a cancel that stopped at a bad character, the next good cancel closes the gap.
TEST_F(WorkspaceTest, GapClosedByNextCancel) {
    store_nine();
    cancel_and_compact("3x");
    workspace.error = false;
    cancel_and_compact("");
    EXPECT_EQ(slots(), "f1|f2|f4|f5|f6|f7|f8|f9||");
    EXPECT_EQ(workspace.next_free_slot, 9);
}

}  // namespace
