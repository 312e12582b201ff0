// tests/fuzz/data_table_fuzz.cpp: fit's data reader and the fit: the first
// byte chooses the options, the rest is the data file, read on its own (its
// table must be whole or empty, its refusal one sentence) and then fitted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/command_loop.h"
#include "stats/data_table.h"
#include "stats/fit_command.h"

namespace {

constexpr std::size_t longest_input = 32768;

const char* const fit_options[] = {
    "",
    "degree 2",
    "columns 2,1",
    "columns 1,3,2",
    "origin band",
    "residuals",
    "columns 1,2,5",
    "skip missing",
    "model a*exp(b*x)",
    "model a+b*x start a=2,b=0.5 band",
    "model a/(1+exp(-b*(x-c))) skip missing",
    "model a*x^b columns 2,1 residuals",
};
constexpr std::size_t fit_option_count = sizeof fit_options / sizeof fit_options[0];

// The table as read from `file` with `columns`; a failure when it breaks what
// read_data_table promises.
void check_reading(std::FILE* file, const DataColumns& columns) {
    DataTable table;
    char problem[200] = "";
    bool read = read_data_table(file, columns, &table, problem, sizeof problem);
    bool whole = table.x.size() == table.y.size() &&
                 (table.weight.empty() || table.weight.size() == table.x.size());
    if (!whole) fuzz_failure("the table's columns differ in length", problem);
    std::size_t length = std::strlen(problem);
    if (read ? length != 0 : length < 2 || std::strcmp(problem + length - 2, ".\n") != 0) {
        fuzz_failure("a refusal is not one sentence, or a reading has one", problem);
    }
    if (!read && !table.x.empty()) fuzz_failure("a refused file left points", problem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > longest_input) return 0;
    start_fuzzed_program(nullptr, 0);
    std::string path = write_scratch_file("data.csv", data + 1, size - 1);

    DataColumns chosen[2];
    chosen[1].x = 2;
    chosen[1].y = 1;
    chosen[1].weight = 3;
    chosen[1].given = true;
    for (const DataColumns& columns : chosen) {
        std::FILE* file = std::fopen(path.c_str(), "r");
        if (file == nullptr) fuzz_failure("the scratch file does not open", path);
        check_reading(file, columns);
        std::fclose(file);
    }

    start_fuzzed_program(nullptr, 0);
    std::string argument = path + " " + fit_options[data[0] % fit_option_count];
    try {
        fit_command(argument.c_str());
    } catch (const InputEnded&) {  // a key asked for (the pager): there is none
    }
    empty_scratch_folder();
    return 0;
}
