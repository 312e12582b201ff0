// Tests the expression compiler: exact postfix codes, its refusals, the count
// check and the leading-operator repair.
#include "expr/compile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "expr/workspace.h"
#include "graph/graph_state.h"
#include "support/test_support.h"

namespace {

const char syntax_error[] = "Error 07: Syntax error in expression.\n";

class CompileTest : public ProgramTest {
protected:
    // The code of `text` compiled into a compiled slot.
    std::string compile(const char* text, std::size_t size = compiled_code_size) {
        char code[graph_code_size] = "";
        compiled = compile_expression(text, code, size);
        return code;
    }
    int compiled = 0;
};

struct CodeCase {
    const char* text;
    const char* code;
};

const CodeCase code_cases[] = {
    {"a-b", "a b - + "},
    {"2*sin(x)", "2 x S * "},
    {"-x^2", "x 2 ^ - "},
    {"1/-2*3", "1 2 - / 3 * "},
    {"#1+2", "1 # 2 + "},
    {":p*2", "p : 2 * "},
    {"x!", "x ! "},
    {"1e-5*x", "1e-5 x * "},
    {"7 mod 2", "7 2 % "},
    {"[i=1,10,,i]+2", "[i=1,10,,i] 2 + "},
    {"sinx", "sinx "},
    {"sin2", "2 S "},
    {"sin x", "x S "},
    {"amodb", "amodb "},
    {"a mod b", "a b % "},
    {"sinh(x)", "x H "},
    {"sin(x)", "x S "},
    {"ln(x)/log(x)", "x N x L / "},
    {"2*-3", "2 3 - * "},
    {"x--y", "x y - - + "},
    {"--x", "x - - "},
    {"sin -x", "x - S "},
    {"-(-x)", "x - - "},
    {"1e-5", "1e-5 "},
    {"e-1", "e 1 - + "},
    {"3-e", "3 e - + "},
    {"8/2^2*2", "8 2 2 ^ / 2 * "},
    {"8/2*2", "8 2 / 2 * "},
    {"2^3^2", "2 3 ^ 2 ^ "},
    {"7 div 2", "7 2 \\ "},
    {"!3", "3!3 "},
    // a one-character operand moved over a leading operator
    {"!x", "x!x "},
    {"!!3", "3!3!3 "},
    {"! 3", "3!3 "},
    {"!(3)", "3!3 "},
    {"!3+1", "3!3 1 + "},
    {"(-)x", "x-x "},
    {"2^(-1)", "2 1 - ^ "},
    {"x^2-[k = 1, 3,, k]", "x 2 ^ [k = 1, 3,, k] - + "},
    {"{i=1,5,,i}!", "{i=1,5,,i} ! "},
    {"abs(cosh(x))*tanh(1)", "x I A 1 J * "},
    {"asin(x)+acos(x)+atan(x)", "x U x V + x W + "},
    {"exp(tan(x))+sqrt(cos(x))", "x T E x C Q + "},
    {"2e+3", "2e+3 "},
    {"1.2.3", "1.2.3 "},
    // A prefix operator after "^", "#" or ":" waits for its own operand.
    {"2^-1", "2 1 - ^ "},
    {":e^-x", "e : x - ^ "},
    {"2^sqrt(4)", "2 4 Q ^ "},
    {"#-1", "1 - # "},
    // A leading sequence keeps its blanks when the repair moves it.
    {"!{i=1, 3,,i}", "{i=1, 3,,i}!} "},
};

// Every code is exact, token for token, one blank after each.
TEST_F(CompileTest, Codes) {
    for (const auto& c : code_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(compile(c.text), c.code);
        EXPECT_EQ(compiled, 1);
        EXPECT_FALSE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), "");
    }
}

struct FailureCase {
    const char* text;
    bool code_kept;  // only the count check failed: the converted code stays
};

const FailureCase failure_cases[] = {
    {"((x)", false},
    {"x)", false},
    {")x(", false},
    {"[i=1,3", false},
    {"x = 3", false},
    {"1,2", false},
    {"x]", false},
    {"x\t+1", false},
    {"", false},
    {"   ", false},
    {"2e", false},
    {"x+1.5e", false},
    {"[i=1,3,,i}", true},  // closed by the other kind
    {"{i=1,3,,i]", true},
    {"2 3", true},
    {"2+", true},
    {"sin()", true},
    {"2x", true},
    {"[i=1,3,,[j=1,2,,j]]", false},  // the second "]" stands alone
    // parentheses that balance only with those inside a sequence
    {"x)+[i=(1,2,,i]", false},
    {"(x+[i=1,2,,i)]", false},
    // ":" after a token that names no constant
    {":(2*p)", true},
    {":sin(p)", true},
    {":2", true},
};

// Each failure is the one Error 07, printed even while tracing.
TEST_F(CompileTest, Failures) {
    for (const auto& c : failure_cases) {
        SCOPED_TRACE(c.text);
        reset_program();
        workspace.quiet = true;
        std::string code = compile(c.text);
        EXPECT_EQ(compiled, 0);
        EXPECT_TRUE(workspace.error);
        EXPECT_EQ(take_dialogue_output(), syntax_error);
        EXPECT_EQ(code.empty(), !c.code_kept) << code;
    }
}

// A code that does not fit its destination is refused, never cut: '1+1+...'
// needs 4 characters a term.
TEST_F(CompileTest, DestinationSize) {
    std::string text = "1";
    for (int i = 0; i < 19; ++i) text += "+1";  // code of 20 terms: 78 characters
    EXPECT_EQ(compile(text.c_str(), 79).size(), 78u);
    EXPECT_EQ(compile(text.c_str(), 78), "");
    EXPECT_EQ(compiled, 0);
    EXPECT_EQ(take_dialogue_output(), syntax_error);

    // the name pass, too, writes only what fits
    reset_program();
    std::string blanks = "1" + std::string(120, ' ');
    EXPECT_EQ(compile(blanks.c_str(), 100), "");
    EXPECT_EQ(compile(blanks.c_str(), graph_code_size), "1 ");
}

// Every text a slot holds compiles into a compiled slot: the texts of 79
// characters with the longest codes, subtractions of one-character operands
// above all, which write three code characters for each typed one.
TEST_F(CompileTest, EveryTextOfASlotFitsItsCode) {
    auto repeat = [](const std::string& start, const std::string& unit) {
        std::string text = start;
        while (text.size() + unit.size() < expression_text_size) text += unit;
        return text;
    };
    const std::string texts[] = {
        repeat("1", "-1"),
        repeat("x", "-x!"),
        repeat("x", "--x"),
        repeat("1", "+1"),
        repeat("x", "^-x"),
        repeat(":p", "-:p"),
        repeat("1", "-#1"),
        repeat("", "sin -") + "x",
        "1+x+x^2/2+x^3/6+x^4/24+x^5/120+x^6/720+x^7/5040+x^8/40320",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string code = compile(text.c_str());
        EXPECT_EQ(compiled, 1);
        EXPECT_LT(code.size(), static_cast<std::size_t>(compiled_code_size));
    }
    EXPECT_EQ(compile(repeat("1", "-1").c_str()).size(), 3u * 79 - 1);  // the longest
}

// The minus rewrite nearly doubles a text of subtractions; what would not fit
// the work buffer is refused.
TEST_F(CompileTest, WorkBufferSize) {
    std::string text = "1";
    while (text.size() + 2 < compile_work_size - 100) text += "-1";
    char code[4 * compile_work_size];
    EXPECT_EQ(compile_expression(text.c_str(), code, sizeof code), 0);
    EXPECT_EQ(take_dialogue_output(), syntax_error);

    // a degree-9 polynomial in Horner form fits graph_code
    reset_program();
    std::string horner = "-1.23456e-005";
    for (int i = 0; i < 9; ++i) horner = "-1.23456e-005+x*(" + horner + ")";
    ASSERT_LT(horner.size(), static_cast<std::size_t>(graph_text_size));
    EXPECT_EQ(compile_expression(horner.c_str(), code, graph_code_size), 1);
}

struct CountCase {
    const char* code;
    int result;
};

const CountCase count_cases[] = {
    {"a b - + ", 0},
    {"1 # 2 + ", 0},
    {"[i=1,2,,i] 2 + ", 0},
    {"[i = 1, 2,, i] ", 0},
    {"2 3 ", 1},
    {"2 + ", 1},
    {"S ", 1},
    {"- x ", 0},
    {"[i=1,2,,i} ", 1},
    {"{i=1,2,,i] ", 1},
    {"3e] ", 0},
    {"2e  3 + ", 0},
    {"7 2 \\ ", 0},
    {"7 2 % 1 ^ ", 0},
    {"", 1},
    {"x ! - ", 0},
};

// Operands against binary operators; a sequence is one operand.
TEST_F(CompileTest, OperandCount) {
    for (const auto& c : count_cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(check_operand_count(c.code), c.result);
    }
}

// The repair moves the first operand to the front; other codes stay as they are.
TEST_F(CompileTest, LeadingOperatorRepair) {
    const CodeCase cases[] = {
        {"! 3 ", "3!3 "},
        {"- x ", "x-x "},
        {"! ! 3 ", "3!3!3 "},
        {"x 2 ^ - ", "x 2 ^ - "},
        {"! [i=1, 2,,i] ", "[i=1, 2,,i]!] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char code[compiled_code_size];
        std::snprintf(code, sizeof code, "%s", c.text);
        repair_leading_operator(code);
        EXPECT_STREQ(code, c.code);
    }
}

// A pass that fails leaves the code empty, whatever stood in it before.
TEST_F(CompileTest, ConvertLeavesEmptyCode) {
    const char functions[] = "5sin=S";
    const char precedences[] = {'+', 3, '(', 0, 'S', 5, 0, 0};
    char work[compile_work_size];
    char code[compiled_code_size] = "old";
    convert_to_postfix(work, "sin(x)+y", code, sizeof code, functions, precedences);
    EXPECT_STREQ(code, "x S y + ");
    convert_to_postfix(work, "x*y", code, sizeof code, functions, precedences);
    EXPECT_STREQ(code, "");  // "*" is not in this table
}

}  // namespace
