// tests/expr/function_names_in_docs_test.cpp: the README and the manual page
// list the functions of the operation table, no more and no fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/named_functions.h"

namespace {

// The tests' data folder is named by an absolute path: the sources are two
// folders up from it (it need not exist).
std::string source_folder() {
    std::string data = TARVEX_TEST_DATA_DIR;
    std::string tests = data.substr(0, data.find_last_of('/'));
    return tests.substr(0, tests.find_last_of('/'));
}

std::string read_file(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> sorted_words(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> names;
    for (std::string word; words >> word;) names.push_back(word);
    std::sort(names.begin(), names.end());
    return names;
}

// README.md: "- Functions `ln log ...`," in its list of what expressions hold.
TEST(FunctionNamesInDocs, Readme) {
    std::string readme = read_file(source_folder() + "/README.md");
    std::size_t start = readme.find("\n- Functions `");
    ASSERT_NE(start, std::string::npos);
    start += 14;
    std::size_t end = readme.find('`', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(sorted_words(readme.substr(start, end - start)), named_functions());
}

// docs/tarvex.1: the line "functions" under EXPRESSIONS, then .BR lines of
// names joined by ", " up to the ";" that ends the list.
TEST(FunctionNamesInDocs, ManualPage) {
    std::string page = read_file(source_folder() + "/docs/tarvex.1");
    std::size_t start = page.find("\nfunctions\n");
    ASSERT_NE(start, std::string::npos);
    std::istringstream rows(page.substr(start + 11));
    std::string names;
    for (std::string row; std::getline(rows, row);) {
        ASSERT_EQ(row.rfind(".BR ", 0), 0u) << row;
        bool last = row.back() == ';';
        row = row.substr(4, row.size() - 5);  // less ".BR " and the "," or ";" after the names
        for (std::size_t at; (at = row.find("\", \"")) != std::string::npos;)
            row.replace(at, 4, " ");
        names += row + " ";
        if (last) break;
    }
    EXPECT_EQ(sorted_words(names), named_functions());
}

}  // namespace
