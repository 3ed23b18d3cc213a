/*
 * Turns requests by name into voices and music for the current run. Each named play goes through
 * Start, which counts it, looks its group up in the merged catalogue, hands it to Voices and
 * raises an event. Step then updates the voices from the newest listener and, given a speaker,
 * passes the players' playlists to Music. All of it shares one Studio, which also works without a
 * speaker.
 */
#include "engine/audio/sound.h"

#include "engine/audio/music.h"
#include "engine/audio/voices.h"
#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"

namespace engine {
namespace {

/// Everything that the banks of the content name.
struct Catalogue {
    // Copies the entries, so a bus volume set during the run changes this copy and not the bank.
    Catalogue() {
        for (const Ref<SoundBank>& bank : SoundBank::All()) {
            for (const auto& [name, bus] : bank->buses) buses.Set(name, bus);
            for (const auto& [name, group] : bank->groups) groups.Set(name, group);
            for (const auto& [name, playlist] : bank->playlists) playlists.Set(name, playlist);
        }
    }

    Dictionary<std::string, SoundBus> buses;
    Dictionary<std::string, SoundGroup> groups;
    Dictionary<std::string, Playlist> playlists;
};

/// The sound of one run. The speaker stands before all that holds its channels, so it goes after them.
struct Studio {
    Studio() {
        if (Application::Settings().headless) return;
        speaker = Speaker::OpenDevice();
        if (!speaker) Log::Warning("There is no sound device, so the game runs silently");
    }

    // Stands before the voices because they keep pointers to its groups and buses.
    Catalogue catalogue;
    std::unique_ptr<Speaker> speaker;
    bool isLoopback = false;
    Voices voices;
    Music music;
    float musicVolume = 1;

    List<Ref<AudioListener>> listeners;
    List<Ref<PlaylistPlayer>> players;

    Event<const PlayedSound&> played;
    Dictionary<std::string, int> playCounts;
    List<std::string> unknownNames;
};

PerRun<Studio> studio;

/// Null for a name that the table lacks, which is reported once.
template <class T>
T* LookUp(Dictionary<std::string, T>& table, std::string_view kind, std::string_view name) {
    const std::string key(name);
    T* found = table.Find(key);
    // An empty key returns null like an unknown one, but is not reported.
    if (!found && !key.empty() && !studio->unknownNames.Contains(key)) {
        studio->unknownNames.push_back(key);
        Log::Error("There is no " + std::string(kind) + " \"" + key + "\"");
    }
    return found;
}

void Start(const PlayedSound& sound) {
    if (sound.group.empty()) return;
    // Counted before the lookup, so names that the content lacks have a play count too.
    ++studio->playCounts[sound.group];
    if (const SoundGroup* group = LookUp(studio->catalogue.groups, "sound group", sound.group)) {
        studio->voices.Start(sound, *group, studio->catalogue.buses.At(group->bus), studio->speaker.get());
    }
    // Raised whether or not the group was found or could be heard.
    studio->played.Raise(sound);
}

void AdvanceMusic(Speaker& speaker) {
    for (const Ref<PlaylistPlayer>& player : studio->players) {
        // Uses Find rather than LookUp, since PlaylistPlayer::Play has already reported an unknown
        // name.
        const Playlist* playlist = studio->catalogue.playlists.Find(player->Current());
        if (playlist) studio->music.Follow(player, *playlist);
    }
    // Real time keeps the fades independent of how fast game time runs.
    studio->music.Advance(speaker, studio->musicVolume, Time::RealDelta());
}

} // namespace

void Sound::Play(std::string_view group, float volume) {
    Start({std::string(group), volume});
}

void Sound::PlayAt(std::string_view group, Vec3 position, float volume) {
    Start({std::string(group), volume, position});
}

void Sound::PlayFollowing(std::string_view group, Ref<SceneObject> object, float volume) {
    // A null object plays nothing, and the request is neither counted nor raised.
    if (object) Start({std::string(group), volume, object->Position(), object});
}

void Sound::StopOn(std::string_view group, Ref<SceneObject> object) {
    studio->voices.Stop(group, object);
}

void Sound::StartPlaylist(std::string_view playlist) {
    if (!studio->players.empty()) studio->players.back()->Play(playlist);
}

float Sound::MusicVolume() {
    return studio->musicVolume;
}

void Sound::SetMusicVolume(float volume) {
    studio->musicVolume = Clamp01(volume);
}

float Sound::BusVolume(std::string_view bus) {
    const SoundBus* found = LookUp(studio->catalogue.buses, "bus", bus);
    return found ? found->volume : 0;
}

void Sound::SetBusVolume(std::string_view bus, float volume) {
    // Voices point at this same bus, so sounds already playing take the new volume when the next
    // Step updates their channels.
    if (SoundBus* found = LookUp(studio->catalogue.buses, "bus", bus)) found->volume = Clamp01(volume);
}

bool Sound::HasGroup(std::string_view group) {
    return studio->catalogue.groups.Contains(std::string(group));
}

Event<const PlayedSound&>& Sound::OnPlayed() {
    return studio->played;
}

int Sound::PlayCount(std::string_view group) {
    const int* count = studio->playCounts.Find(std::string(group));
    return count ? *count : 0;
}

bool Sound::IsLoopingOn(std::string_view group, Ref<SceneObject> object) {
    return studio->voices.IsLooping(group, object);
}

const List<std::string>& Sound::UnknownNames() {
    return studio->unknownNames;
}

bool Sound::OpenLoopback() {
    // A second call finds the loopback speaker in place and returns true again.
    if (!studio->speaker) {
        studio->speaker = Speaker::OpenLoopback();
        studio->isLoopback = studio->speaker != nullptr;
    }
    return studio->isLoopback;
}

List<float> Sound::ReadLoopback(float seconds) {
    return studio->isLoopback ? studio->speaker->Render(seconds) : List<float>();
}

void Sound::Step() {
    if (!studio.Exists()) return;
    Speaker* speaker = studio->speaker.get();
    const Ref<AudioListener> listener = studio->listeners.empty() ? nullptr : studio->listeners.back();
    const Vec3 ears = listener ? listener->Position() : Vec3();

    // Runs without a speaker too, so that silent loops are dropped once their object is gone and
    // IsLoopingOn stays right.
    studio->voices.Advance(ears, speaker);
    if (!speaker) return;
    speaker->SetListener(ears, listener ? listener->Rotation() : Quat());
    AdvanceMusic(*speaker);
}

void AudioListener::OnEnable() {
    studio->listeners.push_back(this);
}

void AudioListener::OnDisable() {
    // The listener enabled before this one, if still enabled, becomes the last in the list and
    // takes over.
    studio->listeners.Remove(this);
}

void PlaylistPlayer::Play(std::string_view playlist) {
    if (playlist.empty()) return;
    LookUp(studio->catalogue.playlists, "playlist", playlist);
    current = playlist;
    // The new count makes Music see the old track as unwanted, even for the same playlist, so that
    // one fades out while a fresh one fades in. After an unknown name the old music just fades
    // out.
    ++startCount;
}

void PlaylistPlayer::OnEnable() {
    studio->players.push_back(this);
}

void PlaylistPlayer::OnDisable() {
    studio->players.Remove(this);
}

} // namespace engine

REFLECT(engine::AudioListener, engine::Component) {}

REFLECT(engine::PlaylistPlayer, engine::Component) {
    FIELDS(fadeTime);
}
