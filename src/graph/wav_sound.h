// graph/wav_sound.h: the graph of the graph model as sound (a WAV file).
#pragma once

#include <cstdio>

// Writes the sound to `file`; false when a write failed.
bool write_wav_sound(std::FILE* file);
