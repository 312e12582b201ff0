// tests/graph/graph_sound_key_test.cpp: the sound key: the graph's samples
// handed to the front end as capture NAME.wav writes them, or one line that
// says why they cannot play.
#include "graph/graph_sound_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/front_end.h"
#include "graph/wav_sound.h"
#include "support/test_support.h"

namespace {

std::vector<std::int16_t> played;
int played_rate = 0;
bool device_present = true;

bool play(const SoundClip& clip) {
    if (!device_present) return false;
    played.assign(clip.samples, clip.samples + clip.frames * clip.channels);
    played_rate = clip.frames_per_second;
    return true;
}

class GraphSoundKeyTest : public CommandLineTest {
protected:
    // A fresh program whose console plays sound when `front_end_plays`.
    void start(bool front_end_plays, bool device) {
        CommandLineTest::SetUp();
        played.clear();
        played_rate = 0;
        device_present = device;
        scripted = &front_end();
        sounding = *scripted;
        sounding.play_sound = front_end_plays ? play : nullptr;
        set_front_end(&sounding);
    }
    void TearDown() override {
        if (scripted != nullptr) set_front_end(scripted);
    }
    FrontEnd sounding{};
    const FrontEnd* scripted = nullptr;
};

TEST_F(GraphSoundKeyTest, PlaysTheCapturedSamplesOrSaysWhyNot) {
    struct Case {
        const char* name;
        const char* command;  // what is on the screen
        bool front_end_plays, device;
        const char* said;  // the line written, or "" when the sound plays
    };
    const Case cases[] = {
        {"no graph", "a = 1", true, true, "There is no graph on the screen to play.\n"},
        {"a front end without sound", "plot x;sin(x);-10,10", false, true,
         "This display plays no sound; capture NAME.wav writes it to a file.\n"},
        {"no sound device", "plot x;sin(x);-10,10", true, false,
         "There is no sound device to play the graph's sound on.\n"},
        {"plays", "plot x;sin(x);-10,10", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.front_end_plays, c.device);
        run(c.command);
        take_dialogue_output();
        EXPECT_EQ(play_graph_sound(), c.said[0] != '\0');
        EXPECT_EQ(take_dialogue_output(), c.said);
        if (c.said[0] == '\0') {
            EXPECT_EQ(played, graph_sound_samples());
            EXPECT_EQ(played.size(),
                      static_cast<std::size_t>(sound_frames_per_curve) * sound_channels);
            EXPECT_EQ(played_rate, sound_frames_per_second);
        } else {
            EXPECT_TRUE(played.empty());
        }
        set_front_end(scripted);
    }
}

}  // namespace
