/*
 * Finds a clip's entry by walking the items in order, and registers the table for reflection.
 */
#include "game/core/audio_player.h"

#include "engine/content/reflect.h"

namespace Varn::Util {

const AudioItem& AudioPlayer::Find(std::string_view name) const {
    for (const AudioItem& item : items) {
        if (item.name == name) return item;
    }
    return defaultItem;
}

} // namespace Varn::Util

// lastTimePlayed is left out, so reflection does not see it.
REFLECT(Varn::Util::AudioItem) {
    FIELDS(name, volume, MinTimeBetweenCall, loop, clip);
}

REFLECT(Varn::Util::AudioPlayer, Component) {
    FIELDS(defaultItem, items, audioSource, musicSource, musicVolume, effectVolume);
}
