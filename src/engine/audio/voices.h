#pragma once

#include "engine/audio/sound.h"
#include "engine/audio/speaker.h"
#include "engine/base/random.h"

namespace engine {

/// The sound effects that are under way. A loop is kept while nobody hears it, and takes up a channel only
/// within its range; any other sound is heard from its start or not at all.
class Voices {
public:
    /// The group and the bus must outlast this. The speaker is null in a silent run.
    void Start(const PlayedSound& sound, const SoundGroup& group, const SoundBus& bus, Speaker* speaker);
    void Stop(std::string_view group, const Ref<SceneObject>& object);
    bool IsLooping(std::string_view group, const Ref<SceneObject>& object) const;

    void Advance(Vec3 listener, Speaker* speaker);

private:
    struct Voice {
        PlayedSound sound;
        const SoundGroup* group = nullptr;
        const SoundBus* bus = nullptr;
        std::unique_ptr<Channel> channel;

        bool Loops() const { return group->loop && sound.followed.IsSet(); }
        bool IsOver() const;
        void UpdateChannel() const;
    };

    bool IsInRange(const Voice& voice) const;
    void TryToSound(Voice& voice, Speaker& speaker);

    std::vector<Voice> voices;
    Vec3 ears;
    RandomGenerator pitches;
};

} // namespace engine
