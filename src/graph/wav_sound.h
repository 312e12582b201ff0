// graph/wav_sound.h: the graph of the graph model as sound (a WAV file).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

constexpr int sound_frames_per_second = 44100;
constexpr int sound_channels = 2;                                    // left and right
constexpr int sound_frames_per_curve = 2 * sound_frames_per_second;  // two seconds

// Why the graph has no sound, in a sentence, or nullptr when it has one (a
// curve of any kind).
const char* why_graph_has_no_sound();

// The sound's samples, left and right interleaved: sound_frames_per_curve
// frames for each curve y = f(x) in drawing order, then for each parametric
// or polar curve, then for each implicit curve, as the file holds them.
std::vector<std::int16_t> graph_sound_samples();

// Writes the sound to `file`; false when a write failed.
bool write_wav_sound(std::FILE* file);
