// tests/fuzz/title_fuzz.cpp: the reader of the title file: the input is a
// title file, painted on the text screen as start-up paints it.
#include <cstddef>
#include <cstdint>

#include "display/display.h"
#include "fuzz/fuzz_support.h"
#include "shell/startup.h"
#include "shell/title_file.h"

namespace {

// Whether some line of the file is longer than the title file may hold,
// which start-up refuses with a sentence instead of painting.
bool holds_overlong_line(const std::uint8_t* data, std::size_t size) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < size; ++i) {
        length = data[i] == '\n' ? 0 : length + 1;
        if (length > title_line_limit) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    start_fuzzed_program(nullptr, 0);
    std::string path = write_scratch_file("tarvex.cde", data, size);
    set_video_mode(mode_text);
    if (!paint_title_screen(path.c_str()) && !holds_overlong_line(data, size))
        fuzz_failure("a title file does not open", path);
    empty_scratch_folder();
    return 0;
}
