// analysis/curve_evaluation.cpp: the model's curves evaluated for the
// sign-change search. Within one question every jet is made once: the
// searches of a question ask for many of the same points (the columns of a
// value's, a slope's and a curvature's search; a point's value and then its
// slope).
#include "analysis/curve_evaluation.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "analysis/point_search.h"
#include "expr/derivative.h"
#include "expr/workspace.h"
#include "graph/graph_model.h"

namespace {

// The jets made in the question under way, by curve and x, and whether they
// exist; empty outside a question.
struct KnownJet {
    int curve;
    double x;
    Jet jet;
    bool known;
};
// Keyed by x's bits with the curve in the top ones; an entry holds its own
// curve and x, so two points that share a key only cost a jet made again.
std::unordered_map<std::uint64_t, KnownJet> question_jets;
std::uint64_t jet_key(int k, double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits ^ (static_cast<std::uint64_t>(k) << 58);
}
bool in_question = false;
// At most this many are kept (some 10 MB): a cheap curve the search goes
// deep into could otherwise fill memory within the time limit.
constexpr std::size_t kept_jet_limit = 1 << 17;

}  // namespace

bool curve_jet(int k, double x, Jet* jet) {
    if (in_question) {
        auto found = question_jets.find(jet_key(k, x));
        if (found != question_jets.end() && found->second.curve == k && found->second.x == x) {
            *jet = found->second.jet;
            return found->second.known;
        }
    }
    const ModelCurve& curve = graph_model.curves[k];
    double kept[variable_count];  // the sums' indexes change too
    std::memcpy(kept, workspace.variable, sizeof kept);
    workspace.variable[curve.variable] = x;
    bool known = differentiate_program(curve.program, curve.variable, jet);
    std::memcpy(workspace.variable, kept, sizeof kept);
    if (in_question && question_jets.size() < kept_jet_limit) {
        question_jets[jet_key(k, x)] = {k, x, *jet, known};
    }
    return known;
}

bool curve_value(int k, double x, double* value) {
    double kept[variable_count];
    std::memcpy(kept, workspace.variable, sizeof kept);
    bool known = evaluate_model_curve(k, x, value);
    std::memcpy(workspace.variable, kept, sizeof kept);
    return known && std::isfinite(*value);
}

namespace {

// One curve's part of the function: its value, or a derivative that exists.
bool part_value(int k, Searched what, double x, double* value) {
    if (what == Searched::value) return curve_value(k, x, value);
    Jet jet;
    if (!curve_jet(k, x, &jet)) return false;
    if (what == Searched::slope) {
        *value = jet.first;
        return jet.first_exists;
    }
    *value = jet.second;
    return jet.second_exists;
}

// The first and second derivatives of one curve's part, to guide the
// search; the second is unknown for a derivative's own (no third is made).
bool part_slope(int k, Searched what, double x, double* slope, double* bend, bool* bend_known) {
    *bend = 0;
    *bend_known = false;
    if (what == Searched::curvature) return false;
    Jet jet;
    if (!curve_jet(k, x, &jet)) return false;
    if (what == Searched::slope) {
        *slope = jet.second;
        return jet.second_exists;
    }
    *slope = jet.first;
    *bend = jet.second;
    *bend_known = jet.second_exists;
    return jet.first_exists;
}

}  // namespace

bool searched_slope(const SearchedFunction& function, double x, double* slope, double* bend,
                    bool* bend_known) {
    if (!part_slope(function.curve, function.what, x, slope, bend, bend_known)) return false;
    if (function.other >= 0) {
        double other_slope, other_bend;
        bool other_known;
        if (!part_slope(function.other, function.what, x, &other_slope, &other_bend,
                        &other_known)) {
            return false;
        }
        *slope -= other_slope;
        *bend -= other_bend;
        *bend_known = *bend_known && other_known;
    }
    *bend_known = *bend_known && std::isfinite(*bend);
    return std::isfinite(*slope);
}

bool searched_value(const SearchedFunction& function, double x, double* value) {
    if (!part_value(function.curve, function.what, x, value)) return false;
    if (function.other < 0) return std::isfinite(*value);
    double other;
    if (!part_value(function.other, function.what, x, &other)) return false;
    *value -= other;
    return std::isfinite(*value);
}

void keep_question_jets(bool keep) {
    question_jets.clear();
    in_question = keep;
}
