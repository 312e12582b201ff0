// tests/support/recording_canvas.h: a graph canvas that draws nothing and
// records every call made on it, so that a test can say what the graph
// model draws without reading pixels.
#pragma once

#include <string>
#include <vector>

#include "graph/graph_canvas.h"

enum class CanvasOp {
    clear,
    dialogue,
    text,
    move_to,
    line_to,
    pixel,
    line,
    disc,
    curve_drawn,
    shade
};

struct CanvasCall {
    CanvasOp op;
    int x1, y1, x2, y2;  // the point, or a line's ends; a text's row and column
    int colour;          // -1 where the call has none
    std::string text;
};

class RecordingCanvas {
public:
    std::vector<CanvasCall> calls;

    const GraphCanvas& canvas() { return canvas_; }
    // The calls of one operation, in `colour` when it is not -1.
    std::vector<CanvasCall> of(CanvasOp op, int colour = -1) const {
        std::vector<CanvasCall> found;
        for (const CanvasCall& call : calls) {
            if (call.op == op && (colour < 0 || call.colour == colour)) found.push_back(call);
        }
        return found;
    }

private:
    static RecordingCanvas& of(void* target) { return *static_cast<RecordingCanvas*>(target); }
    static void add(void* target, CanvasCall call) { of(target).calls.push_back(std::move(call)); }

    GraphCanvas canvas_ = {
        this,
        [](void* t) {
            add(t, {CanvasOp::clear, 0, 0, 0, 0, -1, ""});
        },
        [](void* t, const char* text, int* row, int* column) {
            *row = 1;
            *column = 1;
            add(t, {CanvasOp::dialogue, 0, 0, 0, 0, -1, text});
        },
        [](void* t, int row, int column, const char* text) {
            add(t, {CanvasOp::text, column, row, 0, 0, -1, text});
        },
        [](void* t, int x, int y) {
            add(t, {CanvasOp::move_to, x, y, 0, 0, -1, ""});
        },
        [](void* t, int x, int y, int colour) {
            add(t, {CanvasOp::line_to, x, y, 0, 0, colour, ""});
        },
        [](void* t, int x, int y, int colour) {
            add(t, {CanvasOp::pixel, x, y, 0, 0, colour, ""});
        },
        [](void* t, int x1, int y1, int x2, int y2, int colour) {
            add(t, {CanvasOp::line, x1, y1, x2, y2, colour, ""});
        },
        [](void* t, int x, int y, int colour) {
            add(t, {CanvasOp::disc, x, y, 0, 0, colour, ""});
        },
        [](void* t) {
            add(t, {CanvasOp::curve_drawn, 0, 0, 0, 0, -1, ""});
        },
        [](void* t, int x, int y, int colour) {
            add(t, {CanvasOp::shade, x, y, 0, 0, colour, ""});
        },
    };
};
