// graph/point_kinds.h: the kinds of points of interest the questions find,
// and every word the program has for each: the name a readout gives it, the
// label a list puts before its x, and the words a sentence uses. One table
// holds them, so that a new kind is one row.
#pragma once

#include <cstdint>

// Each row: the kind, its readout, its list label, its words in a sentence.
#define TARVEX_POINT_KINDS(KIND)                                          \
    KIND(root, "root", "", "a root")                                      \
    KIND(touching_root, "touching root", "touching: ", "a touching root") \
    KIND(minimum, "minimum", "minimum: ", "a minimum")                    \
    KIND(maximum, "maximum", "maximum: ", "a maximum")                    \
    KIND(intersection, "intersection", "", "an intersection")             \
    KIND(inflection, "inflection", "", "an inflection point")             \
    KIND(pole, "pole", "", "a pole")

enum class InterestKind : std::uint8_t {
#define TARVEX_POINT_KIND_NAME(kind, readout, label, sentence) kind,
    TARVEX_POINT_KINDS(TARVEX_POINT_KIND_NAME)
#undef TARVEX_POINT_KIND_NAME
};

struct PointKindWords {
    const char* readout;   // "touching root": what the trace's readout says
    const char* label;     // "touching: ": before the x of a listed point
    const char* sentence;  // "a touching root": in a sentence about the curve
};

const PointKindWords& point_kind_words(InterestKind kind);
