// display/sound_key.cpp: the action of the key that plays the graph's sound.
#include "display/sound_key.h"

namespace {

SoundKeyAction action_of_sound_key = nullptr;

}  // namespace

void set_sound_key_action(SoundKeyAction action) { action_of_sound_key = action; }

SoundKeyAction sound_key_action() { return action_of_sound_key; }
