// tests/graph/implicit_test.cpp: what implicit proves of the pixels where
// the proofs are delicate: a lone point found only as an exact zero, a jump
// that changes sign without a zero, a region where f is undefined on part
// of the frame, a relation true nowhere; the entry drawn from the model
// (every pixel not dark drawn once, in its class's colour); show plot
// keeping the function alone.
#include "graph/implicit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graph/draw_graph.h"
#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace {

class ImplicitTest : public CommandLineTest {
protected:
    const ImplicitCurve& drawn(const std::string& command) {
        run(command);
        EXPECT_FALSE(graph_model.implicit_curves.empty()) << command;
        return graph_model.implicit_curves.back();
    }
    // The class of the pixel whose square holds (x, y), on the frame's ranges.
    static PixelClass at(const ImplicitCurve& curve, double x, double y) {
        FrameScale scale = graph_frame_scale();
        int column = static_cast<int>(std::lround(column_of_x(scale, x)));
        int row = static_cast<int>(std::lround(row_of_y(scale, y)));
        int columns = frame_last_column - frame_first_column + 1;
        return curve.pixels[(row - frame_top_row) * columns + column - frame_first_column];
    }
};

TEST_F(ImplicitTest, TheProofsWhereTheyAreDelicate) {
    // one point: no sign change anywhere, the zero found exactly at a pixel's centre
    const ImplicitCurve& point = drawn("implicit x^2+y^2=0;-2,2,-2,2");
    EXPECT_EQ(point.lit, 1);
    EXPECT_EQ(at(point, 0, 0), PixelClass::lit);

    // a jump from 0.5 to -0.5 at x = 1 crosses no zero: never lit there
    const ImplicitCurve& jump = drawn("implicit y=x div 1;0,2,-1,2");
    EXPECT_NE(at(jump, 1, 0.5), PixelClass::lit);
    EXPECT_EQ(at(jump, 0.5, 0), PixelClass::lit);
    EXPECT_EQ(at(jump, 1.5, 1), PixelClass::lit);
    EXPECT_EQ(at(jump, 0.5, 0.5), PixelClass::dark);

    // sqrt(x) < 1 holds on 0 <= x < 1 and is undefined left of 0
    const ImplicitCurve& root = drawn("implicit sqrt(x)<1;-2,2,-2,2");
    EXPECT_EQ(at(root, -1, 0), PixelClass::dark);
    EXPECT_EQ(at(root, 0.5, 1.5), PixelClass::shaded);
    EXPECT_EQ(at(root, 1, -1), PixelClass::lit);
    EXPECT_EQ(at(root, 1.5, 0), PixelClass::dark);
    EXPECT_EQ(root.undecided, 0);

    // a sum's own sign is no relation: the circle again, as a sum of two squares
    long summed = drawn("implicit [k=1,2,,((k-1)*x+(2-k)*y)^2]=1;-2,2,-2,2").lit;
    EXPECT_GT(summed, 0);
    EXPECT_EQ(summed, drawn("implicit x^2+y^2=1;-2,2,-2,2").lit);

    // true nowhere
    const ImplicitCurve& none = drawn("implicit x^2+y^2=-1;-2,2,-2,2");
    EXPECT_EQ(none.lit + none.shaded + none.undecided, 0);
    EXPECT_EQ(none.dark, static_cast<long>(none.pixels.size()));
}

TEST_F(ImplicitTest, EveryPixelNotDarkIsDrawnOnceInItsClassColour) {
    run("implicit x^2+y^2<=1+sin(5*x*y);-2,2,-2,2");
    RecordingCanvas recording;
    draw_graph(graph_model, recording.canvas());
    const ImplicitCurve& curve = graph_model.implicit_curves.back();
    EXPECT_GT(curve.shaded, 0);
    EXPECT_GT(curve.lit, 0);
    EXPECT_EQ(static_cast<long>(recording.of(CanvasOp::pixel, white).size()), curve.lit);
    EXPECT_EQ(static_cast<long>(recording.of(CanvasOp::pixel, implicit_region_colour).size()),
              curve.shaded);
    EXPECT_EQ(static_cast<long>(recording.of(CanvasOp::pixel, implicit_undecided_colour).size()),
              curve.undecided);
    EXPECT_EQ(curve.lit + curve.shaded + curve.dark + curve.undecided,
              static_cast<long>(curve.pixels.size()));
}

TEST_F(ImplicitTest, ShowPlotKeepsTheFunctionAlone) {
    run("plot x;x;-2,2,-2,2");
    run("implicit x^2+y^2=1");
    ASSERT_EQ(graph_model.implicit_curves.size(), 1u);
    EXPECT_EQ(graph_model.implicit_curves[0].colour, yellow);  // drawn over the graph
    run("show plot");
    EXPECT_TRUE(graph_model.implicit_curves.empty());
    EXPECT_STREQ(current_graph_text(), "x");
}

}  // namespace
