// tests/graph/vector_drawing_test.cpp: the figure's tick labels over ranges
// of every kind: every multiple of one step of 1, 2 or 5 times a power of
// ten, none touching its neighbour, even where the labels are long.
#include "graph/vector_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graph/graph_model.h"
#include "graph/graph_state.h"
#include "support/stepped_labels.h"
#include "support/test_support.h"

namespace {

struct PageText {
    PagePoint at;
    TextAnchor anchor;
    std::string text;
};

std::vector<PageText> texts;

void no_clip(void*, PagePoint, PagePoint) {}
void no_end(void*) {}
void no_curve(void*, const char*) {}
void no_polyline(void*, const PagePoint*, int, double, PageColour) {}
void no_disc(void*, PagePoint, double, PageColour) {}
void no_fill(void*, const PagePoint*, int, PageColour) {}
void record_text(void*, PagePoint at, TextAnchor anchor, const char* text, PageColour) {
    texts.push_back({at, anchor, text});
}

const VectorCanvas recording = {nullptr,     no_clip, no_end,  no_curve,   no_end,
                                no_polyline, no_disc, no_fill, record_text};

class VectorDrawingTest : public ProgramTest {};

// The horizontal labels stand centred on one baseline, the vertical ones end
// at the frame's left, from the top down; a character is 0.6 of the font
// size wide in the face the figures use.
TEST_F(VectorDrawingTest, TickLabelsAreStepsApartAndNeverTouch) {
    const double ranges[][2] = {
        {-10, 10},
        {-1e301, 1e301},
        {1 - 1e-12, 1 + 1e-12},
        {1, 1.0000000000002},
        {0, 1e-320},
        {123456.7, 123456.8},
        {-0.03, 7},
        {0.1, 0.3},
        {-7.3e5, -7.29e5},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range[0] << " to " << range[1]);
        set_graph_ranges({range[0], range[1], range[0], range[1]});
        texts.clear();
        draw_vector_graph(recording);
        PageSize page = vector_page_size();
        const double width = 0.6 * page.font_size;
        std::vector<std::string> across, down;
        double last_end = -1e300, last_baseline = -1e300;
        for (const PageText& text : texts) {
            double length = static_cast<double>(text.text.size()) * width;
            if (text.anchor == TextAnchor::middle) {
                across.push_back(text.text);
                EXPECT_GE(text.at.x - length / 2, last_end + width) << text.text;
                last_end = text.at.x + length / 2;
                EXPECT_GE(text.at.x - length / 2, 0) << text.text;
                EXPECT_LE(text.at.x + length / 2, page.width) << text.text;
            } else if (text.anchor == TextAnchor::end) {
                down.push_back(text.text);
                EXPECT_GE(text.at.y, last_baseline + page.font_size) << text.text;
                last_baseline = text.at.y;
                EXPECT_GE(text.at.x - length, 0) << text.text;
            }
        }
        expect_labels_at_steps(across, true);
        expect_labels_at_steps(down, false);
    }
}

}  // namespace
