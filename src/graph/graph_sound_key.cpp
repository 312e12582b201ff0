// graph/graph_sound_key.cpp: the graph's sound played by the front end, or
// the line that says why it cannot be.
#include "graph/graph_sound_key.h"

#include <cstdint>
#include <vector>

#include "display/display.h"
#include "display/front_end.h"
#include "graph/graph_model.h"
#include "graph/wav_sound.h"
#include "layout/screen_state.h"

namespace {

// Says why the sound cannot play, on a row of its own below the prompt's.
bool say(const char* why) {
    if (get_text_position().column != 1) out_text("\n");
    out_text(why);
    return true;
}

}  // namespace

bool play_graph_sound() {
    if (!graph_on_screen()) return say("There is no graph on the screen to play.\n");
    if (front_end().play_sound == nullptr)
        return say("This display plays no sound; capture NAME.wav writes it to a file.\n");
    if (const char* why_not = why_graph_has_no_sound(); why_not != nullptr) return say(why_not);
    std::vector<std::int16_t> samples = graph_sound_samples();
    SoundClip clip = {samples.data(), samples.size() / sound_channels, sound_frames_per_second,
                      sound_channels};
    if (front_end().play_sound(clip)) return false;
    return say("There is no sound device to play the graph's sound on.\n");
}
