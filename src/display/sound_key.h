// display/sound_key.h: what the key that plays the graph's sound
// (key_play_sound) does while a command line is typed; set from above (the
// graph's sound), as the line editor knows no graph.
#pragma once

// Acts on the key; true when it wrote in the dialogue, which it then leaves
// at the start of a row.
using SoundKeyAction = bool (*)();
void set_sound_key_action(SoundKeyAction action);
// nullptr until one is set: the key then does nothing.
SoundKeyAction sound_key_action();
