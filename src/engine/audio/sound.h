#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

/// Marks a field that holds the name of a sound group, so that the content can be checked for names that no
/// group has: `MARKED_FIELDS(SoundNameMark, hitSound)`.
inline constexpr std::string_view SoundNameMark = "sound";

/// One request to play a group, audible or not.
struct PlayedSound {
    std::string group;
    float volume = 1;
    /// Empty for a sound that has no place.
    std::optional<Vec3> position;
    Ref<SceneObject> followed;
};

/// Plays the sound groups and playlists of the content by name, in real time. An empty name plays nothing;
/// a name that the content lacks is logged and kept in UnknownNames. Without a device all is silent, and
/// everything that can be asked here stays the same.
namespace Sound {

/// Heard alike wherever the listener is.
void Play(std::string_view group, float volume = 1);
void PlayAt(std::string_view group, Vec3 position, float volume = 1);
/// Moves with the object. A loop ends when that is deactivated or destroyed; any other sound plays out.
void PlayFollowing(std::string_view group, Ref<SceneObject> object, float volume = 1);
/// Ends the sounds of the group that follow this object.
void StopOn(std::string_view group, Ref<SceneObject> object);

/// Starts the playlist on the newest enabled PlaylistPlayer. Does nothing while there is none.
void StartPlaylist(std::string_view playlist);
/// The volume of all music, in [0, 1]. It holds for players that come later too.
float MusicVolume();
void SetMusicVolume(float volume);

/// In [0, 1].
float BusVolume(std::string_view bus);
void SetBusVolume(std::string_view bus, float volume);

bool HasGroup(std::string_view group);

// What has been played in this run.

Event<const PlayedSound&>& OnPlayed();
int PlayCount(std::string_view group);
/// Whether a loop of the group follows the object now.
bool IsLoopingOn(std::string_view group, Ref<SceneObject> object);
/// The groups, playlists and buses that were asked for and that the content lacks, each once.
const List<std::string>& UnknownNames();

/// Makes a silent run mix into memory from now on. False when a device is playing.
bool OpenLoopback();
/// The next `seconds` of that mix: left and right samples in turn, each in [-1, 1].
List<float> ReadLoopback(float seconds);

/// The Runtime's: moves the listener and the following sounds, and keeps the music going.
void Step();

} // namespace Sound

/// The ears: sounds with a place are heard from the newest enabled listener, or else from the origin.
class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// Plays one playlist at a time, round and round, and fades from one to the next. It is silent while
/// disabled.
class PlaylistPlayer final : public Component {
public:
    /// Starts with the first clip, also when that playlist is playing already.
    void Play(std::string_view playlist);
    /// The name of the current playlist; empty before the first.
    const std::string& Current() const { return current; }
    /// How often a playlist has been started.
    int StartCount() const { return startCount; }

    void OnEnable() override;
    void OnDisable() override;

    /// In seconds of real time.
    float fadeTime = 1;

private:
    std::string current;
    int startCount = 0;
};

} // namespace engine
