// tests/fuzz/fuzz_support.h: what the fuzz targets share: a fresh program
// before every input, a front end that reads lines from the input and keeps
// the dialogue to itself, and a scratch folder every file of a run stays in.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The scratch folder of this process (made on first use, removed at exit);
// the printer writes into it.
const std::string& scratch_folder();
// `name` inside the scratch folder.
std::string scratch_path(const char* name);
// Makes the scratch folder the current folder for a run, so that names a run
// gives land there; leaving empties it and goes back, so that libFuzzer finds
// its own files where it left them.
void enter_scratch_folder();
void leave_scratch_folder();
// Removes every file the last run left in the scratch folder.
void empty_scratch_folder();

// The program as start-up leaves it in the graphics screen, with the quiet
// stream front end reading `input`. A key or line asked for after its end
// throws InputEnded: the program would end there (the end of input ends it as
// `quit` does), and the run ends instead. Work past `allowed` from here is
// interrupted as by Ctrl-C.
void start_fuzzed_program(const std::uint8_t* data, std::size_t size,
                          std::chrono::milliseconds allowed = std::chrono::milliseconds(250));
struct InputEnded {};
// Whether the reader has handed out every byte of the input.
bool input_used_up();
// The dialogue written since start_fuzzed_program.
const std::string& fuzzed_dialogue();

// Writes `size` bytes to `name` in the scratch folder; returns its path.
std::string write_scratch_file(const char* name, const std::uint8_t* data, std::size_t size);

// Stops the run with a report libFuzzer records as a finding.
[[noreturn]] void fuzz_failure(const char* what, const std::string& detail);
