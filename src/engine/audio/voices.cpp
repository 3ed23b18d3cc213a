/*
 * Keeps the sounds that are playing and the loops that wait to be heard. Start adds a voice, and
 * Advance drops those that are over, moves the rest with their objects and gives or takes channels
 * by distance. A loop lives as long as its object is active, any other sound only as long as its
 * channel plays.
 */
#include "engine/audio/voices.h"

#include <algorithm>

namespace engine {

void Voices::Start(const PlayedSound& sound, const SoundGroup& group, const SoundBus& bus, Speaker* speaker) {
    Voice voice{sound, &group, &bus};
    if (voice.Loops() && IsLooping(sound.group, sound.followed)) return;
    if (speaker) TryToSound(voice, *speaker);
    // A single sound that got no channel is over already and is dropped; a loop stays and tries
    // again in Advance.
    if (!voice.IsOver()) voices.push_back(std::move(voice));
}

void Voices::Stop(std::string_view group, const Ref<SceneObject>& object) {
    // An unset object would otherwise match the sounds that follow nothing.
    if (!object.IsSet()) return;
    std::erase_if(voices, [&](const Voice& voice) {
        return voice.sound.followed == object && voice.sound.group == group;
    });
}

bool Voices::IsLooping(std::string_view group, const Ref<SceneObject>& object) const {
    return std::ranges::any_of(voices, [&](const Voice& voice) {
        return voice.Loops() && voice.sound.followed == object && voice.sound.group == group;
    });
}

void Voices::Advance(Vec3 listener, Speaker* speaker) {
    ears = listener;
    std::erase_if(voices, [](const Voice& voice) { return voice.IsOver(); });
    if (!speaker) return;

    for (Voice& voice : voices) {
        if (voice.sound.followed) voice.sound.position = voice.sound.followed->Position();
        if (!voice.channel) {
            TryToSound(voice, *speaker);
        } else if (voice.Loops() && !IsInRange(voice)) {
            // Frees the channel for others; back in range, the loop starts from its beginning.
            voice.channel.reset();
        } else {
            voice.UpdateChannel();
        }
    }
}

bool Voices::IsInRange(const Voice& voice) const {
    return !voice.sound.position || Distance(*voice.sound.position, ears) < voice.group->range;
}

void Voices::TryToSound(Voice& voice, Speaker& speaker) {
    const SoundGroup& group = *voice.group;
    const auto isRival = [&](const Voice& other) { return other.group == &group && other.channel; };
    // With four voices allowed and four channels sounding, a fifth gets none.
    if (!IsInRange(voice) || std::ranges::count_if(voices, isRival) >= group.voices) return;

    voice.channel = speaker.Prepare(group.clip);
    if (!voice.channel) return;
    voice.UpdateChannel();
    // A spread of 0.1 gives a pitch between 0.9 and 1.1.
    voice.channel->Start(1 + pitches.Range(-group.pitchSpread, group.pitchSpread), voice.Loops());
}

bool Voices::Voice::IsOver() const {
    if (Loops()) return !sound.followed || !sound.followed->ActiveInHierarchy();
    return !channel || channel->HasEnded();
}

void Voices::Voice::UpdateChannel() const {
    channel->SetGain(sound.volume * group->volume * bus->Gain());
    if (sound.position) channel->Place(*sound.position, group->range);
}

} // namespace engine
