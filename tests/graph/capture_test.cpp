// tests/graph/capture_test.cpp: the capture command: its refusals, the file
// it writes (read back here pixel by pixel), and the layout it restores.
#include "graph/capture.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen.h"
#include "display/variant.h"
#include "expr/limits.h"
#include "expr/workspace.h"
#include "graph/pcx_image.h"
#include "layout/screen_layout.h"
#include "layout/screen_state.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int captured_rows = layout::dialogue_top * variant::cell_height;
// The pixel rows above the dialogue window, which the messages leave alone.
constexpr int rows_above_dialogue = (layout::dialogue_top - 1) * variant::cell_height;

std::vector<std::uint8_t> picture_above_dialogue() {
    return std::vector<std::uint8_t>(&screen.pixel[0][0], &screen.pixel[rows_above_dialogue][0]);
}

class CaptureTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // lower case: the command loop folds the line it runs
        folder = "/tmp/tarvex_capture_" + std::to_string(getpid());
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    }
    void TearDown() override {
        std::remove(path("graph.pcx").c_str());
        rmdir(folder.c_str());
    }
    std::string path(const char* name) { return folder + "/" + name; }
    void run(const std::string& text) {
        workspace.error = false;
        std::strcpy(line, text.c_str());
        run_command_line(line);
    }
    static Bytes read_file(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static bool file_exists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }
    // The names in the test's folder, sorted: temporary files show here too.
    std::vector<std::string> folder_entries() {
        std::vector<std::string> names;
        DIR* directory = opendir(folder.c_str());
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(directory);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    char line[line_buffer_size];
};

// Decodes the image data of a PCX file into colour numbers, row by row;
// empty when the data do not make exactly `height` lines of 320 bytes.
std::vector<Bytes> decode_image(const Bytes& file, int height) {
    std::vector<Bytes> rows;
    Bytes line;
    std::size_t i = pcx_header_size;
    while (i < file.size()) {
        std::uint8_t byte = file[i++];
        int count = 1;
        if ((byte & 0xC0) == 0xC0) {
            count = byte & 0x3F;
            if (i == file.size()) return {};
            byte = file[i++];
        }
        if (line.size() + count > pcx_scan_line_size) return {};  // a run across scan lines
        line.insert(line.end(), count, byte);
        if (line.size() == pcx_scan_line_size) {
            Bytes colour(pcx_width);
            for (int x = 0; x < pcx_width; ++x) {
                for (int plane = 0; plane < pcx_plane_count; ++plane) {
                    if (line[plane * pcx_plane_line_size + x / 8] & (0x80 >> (x % 8))) {
                        colour[x] |= static_cast<std::uint8_t>(1 << plane);
                    }
                }
            }
            rows.push_back(colour);
            line.clear();
        }
    }
    if (static_cast<int>(rows.size()) != height || !line.empty()) return {};
    return rows;
}

// Without a graph on screen: the notice, no file, and the failure flagged
// (so that a script stops there).
TEST_F(CaptureTest, NoGraphOnScreen) {
    run("capture " + path("graph.pcx"));
    EXPECT_EQ(take_dialogue_output(), "There is no graph on the screen to capture.\n");
    EXPECT_TRUE(workspace.error);
    EXPECT_FALSE(file_exists(path("graph.pcx")));
}

// A name that cannot be created gives Error 14 and changes nothing on screen.
TEST_F(CaptureTest, UnableToCreate) {
    run("plot x;sin(x);-10,10");
    take_dialogue_output();
    std::vector<std::uint8_t> before = picture_above_dialogue();
    const std::string names[] = {path("missing/graph.pcx"), ""};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        run("capture " + name);
        EXPECT_EQ(take_dialogue_output(), "Error 14: Unable to create the file " + name + ".\n");
        EXPECT_TRUE(workspace.error);
    }
    EXPECT_EQ(picture_above_dialogue(), before);
    EXPECT_TRUE(graph_on_screen());
}

// The file holds the header and every row of the screen's graph part in the
// print colours, then white rows; the layout is the graph area's again, and
// the same graph can be captured twice.
TEST_F(CaptureTest, WritesTheScreen) {
    run("plot x;sin(x);-10,10");
    script_input({"g"});
    run("over x;cos(x)");
    take_dialogue_output();
    set_clip_region(5, 5, 50, 50);  // whatever was in force before
    set_logical_origin(3, 4);
    std::vector<std::uint8_t> before = picture_above_dialogue();

    run("capture " + path("graph.pcx"));
    EXPECT_EQ(take_dialogue_output(), "Capturing graph to " + path("graph.pcx") + "....\n");
    EXPECT_FALSE(workspace.error);
    EXPECT_EQ(screen.origin_x, layout::origin_x);
    EXPECT_EQ(screen.origin_y, layout::origin_y);
    EXPECT_EQ(screen.clip.left, 0);
    EXPECT_EQ(screen.clip.top, 0);
    EXPECT_EQ(screen.clip.right, layout::clip_right);
    EXPECT_EQ(screen.clip.bottom, layout::clip_bottom);
    EXPECT_EQ(picture_above_dialogue(), before);

    Bytes file = read_file(path("graph.pcx"));
    ASSERT_GT(file.size(), static_cast<std::size_t>(pcx_header_size));
    std::uint8_t header[pcx_header_size];
    write_pcx_header(header, variant::screen_height);
    EXPECT_TRUE(std::equal(header, header + pcx_header_size, file.begin()));
    std::vector<Bytes> rows = decode_image(file, variant::screen_height);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(variant::screen_height));
    int wrong = 0;
    for (int y = 0; y < variant::screen_height; ++y) {
        for (int x = 0; x < pcx_width; ++x) {
            int expected = y < captured_rows ? map_print_colour(screen.pixel[y][x]) : white;
            if (rows[y][x] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << int(rows[y][x])
                              << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // the grey overlay is dark grey in the file, the white sine black
    int dark_grey_pixels = 0, black_pixels = 0;
    for (const auto& row : rows) {
        for (auto colour : row) {
            dark_grey_pixels += colour == dark_grey;
            black_pixels += colour == black;
        }
    }
    EXPECT_GT(dark_grey_pixels, 500);
    EXPECT_GT(black_pixels, 500);
    // blank rows are the twelve bytes of an all-white line
    const Bytes blank = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC5, 0xFF};
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), file.end() - blank.size()));

    // again: the same picture, but for the dialogue row that the capture reads
    run("capture " + path("graph.pcx"));
    EXPECT_FALSE(workspace.error);
    std::vector<Bytes> again = decode_image(read_file(path("graph.pcx")), variant::screen_height);
    ASSERT_EQ(again.size(), rows.size());
    EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + rows_above_dialogue, again.begin()));
}

// A write that fails (here the process may write no file over 1 KiB, as a
// full disk refuses the rest) is reported in every format, and the file of
// that name keeps its old bytes: no half-written file, no temporary left.
TEST_F(CaptureTest, WriteFailureLeavesTheOldFile) {
    run("plot x;sin(x);-10,10");
    script_input({"g"});
    run("over x;cos(x)");
    take_dialogue_output();
    const std::string old_bytes = "the old file\n";
    for (const char* name : {"graph.pcx", "graph.png", "graph.svg", "graph.pdf", "graph.csv"}) {
        SCOPED_TRACE(name);
        std::ofstream(path(name), std::ios::binary) << old_bytes;
        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 1024;
        void (*saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        run("capture " + path(name));
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, saved_handler);

        EXPECT_EQ(take_dialogue_output(), "Capturing graph to " + path(name) +
                                              "....\nUnable to write the file " + path(name) +
                                              "; the capture was not saved.\n");
        EXPECT_TRUE(workspace.error);
        Bytes kept = read_file(path(name));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), old_bytes);
        EXPECT_EQ(folder_entries(), std::vector<std::string>{name});
        std::remove(path(name).c_str());
    }
    EXPECT_EQ(screen.origin_x, layout::origin_x);
    EXPECT_EQ(screen.clip.bottom, layout::clip_bottom);
}

// The table: a header, one row per point whose evaluation succeeded (none
// where ln fails), the expression in quotes since its sum holds commas.
TEST_F(CaptureTest, TableOfValues) {
    run("plot x;ln(x)+[k=1,2,,k];-1,1,-5,5");
    take_dialogue_output();
    run("capture " + path("graph.csv"));
    EXPECT_FALSE(workspace.error);
    std::ifstream table(path("graph.csv"));
    std::string row;
    std::getline(table, row);
    EXPECT_EQ(row, "curve,x,y");
    int rows = 0;
    const std::string field = "\"ln(x)+[k=1,2,,k]\",";
    while (std::getline(table, row)) {
        ++rows;
        ASSERT_EQ(row.compare(0, field.size(), field), 0) << row;
        double x = std::strtod(row.c_str() + field.size(), nullptr);
        double y = std::strtod(row.c_str() + row.rfind(',') + 1, nullptr);
        EXPECT_GT(x, 0) << row;
        EXPECT_NEAR(y, std::log(x) + 3, 1e-12) << row;
    }
    EXPECT_NEAR(rows, 280, 1);  // the points right of 0, up to x_max
    std::remove(path("graph.csv").c_str());
}

// A name that is no ordinary file is refused before anything is written to
// it: a FIFO (opening it would wait for a reader), a folder, a device.
TEST_F(CaptureTest, RefusesWhatIsNoOrdinaryFile) {
    run("plot x;sin(x);-10,10");
    take_dialogue_output();
    ASSERT_EQ(mkfifo(path("fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(path("folder.svg").c_str(), 0700), 0);
    const std::string names[] = {path("fifo.png"), path("fifo.csv"), path("folder.svg"),
                                 "/dev/null", "/dev/full"};
    symlink("fifo.png", path("fifo.csv").c_str());  // a link to the FIFO
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        run("capture " + name);
        EXPECT_EQ(take_dialogue_output(), "Error 14: Unable to create the file " + name + ".\n");
        EXPECT_TRUE(workspace.error);
    }
    std::vector<std::string> expected = {"fifo.csv", "fifo.png", "folder.svg"};
    EXPECT_EQ(folder_entries(), expected);
    std::remove(path("fifo.csv").c_str());
    std::remove(path("fifo.png").c_str());
    rmdir(path("folder.svg").c_str());
}

// A capture replaces the file of its name with the permissions it had, and
// writes through a symbolic link to the file the link names.
TEST_F(CaptureTest, ReplacesFilesAndFollowsLinks) {
    run("plot x;sin(x);-10,10");
    take_dialogue_output();
    std::ofstream(path("graph.csv")) << "old\n";
    ASSERT_EQ(chmod(path("graph.csv").c_str(), 0640), 0);
    ASSERT_EQ(symlink("graph.csv", path("link.csv").c_str()), 0);
    run("capture " + path("link.csv"));
    EXPECT_FALSE(workspace.error);
    struct stat status;
    ASSERT_EQ(lstat(path("link.csv").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(stat(path("graph.csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    Bytes table = read_file(path("graph.csv"));
    EXPECT_EQ(std::string(table.begin(), table.begin() + 10), "curve,x,y\n");
    std::vector<std::string> expected = {"graph.csv", "link.csv"};
    EXPECT_EQ(folder_entries(), expected);
    std::remove(path("link.csv").c_str());
    std::remove(path("graph.csv").c_str());
}

// Another user's link in a sticky folder anyone may write is not followed:
// the capture says so and the file it names keeps its bytes.
TEST_F(CaptureTest, RefusesAnotherUsersLinkInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "making another user's link needs root";
    run("plot x;sin(x);-10,10");
    take_dialogue_output();
    std::ofstream(path("private")) << "mine\n";
    ASSERT_EQ(mkdir(path("shared").c_str(), 01777), 0);
    ASSERT_EQ(chmod(path("shared").c_str(), 01777), 0);  // past the umask
    std::string link = path("shared/graph.csv");
    ASSERT_EQ(symlink(path("private").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 4242, static_cast<gid_t>(-1)), 0);
    run("capture " + link);
    EXPECT_EQ(take_dialogue_output(),
              link + " is a link of another user in a folder open to all; it was not followed.\n");
    EXPECT_TRUE(workspace.error);
    Bytes kept = read_file(path("private"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "mine\n");
    std::remove(link.c_str());
    rmdir(path("shared").c_str());
    std::remove(path("private").c_str());
}

}  // namespace
