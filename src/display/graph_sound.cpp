// display/graph_sound.cpp: the graph's sound, made by the maker set from
// above; none until one is set.
#include "display/graph_sound.h"

namespace {

GraphSoundMaker sound_maker = nullptr;

}  // namespace

void set_graph_sound_maker(GraphSoundMaker maker) { sound_maker = maker; }

void graph_sound(GraphSound* sound) {
    *sound = GraphSound{};
    if (sound_maker != nullptr) sound_maker(sound);
}
