// Tests the print command: the 27 lines byte for byte, where the printer
// stream leads (a file, a command, tarvex.prn), and a printer that fails.
#include "commands/print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "expr/workspace.h"
#include "support/fifo_watch.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

const char empty_listing[] =
    "1: \n2: \n3: \n4: \n5: \n6: \n7: \n8: \n9: \n"
    "\n\n\n\n\n"
    " a: 0                     n: 0               \n"
    " b: 0                     o: 0               \n"
    " c: 0                     p: 0               \n"
    " d: 0                     q: 0               \n"
    " e: 0                     r: 0               \n"
    " f: 0                     s: 0               \n"
    " g: 0                     t: 0               \n"
    " h: 0                     u: 0               \n"
    " i: 0                     v: 0               \n"
    " j: 0                     w: 0               \n"
    " k: 0                     x: 0               \n"
    " l: 0                     y: 0               \n"
    " m: 0                     z: 0               \n";

// Each test prints into a folder of its own, with TARVEX_PRINTER as it sets
// it; the process id keeps apart the programs' test runs that run at once.
class PrintTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::path(::testing::TempDir()) /
                 ("tarvex_print_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const char* setting = std::getenv("TARVEX_PRINTER");
        saved_setting = setting == nullptr ? "" : setting;
        had_setting = setting != nullptr;
    }
    void TearDown() override {
        if (had_setting) {
            setenv("TARVEX_PRINTER", saved_setting.c_str(), 1);
        } else {
            unsetenv("TARVEX_PRINTER");
        }
        fs::remove_all(folder);
    }
    std::string printer_file() const { return (folder / "printer.prn").string(); }
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
    std::string saved_setting;
    bool had_setting = false;
};

// With nothing stored the nine function lines are "n: "; nothing reaches
// the screen.
TEST_F(PrintTest, EmptyWorkspace) {
    setenv("TARVEX_PRINTER", printer_file().c_str(), 1);
    print_command();
    EXPECT_EQ(contents(printer_file()), empty_listing);
    EXPECT_EQ(take_dialogue_output(), "");
    EXPECT_FALSE(workspace.error);
}

// Stored functions and values, each number in its field; free slots print
// too, and every print is appended.
TEST_F(PrintTest, ListingIsAppended) {
    setenv("TARVEX_PRINTER", printer_file().c_str(), 1);
    { std::ofstream(printer_file()) << "before\n"; }
    std::strcpy(workspace.expression[1], "2*x");
    std::strcpy(workspace.expression[2], "sin(x)/x");
    std::strcpy(workspace.expression[4], "x^4");  // after a refused cancel list
    workspace.variable['a' - 'a'] = 1;
    workspace.variable['b' - 'a'] = 1.786e-5;
    workspace.variable['m' - 'a'] = -1.23456789e100;
    workspace.variable['n' - 'a'] = 123456789;
    workspace.variable['z' - 'a'] = -2.5;
    const char listing[] =
        "1: 2*x\n2: sin(x)/x\n3: \n4: x^4\n5: \n6: \n7: \n8: \n9: \n"
        "\n\n\n\n\n"
        " a: 1                     n: 123456789       \n"
        " b: 1.786e-005            o: 0               \n"
        " c: 0                     p: 0               \n"
        " d: 0                     q: 0               \n"
        " e: 0                     r: 0               \n"
        " f: 0                     s: 0               \n"
        " g: 0                     t: 0               \n"
        " h: 0                     u: 0               \n"
        " i: 0                     v: 0               \n"
        " j: 0                     w: 0               \n"
        " k: 0                     x: 0               \n"
        " l: 0                     y: 0               \n"
        " m: -1.23456789e+100      z: -2.5            \n";
    print_command();
    print_command();
    EXPECT_EQ(contents(printer_file()), std::string("before\n") + listing + listing);
    EXPECT_EQ(take_dialogue_output(), "");
}

// "|command" sends the listing to the command's standard input.
TEST_F(PrintTest, PrinterCommand) {
    std::string setting = "|cat >> '" + printer_file() + "'";
    setenv("TARVEX_PRINTER", setting.c_str(), 1);
    print_command();
    EXPECT_EQ(contents(printer_file()), empty_listing);
    EXPECT_EQ(take_dialogue_output(), "");
    EXPECT_FALSE(workspace.error);
}

// Unset or empty, the stream is appended to tarvex.prn in the current folder.
TEST_F(PrintTest, DefaultFile) {
    fs::path start = fs::current_path();
    fs::current_path(folder);
    unsetenv("TARVEX_PRINTER");
    print_command();
    setenv("TARVEX_PRINTER", "", 1);
    print_command();
    fs::current_path(start);
    EXPECT_EQ(contents(folder / "tarvex.prn"), std::string(empty_listing) + empty_listing);
    EXPECT_FALSE(workspace.error);
}

// A printer that cannot be opened or written: a message, and the program goes on.
TEST_F(PrintTest, PrinterFailures) {
    struct FailureCase {
        std::string setting;
        std::string message;
    };
    std::string missing = (folder / "no-such-folder" / "x.prn").string();
    const FailureCase cases[] = {
        {missing, "Unable to open the printer file " + missing + ".\n"},
        {"/dev/full", "Unable to write to the printer file /dev/full.\n"},
        {"|exit 3", "The printer command exit 3 failed.\n"},
        {"|", "TARVEX_PRINTER names no printer command after \"|\".\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        reset_program();
        setenv("TARVEX_PRINTER", c.setting.c_str(), 1);
        print_command();
        EXPECT_EQ(take_dialogue_output(), c.message);
        EXPECT_TRUE(workspace.error);
    }
    // The program goes on and prints once the printer works.
    reset_program();
    setenv("TARVEX_PRINTER", printer_file().c_str(), 1);
    print_command();
    EXPECT_EQ(contents(printer_file()), empty_listing);
}

// The printer file is a regular file or a character device such as
// /dev/null; a FIFO is refused at once, never waited on for a reader.
TEST_F(PrintTest, OpensOnlyFilesAndDevices) {
    std::string fifo = (folder / "printer.fifo").string();
    setenv("TARVEX_PRINTER", fifo.c_str(), 1);
    EXPECT_TRUE(runs_without_waiting_on_fifo(fifo, FifoUse::write, [] { print_command(); }));
    EXPECT_EQ(take_dialogue_output(), "Unable to open the printer file " + fifo + ".\n");
    EXPECT_TRUE(workspace.error);

    reset_program();
    setenv("TARVEX_PRINTER", "/dev/null", 1);
    print_command();
    EXPECT_EQ(take_dialogue_output(), "");
    EXPECT_FALSE(workspace.error);
}

}  // namespace
