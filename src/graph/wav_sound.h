// graph/wav_sound.h: the graph of the graph model as sound: its samples, for
// a front end to play, and a WAV file of them.
#pragma once

#include <cstdio>

#include "display/front_end.h"

// The sound's samples: 44.1 kHz, 16-bit, stereo, two seconds a curve.
void make_graph_sound(GraphSound* sound);
// Writes the sound to `file`; false when a write failed.
bool write_wav_sound(std::FILE* file);
