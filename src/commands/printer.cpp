// commands/printer.cpp: the printer stream that `print` writes: a file opened
// for appending or a command's standard input, opened for one listing and
// closed after it. A printer that cannot be opened or written is reported in
// the dialogue; the program goes on.
#include "commands/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "expr/number_format.h"
#include "expr/report.h"
#include "expr/workspace.h"
#include "system/file_open.h"
#include "system/file_writing.h"

namespace {

const char default_printer_file[] = "tarvex.prn";

struct Printer {
    std::FILE* stream;                  // open from open_printer to close_printer
    const char* name;                   // the file name or the command
    bool command;                       // the stream is a command's standard input
    bool failed;                        // a write failed
    struct sigaction broken_pipe_rule;  // SIGPIPE's handling while no command runs
};

Printer printer;

// Opens the printer file for appending: a regular file or a character device
// (/dev/null, /dev/lp0) only, and without waiting (a FIFO would wait for a
// reader); nullptr for anything else.
std::FILE* open_printer_file(const char* name) {
    return open_without_waiting(name, O_WRONLY | O_APPEND | O_CREAT, 0666, "a",
                                FileKinds::regular_or_devices);
}

void report_printer(const char* format) {
    char text[message_buffer_size];
    format_text(text, sizeof text, format, printer.name);
    report_error(text);
}

}  // namespace

bool open_printer() {
    const char* setting = std::getenv("TARVEX_PRINTER");
    printer = {};
    if (setting == nullptr || setting[0] == '\0') setting = default_printer_file;
    if (setting[0] != '|') {
        printer.name = setting;
        printer.stream = command_may_write(setting) ? open_printer_file(setting) : nullptr;
        if (printer.stream == nullptr) {
            report_printer("Unable to open the printer file %s.\n");
            return false;
        }
        return true;
    }
    printer.command = true;
    printer.name = setting + 1;
    if (printer.name[0] == '\0') {
        report_error(PlainMessage::printer_command_missing);
        return false;
    }
    std::fflush(nullptr);  // what the program wrote comes before anything the command writes
    printer.stream = popen(printer.name, "w");
    if (printer.stream == nullptr) {
        report_printer("The printer command %s failed.\n");
        return false;
    }
    // A command that ends without reading everything must not end the program:
    // the write then fails instead. Set after popen, so the command keeps the
    // default handling.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &printer.broken_pipe_rule);
    return true;
}

void write_to_printer(const char* text) {
    if (std::fputs(text, printer.stream) == EOF) printer.failed = true;
}

void close_printer() {
    if (std::fflush(printer.stream) == EOF || std::ferror(printer.stream) != 0) {
        printer.failed = true;
    }
    if (!printer.command) {
        if (std::fclose(printer.stream) == EOF) printer.failed = true;
        if (printer.failed) report_printer("Unable to write to the printer file %s.\n");
        return;
    }
    int status = pclose(printer.stream);
    sigaction(SIGPIPE, &printer.broken_pipe_rule, nullptr);
    bool succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (printer.failed || !succeeded) report_printer("The printer command %s failed.\n");
}
