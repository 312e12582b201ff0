// tests/fuzz/fuzz_dictionary.cpp: writes the fuzz targets' dictionary: the
// entries of the word files (words.dict, the command words the build read
// from the command table), then every name of the operation table
// (expr/operations.h) as it is typed: "sin(" for a function, " mod " for an
// operator between two operands.
//
//     fuzz_dictionary WORDS... OUTPUT
#include <cstdio>

#include "expr/operations.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WORDS... OUTPUT\n", argv[0]);
        return 2;
    }
    const char* output = argv[argc - 1];
    std::FILE* out = std::fopen(output, "wb");
    if (out == nullptr) {
        std::perror(output);
        return 1;
    }
    for (int file = 1; file < argc - 1; ++file) {
        std::FILE* words = std::fopen(argv[file], "rb");
        if (words == nullptr) {
            std::perror(argv[file]);
            return 1;
        }
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, words)) > 0;) {
            std::fwrite(buffer, 1, read, out);
        }
        std::fclose(words);
    }
    for (const OperationRow& row : operation_rows) {
        if (is_named_function(row)) {
            std::fprintf(out, "\"%s(\"\n", row.keyword);
        } else if (row.keyword[0] != '\0') {
            std::fprintf(out, "\" %s \"\n", row.keyword);
        }
    }
    if (std::fclose(out) != 0) {
        std::perror(output);
        return 1;
    }
    return 0;
}
