// display/graph_sound.h: the maker of the graph's sound that a front end
// asks for (graph_sound in front_end.h), set from above: the graph's.
#pragma once

#include "display/front_end.h"

using GraphSoundMaker = void (*)(GraphSound* sound);
void set_graph_sound_maker(GraphSoundMaker maker);
