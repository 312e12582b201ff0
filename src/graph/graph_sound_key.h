// graph/graph_sound_key.h: the key that plays the graph's sound: the sound
// that `capture NAME.wav` writes, handed to the front end to play.
#pragma once

// The sound key's action (display/sound_key.h): plays the graph shown, or
// says in one line why it cannot; true when it wrote that line.
bool play_graph_sound();
