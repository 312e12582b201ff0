// Tests the keyword-table lookup that holds the command words and the function names.
#include "expr/keyword_table.h"

#include <gtest/gtest.h>

namespace {

// The first entry whose keyword begins the text wins, so longer names go first.
TEST(KeywordTable, FirstMatchWins) {
    const char table[] = "6sinh=H5sin=S4ln=N";
    int length = 0;
    EXPECT_EQ(match_keyword(table, "sinh(x)", &length), 'H');
    EXPECT_EQ(length, 4);
    EXPECT_EQ(match_keyword(table, "sin(x)", &length), 'S');
    EXPECT_EQ(length, 3);
    EXPECT_EQ(match_keyword(table, "sinx", &length), 'S');
    EXPECT_EQ(match_keyword(table, "lnx", &length), 'N');
    EXPECT_EQ(match_keyword(table, "si", &length), 0);
    EXPECT_EQ(match_keyword(table, "", &length), 0);
    EXPECT_EQ(match_keyword("", "sin", &length), 0);
}

}  // namespace
