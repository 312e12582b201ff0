// tests/graph/zoom_test.cpp: the zoom command over the graph model: the
// ranges it draws on, the history behind zoom back, the points of interest
// outside a frame kept for a later one, and what a zoom leaves unchanged.
#include "graph/zoom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "graph/pen.h"
#include "layout/screen_layout.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

class ZoomTest : public ProgramTest {
protected:
    void run(const char* text) {
        workspace.error = false;
        std::strcpy(line, text);
        run_command_line(line);
    }
    // The rows of the graph area, above the dialogue and its messages.
    std::vector<std::uint8_t> graph_pixels() {
        return std::vector<std::uint8_t>(&screen.pixel[0][0],
                                         &screen.pixel[layout::clip_bottom + 1][0]);
    }
    char line[256];
};

bool same_ranges(const GraphRanges& a, const GraphRanges& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ZoomTest, ZoomBackRestoresRangesAndScreenThroughTheWholeHistory) {
    run("plot x;sin(x)*x;-7.3,9.1");
    std::vector<GraphRanges> frames = {model_ranges()};
    std::vector<std::vector<std::uint8_t>> screens = {graph_pixels()};
    // more zooms than the history holds: the oldest frames drop out
    for (int i = 0; i < zoom_history_limit + 3; ++i) {
        run(i % 3 == 0 ? "zoom in 1.7" : i % 3 == 1 ? "zoom out 1.3" : "zoom -2.1,3.3");
        ASSERT_FALSE(workspace.error) << i;
        frames.push_back(model_ranges());
        screens.push_back(graph_pixels());
    }
    for (int back = 1; back <= zoom_history_limit; ++back) {
        run("zoom back");
        std::size_t index = frames.size() - 1 - static_cast<std::size_t>(back);
        ASSERT_TRUE(same_ranges(model_ranges(), frames[index])) << back;
        ASSERT_EQ(graph_pixels(), screens[index]) << back;
    }
    take_dialogue_output();
    run("zoom back");
    EXPECT_EQ(take_dialogue_output(), "There is no earlier frame to go back to.\n");
}

TEST_F(ZoomTest, ARefusedZoomChangesNothing) {
    run("plot x;sqrt(x);0,4");
    workspace.variable[23] = 42;
    GraphRanges before = model_ranges();
    auto pixels = graph_pixels();
    for (const char* refused : {"zoom 1,1", "zoom -4,0", "zoom 0,1,1,0", "zoom 2,2,0,1",
                                "zoom in 1e308", "zoom x", "zoom back now"}) {
        run(refused);
        EXPECT_TRUE(workspace.error) << refused;
        EXPECT_TRUE(same_ranges(model_ranges(), before)) << refused;
        EXPECT_EQ(graph_pixels(), pixels) << refused;
        EXPECT_EQ(workspace.variable[23], 42) << refused;  // also after sampling failed
    }
    run("zoom back");  // nothing was pushed
    EXPECT_TRUE(same_ranges(model_ranges(), before));
}

TEST_F(ZoomTest, ZoomLeavesTheVariablesAndKeepsMarksOutsideTheFrame) {
    run("plot x;sin(x);-10,10");
    pen_interest_mark(-3.14159, 0, InterestKind::root, 0);
    pen_interest_mark(6.28318, 0, InterestKind::root, 0);
    workspace.variable[23] = 7;
    run("zoom 0,5");
    ASSERT_FALSE(workspace.error);
    EXPECT_EQ(workspace.variable[23], 7);
    EXPECT_EQ(graph_model.interest_count, 0);
    run("zoom 5,10");
    ASSERT_EQ(graph_model.interest_count, 1);
    EXPECT_EQ(graph_model.interest_marks[0].x, 6.28318);
    run("zoom -10,10,-1,1");
    EXPECT_EQ(graph_model.interest_count, 2);
}

TEST_F(ZoomTest, AboutAPointKeepsItsPlaceAndHalvesTheWidth) {
    run("plot x;x;-10,10,-10,10");
    ASSERT_TRUE(zoom_about(4, -2, 2));
    GraphRanges r = model_ranges();
    EXPECT_DOUBLE_EQ(r.x_min, -3);
    EXPECT_DOUBLE_EQ(r.x_max, 7);
    EXPECT_DOUBLE_EQ(r.y_min, -6);
    EXPECT_DOUBLE_EQ(r.y_max, 4);
}

// A zoom labels its frame at steps of 1, 2 or 5; zoom back to plot's frame
// brings plot's labels at the grid's cells back, and a new plot keeps them.
TEST_F(ZoomTest, ZoomLabelsAtStepsAndZoomBackRestoresPlotsLabels) {
    const int label_row = layout::dialogue_top - 1;
    run("plot x;sin(x);-10,10");
    std::string plot_labels = screen_row(label_row);
    EXPECT_EQ(plot_labels.substr(8, 4), "-10.");
    run("zoom in");
    std::istringstream words(screen_row(label_row));
    std::string word, labels;
    while (words >> word) labels += word + " ";
    EXPECT_EQ(labels, "-5 -4 -3 -2 -1 0 1 2 3 4 5 ");
    run("zoom back");
    EXPECT_EQ(screen_row(label_row), plot_labels);
    run("zoom in");
    run("plot x;sin(x);-10,10");
    EXPECT_EQ(screen_row(label_row), plot_labels);
}

}  // namespace
