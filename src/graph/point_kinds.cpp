// graph/point_kinds.cpp: the words of each kind of point, in the order of
// the kinds.
#include "graph/point_kinds.h"

namespace {

constexpr PointKindWords words[] = {
#define TARVEX_POINT_KIND_WORDS(kind, readout, label, sentence) {readout, label, sentence},
    TARVEX_POINT_KINDS(TARVEX_POINT_KIND_WORDS)
#undef TARVEX_POINT_KIND_WORDS
};

}  // namespace

const PointKindWords& point_kind_words(InterestKind kind) { return words[static_cast<int>(kind)]; }
