// tests/analysis/describe_test.cpp: describe's sentence on each integral
// shaded on the graph: its value to 6 digits and the bound integrate
// printed, the area between two curves under the first, a bound the budget
// left wide said to be no closer, a value without error said exact; none
// once a plot clears the graph.
#include "analysis/describe.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "support/test_support.h"

namespace {

class DescribeTest : public CommandLineTest {
protected:
    // What the command writes.
    std::string output_of(const std::string& command) {
        take_dialogue_output();
        script_input({"", "", ""});  // keys for the pager's windowfuls
        run(command);
        EXPECT_FALSE(workspace.error) << command;
        return take_dialogue_output();
    }
    // The bound after "+/- " on the answer's line, as printed.
    static std::string bound_of(const std::string& answer) {
        auto at = answer.find("+/- ");
        return at == std::string::npos ? "" : answer.substr(at + 4, answer.find('\n', at) - at - 4);
    }
    static std::string without_zero(std::string number) {
        auto dot = number.find(".0e");  // 6 digits drop a lone zero: 8.0e-015 is 8e-015
        if (dot != std::string::npos) number.erase(dot, 2);
        return number;
    }
};

TEST_F(DescribeTest, EachIntegralIsASentenceWithItsBound) {
    run("plot x;x^2;0,2");
    std::string integral = bound_of(output_of("integrate 0,1"));
    script_input({"c"});
    run("over x;x");
    std::string area = bound_of(output_of("area 0,1"));
    ASSERT_FALSE(integral.empty());
    ASSERT_FALSE(area.empty());
    std::string text = output_of("describe");
    EXPECT_NE(text.find("  The area under x^2 from 0 to 1 is 0.333333, proven to " +
                        without_zero(integral) + ".\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  The area between x^2 and x from 0 to 1 is 0.166667, proven to " +
                        without_zero(area) + ".\n"),
              std::string::npos)
        << text;
    // both under the first curve's paragraph, before the second's
    EXPECT_LT(text.find("The area between"), text.find("Curve 2"));
    run("plot x;x^2;0,2");
    EXPECT_EQ(output_of("describe").find("The area"), std::string::npos);
}

// How the sentence ends for the value and bound a question left.
TEST_F(DescribeTest, TheSentenceSaysHowCloselyTheValueWasProven) {
    struct Case {
        double value, bound;
        bool stopped;
        const char* ending;
    };
    const Case cases[] = {
        {0.5, 0.002, true,
         "0.5, proven only to 0.002: the question's budget ran out before a closer bound.\n"},
        {0.625, 0, false, "0.625, exactly.\n"},
        {1.0 / 3, 0, false, "0.333333, proven to 0.\n"},  // its 6 digits are not all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        run("plot x;x;0,1");
        ASSERT_NE(add_shaded_region(0, -1, 0, 1, c.value, c.bound, c.stopped), nullptr);
        EXPECT_NE(output_of("describe")
                      .find(std::string("  The area under x from 0 to 1 is ") + c.ending),
                  std::string::npos);
    }
}

}  // namespace
