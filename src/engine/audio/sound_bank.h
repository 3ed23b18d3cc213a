#pragma once

#include <string>

#include "engine/base/dictionary.h"
#include "engine/scene/data_asset.h"

namespace engine {

/// A .wav file of the content. It is read when it is first heard.
class SoundClip final : public DataAsset {};

/// Named volumes in decibels, each of which can govern several buses.
class AudioMixer final : public DataAsset {
public:
    /// Both throw for a name that the mixer does not expose.
    float Decibels(const std::string& name) const { return volumes.At(name); }
    void SetDecibels(const std::string& name, float decibels) { volumes.At(name) = decibels; }

    Dictionary<std::string, float> volumes;
};

/// One volume for many groups.
struct SoundBus {
    float volume = 1;
    /// Optional: a mixer, and the one of its volumes that governs this bus.
    Ref<AudioMixer> mixer;
    std::string mixerVolume;

    /// The factor that the bus and its mixer apply together.
    float Gain() const;
};

/// What one sound name stands for.
struct SoundGroup {
    Ref<SoundClip> clip;
    std::string bus = "3D";
    float volume = 1;
    /// Each play is up to this fraction higher or lower, so that repeats do not tire the ear.
    float pitchSpread = 0;
    /// Repeats for as long as it follows an object. Played in any other way, it sounds once.
    bool loop = false;
    /// The distance at which it has faded to nothing.
    float range = 35;
    /// How many may sound at once.
    int voices = 4;
};

/// Music: clips that play in order and then start over.
struct Playlist {
    List<Ref<SoundClip>> clips;
    float volume = 1;
};

/// The names that Sound knows. All banks under "sounds/" count together.
class SoundBank final : public DataAsset {
public:
    /// In the order of their paths. Where two have one name, the later holds.
    static List<Ref<SoundBank>> All();

    Dictionary<std::string, SoundBus> buses;
    Dictionary<std::string, SoundGroup> groups;
    Dictionary<std::string, Playlist> playlists;
};

} // namespace engine
