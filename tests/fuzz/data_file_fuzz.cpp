// tests/fuzz/data_file_fuzz.cpp: the data-file reader and cfit: the input is
// a data file, read on its own and then fitted and plotted by cfit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "expr/limits.h"
#include "fuzz/fuzz_support.h"
#include "shell/command_loop.h"
#include "stats/cfit.h"
#include "stats/cfit_fit.h"
#include "stats/data_file.h"

namespace {

constexpr std::size_t longest_input = 32768;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > longest_input) return 0;
    start_fuzzed_program(nullptr, 0);
    std::string path = write_scratch_file("data.txt", data, size);

    std::FILE* file = open_data_file(path.c_str());
    if (file == nullptr) fuzz_failure("a regular data file does not open", path);
    read_data_file(file);
    std::fclose(file);
    if (points.point_count < 0 || points.point_count >= point_table_size) {
        fuzz_failure("the point count is out of the table", std::to_string(points.point_count));
    }

    start_fuzzed_program(nullptr, 0);
    char line[line_buffer_size];
    std::snprintf(line, sizeof line, "%s", path.c_str());
    try {
        cfit_command(line);
    } catch (const InputEnded&) {  // a key asked for: there is none
    }
    empty_scratch_folder();
    return 0;
}
