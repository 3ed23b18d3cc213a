#pragma once

#include "game/core/singleton.h"

namespace engine {
class SoundClip;
}

namespace Varn::Util {

/// A clip with a name and the way it is played.
struct AudioItem {
    std::string name;
    float volume = 1;
    float MinTimeBetweenCall = 0;
    bool loop = false;
    Ref<SoundClip> clip;
    float lastTimePlayed = 0;
};

/// A table of clips by name, older than the sound banks. The game itself plays through those.
class AudioPlayer final : public SingleTonMono<AudioPlayer> {
public:
    /// The first item of that name, or else the default one.
    const AudioItem& Find(std::string_view name) const;

    AudioItem defaultItem;
    List<AudioItem> items;
    /// The objects from which effects and music sound.
    Ref<SceneObject> audioSource;
    Ref<SceneObject> musicSource;
    float musicVolume = 1;
    float effectVolume = 1;
};

} // namespace Varn::Util
