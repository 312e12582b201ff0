// graph/wav_sound.cpp: the graph of the graph model as sound, to be read by
// ear: each curve in drawing order for two seconds, a tone whose pitch rises
// with the curve's value (220 Hz at y_min to 880 Hz at y_max, two octaves in
// equal steps of pitch for equal steps of y) and that moves from the left
// to the right as x runs from x_min to x_max (both by their logarithms on a
// logarithmic axis); silence where the curve has no
// value or leaves the frame; a short click at each point of interest marked
// on it. The value between two traced points is taken on the line between
// them. A parametric or polar curve follows, two seconds each, as its
// parameter runs evenly over its range: the pitch follows y and the place
// x as they do for the others, between its samples on the line joining them.
// An implicit curve follows last, two seconds each, as x runs over the
// frame: the pitch of its highest pixel proven on the curve in each column,
// silence in a column with none.
// 44.1 kHz, 16-bit PCM, stereo; the same graph gives the same bytes.
#include "graph/wav_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <vector>

#include "graph/frame_scale.h"
#include "graph/graph_model.h"
#include "graph/implicit_pixels.h"

namespace {

constexpr int sample_rate = sound_frames_per_second;
constexpr int channels = sound_channels;
constexpr int bytes_per_sample = 2;
constexpr int frames_per_curve = sound_frames_per_curve;
constexpr double lowest_pitch = 220;  // Hz, at y_min
constexpr double pitch_octaves = 2;   // up to 880 Hz at y_max
constexpr double tone_level = 0.5;    // of full scale
// The tone fades in and out over 5 ms, so that its starts and ends do not crack.
constexpr double fade_step = 1.0 / (0.005 * sample_rate);
// A click: 3 ms of a falling square wave at 5.5 kHz, well above the tones.
constexpr int click_frames = 3 * sample_rate / 1000;
constexpr int click_half_period = 4;
constexpr double click_level = 0.4;

struct Frame {
    double left, right;
};

// A walk along one curve's traced points as x grows.
struct CurveReader {
    const ModelCurve* curve;
    int next;  // the first traced point at or right of the last x asked for
};

// The curve's value at x on the line between its traced points around it;
// false where one of them has no value shown or x lies outside them. `x`
// grows from call to call.
bool value_at(CurveReader* reader, double x, double* value) {
    const ModelCurve& curve = *reader->curve;
    int& next = reader->next;
    if (curve.count == 0) return false;
    while (next + 1 < curve.count && curve.x[next] < x) ++next;
    if (next == 0 || curve.x[next] < x) {
        if (curve.x[next] != x || !model_sample_shown(curve, next)) return false;
        *value = curve.value[next];
        return true;
    }
    int before = next - 1;
    if (!model_sample_shown(curve, before) || !model_sample_shown(curve, next)) return false;
    double span = curve.x[next] - curve.x[before];
    double share = span > 0 ? (x - curve.x[before]) / span : 0;
    *value = curve.value[before] + share * (curve.value[next] - curve.value[before]);
    return true;
}

void add_clicks(int k, const GraphRanges& ranges, std::vector<Frame>* frames) {
    for (int i = 0; i < graph_model.interest_count; ++i) {
        const InterestMark& mark = graph_model.interest_marks[i];
        if (mark.curve != k || !(mark.x >= ranges.x_min && mark.x <= ranges.x_max) ||
            !(mark.y >= ranges.y_min && mark.y <= ranges.y_max)) {
            continue;
        }
        double share = axis_share(graph.axes.x_log, mark.x, ranges.x_min, ranges.x_max);
        int start = static_cast<int>(std::lround(share * (frames_per_curve - 1)));
        double angle = share * std::numbers::pi / 2;
        for (int n = 0; n < click_frames && start + n < frames_per_curve; ++n) {
            double level = click_level * (1 - static_cast<double>(n) / click_frames) *
                           ((n / click_half_period) % 2 == 0 ? 1 : -1);
            (*frames)[start + n].left += level * std::cos(angle);
            (*frames)[start + n].right += level * std::sin(angle);
        }
    }
}

// A walk along a plane curve's samples as t grows.
struct PlaneReader {
    const PlaneCurve* curve;
    std::size_t next;  // the first sample at or after the last t asked for
};

// The plane curve's point at t on the line between its samples around it;
// false where the curve is undefined or broken there.
bool point_at(PlaneReader* reader, double t, double* x, double* y) {
    const std::vector<PlaneSample>& s = reader->curve->samples;
    std::size_t& next = reader->next;
    if (s.empty()) return false;
    while (next + 1 < s.size() && s[next].t < t) ++next;
    if (next == 0 || s[next].t < t) {
        *x = s[next].x;
        *y = s[next].y;
        return s[next].t == t && s[next].defined;
    }
    const PlaneSample& a = s[next - 1];
    const PlaneSample& b = s[next];
    if (!a.defined || !b.defined || !b.joined) return false;
    double share = b.t > a.t ? (t - a.t) / (b.t - a.t) : 0;
    *x = a.x + share * (b.x - a.x);
    *y = a.y + share * (b.y - a.y);
    return true;
}

// Two seconds of a tone along `point`: (share of the time, 0 to 1) -> the
// place from left to right (0 to 1) and y; false where it is silent, and
// then the place may be left where the fading tone was heard last.
template <typename Point>
void sound_along(const GraphRanges& ranges, std::vector<Frame>* frames, Point point) {
    double phase = 0;  // in turns
    double level = 0;  // the fade's
    double place = 0;  // kept while the tone fades
    for (int n = 0; n < frames_per_curve; ++n) {
        double share = static_cast<double>(n) / (frames_per_curve - 1);
        double y;
        bool sounding = point(share, &place, &y) && y >= ranges.y_min && y <= ranges.y_max;
        double height = sounding ? axis_share(graph.axes.y_log, y, ranges.y_min, ranges.y_max) : 0;
        double pitch = lowest_pitch * std::exp2(pitch_octaves * height);
        level = sounding ? std::fmin(level + fade_step, 1) : std::fmax(level - fade_step, 0);
        double tone = tone_level * level * std::sin(2 * std::numbers::pi * phase);
        double angle = place * std::numbers::pi / 2;  // the same power at every place
        (*frames)[n] = {tone * std::cos(angle), tone * std::sin(angle)};
        phase += pitch / sample_rate;
        phase -= std::floor(phase);
    }
}

// Curve k's two seconds.
void sound_curve(int k, const GraphRanges& ranges, std::vector<Frame>* frames) {
    CurveReader reader{&graph_model.curves[k], 0};
    sound_along(ranges, frames, [&](double share, double* place, double* y) {
        *place = share;
        return value_at(&reader,
                        value_at_share(graph.axes.x_log, share, ranges.x_min, ranges.x_max), y);
    });
    add_clicks(k, ranges, frames);
}

// Plane curve k's two seconds.
void sound_plane_curve(int k, const GraphRanges& ranges, std::vector<Frame>* frames) {
    const PlaneCurve& curve = graph_model.plane_curves[k];
    PlaneReader reader{&curve, 0};
    sound_along(ranges, frames, [&](double share, double* place, double* y) {
        double t = share == 1 ? curve.t_max : curve.t_min + share * (curve.t_max - curve.t_min);
        double x;
        if (!point_at(&reader, t, &x, y) || !(x >= ranges.x_min && x <= ranges.x_max)) {
            return false;
        }
        *place = axis_share(graph.axes.x_log, x, ranges.x_min, ranges.x_max);
        return true;
    });
}

// Implicit curve k's two seconds.
void sound_implicit_curve(const ImplicitCurve& curve, const GraphRanges& ranges,
                          std::vector<Frame>* frames) {
    PixelSquares squares = pixel_squares(ranges);
    int columns = squares.columns(), rows = squares.rows();
    bool drawn = columns > 0 && curve.pixels.size() == static_cast<std::size_t>(columns) * rows;
    sound_along(ranges, frames, [&](double share, double* place, double* y) {
        *place = share;
        int i = std::min(columns - 1, static_cast<int>(share * columns));
        for (int j = 0; drawn && j < rows; ++j) {  // from the top row down
            if (curve.pixels[static_cast<std::size_t>(j) * columns + i] != PixelClass::lit)
                continue;
            *y = squares.y_edge[j] + (squares.y_edge[j + 1] - squares.y_edge[j]) / 2;
            return true;
        }
        return false;
    });
}

void put_16(std::uint8_t* at, int value) {
    at[0] = static_cast<std::uint8_t>(value & 0xff);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

void put_32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int to_sample(double level) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(level, -1), 1) * 32767));
}

}  // namespace

std::vector<std::int16_t> graph_sound_samples() {
    GraphRanges ranges = model_ranges();
    int functions = graph_model.curve_count, planes = graph_model.plane_curve_count;
    int curves = functions + planes + static_cast<int>(graph_model.implicit_curves.size());
    std::vector<std::int16_t> samples(static_cast<std::size_t>(curves) * frames_per_curve *
                                      channels);
    std::vector<Frame> frames(frames_per_curve);
    for (int k = 0; k < curves; ++k) {
        if (k < functions) {
            sound_curve(k, ranges, &frames);
        } else if (k < functions + planes) {
            sound_plane_curve(k - functions, ranges, &frames);
        } else {
            sound_implicit_curve(graph_model.implicit_curves[k - functions - planes], ranges,
                                 &frames);
        }
        std::int16_t* curve = &samples[static_cast<std::size_t>(k) * frames_per_curve * channels];
        for (int n = 0; n < frames_per_curve; ++n) {
            curve[channels * n] = static_cast<std::int16_t>(to_sample(frames[n].left));
            curve[channels * n + 1] = static_cast<std::int16_t>(to_sample(frames[n].right));
        }
    }
    return samples;
}

bool write_wav_sound(std::FILE* file) {
    constexpr int block = channels * bytes_per_sample;
    std::vector<std::int16_t> samples = graph_sound_samples();
    std::uint32_t data_size = static_cast<std::uint32_t>(samples.size()) * bytes_per_sample;
    std::uint8_t header[44] = {'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                               'E', 'f', 'm', 't', ' ', 0,   0,   0, 0,   0,   0,
                               0,   0,   0,   0,   0,   0,   0,   0, 0,   0,   0,
                               0,   0,   0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
    put_32(header + 4, 36 + data_size);
    put_32(header + 16, 16);  // the format chunk's size
    put_16(header + 20, 1);   // PCM
    put_16(header + 22, channels);
    put_32(header + 24, sample_rate);
    put_32(header + 28, sample_rate * block);
    put_16(header + 32, block);
    put_16(header + 34, 8 * bytes_per_sample);
    put_32(header + 40, data_size);
    std::vector<std::uint8_t> bytes(sizeof header + data_size);
    std::copy(std::begin(header), std::end(header), bytes.begin());
    for (std::size_t i = 0; i < samples.size(); ++i)
        put_16(&bytes[sizeof header + bytes_per_sample * i], samples[i]);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

const char* why_graph_has_no_sound() {
    if (graph_model.curve_count > 0 || graph_model.plane_curve_count > 0 ||
        !graph_model.implicit_curves.empty()) {
        return nullptr;
    }
    return "The graph has no curve to make a sound of.\n";
}
