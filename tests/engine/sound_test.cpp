/*
 * Writes small wave files and a sound bank, plays them, and measures the mixed output as loudness
 * instead of listening. A loopback has to be opened before anything is measured. Reading from it
 * uses up the output, so each measurement also moves the sounds forward by 0.2 seconds, which the
 * tests with clips of half a second count on. Most checks compare two loudnesses, so they do not
 * depend on the absolute level.
 */
#include "engine/audio/sound.h"

#include <gmock/gmock.h>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wave.h"
#include "engine/content/content.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;

/// Half a second of a square wave.
std::string ToneFile(int amplitude) {
    // Samples per second. Half a second is 4000 samples of 2 bytes, so the same number is also the
    // size of the data in bytes.
    constexpr int Rate = 8000;
    const auto bytes = [](int value, int count) {
        std::string text;
        // Lowest byte first, as the format wants it. A negative sample keeps its two's complement
        // in the low 2 bytes.
        for (int i = 0; i < count; ++i) text += static_cast<char>(value >> (8 * i));
        return text;
    };
    std::string file = "RIFF" + bytes(36 + Rate, 4) + "WAVEfmt " + bytes(16, 4) + bytes(1, 2) + bytes(1, 2) +
                       bytes(Rate, 4) + bytes(2 * Rate, 4) + bytes(2, 2) + bytes(16, 2) + "data" +
                       bytes(Rate, 4);
    // The sign changes every 10 samples, so a period takes 20 and the tone has 400 Hz.
    for (int i = 0; i < Rate / 2; ++i) file += bytes(i / 10 % 2 ? amplitude : -amplitude, 2);
    return file;
}

class SoundTest : public RuntimeTest {
protected:
    void SetUp() override {
        // The amplitudes are 1 to 4, a ratio that the music test finds again in the loudness.
        AddFile("sounds/soft.wav", ToneFile(2000));
        AddFile("sounds/loud.wav", ToneFile(8000));
        AddFile("mixer.json", R"({ "class": "AudioMixer", "volumes": { "Effects": 0 } })");
        AddFile("sounds/bank.json", R"({
            "class": "SoundBank",
            "buses": { "3D": { "mixer": "mixer", "mixerVolume": "Effects" }, "UI": {} },
            "groups": {
                "Beep": { "clip": "sounds/soft", "voices": 2 },
                "Hum": { "clip": "sounds/soft", "loop": true, "range": 20 }
            },
            "playlists": {
                "both": { "clips": ["sounds/soft", "sounds/loud"] },
                "loud": { "clips": ["sounds/loud"] }
            }
        })");
        Start();
    }

    /// The loudness of the left and the right side over a tenth of a second, once changes have settled.
    Vec2 Listen() {
        RunFrames();
        // Thrown away: it still holds output in which the last change is taking effect.
        Sound::ReadLoopback(0.1f);
        const List<float> samples = Sound::ReadLoopback(0.1f);
        Vec2 energy;
        // Samples alternate between left and right. The root of the mean square of each side is
        // taken, so half the count is the divisor.
        for (int i = 0; i < samples.Count(); ++i) energy[i % 2] += samples[i] * samples[i];
        energy /= static_cast<float>(samples.Count()) / 2;
        return {std::sqrt(energy.x), std::sqrt(energy.y)};
    }

    float Loudness() { return Magnitude(Listen()); }

    static constexpr float Silence = 1e-3f;
};

TEST_F(SoundTest, ASilentRunTellsWhatWasPlayedAndWhatIsMissing) {
    List<PlayedSound> played;
    Sound::OnPlayed().Add([&played](const PlayedSound& sound) { played.push_back(sound); });
    Sound::Play("");
    Sound::PlayAt("Beep", {1, 2, 3}, 0.5f);
    Sound::Play("Typo");
    Sound::Play("Typo");

    // The empty name is not reported at all, the unknown one both times. It is listed and logged
    // just once.
    ASSERT_EQ(played.Count(), 3);
    EXPECT_EQ(played[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(Sound::PlayCount("Beep"), 1);
    EXPECT_THAT(Sound::UnknownNames(), ElementsAre("Typo"));
    EXPECT_EQ(Logged("Typo"), 1);
}

TEST_F(SoundTest, ALoopEndsOnItsOwnObjectWhenStoppedDeactivatedOrDestroyed) {
    List<Ref<SceneObject>> objects;
    for (int i = 0; i < 4; ++i)
        Sound::PlayFollowing("Hum", objects.emplace_back(SceneObject::Create("Fire")));

    Sound::StopOn("Hum", objects[0]);
    objects[1]->SetActive(false);
    Destroy(objects[2]);
    // Names another group than the one that loops on this object, so the loop goes on.
    Sound::StopOn("Beep", objects[3]);
    RunFrames(2);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(Sound::IsLoopingOn("Hum", objects[i]), i == 3) << i;
}

TEST_F(SoundTest, BusAndMixerMakeASoundQuieterWhileItPlays) {
    ASSERT_TRUE(Sound::OpenLoopback());
    Sound::PlayFollowing("Hum", SceneObject::Create("Fire"));
    const float full = Loudness();
    ASSERT_GT(full, 10 * Silence);

    // The hum does not run on this bus; silencing it must change nothing.
    Sound::SetBusVolume("UI", 0);
    Sound::SetBusVolume("3D", 0.5f);
    EXPECT_NEAR(Loudness() / full, 0.5f, 0.02f);
    // -20 decibels are a factor of 0.1, on top of the half from the bus: 0.05.
    Content::Load<AudioMixer>("mixer")->SetDecibels("Effects", -20);
    EXPECT_NEAR(Loudness() / full, 0.05f, 0.005f);
}

TEST_F(SoundTest, AFollowingSoundIsHeardFromWhereTheListenerIs) {
    ASSERT_TRUE(Sound::OpenLoopback());
    const Ref<SceneObject> ears = SceneObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    ears->SetPosition({100, 0, 0});
    const Ref<SceneObject> fire = SceneObject::Create("Fire");
    Sound::PlayFollowing("Hum", fire);
    // The fire is still at the origin, 100 away from the listener and beyond the range of 20.
    EXPECT_LT(Loudness(), Silence);

    fire->SetPosition({103, 0, 0});
    const Vec2 onTheRight = Listen();
    EXPECT_GT(onTheRight.y, 2 * onTheRight.x);

    fire->SetPosition({100, 0, 15});
    // Now facing along x, the listener has z on the left. At 15 of 20 the sound is also much
    // weaker than it was at 3.
    ears->SetRotation(Euler(0, 90, 0));
    const Vec2 farOnTheLeft = Listen();
    EXPECT_GT(farOnTheLeft.x, 2 * farOnTheLeft.y);
    EXPECT_LT(farOnTheLeft.x, onTheRight.y / 2);

    Sound::StopOn("Hum", fire);
    EXPECT_LT(Loudness(), Silence);
}

TEST_F(SoundTest, AGroupSoundsOnlySoOftenAtOnceAndFreesItsVoices) {
    ASSERT_TRUE(Sound::OpenLoopback());
    for (int i = 0; i < 50; ++i) Sound::Play("Beep");
    const float many = Loudness();
    // Plays out the clips of half a second. The next beep is heard only if their voices were given
    // back.
    Sound::ReadLoopback(0.5f);
    EXPECT_LT(Loudness(), Silence);

    Sound::Play("Beep");
    // Of 50 beeps only 2 voices sounded, in step, which doubles the loudness of one.
    EXPECT_NEAR(many / Loudness(), 2, 0.1f);
}

TEST_F(SoundTest, MusicTakesAnEarlierVolumeGoesRoundAndFadesOverOnRealTime) {
    ASSERT_TRUE(Sound::OpenLoopback());
    // Stops game time; the fades have to go on regardless.
    Time::SetScale(0);
    Sound::SetMusicVolume(0.5f);
    // Turns down the sound effects only. The music has to stay as loud as it was.
    Content::Load<AudioMixer>("mixer")->SetDecibels("Effects", -80);
    const Ref<PlaylistPlayer> player = SceneObject::Create("Music")->AddComponent<PlaylistPlayer>();
    Sound::StartPlaylist("both");
    RunSeconds(1.1);

    const float soft = Loudness();
    ASSERT_GT(soft, 10 * Silence);
    // As long as one clip, so the next measurement falls into the clip that follows, first the
    // loud one and then the soft one again.
    Sound::ReadLoopback(0.5f);
    EXPECT_NEAR(Loudness() / soft, 4, 0.1f);
    Sound::ReadLoopback(0.5f);
    EXPECT_NEAR(Loudness() / soft, 1, 0.1f);

    Sound::StartPlaylist("loud");
    EXPECT_EQ(player->Current(), "loud");
    Sound::SetMusicVolume(1);
    RunSeconds(1.1);
    // A clip 4 times as loud at twice the volume gives 8.
    EXPECT_NEAR(Loudness() / soft, 8, 0.2f);
}

TEST(WaveTest, AFileThatIsCutShortIsRefused) {
    const std::string file = ToneFile(1);
    ASSERT_TRUE(Wave::Parse(file));
    // Covers each cut within the header of 44 bytes and a few within the samples, where the data
    // is shorter than the header says.
    for (std::size_t size = 0; size < 60; ++size) EXPECT_FALSE(Wave::Parse(file.substr(0, size))) << size;
}

} // namespace
