// tests/graph/draw_graph_test.cpp: what the graph model draws, read from a
// recording canvas instead of pixels: every entry in its layer, a fit's
// band as an entry of its own (in the files made from the model, and again
// after a zoom), the data marks a zoom leaves outside the frame, show
// plot's frame and current curve; and the evaluation of a model curve,
// which leaves every variable as it found it.
#include "graph/draw_graph.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "display/screen.h"
#include "expr/workspace.h"
#include "graph/csv_table.h"
#include "graph/frame_scale.h"
#include "graph/pdf_image.h"
#include "graph/svg_image.h"
#include "layout/screen_layout.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace {

// The data of examples/unweighted.dat: x from 0 to 10 by halves.
const char unweighted[] =
    "0 2.859\n0.5 3.658\n1 4.871\n1.5 5.095\n2 6.029\n2.5 6.330\n3 6.396\n3.5 6.943\n"
    "4 6.630\n4.5 6.884\n5 6.406\n5.5 6.110\n6 5.940\n6.5 5.699\n7 4.449\n7.5 3.716\n"
    "8 3.102\n8.5 2.296\n9 0.812\n9.5 -0.645\n10 -1.619\n";

class DrawGraphTest : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        data = "/tmp/tarvex_draw_graph_" + std::to_string(getpid()) + ".dat";
        std::FILE* file = std::fopen(data.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(unweighted, file);
        std::fclose(file);
    }
    void TearDown() override {
        std::remove(data.c_str());
        CommandLineTest::TearDown();
    }
    // `fit` on the data, with keys for the pager that stops its printout
    // after each windowful.
    void fit(const std::string& options = "") {
        script_input({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
        run("fit " + data + options);
        take_dialogue_output();
    }
    // What `write` puts in a file, as text.
    static std::string written(bool (*write)(std::FILE*)) {
        std::FILE* file = std::tmpfile();
        EXPECT_NE(file, nullptr);
        EXPECT_TRUE(write(file));
        std::rewind(file);
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }
    static RecordingCanvas drawn() {
        RecordingCanvas recording;
        draw_graph(graph_model, recording.canvas());
        return recording;
    }
    std::string data;
};

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The band is drawn from the model: in its colour under the curve, in the
// SVG, PDF and CSV made from the model, and again after a zoom.
TEST_F(DrawGraphTest, TheBandIsAnEntryEveryViewDraws) {
    fit();
    ASSERT_FALSE(workspace.error);
    std::string svg_without = written(write_svg_image);
    std::string pdf_without = pdf_images_unavailable() == nullptr ? written(write_pdf_image) : "";
    EXPECT_TRUE(drawn().of(CanvasOp::line_to, light_cyan).empty());

    fit(" band");
    ASSERT_FALSE(workspace.error);
    RecordingCanvas recording = drawn();
    std::vector<CanvasCall> band = recording.of(CanvasOp::line_to, light_cyan);
    EXPECT_GT(band.size(), 2u * 500);  // two edges across the frame
    // under the curve: every band line is drawn before the curve's first
    std::size_t first_curve = recording.calls.size(), last_band = 0;
    for (std::size_t i = 0; i < recording.calls.size(); ++i) {
        const CanvasCall& call = recording.calls[i];
        if (call.op == CanvasOp::line_to && call.colour == white && i < first_curve)
            first_curve = i;
        if (call.op == CanvasOp::line_to && call.colour == light_cyan) last_band = i;
    }
    EXPECT_LT(last_band, first_curve);

    std::string svg = written(write_svg_image);
    EXPECT_NE(svg, svg_without);
    EXPECT_EQ(count_of(svg, "<title>upper band</title>"), 1);
    EXPECT_EQ(count_of(svg, "<title>lower band</title>"), 1);
    if (pdf_images_unavailable() == nullptr) {
        EXPECT_NE(written(write_pdf_image), pdf_without);
    }
    std::string csv = written(write_csv_table);
    EXPECT_EQ(count_of(csv, "\nupper band,"), layout::frame_width + 1);
    EXPECT_EQ(count_of(csv, "\nlower band,"), layout::frame_width + 1);

    run("zoom 0.5,9");
    ASSERT_FALSE(workspace.error);
    EXPECT_GT(drawn().of(CanvasOp::line_to, light_cyan).size(), 2u * 500);
    int cyan = 0;
    for (int y = 0; y <= layout::clip_bottom; ++y) {
        for (int x = 0; x < screen.width; ++x) cyan += screen.pixel[y][x] == light_cyan;
    }
    EXPECT_GT(cyan, 500) << "the band on the screen after the zoom";
}

// After a zoom the marks whose points lie outside the frame's ranges are
// not drawn: none over the labels beside the frame.
TEST_F(DrawGraphTest, AZoomLeavesNoDataMarkOutsideTheFrame) {
    fit();
    ASSERT_FALSE(workspace.error);
    EXPECT_EQ(drawn().of(CanvasOp::disc).size(), 21u);
    run("zoom 0.5,9");
    ASSERT_FALSE(workspace.error);
    std::vector<CanvasCall> discs = drawn().of(CanvasOp::disc, light_green);
    EXPECT_EQ(discs.size(), 18u);  // 0.5 to 9
    for (const CanvasCall& disc : discs) {
        EXPECT_TRUE(inside_frame(disc.x1, disc.y1)) << disc.x1 << "," << disc.y1;
    }
    for (int y = 0; y <= layout::clip_bottom; ++y) {
        // a mark on the frame's edge reaches two pixels past it
        for (int x = 0; x < layout::origin_x + frame_first_column - 2; ++x) {
            ASSERT_NE(screen.pixel[y][x], light_green) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(graph_model.data_marks.size(), 21u);  // the files still list them all
}

// show plot: the frame and the current curve, in white, alone; what is
// drawn afterwards (a zoom, a capture) is that and nothing more.
TEST_F(DrawGraphTest, ShowPlotDrawsTheFrameAndTheCurrentCurveAlone) {
    run("cfit " + data);
    script_input({"y"});
    run("over x;x/2");
    run("show plot");
    ASSERT_EQ(model_curve_count(), 1);
    EXPECT_STREQ(current_graph_text(), "x/2");
    RecordingCanvas recording = drawn();
    EXPECT_TRUE(recording.of(CanvasOp::disc).empty());
    EXPECT_TRUE(recording.of(CanvasOp::line_to, yellow).empty());
    EXPECT_FALSE(recording.of(CanvasOp::line_to, white).empty());
    std::vector<CanvasCall> captions = recording.of(CanvasOp::dialogue);
    ASSERT_EQ(captions.size(), 2u);  // the scale note and one caption
    EXPECT_EQ(captions[1].text, "Graph of x/2.\n");
}

// The one evaluation of a model curve leaves every variable as it found
// it, the curve's own and a sum's index alike, and gives the traced value.
TEST_F(DrawGraphTest, EvaluatingAModelCurveLeavesTheVariables) {
    run("plot x;[k=1,3,,x/k];-10,10");
    ASSERT_FALSE(workspace.error);
    for (int v = 0; v < variable_count; ++v) workspace.variable[v] = v + 0.5;
    const ModelCurve& curve = model_curve(0);
    double value;
    ASSERT_TRUE(evaluate_model_curve(0, curve.x[100], &value));
    EXPECT_EQ(value, curve.value[100]);
    for (int v = 0; v < variable_count; ++v) EXPECT_EQ(workspace.variable[v], v + 0.5) << v;
}

}  // namespace
