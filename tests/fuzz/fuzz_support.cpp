// tests/fuzz/fuzz_support.cpp: the scratch folder, the quiet stream front end
// and the program reset of the fuzz targets.
#include "fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "display/front_end.h"
#include "display/interrupt.h"
#include "frontends/stream/stream_front_end.h"
#include "layout/screen_layout.h"
#include "shell/startup.h"

namespace {

std::string scratch;
int home_folder = -1;  // the current folder before enter_scratch_folder
const std::uint8_t* input_data = nullptr;
std::size_t input_size = 0;
std::size_t input_read = 0;
std::FILE* input_stream = nullptr;
std::string dialogue;

ssize_t read_input(void*, char* buffer, std::size_t size) {
    std::size_t count = 0;
    while (count < size && input_read < input_size) buffer[count++] = input_data[input_read++];
    return static_cast<ssize_t>(count);
}

// Legitimate work can take minutes (a sum of ten million terms). Past the
// run's allowed time, as a person pressing Ctrl-C, a run asks every
// computation to stop: at the next line or key read (so that the command
// after it starts stopped) and when the program lets the front end handle its
// events, every 20 ms of long work.
std::chrono::milliseconds run_allowed;
std::chrono::steady_clock::time_point run_started;

void stop_work_past_the_run() {
    if (std::chrono::steady_clock::now() - run_started > run_allowed) request_interrupt();
}

void present_nothing(const Screen&) {}
void keep_dialogue(const char* text, std::size_t length) { dialogue.append(text, length); }
void restore_nothing() {}

// A key or line asked for after the input ends the session, as the end of
// input ends the program.
int read_key(bool echo) {
    int key = stream_front_end.read_key(echo);
    if (key < 0) throw InputEnded{};
    stop_work_past_the_run();
    return key;
}

LineRead read_line(char* line, std::size_t size, LineKind kind) {
    LineRead read = stream_front_end.read_line(line, size, kind);
    if (read == LineRead::end_of_input) throw InputEnded{};
    stop_work_past_the_run();
    return read;
}

bool stop_long_work() {
    stop_work_past_the_run();
    return true;
}

// The stream front end's readers with the dialogue kept here.
FrontEnd quiet_stream() {
    FrontEnd front = stream_front_end;
    front.name = "fuzzed stream";
    front.present = present_nothing;
    front.dialogue_output = keep_dialogue;
    front.read_key = read_key;
    front.read_line = read_line;
    front.restore = restore_nothing;
    front.pump_events = stop_long_work;
    // Its keys are taken one at a time, so that trace mode and the pages run too.
    front.abilities = {.single_keys = true, .pages_long_texts = true, .plain_text = false};
    return front;
}

const FrontEnd quiet_stream_front_end = quiet_stream();

}  // namespace

const std::string& scratch_folder() {
    if (scratch.empty()) {
        char folder[] = "/tmp/tarvex-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            std::perror("tarvex fuzz: scratch folder");
            std::abort();
        }
        scratch = folder;
        setenv("TARVEX_PRINTER", scratch_path("printer.prn").c_str(), 1);
        std::atexit([] {
            empty_scratch_folder();
            rmdir(scratch.c_str());
        });
    }
    return scratch;
}

std::string scratch_path(const char* name) { return scratch_folder() + "/" + name; }

void enter_scratch_folder() {
    if (home_folder < 0) home_folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home_folder < 0 || chdir(scratch_folder().c_str()) != 0) {
        std::perror("tarvex fuzz: entering the scratch folder");
        std::abort();
    }
}

void leave_scratch_folder() {
    empty_scratch_folder();
    if (fchdir(home_folder) != 0) {
        std::perror("tarvex fuzz: leaving the scratch folder");
        std::abort();
    }
}

void empty_scratch_folder() {
    DIR* folder = opendir(scratch.c_str());
    if (folder == nullptr) return;
    while (dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        std::string path = scratch + "/" + entry->d_name;
        if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    closedir(folder);
}

void start_fuzzed_program(const std::uint8_t* data, std::size_t size,
                          std::chrono::milliseconds allowed) {
    input_data = data;
    input_size = size;
    input_read = 0;
    if (input_stream != nullptr) std::fclose(input_stream);
    // Unbuffered, so that input_used_up sees what the readers took.
    input_stream = fopencookie(nullptr, "r", {read_input, nullptr, nullptr, nullptr});
    std::setvbuf(input_stream, nullptr, _IONBF, 0);
    set_stream_input(input_stream);
    set_front_end(&quiet_stream_front_end);
    run_started = std::chrono::steady_clock::now();
    run_allowed = allowed;
    dialogue.clear();
    reset_program_state();
    set_up_graphics_screen();
}

bool input_used_up() { return input_read >= input_size; }

const std::string& fuzzed_dialogue() { return dialogue; }

std::string write_scratch_file(const char* name, const std::uint8_t* data, std::size_t size) {
    std::string path = scratch_path(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fuzz_failure("cannot write the scratch file", path);
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

void fuzz_failure(const char* what, const std::string& detail) {
    std::fprintf(stderr, "FUZZ FAILURE: %s\n%s\n", what, detail.c_str());
    std::abort();
}
