// analysis/proven_search.cpp: the cover of the range by pieces. The pieces
// are taken level by level (every piece of one width before any narrower
// one), so that a budget spent early leaves undecided pieces spread over the
// range rather than one side unsearched. A piece is split until its
// enclosure excludes 0, or it is monotonic with the signs at its ends
// proven, or it is no wider than the function's own rounding shows (its
// enclosure hardly wider than the enclosure at its middle, which holds 0).
// The pieces left are gathered into clusters of neighbours and each cluster
// judged whole; simple zeros are narrowed last, each side to the doubles
// where the sign stops being proven.
#include "analysis/proven_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "analysis/double_order.h"
#include "expr/interval.h"

namespace {

// A piece whose enclosure is at most this many times as wide as the
// enclosure at its middle, which holds 0, is as fine as the rounding allows.
constexpr double noise_ratio = 16;
// The first pass may take this share of the budget; the rest judges and narrows.
constexpr double first_pass_share = 0.9;
// A flagged cluster at most this many doubles wide is a jump, pole or hole;
// one at most scanned_doubles wide has every double in it tried for a zero.
constexpr std::int64_t narrow_cluster_doubles = 1 << 14;
constexpr std::int64_t scanned_doubles = 64;

enum class PieceKind { clear, undefined, zero, simple, exact_root, candidate, undecided };

struct Piece {
    double lo, hi;
    PieceKind kind;
    int rising;  // of a simple zero
    bool may_jump, may_fail;
};

// The middle of [lo, hi]: in the order of the doubles where the ends differ
// in sign or widely in magnitude (so that 0 and the tiny numbers are reached
// in a few halvings), otherwise halfway.
double split_point(double lo, double hi) {
    bool near = (lo > 0 && hi <= 2 * lo) || (hi < 0 && lo >= 2 * hi);
    if (near) return lo + (hi - lo) / 2;
    std::int64_t a = ordered(lo), b = ordered(hi);
    double m = from_ordered((a >> 1) + (b >> 1) + (a & b & 1));
    if (lo < 0 && hi > 0) m = 0;  // 0 first: a root there lies on a piece's end
    return m;
}

std::int64_t doubles_between(double lo, double hi) { return ordered(hi) - ordered(lo); }

bool exact_zero(const FunctionEnclosure& e) {
    return !e.may_fail && !e.fails && !e.may_jump && is_zero(e.g);
}

class ZeroFinder {
public:
    ZeroFinder(const SearchedFunction& function, double x1, double x2, QuestionBudget* budget)
        : function_(function), x1_(x1), x2_(x2), budget_(budget) {}

    ZeroSearch run(int narrowed_limit) {
        cover();
        std::sort(pieces_.begin(), pieces_.end(),
                  [](const Piece& a, const Piece& b) { return a.lo < b.lo; });
        gather();
        int narrowed = 0;
        for (Zero& zero : result_.zeros) {
            if (zero.kind == ZeroKind::simple && narrowed++ < narrowed_limit) narrow(&zero);
        }
        result_.interrupted = budget_->interrupted;
        return result_;
    }

private:
    // The enclosure at one point, made once.
    bool at(double x, FunctionEnclosure* e) {
        std::uint64_t key;
        std::memcpy(&key, &x, sizeof key);
        auto found = points_.find(key);
        if (found != points_.end()) {
            *e = found->second;
            return true;
        }
        if (!enclose_function(function_, point_interval(x), budget_, e)) return false;
        points_[key] = *e;
        return true;
    }

    int sign_at(double x) {
        FunctionEnclosure e;
        return at(x, &e) ? proven_sign(e) : 0;
    }

    bool first_pass_spent() const {
        return budget_->interrupted ||
               budget_->steps >= static_cast<std::uint64_t>(budget_->limit * first_pass_share);
    }

    void add(double lo, double hi, PieceKind kind, const FunctionEnclosure* e = nullptr,
             int rising = 0) {
        pieces_.push_back(
            {lo, hi, kind, rising, e != nullptr && e->may_jump, e != nullptr && e->may_fail});
    }

    // The first pass, level by level.
    void cover() {
        std::vector<Interval> level = {{x1_, x2_}}, next;
        while (!level.empty()) {
            for (const Interval& x : level) {
                if (first_pass_spent()) {
                    add(x.lo, x.hi, PieceKind::undecided);
                } else {
                    examine(x, &next);
                }
            }
            level.swap(next);
            next.clear();
        }
    }

    // A monotonic piece: no zero, one simple zero, or one exactly at an end.
    bool monotonic(Interval x, const FunctionEnclosure& e) {
        FunctionEnclosure a, b;
        if (!at(x.lo, &a) || !at(x.hi, &b)) return false;
        int sa = proven_sign(a), sb = proven_sign(b);
        if (sa != 0 && sb != 0) {
            add(x.lo, x.hi, sa == sb ? PieceKind::clear : PieceKind::simple, &e, sb);
            return true;
        }
        if (exact_zero(a) && sb != 0) {
            add(x.lo, x.lo, PieceKind::exact_root, &e, sb);
            add(x.lo, x.hi, PieceKind::clear);
            return true;
        }
        if (exact_zero(b) && sa != 0) {
            add(x.hi, x.hi, PieceKind::exact_root, &e, -sa);
            add(x.lo, x.hi, PieceKind::clear);
            return true;
        }
        return false;
    }

    void examine(Interval x, std::vector<Interval>* next) {
        FunctionEnclosure e;
        double m = split_point(x.lo, x.hi);
        bool splits = m > x.lo && m < x.hi;
        if (!enclose_function(function_, x, budget_, &e)) {
            if (splits && !budget_->spent()) {
                next->push_back({x.lo, m});
                next->push_back({m, x.hi});
            } else {
                add(x.lo, x.hi, PieceKind::undecided);
            }
            return;
        }
        if (e.fails) return add(x.lo, x.hi, PieceKind::undefined);
        if (!contains(e.g, 0)) {
            int sign = e.may_fail ? 0 : (e.g.lo > 0 ? 1 : -1);
            return add(x.lo, x.hi, PieceKind::clear, nullptr, sign);
        }
        if (exact_zero(e)) return add(x.lo, x.hi, PieceKind::zero);
        if (e.slope_known && !contains(e.slope, 0) && monotonic(x, e)) return;
        if (!splits) return add(x.lo, x.hi, PieceKind::candidate, &e);
        if (!e.may_fail && !e.may_jump) {
            FunctionEnclosure middle;
            if (at(m, &middle) && proven_sign(middle) == 0 && !exact_zero(middle) &&
                width(e.g) <= noise_ratio * width(middle.g)) {
                return add(x.lo, x.hi, PieceKind::candidate, &e);
            }
        }
        next->push_back({x.lo, m});
        next->push_back({m, x.hi});
    }

    void push(ZeroKind kind, double lo, double hi, int rising = 0) {
        result_.zeros.push_back({kind, lo, hi, rising});
    }

    // The pieces in order, neighbours of one kind joined.
    void gather() {
        std::size_t i = 0;
        while (i < pieces_.size()) {
            const Piece& p = pieces_[i];
            std::size_t j = i + 1;
            auto run_of = [&](PieceKind kind) {
                while (j < pieces_.size() && pieces_[j].kind == kind &&
                       pieces_[j].lo <= pieces_[j - 1].hi) {
                    ++j;
                }
            };
            switch (p.kind) {
                case PieceKind::clear:
                    if (i > 0 && pieces_[i - 1].kind == PieceKind::clear &&
                        pieces_[i - 1].hi == p.lo && p.rising * pieces_[i - 1].rising < 0) {
                        sign_flip(p.lo, p.rising);
                    }
                    break;
                case PieceKind::undefined:
                    break;
                case PieceKind::simple:
                    push(ZeroKind::simple, p.lo, p.hi, p.rising);
                    break;
                case PieceKind::exact_root:
                    if (result_.zeros.empty() || result_.zeros.back().lo != p.lo) {
                        push(ZeroKind::simple, p.lo, p.lo, p.rising);
                    }
                    break;
                case PieceKind::zero:
                    run_of(PieceKind::zero);
                    push(ZeroKind::stretch, p.lo, pieces_[j - 1].hi);
                    break;
                case PieceKind::undecided:
                    run_of(PieceKind::undecided);
                    push(ZeroKind::undecided, p.lo, pieces_[j - 1].hi);
                    break;
                case PieceKind::candidate: {
                    run_of(PieceKind::candidate);
                    bool jump = false, fail = false;
                    for (std::size_t k = i; k < j; ++k) {
                        jump = jump || pieces_[k].may_jump;
                        fail = fail || pieces_[k].may_fail;
                    }
                    judge_cluster(p.lo, pieces_[j - 1].hi, jump, fail);
                    break;
                }
            }
            i = j;
        }
        drop_zeros_inside_stretches();
        auto same = [](const Zero& a, const Zero& b) {
            return a.kind == ZeroKind::simple && b.kind == ZeroKind::simple && a.lo == a.hi &&
                   b.lo == b.hi && a.lo == b.lo;
        };
        result_.zeros.erase(std::unique(result_.zeros.begin(), result_.zeros.end(), same),
                            result_.zeros.end());
    }

    // The sign changes at x between two pieces whose enclosures exclude 0:
    // the function jumps there. A slope's jump through 0 where the curve is
    // defined is a kink: an extremum on x.
    void sign_flip(double x, int rising) {
        if (function_.what != Searched::slope) return push(ZeroKind::jump, x, x);
        SearchedFunction value_of = function_;
        value_of.what = Searched::value;
        FunctionEnclosure value;
        if (enclose_function(value_of, point_interval(x), budget_, &value) && !value.may_fail &&
            !value.fails) {
            push(ZeroKind::simple, x, x, rising);
        } else {
            push(ZeroKind::pole, x, x);
        }
    }

    // A zero at the end of a stretch where the function is 0 is part of it.
    void drop_zeros_inside_stretches() {
        std::vector<Zero> kept;
        for (const Zero& zero : result_.zeros) {
            bool inside = false;
            for (const Zero& stretch : result_.zeros) {
                inside =
                    inside || (stretch.kind == ZeroKind::stretch && &stretch != &zero &&
                               zero.kind != ZeroKind::stretch &&
                               doubles_between(stretch.hi, zero.lo) <= 2 * narrow_cluster_doubles &&
                               doubles_between(zero.hi, stretch.lo) <= 2 * narrow_cluster_doubles);
            }
            if (!inside) kept.push_back(zero);
        }
        result_.zeros.swap(kept);
    }

    // Whether the magnitude grows toward [c, d] from both sides.
    bool grows_toward(double c, double d) {
        double reach = std::fmax(d - c, std::fabs(c) * 1e-9);
        FunctionEnclosure near_c, far_c, near_d, far_d;
        if (!at(c, &near_c) || !at(d, &near_d)) return false;
        double before = std::fmax(x1_, c - 1000 * reach), after = std::fmin(x2_, d + 1000 * reach);
        if (!at(before, &far_c) || !at(after, &far_d)) return false;
        auto least = [](const FunctionEnclosure& e) {
            return std::fmin(std::fabs(e.g.lo), std::fabs(e.g.hi));
        };
        auto most = [](const FunctionEnclosure& e) {
            return std::fmax(std::fabs(e.g.lo), std::fabs(e.g.hi));
        };
        return least(near_c) > most(far_c) && least(near_d) > most(far_d);
    }

    void judge_cluster(double c, double d, bool jump, bool fail) {
        FunctionEnclosure a, b;
        bool known = at(c, &a) && at(d, &b);
        int sa = known ? proven_sign(a) : 0, sb = known ? proven_sign(b) : 0;
        if (!known) return push(ZeroKind::undecided, c, d);
        if (jump || fail) {
            bool narrow = doubles_between(c, d) <= narrow_cluster_doubles;
            if (!narrow) return push(ZeroKind::undecided, c, d);
            if (doubles_between(c, d) <= scanned_doubles) {  // a zero on a double inside
                for (double x = c; x <= d; x = up(x)) {
                    FunctionEnclosure e;
                    if (!at(x, &e)) return push(ZeroKind::undecided, c, d);
                    if (exact_zero(e)) return push(ZeroKind::simple, x, x);
                }
            } else if (exact_zero(a) || exact_zero(b)) {
                double x = exact_zero(a) ? c : d;
                return push(ZeroKind::simple, x, x);
            }
            // each end of a proven sign, or undefined: across a step, a pole or a hole
            if ((sa == 0 && !a.fails) || (sb == 0 && !b.fails)) {
                return push(ZeroKind::undecided, c, d);
            }
            if (!fail) return push(sa != sb ? ZeroKind::jump : ZeroKind::hole, c, d);
            bool grows = (a.fails && b.fails) || (sa != 0 && sb != 0 && grows_toward(c, d));
            return push(grows ? ZeroKind::pole : ZeroKind::hole, c, d);
        }
        FunctionEnclosure whole;
        if (enclose_function(function_, {c, d}, budget_, &whole) && whole.slope_known &&
            !contains(whole.slope, 0)) {
            if (sa != 0 && sb != 0) {
                if (sa != sb) push(ZeroKind::simple, c, d, sb);
                return;
            }
            if (exact_zero(a)) return push(ZeroKind::simple, c, c, sb);
            if (exact_zero(b)) return push(ZeroKind::simple, d, d, -sa);
        }
        if (sa != 0 && sb != 0 && sa != sb) return push(ZeroKind::multiple, c, d, sb);
        push(ZeroKind::touching, c, d);
    }

    // Moves `proven` (where the sign is `sign`) toward `open` (where it is
    // not proven) as far as the sign stays proven; a point of the other sign
    // found on the way closes the far end.
    double tighten(double proven, double open, int sign, double* far_end) {
        for (;;) {
            double lo = std::fmin(proven, open), hi = std::fmax(proven, open);
            double q = split_point(lo, hi);
            if (q <= lo || q >= hi) return proven;
            int s = sign_at(q);
            if (budget_->spent()) return proven;
            if (s == sign) {
                proven = q;
            } else {
                if (s == -sign) *far_end = q;
                open = q;
            }
        }
    }

    // A simple zero between proven signs, narrowed by bisection.
    void narrow(Zero* zero) {
        if (zero->lo == zero->hi || zero->rising == 0) return;
        double a = zero->lo, b = zero->hi;
        int sa = -zero->rising, sb = zero->rising;
        for (;;) {
            double m = split_point(a, b);
            if (m <= a || m >= b) break;
            FunctionEnclosure e;
            if (!at(m, &e)) break;
            if (exact_zero(e)) {
                a = b = m;
                break;
            }
            int s = proven_sign(e);
            if (s == sa) {
                a = m;
            } else if (s == sb) {
                b = m;
            } else {
                double left_far = b, right_far = a;
                a = tighten(a, m, sa, &left_far);
                b = std::fmin(b, left_far);
                b = tighten(b, m, sb, &right_far);
                a = std::fmax(a, right_far);
                break;
            }
        }
        zero->lo = a;
        zero->hi = b;
    }

    SearchedFunction function_;
    double x1_, x2_;
    QuestionBudget* budget_;
    std::unordered_map<std::uint64_t, FunctionEnclosure> points_;
    std::vector<Piece> pieces_;
    ZeroSearch result_{{}, false};
};

}  // namespace

ZeroSearch find_zeros(const SearchedFunction& function, double x1, double x2, int narrowed_limit,
                      QuestionBudget* budget) {
    ZeroFinder finder(function, x1, x2, budget);
    return finder.run(narrowed_limit);
}
