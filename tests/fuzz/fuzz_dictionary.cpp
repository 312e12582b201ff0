// tests/fuzz/fuzz_dictionary.cpp: writes the fuzz targets' dictionary: the
// words and signs of words.dict, then every name of the operation table
// (expr/operations.h) as it is typed: "sin(" for a function, " mod " for an
// operator between two operands.
//
//     fuzz_dictionary WORDS OUTPUT
#include <cstdio>

#include "expr/operations.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WORDS OUTPUT\n", argv[0]);
        return 2;
    }
    std::FILE* words = std::fopen(argv[1], "rb");
    if (words == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, words)) > 0;) {
        std::fwrite(buffer, 1, read, out);
    }
    std::fclose(words);
    for (const OperationRow& row : operation_rows) {
        if (is_named_function(row)) {
            std::fprintf(out, "\"%s(\"\n", row.keyword);
        } else if (row.keyword[0] != '\0') {
            std::fprintf(out, "\" %s \"\n", row.keyword);
        }
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
