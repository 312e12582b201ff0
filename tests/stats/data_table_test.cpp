// tests/stats/data_table_test.cpp: the data files of `fit` as people keep
// them, and the lines it refuses with their line and column named.
#include "stats/data_table.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// The expected vectors are empty when a case is refused, and weight is empty when no weight column
// is read.
struct TableCase {
    const char* name;
    std::string text;
    DataColumns columns;
    std::vector<double> x, y, weight;  // what is read
    const char* problem;               // nullptr: read without one
};

// Default columns with skip_missing set: rows with an empty, NA or nan cell are left out and
// counted. Other text in a cell is still refused.
DataColumns skipping() {
    DataColumns chosen;
    chosen.skip_missing = true;
    return chosen;
}

// Column numbers count from 1: columns(4, 2, 1) on "1 2 3 4" gives x = 4, y = 2 and weight 1. A
// weight of 0 reads no weight, so a third column is ignored. The given flag marks the columns as
// chosen.
DataColumns columns(int x, int y, int weight = 0) {
    DataColumns chosen;
    chosen.x = x;
    chosen.y = y;
    chosen.weight = weight;
    chosen.given = true;
    return chosen;
}

// A case with a nullptr problem must read; every other case must fail with exactly its message,
// which counts lines and columns from 1. With ';' between fields, a comma is the decimal mark, so
// "1,5;2,25" gives 1.5 and 2.25. The NUL case builds its string with an explicit length, because a
// literal would end at the \0.
const TableCase table_cases[] = {
    {"CSV with a header", "x,y\n1,2\n3,4.5\n", {}, {1, 3}, {2, 4.5}, {}, nullptr},
    {"tabs and blanks", "1\t2\n  3 \t 4\n", {}, {1, 3}, {2, 4}, {}, nullptr},
    {"comments and blank lines",
     "# data\n\n1 2 # first\n#\n3 4\n",
     {},
     {1, 3},
     {2, 4},
     {},
     nullptr},
    {"CRLF", "x y\r\n1 2\r\n3 4\r\n", {}, {1, 3}, {2, 4}, {}, nullptr},
    {"a third column is the weight", "1 2 3\n4 5 0\n", {}, {1, 4}, {2, 5}, {3, 0}, nullptr},
    {"numbers as printed", ".5 1.\n-2e3 +7\n", {}, {0.5, -2000}, {1, 7}, {}, nullptr},
    {"chosen columns",
     "a b c d\n1 2 3 4\n5 6 7 8\n",
     columns(4, 2, 1),
     {4, 8},
     {2, 6},
     {1, 5},
     nullptr},
    {"columns without weight ignore the third", "1 2 9\n", columns(2, 1), {2}, {1}, {}, nullptr},
    {"no last line end", "1 2\n3 4", {}, {1, 3}, {2, 4}, {}, nullptr},
    {"a missing value",
     "x,y\n1,2\n3,\n",
     {},
     {},
     {},
     {},
     "line 3, column 2: the value is missing.\n"},
    {"a missing value between commas",
     "1,2,3\n4,,6\n",
     {},
     {},
     {},
     {},
     "line 2, column 2: the value is missing.\n"},
    {"a short line", "1 2\n3\n", {}, {}, {}, {}, "line 2, column 2: the value is missing.\n"},
    {"a long line",
     "1 2\n3 4 5\n",
     {},
     {},
     {},
     {},
     "line 2 has 3 columns; the first data line has 2.\n"},
    {"text in a number",
     "x y\n1 2\n3 4x\n",
     {},
     {},
     {},
     {},
     "line 3, column 2: \"4x\" is not a number.\n"},
    {"text in the first line with a number",
     "1 abc\n",
     {},
     {},
     {},
     {},
     "line 1, column 2: \"abc\" is not a number.\n"},
    {"a second header", "x y\nu v\n", {}, {}, {}, {}, "line 2, column 1: \"u\" is not a number.\n"},
    {"infinity", "1 inf\n", {}, {}, {}, {}, "line 1, column 2: \"inf\" is not a number.\n"},
    {"a negative weight",
     "1 2 1\n3 4 -2\n",
     {},
     {},
     {},
     {},
     "line 2, column 3: the weight -2 is negative.\n"},
    {"a chosen column beyond the line",
     "1 2\n",
     columns(1, 3),
     {},
     {},
     {},
     "line 1 has 2 columns: there is no column 3.\n"},
    {"an empty file", "", {}, {}, {}, {}, "The file holds no data points.\n"},

    // as spreadsheets write them
    {"every field quoted",
     "\"x\",\"y\"\n\"-2.0\",\"-18.7\"\n\"1.5\",\"3\"\n",
     {},
     {-2, 1.5},
     {-18.7, 3},
     {},
     nullptr},
    {"semicolons and decimal commas",
     "x;y\n1,5;2,25\n-2,5;6\n",
     {},
     {1.5, -2.5},
     {2.25, 6},
     {},
     nullptr},
    {"semicolons, quoted decimal commas, no header",
     "\"1,5\";\"2,25\"\n\"3\";\"4,5\"\n",
     {},
     {1.5, 3},
     {2.25, 4.5},
     {},
     nullptr},
    {"semicolons with decimal points", "1.5;2\n2.5;3\n", {}, {1.5, 2.5}, {2, 3}, {}, nullptr},
    {"a byte-order mark before data",
     "\xEF\xBB\xBF"
     "1,2\n3,4\n",
     {},
     {1, 3},
     {2, 4},
     {},
     nullptr},
    {"a byte-order mark before a header", "\xEF\xBB\xBFx,y\n1,2\n", {}, {1}, {2}, {}, nullptr},
    {"CR line ends", "x y\r1 2\r3 4\r", {}, {1, 3}, {2, 4}, {}, nullptr},
    {"CR, LF and CRLF mixed", "1 2\r3 4\n5 6\r\n7 8", {}, {1, 3, 5, 7}, {2, 4, 6, 8}, {}, nullptr},
    {"a trailing empty column", "x,y,\n1,2,\n3,4,\n", {}, {1, 3}, {2, 4}, {}, nullptr},
    {"skip missing leaves out empty, NA and nan cells",
     "x,y\n1,2\n2,\n3,NA\n4,nan\n,5\n6,7\n8\n",
     skipping(),
     {1, 6},
     {2, 7},
     {},
     nullptr},
    {"NA without skip missing",
     "1 2\n3 NA\n",
     {},
     {},
     {},
     {},
     "line 2, column 2: \"NA\" is not a number.\n"},
    {"skip missing keeps text a refusal",
     "1 2\n3 abc\n",
     skipping(),
     {},
     {},
     {},
     "line 2, column 2: \"abc\" is not a number.\n"},
    {"hexadecimal",
     "1 2\n3 0x10\n",
     {},
     {},
     {},
     {},
     "line 2, column 2: \"0x10\" is not a number.\n"},
    {"a column beyond the file's width",
     "x,y,z\n1,2,3\n",
     columns(1, 2, 5),
     {},
     {},
     {},
     "line 2 has 3 columns: there is no column 5.\n"},
    {"text beside a number in a semicolon file",
     "1,5;2 kg\n",
     {},
     {},
     {},
     {},
     "line 1, column 3: \"kg\" is not a number.\n"},
    {"an unclosed quote",
     "\"1,2\n",
     {},
     {},
     {},
     {},
     "line 1, column 1: \"\"1\" is not a number.\n"},
    {"a header alone", "x y\n# nothing\n", {}, {}, {}, {}, "The file holds no data points.\n"},
    {"a NUL", std::string("1 2\n3\0 4\n", 9), {}, {}, {}, {}, "line 2 holds a NUL character.\n"},
    {"a line too long",
     "1 2\n" + std::string(5000, ' ') + "3 4\n",
     {},
     {},
     {},
     {},
     "line 2 is longer than 4096 characters.\n"},
};

// Runs read_data_table on the text through a rewound temporary stream, and returns its result with
// the message it wrote.
bool read_text(const std::string& text, const DataColumns& chosen, DataTable* table,
               std::string* problem) {
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    // The message starts empty, so a read that succeeds without writing one leaves problem as "".
    char message[200] = "";
    bool read = read_data_table(file, chosen, table, message, sizeof message);
    std::fclose(file);
    *problem = message;
    return read;
}

TEST(DataTable, Cases) {
    for (const auto& c : table_cases) {
        SCOPED_TRACE(c.name);
        DataTable table;
        std::string problem;
        bool read = read_text(c.text, c.columns, &table, &problem);
        // A case reads exactly when it expects no problem.
        EXPECT_EQ(read, c.problem == nullptr);
        if (c.problem != nullptr) {
            EXPECT_EQ(problem, c.problem);
            // Unlike the point-table reader, a refused read keeps nothing, not even the lines
            // before the bad one.
            EXPECT_TRUE(table.x.empty());  // nothing is kept
        }
        // These comparisons also hold for refusals, where the expected vectors are empty.
        EXPECT_EQ(table.x, c.x);
        EXPECT_EQ(table.y, c.y);
        EXPECT_EQ(table.weight, c.weight);
    }
}

// The rows left out by skip missing are counted.
TEST(DataTable, CountsRowsLeftOut) {
    DataTable table;
    std::string problem;
    // The rows "2;" and "3;NA" are left out, so x is {1, 4} and rows_left_out is 2.
    ASSERT_TRUE(read_text("x;y\n1;2\n2;\n3;NA\n4;5\n", skipping(), &table, &problem)) << problem;
    EXPECT_EQ(table.x, (std::vector<double>{1, 4}));
    EXPECT_EQ(table.rows_left_out, 2u);
}

// A million lines are read; one more is refused.
TEST(DataTable, MillionLines) {
    std::string text = "x,y\n";
    text.reserve(data_table_limit * 8);
    // Taking i modulo 1000 keeps each x to at most three digits. The last x is (data_table_limit -
    // 1) % 1000, which is 999 when the limit is 1000000.
    for (std::size_t i = 0; i < data_table_limit; ++i) text += std::to_string(i % 1000) + ",1\n";
    DataTable table;
    std::string problem;
    ASSERT_TRUE(read_text(text, {}, &table, &problem)) << problem;
    EXPECT_EQ(table.x.size(), data_table_limit);
    EXPECT_EQ(table.x.back(), 999);
    // One more line past the limit turns the read into a refusal.
    text += "5,6\n";
    EXPECT_FALSE(read_text(text, {}, &table, &problem));
    EXPECT_EQ(problem, "The file holds more than 1000000 points.\n");
}

// A line past 2^31 characters (a sparse file: "1 2", then a line of NULs)
// ends the reading at the line's limit, without reading on through it.
TEST(DataTable, LineBeyondTwoGigabytes) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("1 2\n", file);
    std::fflush(file);
    ASSERT_EQ(ftruncate(fileno(file), (off_t{1} << 31) + 100), 0);
    std::rewind(file);
    DataTable table;
    char problem[200] = "";
    EXPECT_FALSE(read_data_table(file, {}, &table, problem, sizeof problem));
    // The message is the length limit, not the NUL message: for this line, the 4096-character
    // limit is reported first.
    EXPECT_STREQ(problem, "line 2 is longer than 4096 characters.\n");
    EXPECT_LT(std::ftell(file), 10000);
    std::fclose(file);
}

}  // namespace
