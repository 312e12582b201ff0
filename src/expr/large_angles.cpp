// expr/large_angles.cpp: the reduction by pi/2 and the three functions on the
// reduced angle. pi/2 is held in eight parts of at most 23 bits each, so
// that each part times the multiple (below 2^30) is a double without
// rounding. The first five parts give the angle to about 2^-70, which is
// plenty unless the argument comes very close to a multiple of pi/2; then
// the argument less all eight products is summed as an expansion of
// non-overlapping doubles (each sum's rounding error kept), which is exact.
#include "expr/large_angles.h"

#include <cmath>

namespace {

constexpr double half_pi_parts[8] = {
    0x1.921fb4p+0, 0x1.4442dp-24,  0x1.84698p-48,  0x1.3198ap-69,
    0x1.701b8p-92, 0x1.cd129p-115, 0x1.27044p-142, 0x1.4cf98p-164,
};
constexpr double two_over_pi = 0x1.45f306dc9c883p-1;

// a + b as the rounded sum and its rounding error.
struct ExactSum {
    double sum, error;
};

ExactSum two_sum(double a, double b) {
    double sum = a + b;
    double b_part = sum - a;
    double a_part = sum - b_part;
    return {sum, (a - a_part) + (b - b_part)};
}

// An exact sum of doubles: its parts do not overlap and grow in size.
struct Expansion {
    double part[16];
    int count = 0;

    void add(double value) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            ExactSum step = two_sum(value, part[i]);
            if (step.error != 0) part[kept++] = step.error;
            value = step.sum;
        }
        part[kept++] = value;
        count = kept;
    }
};

}  // namespace

bool is_large_angle(double x) {
    double size = std::fabs(x);
    return size >= large_angle_start && size < large_angle_end;
}

ReducedAngle reduce_large_angle(double x) {
    // the nearest multiple (below 2^30); one instruction in the page's build
    double multiple = std::nearbyint(x * two_over_pi);
    // x less the first part is exact (the two are within a factor of two),
    // and so is the product of each part with the multiple.
    ExactSum head = two_sum(x - multiple * half_pi_parts[0], -(multiple * half_pi_parts[1]));
    double rest = (-(multiple * half_pi_parts[4]) - multiple * half_pi_parts[3]) -
                  multiple * half_pi_parts[2];
    ExactSum angle = two_sum(head.sum, head.error + rest);
    // `rest` is good to about 2^-70; an angle that small needs every part
    if (std::fabs(angle.sum) < 0x1p-12) {
        Expansion exact;
        exact.add(x);
        for (double part : half_pi_parts) exact.add(-(multiple * part));
        // the parts summed from the smallest, keeping the rounding errors apart
        double high = 0, low = 0;
        for (int i = 0; i < exact.count; ++i) {
            ExactSum step = two_sum(high, exact.part[i]);
            high = step.sum;
            low += step.error;
        }
        angle = two_sum(high, low);
    }
    auto quadrant = static_cast<long long>(multiple) & 3;
    return {static_cast<int>(quadrant), angle.sum, angle.error};
}

// sin(head + tail) = sin(head) + tail * cos(head) and its like: the tail is
// below the last digit of the head, so the correction needs the other
// function only to a few digits (cos(head) as 1 - head^2 / 2, sin(head) as
// head), and one call of the library does.
namespace {

double sine_of(const ReducedAngle& angle) {
    return std::sin(angle.head) + angle.tail * (1 - angle.head * angle.head / 2);
}

double cosine_of(const ReducedAngle& angle) {
    return std::cos(angle.head) - angle.tail * angle.head;
}

}  // namespace

double large_angle_sin(double x) {
    ReducedAngle angle = reduce_large_angle(x);
    switch (angle.quadrant) {
        case 0:
            return sine_of(angle);
        case 1:
            return cosine_of(angle);
        case 2:
            return -sine_of(angle);
        default:
            return -cosine_of(angle);
    }
}

double large_angle_cos(double x) {
    ReducedAngle angle = reduce_large_angle(x);
    switch (angle.quadrant) {
        case 0:
            return cosine_of(angle);
        case 1:
            return -sine_of(angle);
        case 2:
            return -cosine_of(angle);
        default:
            return sine_of(angle);
    }
}

double large_angle_tan(double x) {
    ReducedAngle angle = reduce_large_angle(x);
    double tangent = std::tan(angle.head);
    double reduced = tangent + angle.tail * (1 + tangent * tangent);
    return (angle.quadrant & 1) == 0 ? reduced : -1 / reduced;
}
