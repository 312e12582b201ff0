// tests/stats/data_file_test.cpp: the records of a cfit data file as the
// reader takes them into the point table, and the texts it refuses.
#include "stats/data_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "stats/cfit_fit.h"
#include "support/test_support.h"

namespace {

// One point as the point table should hold it after a read; where the text gives no weight, the
// reader stores weight 1.
struct Record {
    double x, y, weight;
};

// Each case pairs a text with the result read_data_file must return and the points the table must
// hold afterwards. For a refusal, these are the points read before the bad record, which stay in
// the table.
struct ReadCase {
    const char* name;
    std::string text;
    DataFileResult result;
    std::vector<Record> records;  // what the table holds afterwards
};

// The cases that read to the end come first, then the refusals. Numbers may be up to 4096
// characters long: 4095 zeros and a "1" read as 1, while 4096 zeros and a "4" give
// number_too_long, and only the earlier record {1, 2, 1} is kept.
const ReadCase read_cases[] = {
    {"three lines, no weights",
     "1 2\n2 4.1\n3 5.9\n",
     DataFileResult::complete,
     {{1, 2, 1}, {2, 4.1, 1}, {3, 5.9, 1}}},
    {"three lines, weight 2 each",
     "1 2 2\n2 4.1 2\n3 5.9 2\n",
     DataFileResult::complete,
     {{1, 2, 2}, {2, 4.1, 2}, {3, 5.9, 2}}},
    {"weight 3", "1 2 3\n", DataFileResult::complete, {{1, 2, 3}}},
    {"x and y on two lines", "1\n2\n", DataFileResult::complete, {{1, 2, 1}}},
    {"numbers after a weight are the next record",
     "1 2 3 4 5\n",
     DataFileResult::complete,
     {{1, 2, 3}, {4, 5, 1}}},
    {"blank lines and blanks before the line end",
     "\n  \n1 2  \t\n\n\t3 4 \r\n\n",
     DataFileResult::complete,
     {{1, 2, 1}, {3, 4, 1}}},
    {"last line with a weight and no line end",
     "1 2\n5 6 1",
     DataFileResult::complete,
     {{1, 2, 1}, {5, 6, 1}}},
    {"signs, points and exponents in x and y",
     "-1.5e2 +.25\n",
     DataFileResult::complete,
     {{-150, 0.25, 1}}},
    {"weight 0 and a weight with an exponent",
     "1 2 0\n3 4 2.5e1\n",
     DataFileResult::complete,
     {{1, 2, 0}, {3, 4, 25}}},
    {"nothing but white space", " \n\t\n", DataFileResult::complete, {}},
    {"an empty file", "", DataFileResult::complete, {}},

    {"last line without weight and without line end",
     "1 2\n5 6",
     DataFileResult::format_error,
     {{1, 2, 1}}},
    {"negative weight", "1 2 -3\n", DataFileResult::format_error, {}},
    {"weight with a leading point", "1 2 .5\n", DataFileResult::format_error, {}},
    {"text after y", "1 2 x\n", DataFileResult::format_error, {}},
    {"comma between x and y", "1,2\n", DataFileResult::format_error, {}},
    {"a record without y at the end", "1 2\n3\n", DataFileResult::format_error, {{1, 2, 1}}},
    {"text in place of x", "1 2\nabc\n", DataFileResult::format_error, {{1, 2, 1}}},
    {"a sign alone in place of y", "1 -\n", DataFileResult::format_error, {}},
    {"text after a weight", "1 2 3 abc\n", DataFileResult::format_error, {{1, 2, 3}}},
    {"an x beyond the range of a double", "1e999 2\n", DataFileResult::format_error, {}},
    {"infinity and NaN are not numbers here", "inf 2\nnan 3\n", DataFileResult::format_error, {}},
    {"a number of 4096 characters",
     (std::string(4095, '0') + "1 2\n"),
     DataFileResult::complete,
     {{1, 2, 1}}},
    {"a number of 4097 characters is refused unread",
     "1 2\n3 " + std::string(4096, '0') + "4\n",
     DataFileResult::number_too_long,
     {{1, 2, 1}}},
    {"a weight too long",
     "1 2 " + std::string(5000, '1') + "\n",
     DataFileResult::number_too_long,
     {}},
};

// Runs the reader on `text` through a real stream.
DataFileResult read_text(const std::string& text) {
    // The text goes into an unnamed temporary stream, which is rewound so the reader starts at its
    // first byte, as it would with a file opened from disk.
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    DataFileResult result = read_data_file(file);
    // The stream is closed here, after the reader has returned.
    std::fclose(file);
    return result;
}

class DataFileTest : public ProgramTest {};

TEST_F(DataFileTest, ReadsRecordsAndRefusesBrokenOnes) {
    for (const ReadCase& c : read_cases) {
        SCOPED_TRACE(c.name);
        // The point table is global and every case fills it, so it is reset first; otherwise a
        // case's count would include points left over from the case before.
        reset_fit_state();
        EXPECT_EQ(read_text(c.text), c.result);
        // ASSERT rather than EXPECT, so a wrong count stops the case before the loop reads past
        // the end of c.records.
        ASSERT_EQ(points.point_count, static_cast<int>(c.records.size()));
        // The table's points are numbered from 1 to point_count, so table entry i is compared with
        // record i - 1.
        for (int i = 1; i <= points.point_count; ++i) {
            const Record& r = c.records[i - 1];
            EXPECT_DOUBLE_EQ(points.x[i], r.x) << "point " << i;
            EXPECT_DOUBLE_EQ(points.y[i], r.y) << "point " << i;
            EXPECT_DOUBLE_EQ(points.weight[i], r.weight) << "point " << i;
        }
    }
}

// The table holds 999 points: that many are read, one more is refused
// without a write past the table.
TEST_F(DataFileTest, HoldsAtMost999Points) {
    std::string text;
    // Line i holds x = i and y = 2i, so the last of the 999 points is (999, 1998).
    for (int i = 1; i <= 999; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    EXPECT_EQ(read_text(text), DataFileResult::complete);
    EXPECT_EQ(points.point_count, 999);
    EXPECT_EQ(points.x[999], 999);
    EXPECT_EQ(points.y[999], 1998);

    // This is read with no reset_fit_state in between. A 1000th line returns too_many_points, and
    // the count is still 999 afterwards.
    EXPECT_EQ(read_text(text + "1000 2000\n"), DataFileResult::too_many_points);
    EXPECT_EQ(points.point_count, 999);
}

// A folder opens for reading but cannot be read.
TEST_F(DataFileTest, FolderIsAReadError) {
    // On POSIX, opening a directory in read mode succeeds but reading it fails. The reader must
    // report read_error here, not treat the stream as an empty file.
    std::FILE* file = std::fopen(".", "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(read_data_file(file), DataFileResult::read_error);
    std::fclose(file);
}

}  // namespace
