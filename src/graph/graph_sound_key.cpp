// graph/graph_sound_key.cpp: the graph's sound played by the front end. The
// samples are kept here while they play: the front end queues them and
// returns at once.
#include "graph/graph_sound_key.h"

#include <cstdint>
#include <vector>

#include "display/display.h"
#include "display/front_end.h"
#include "graph/wav_sound.h"
#include "layout/screen_state.h"

bool play_graph_sound() {
    if (!graph_on_screen()) {
        out_text("There is no graph on the screen to play.\n");
        return true;
    }
    if (front_end().play_sound == nullptr) {
        out_text("This display plays no sound; capture NAME.wav writes it to a file.\n");
        return true;
    }
    static std::vector<std::int16_t> samples;
    samples = graph_sound_samples();
    SoundClip clip = {samples.data(), samples.size() / sound_channels, sound_frames_per_second,
                      sound_channels};
    if (front_end().play_sound(clip)) return false;
    out_text("There is no sound device to play the graph's sound on.\n");
    return true;
}
