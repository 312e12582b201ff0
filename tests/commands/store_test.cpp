// Tests the store command: the plain and the argument forms, what it refuses,
// the code it keeps, and the full-space dialogue with its box.
#include "commands/store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/assign.h"
#include "commands/box_rows.h"
#include "commands/show.h"
#include "expr/compile.h"
#include "expr/evaluate.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

const char full_prompt[] =
    "Expression space full. To free space, enter the numbers\n"
    "of the expressions to cancel or just press ENTER to abort. ";

class StoreTest : public ProgramTest {
protected:
    void store(const char* argument) {
        std::strcpy(buffer, argument);
        store_command(buffer);
    }
    void assign(const char* text) {
        std::strcpy(buffer, text);
        evaluate_and_assign(buffer);
        ASSERT_FALSE(workspace.error);
    }
    // The value of `text` compiled and evaluated as a typed expression would be.
    double value_of(const char* text) {
        char code[compiled_code_size];
        compile_expression(text, code, sizeof code);
        return evaluate_code(code);
    }
    // Stores "x+1" to "x+9" as #1 to #9 and makes "x*10" the current expression.
    void fill_all_slots() {
        for (int n = 1; n <= 9; ++n) {
            std::string line = "f=x+" + std::to_string(n);
            assign(line.c_str());
            store("");
        }
        assign("f=x*10");
        ASSERT_EQ(workspace.next_free_slot, all_slots_in_use);
        take_dialogue_output();
    }
    std::vector<std::string> slot_texts() {
        std::vector<std::string> texts;
        for (int n = 1; n <= 9; ++n) texts.emplace_back(workspace.expression[n]);
        return texts;
    }
    char buffer[line_buffer_size];
};

// After an assignment, store keeps its text and code as the next function.
TEST_F(StoreTest, StoresCurrentExpression) {
    assign("a = 2*x");
    take_dialogue_output();
    store("");
    EXPECT_EQ(take_dialogue_output(), "2*x has been stored as function #1\n");
    EXPECT_EQ(workspace.next_free_slot, 2);
    EXPECT_STREQ(workspace.expression[1], "2*x");
    workspace.variable['x' - 'a'] = 3;
    EXPECT_DOUBLE_EQ(value_of("#1+1"), 7);
    assign("b = x^2");
    store("");
    EXPECT_EQ(take_dialogue_output(), "  = 9               \nx^2 has been stored as function #2\n");
    EXPECT_EQ(workspace.next_free_slot, 3);
}

// 'store b=x^2' assigns and stores; other arguments do nothing at all.
TEST_F(StoreTest, ArgumentForms) {
    struct ArgumentCase {
        const char* argument;
        const char* output;
        int next_free_slot;
    };
    const ArgumentCase cases[] = {
        {"b=x^2", "  = 4               \nx^2 has been stored as function #1\n", 2},
        {"b = x^2", "", 1},
        {"5", "", 1},
        {"b=", "Error 00: Unrecognized command.\n", 1},
        {"b=1/0", nullptr, 1},  // the evaluator's message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        reset_program();
        workspace.variable['x' - 'a'] = 2;
        store(c.argument);
        std::string output = take_dialogue_output();
        if (c.output != nullptr) {
            EXPECT_EQ(output, c.output);
        }
        EXPECT_EQ(workspace.next_free_slot, c.next_free_slot);
        EXPECT_EQ(workspace.variable['b' - 'a'], c.next_free_slot == 2 ? 4 : 0);
        if (c.next_free_slot == 1) {
            EXPECT_STREQ(workspace.expression[1], "");
        }
    }
}

// Nothing to store, or a current text that does not compile: refused,
// reported, nothing stored.
TEST_F(StoreTest, RefusesWhatCannotBeStored) {
    store("");
    EXPECT_EQ(take_dialogue_output(),
              "There is no expression to store; assign or plot one first.\n");
    EXPECT_TRUE(workspace.error);
    EXPECT_EQ(workspace.next_free_slot, 1);

    reset_program();
    std::strcpy(workspace.expression[0], "sin(");  // left by a plot that failed
    store("");
    EXPECT_EQ(take_dialogue_output(), "Error 07: Syntax error in expression.\n");
    EXPECT_EQ(workspace.next_free_slot, 1);
    EXPECT_STREQ(workspace.expression[1], "");
}

// When compiled slot 0 holds another expression (after `over`, or an
// evaluation that failed), the stored code is that of the stored text.
TEST_F(StoreTest, CodeFollowsTheText) {
    assign("a = x+1");
    char line[line_buffer_size] = "a = x*100/(x-x)";
    evaluate_and_assign(line);  // compiles into slot 0, fails in evaluation
    ASSERT_TRUE(workspace.error);
    workspace.error = false;
    take_dialogue_output();
    store("");
    EXPECT_EQ(take_dialogue_output(), "x+1 has been stored as function #1\n");
    workspace.variable['x' - 'a'] = 3;
    EXPECT_DOUBLE_EQ(value_of("#1"), 4);
}

// A function box on the screen shows each newly stored function.
TEST_F(StoreTest, KeepsFunctionBoxCurrent) {
    assign("a = 2*x");
    store("");
    char argument[8] = "#all";
    show_command(argument);
    assign("a = x^3");
    store("");
    EXPECT_EQ(screen_row(2), framed_row("1: 2*x"));
    EXPECT_EQ(screen_row(3), framed_row("2: x^3"));
    EXPECT_EQ(screen_row(4), border_row("└", "┘"));
}

// The full-space dialogue: the answer cancels, the slots close up, the box
// is drawn again and the new function goes to the first free slot.
TEST_F(StoreTest, FullSpaceDialogue) {
    struct AnswerCase {
        const char* answer;
        const char* after_prompt;
        std::vector<std::string> slots;
        int next_free_slot;
        bool error;
    };
    const AnswerCase cases[] = {
        {"3",
         "x*10 has been stored as function #9\n",
         {"x+1", "x+2", "x+4", "x+5", "x+6", "x+7", "x+8", "x+9", "x*10"},
         all_slots_in_use,
         false},
        {"2 5",
         "x*10 has been stored as function #8\n",
         {"x+1", "x+3", "x+4", "x+6", "x+7", "x+8", "x+9", "x*10", ""},
         9,
         false},
        {"",
         "\n",
         {"x+1", "x+2", "x+3", "x+4", "x+5", "x+6", "x+7", "x+8", "x+9"},
         all_slots_in_use,
         false},
        {"3x",
         "Error 10: Undefined user expression.\n",
         {"x+1", "x+2", "", "x+4", "x+5", "x+6", "x+7", "x+8", "x+9"},
         all_slots_in_use,
         true},
        {"  \t ",
         "No expression was cancelled; nothing has been stored.\n",
         {"x+1", "x+2", "x+3", "x+4", "x+5", "x+6", "x+7", "x+8", "x+9"},
         all_slots_in_use,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "'");
        reset_program();
        fill_all_slots();
        script_input({c.answer});
        store("");
        EXPECT_EQ(take_dialogue_output(), full_prompt + std::string(c.after_prompt));
        EXPECT_EQ(slot_texts(), c.slots);
        EXPECT_EQ(workspace.next_free_slot, c.next_free_slot);
        EXPECT_EQ(workspace.error, c.error);
        EXPECT_TRUE(box_shown(ShowBox::functions));
        // The box: the listed rows and the border below the last one.
        int listed = 0;
        for (; listed < 9 && !c.slots[listed].empty(); ++listed) {
            if (c.error) continue;  // not redrawn after a refused answer
            std::string text = std::to_string(listed + 1) + ": " + c.slots[listed];
            EXPECT_EQ(screen_row(listed + 2), framed_row(text));
        }
        EXPECT_EQ(screen_row(1), border_row("┌", "┐"));
        if (!c.error) {
            EXPECT_EQ(screen_row(listed + 2), border_row("└", "┘"));
            for (int row = listed + 3; row <= 11; ++row) {
                EXPECT_EQ(screen_row(row), std::string(80, ' ')) << "row " << row;
            }
        }
    }
}

// After cancelling, '#k' evaluates the function listed as #k, and stored
// codes moved with their texts.
TEST_F(StoreTest, CancelledFunctionsRenumber) {
    fill_all_slots();
    script_input({"2 5"});
    store("");
    workspace.variable['x' - 'a'] = 0;
    const double expected[] = {1, 3, 4, 6, 7, 8, 9, 0};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        std::string reference = "#" + std::to_string(n);
        EXPECT_DOUBLE_EQ(value_of(reference.c_str()), expected[n - 1]);
    }
}

// A refused answer leaves a gap; the next store asks again, and a blank
// answer then closes the gap and stores.
TEST_F(StoreTest, GapAfterRefusedAnswer) {
    fill_all_slots();
    script_input({"3x", "  "});
    store("");
    ASSERT_TRUE(workspace.error);
    workspace.error = false;
    take_dialogue_output();
    store("");
    EXPECT_EQ(take_dialogue_output(),
              full_prompt + std::string("x*10 has been stored as function #9\n"));
    std::vector<std::string> slots = {"x+1", "x+2", "x+4", "x+5", "x+6",
                                      "x+7", "x+8", "x+9", "x*10"};
    EXPECT_EQ(slot_texts(), slots);
    EXPECT_EQ(screen_row(10), framed_row("9: x*10"));
}

// An answer longer than the buffer cancels nothing.
TEST_F(StoreTest, OverlongAnswer) {
    fill_all_slots();
    std::string answer(700, '1');
    script_input({answer.c_str()});
    store("");
    EXPECT_EQ(take_dialogue_output(),
              full_prompt + std::string("The answer is too long; nothing was cancelled.\n"));
    EXPECT_STREQ(workspace.expression[1], "x+1");
    EXPECT_EQ(workspace.next_free_slot, all_slots_in_use);
}

}  // namespace
