// tests/fuzz/title_fuzz.cpp: the reader of the title file: the input is a
// title file, painted on the text screen as start-up paints it.
#include <cstddef>
#include <cstdint>

#include "display/display.h"
#include "fuzz/fuzz_support.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    start_fuzzed_program(nullptr, 0);
    std::string path = write_scratch_file("tarvex.cde", data, size);
    set_video_mode(mode_text);
    if (!paint_title_screen(path.c_str())) fuzz_failure("a title file does not open", path);
    empty_scratch_folder();
    return 0;
}
