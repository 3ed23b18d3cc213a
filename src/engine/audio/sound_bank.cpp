/*
 * Gathers the sound banks of the content, works out the gain of a bus and registers the audio
 * types for loading. The checks report mistakes in the content, so that playback can rely on clips
 * and buses being there.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/content/reflect.h"

namespace engine {
namespace {

// Initialised for the side effect of registering the type; nothing reads the value.
[[maybe_unused]] const bool clipFilesRegistered = Content::RegisterFileType(".wav", TypeOf<SoundClip>());

void CheckBus(const SoundBus& bus, const ReportMistake& report) {
    if (bus.mixer && !bus.mixer->volumes.Contains(bus.mixerVolume)) {
        report("the mixer has no volume \"" + bus.mixerVolume + "\"");
    }
}

void CheckBank(const SoundBank& bank, const ReportMistake& report) {
    // A group may use a bus from another bank, so the search covers them all.
    const List<Ref<SoundBank>> banks = SoundBank::All();
    for (const auto& [name, group] : bank.groups) {
        const auto hasBus = [&](const Ref<SoundBank>& each) { return each->buses.Contains(group.bus); };
        if (!group.clip) report("the group \"" + name + "\" needs a clip");
        if (std::ranges::none_of(banks, hasBus)) report("no bank has the bus \"" + group.bus + "\"");
    }
}

void CheckPlaylist(const Playlist& playlist, const ReportMistake& report) {
    // Music indexes the clips and takes a remainder by their count, which must not be zero.
    if (playlist.clips.empty() || playlist.clips.Contains(Ref<SoundClip>())) report("a playlist needs clips");
}

} // namespace

List<Ref<SoundBank>> SoundBank::All() {
    List<Ref<SoundBank>> banks;
    for (const std::string& path : Content::Paths("sounds/")) {
        if (const Ref<SoundBank> bank = Content::Load<SoundBank>(path)) banks.push_back(bank);
    }
    return banks;
}

float SoundBus::Gain() const {
    // Converts decibels to a factor: -20 dB gives 0.1, so a volume of 0.5 becomes 0.05. At 0 dB
    // the volume is unchanged.
    return mixer ? volume * std::pow(10.f, mixer->Decibels(mixerVolume) / 20) : volume;
}

} // namespace engine

REFLECT(engine::SoundClip, engine::DataAsset) {}

REFLECT(engine::AudioMixer, engine::DataAsset) {
    FIELDS(volumes);
}

REFLECT(engine::SoundBus) {
    FIELDS(volume, mixer, mixerVolume);
    type.Check(&engine::CheckBus);
}

REFLECT(engine::SoundGroup) {
    FIELDS(clip, bus, volume, pitchSpread, loop, range, voices);
    type.Shorthand("clip");
}

REFLECT(engine::Playlist) {
    FIELDS(clips, volume);
    type.Check(&engine::CheckPlaylist);
}

REFLECT(engine::SoundBank, engine::DataAsset) {
    FIELDS(buses, groups, playlists);
    type.Check(&engine::CheckBank);
}
