// graph/implicit_pixels.cpp: the proof of each pixel of an implicit curve or
// region. A block of pixels is enclosed whole and halved until one
// enclosure decides it or it is one pixel; a pixel's square is enclosed and
// quartered to a bounded depth, with f taken at the centre of each square
// examined (and at the pixel's corners) to find signs: two opposite signs
// inside a square on which f is proven defined and continuous prove a zero
// between them.
#include "graph/implicit_pixels.h"

#include <cstring>

#include "display/interrupt.h"
#include "expr/enclosure.h"
#include "expr/workspace.h"
#include "graph/frame_scale.h"

namespace {

constexpr int x_variable = 'x' - 'a';
constexpr int y_variable = 'y' - 'a';
// A pixel's square is quartered this many times at most: sixteenths of a
// pixel are the finest squares examined.
constexpr int deepest_division = 4;
// The steps one enclosure may take; a longer one (a sum of many terms)
// decides nothing.
constexpr std::uint64_t walk_step_limit = 100000;

enum class Fact : std::uint8_t { unknown, proven, excluded };

// What is known of a square: whether the curve passes through it, and
// whether the relation holds at some point of it.
struct Verdict {
    Fact curve, region;
};

struct Square {
    double x_lo, x_hi, y_lo, y_hi;
};

// Signs of f proven at points inside a square.
struct SignsSeen {
    bool negative, positive;
};

struct Classifier {
    const Program& program;
    ImplicitRelation relation;
    bool stopped;
    unsigned blocks;  // examined, to ask now and then whether to stop
};

bool enclose(const Classifier& c, Interval x, Interval y, Enclosure* e) {
    // a sum's bounds read x and y from the workspace where they are points
    workspace.variable[x_variable] = x.lo;
    workspace.variable[y_variable] = y.lo;
    std::uint64_t steps = 0;
    return enclose_program(c.program, x_variable, x, y_variable, y, e, &steps, walk_step_limit);
}

bool holds_for_sign(ImplicitRelation relation, int sign) {
    switch (relation) {
        case ImplicitRelation::equal:
            return sign == 0;
        case ImplicitRelation::less:
            return sign < 0;
        case ImplicitRelation::less_equal:
            return sign <= 0;
        case ImplicitRelation::greater:
            return sign > 0;
        case ImplicitRelation::greater_equal:
            return sign >= 0;
    }
    return false;
}

// Whether the relation holds for every value of v, and for none.
bool holds_throughout(ImplicitRelation relation, Interval v) {
    if (v.lo > 0) return holds_for_sign(relation, 1);
    if (v.hi < 0) return holds_for_sign(relation, -1);
    if (is_zero(v)) return holds_for_sign(relation, 0);
    if (v.lo == 0) return holds_for_sign(relation, 0) && holds_for_sign(relation, 1);
    if (v.hi == 0) return holds_for_sign(relation, 0) && holds_for_sign(relation, -1);
    return false;
}
bool holds_nowhere(ImplicitRelation relation, Interval v) {
    bool some = (v.lo < 0 && holds_for_sign(relation, -1)) ||
                (contains(v, 0) && holds_for_sign(relation, 0)) ||
                (v.hi > 0 && holds_for_sign(relation, 1));
    return !some;
}

// The facts one enclosure of the square proves.
Verdict enclosure_facts(const Classifier& c, const Enclosure& e) {
    if (e.fails) return {Fact::excluded, Fact::excluded};  // f is defined nowhere in it
    Verdict v{Fact::unknown, Fact::unknown};
    if (!contains(e.value, 0)) v.curve = Fact::excluded;
    if (holds_nowhere(c.relation, e.value)) v.region = Fact::excluded;
    if (!e.may_fail) {  // defined everywhere: what holds throughout holds somewhere
        if (is_zero(e.value)) v.curve = Fact::proven;
        if (holds_throughout(c.relation, e.value)) v.region = Fact::proven;
    }
    return v;
}

bool decided(const Classifier& c, const Verdict& v) {
    if (v.curve == Fact::proven) return true;
    if (c.relation == ImplicitRelation::equal) return v.curve == Fact::excluded;
    return v.curve == Fact::excluded && v.region != Fact::unknown;
}

// f at one point: its sign where proven adds to `seen`, and what that
// proves of the point's square.
void take_point(const Classifier& c, double x, double y, SignsSeen* seen, Verdict* v) {
    Enclosure e;
    if (!enclose(c, point_interval(x), point_interval(y), &e) || e.may_fail) return;
    int sign;
    if (e.value.lo > 0) {
        sign = 1;
    } else if (e.value.hi < 0) {
        sign = -1;
    } else if (is_zero(e.value)) {
        sign = 0;
    } else {
        return;  // too near zero to tell
    }
    if (sign == 0) v->curve = Fact::proven;
    if (sign < 0) seen->negative = true;
    if (sign > 0) seen->positive = true;
    if (holds_for_sign(c.relation, sign)) v->region = Fact::proven;
}

Fact combined(Fact own, const Fact* parts) {
    if (own != Fact::unknown) return own;
    bool all_excluded = true;
    for (int k = 0; k < 4; ++k) {
        if (parts[k] == Fact::proven) return Fact::proven;
        all_excluded = all_excluded && parts[k] == Fact::excluded;
    }
    return all_excluded ? Fact::excluded : Fact::unknown;
}

// What can be proven of square `s` of a pixel, `depth` quarterings deep;
// the signs seen inside it are added to `outer`.
Verdict examine(Classifier& c, const Square& s, int depth, SignsSeen* outer) {
    Enclosure e;
    bool enclosed = enclose(c, {s.x_lo, s.x_hi}, {s.y_lo, s.y_hi}, &e);
    Verdict v = enclosed ? enclosure_facts(c, e) : Verdict{Fact::unknown, Fact::unknown};
    bool continuous = enclosed && !e.may_fail && !e.may_jump;
    SignsSeen seen{false, false};
    double x_mid = s.x_lo + (s.x_hi - s.x_lo) / 2;
    double y_mid = s.y_lo + (s.y_hi - s.y_lo) / 2;
    if (!decided(c, v)) {
        take_point(c, x_mid, y_mid, &seen, &v);
        if (depth == 0) {
            take_point(c, s.x_lo, s.y_lo, &seen, &v);
            take_point(c, s.x_hi, s.y_lo, &seen, &v);
            take_point(c, s.x_lo, s.y_hi, &seen, &v);
            take_point(c, s.x_hi, s.y_hi, &seen, &v);
        }
        if (continuous && seen.negative && seen.positive) v.curve = Fact::proven;
    }
    if (!decided(c, v) && depth < deepest_division) {
        const Square quarters[4] = {{s.x_lo, x_mid, s.y_lo, y_mid},
                                    {x_mid, s.x_hi, s.y_lo, y_mid},
                                    {s.x_lo, x_mid, y_mid, s.y_hi},
                                    {x_mid, s.x_hi, y_mid, s.y_hi}};
        Fact curves[4] = {Fact::unknown, Fact::unknown, Fact::unknown, Fact::unknown};
        Fact regions[4] = {Fact::unknown, Fact::unknown, Fact::unknown, Fact::unknown};
        for (int k = 0; k < 4; ++k) {
            Verdict part = examine(c, quarters[k], depth + 1, &seen);
            curves[k] = part.curve;
            regions[k] = part.region;
            if (part.curve == Fact::proven) break;  // the pixel is lit
        }
        v.curve = combined(v.curve, curves);
        v.region = combined(v.region, regions);
        if (v.curve == Fact::unknown && continuous && seen.negative && seen.positive)
            v.curve = Fact::proven;
    }
    outer->negative = outer->negative || seen.negative;
    outer->positive = outer->positive || seen.positive;
    return v;
}

PixelClass class_of(const Classifier& c, const Verdict& v) {
    if (v.curve == Fact::proven) return PixelClass::lit;
    if (c.relation == ImplicitRelation::equal || v.curve == Fact::unknown) {
        return v.curve == Fact::excluded ? PixelClass::dark : PixelClass::undecided;
    }
    if (v.region == Fact::proven) return PixelClass::shaded;
    return v.region == Fact::excluded ? PixelClass::dark : PixelClass::undecided;
}

struct Grid {
    const PixelSquares& squares;
    std::vector<PixelClass>& pixels;
};

void fill(const Grid& grid, int i0, int i1, int j0, int j1, PixelClass value) {
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) grid.pixels[j * grid.squares.columns() + i] = value;
    }
}

// Pixels i0 to i1 - 1 of columns j0 to j1 - 1 of rows.
void classify_block(Classifier& c, const Grid& grid, int i0, int i1, int j0, int j1) {
    if (c.stopped) return;
    if ((++c.blocks & 63) == 0 && interrupt_requested()) {
        c.stopped = true;
        return;
    }
    Square s{grid.squares.x_edge[i0], grid.squares.x_edge[i1], grid.squares.y_edge[j1],
             grid.squares.y_edge[j0]};
    if (i1 - i0 == 1 && j1 - j0 == 1) {
        SignsSeen seen{false, false};
        grid.pixels[j0 * grid.squares.columns() + i0] = class_of(c, examine(c, s, 0, &seen));
        return;
    }
    Enclosure e;
    if (enclose(c, {s.x_lo, s.x_hi}, {s.y_lo, s.y_hi}, &e)) {
        Verdict v = enclosure_facts(c, e);
        // Each pixel of the block has what the block has throughout: a
        // proven zero everywhere, or the relation everywhere, or neither.
        if (v.curve == Fact::proven) return fill(grid, i0, i1, j0, j1, PixelClass::lit);
        if (v.curve == Fact::excluded && v.region == Fact::excluded)
            return fill(grid, i0, i1, j0, j1, PixelClass::dark);
        if (c.relation == ImplicitRelation::equal && v.curve == Fact::excluded)
            return fill(grid, i0, i1, j0, j1, PixelClass::dark);
        if (v.curve == Fact::excluded && v.region == Fact::proven)
            return fill(grid, i0, i1, j0, j1, PixelClass::shaded);
    }
    if (i1 - i0 >= j1 - j0) {
        int middle = i0 + (i1 - i0) / 2;
        classify_block(c, grid, i0, middle, j0, j1);
        classify_block(c, grid, middle, i1, j0, j1);
    } else {
        int middle = j0 + (j1 - j0) / 2;
        classify_block(c, grid, i0, i1, j0, middle);
        classify_block(c, grid, i0, i1, middle, j1);
    }
}

}  // namespace

PixelSquares pixel_squares(const GraphRanges& ranges) {
    FrameScale scale = frame_scale(ranges);
    PixelSquares squares;
    for (int column = frame_first_column; column <= frame_last_column + 1; ++column) {
        squares.x_edge.push_back(x_of_column(scale, column - 0.5));
    }
    for (int row = frame_top_row; row <= frame_bottom_row + 1; ++row) {
        squares.y_edge.push_back(y_of_row(scale, row - 0.5));
    }
    return squares;
}

bool classify_pixels(const Program& program, ImplicitRelation relation, const PixelSquares& squares,
                     std::vector<PixelClass>* pixels, long* lit, long* shaded, long* dark,
                     long* undecided) {
    double kept[variable_count];  // a sum's index is set as it runs
    std::memcpy(kept, workspace.variable, sizeof kept);
    pixels->assign(static_cast<std::size_t>(squares.columns()) * squares.rows(),
                   PixelClass::undecided);
    Classifier c{program, relation, false, 0};
    classify_block(c, {squares, *pixels}, 0, squares.columns(), 0, squares.rows());
    std::memcpy(workspace.variable, kept, sizeof kept);
    *lit = *shaded = *dark = *undecided = 0;
    for (PixelClass pixel : *pixels) {
        switch (pixel) {
            case PixelClass::lit:
                ++*lit;
                break;
            case PixelClass::shaded:
                ++*shaded;
                break;
            case PixelClass::dark:
                ++*dark;
                break;
            case PixelClass::undecided:
                ++*undecided;
                break;
        }
    }
    return !c.stopped;
}
