// tests/graph/wav_sound_test.cpp: the graph as sound, read back as samples:
// its header, the silence where the curve has no value, the click at a point
// of interest, the same bytes for the same graph, and a parametric curve's
// tone along its parameter.
#include "graph/wav_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "expr/limits.h"
#include "expr/workspace.h"
#include "graph/pen.h"
#include "shell/command_loop.h"
#include "support/test_support.h"

namespace {

class WavSoundTest : public CommandLineTest {};

std::vector<std::uint8_t> sound_bytes() {
    std::string name = "/tmp/tarvex_wav_sound_" + std::to_string(getpid()) + ".wav";
    std::FILE* file = std::fopen(name.c_str(), "w+");
    EXPECT_TRUE(write_wav_sound(file));
    std::rewind(file);
    std::vector<std::uint8_t> bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    std::remove(name.c_str());
    return bytes;
}

constexpr int frames = 88200;  // two seconds a curve

// The left and right samples of frame n.
int sample(const std::vector<std::uint8_t>& bytes, int n, int channel) {
    std::size_t at = 44 + static_cast<std::size_t>(n) * 4 + static_cast<std::size_t>(channel) * 2;
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

int loudest(const std::vector<std::uint8_t>& bytes, int from, int to) {
    int peak = 0;
    for (int n = from; n < to; ++n) {
        for (int channel = 0; channel < 2; ++channel) {
            peak = std::max(peak, std::abs(sample(bytes, n, channel)));
        }
    }
    return peak;
}

TEST_F(WavSoundTest, HeaderSilenceAndSameBytes) {
    run("plot x;sqrt(x);-1,1,0,1");  // no value left of 0
    std::vector<std::uint8_t> bytes = sound_bytes();
    ASSERT_EQ(bytes.size(), 44u + frames * 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[22], 2);                                    // stereo
    EXPECT_EQ(bytes[24] | bytes[25] << 8, 44100);               // frames a second
    EXPECT_EQ(bytes[34], 16);                                   // bits a sample
    EXPECT_EQ(loudest(bytes, 0, frames / 2 - 100), 0);          // x < 0: silent
    EXPECT_GT(loudest(bytes, frames / 2 + 500, frames), 8000);  // then the tone, on the right
    EXPECT_GT(std::abs(sample(bytes, frames - 50, 1)) + 1, std::abs(sample(bytes, frames - 50, 0)));
    EXPECT_EQ(sound_bytes(), bytes);

    script_input({"w"});
    run("over x;x/2");
    EXPECT_EQ(sound_bytes().size(), 44u + 2 * frames * 4u);
}

// A point of interest on a curve clicks where its x falls, louder than the
// tone; a mark of another curve does not.
TEST_F(WavSoundTest, ClickAtPointOfInterest) {
    run("plot x;x;-1,1,-2,2");
    std::vector<std::uint8_t> plain = sound_bytes();
    pen_interest_mark(0.5, 0.5, InterestKind::root, 1);  // no curve 1
    EXPECT_EQ(sound_bytes(), plain);
    pen_interest_mark(0.5, 0.5, InterestKind::root, 0);
    std::vector<std::uint8_t> marked = sound_bytes();
    int at = static_cast<int>(0.75 * (frames - 1));
    EXPECT_LE(loudest(plain, at, at + 100), 16384);
    EXPECT_GT(loudest(marked, at, at + 100), 20000);
    EXPECT_EQ(loudest(marked, 0, at - 10), loudest(plain, 0, at - 10));
}

// How often a channel crosses zero in frames [from, to): twice the pitch's
// periods there.
int crossings(const std::vector<std::uint8_t>& bytes, int channel, int from, int to) {
    int count = 0;
    for (int n = from + 1; n < to; ++n) {
        count += (sample(bytes, n - 1, channel) < 0) != (sample(bytes, n, channel) < 0);
    }
    return count;
}

// A parametric curve sounds after the curves y = f(x), for two seconds as
// its parameter runs: x = -t moves the tone from the right to the left while
// y = t raises its pitch from 220 Hz toward 880 Hz; where y = sqrt(t) has no
// value (t < 0) it is silent.
TEST_F(WavSoundTest, AParametricCurveSoundsAlongItsParameter) {
    run("param t;-t;t;-1,1,-1,1,-1,1");
    std::vector<std::uint8_t> bytes = sound_bytes();
    ASSERT_EQ(bytes.size(), 44u + frames * 4u);
    int early = frames / 10, late = frames - frames / 10;
    EXPECT_GT(std::abs(sample(bytes, 2000, 1)) + 1, 4 * std::abs(sample(bytes, 2000, 0)));
    EXPECT_GT(loudest(bytes, late, frames), 8000);
    // at the start 220 to 257 Hz on the right, at the end 757 to 880 Hz on the left
    int low = crossings(bytes, 1, 0, early), high = crossings(bytes, 0, late, frames);
    EXPECT_NEAR(low, 2 * 238 * early / 44100.0, 6);
    EXPECT_NEAR(high, 2 * 817 * (frames - late) / 44100.0, 12);

    run("param t;t;sqrt(t);-1,1,-1,1,-1,1");
    bytes = sound_bytes();
    EXPECT_EQ(loudest(bytes, 0, frames / 2 - 100), 0);
    EXPECT_GT(loudest(bytes, frames / 2 + 500, frames), 8000);

    script_input({"w"});
    run("over x;x/2");  // the curves y = f(x) first, then the plane curves
    EXPECT_EQ(sound_bytes().size(), 44u + 2 * frames * 4u);
}

}  // namespace
