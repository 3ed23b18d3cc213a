/*
 * Reads keyed clips from content and plays them as offsets from the rest pose. ReadLiteral checks
 * the keys of a channel, ClipTrack turns them into a smooth curve, and Clip gathers a track for
 * each channel that it moves, giving new bones a place in the shared list. In play, AddTo blends
 * the sampled tracks into a pose, while Played and ForEachEvent cover the stretch of time between
 * two moments.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/reflect.h"

namespace engine {

namespace {

// A run of `count` channels from `first` on, so that "scale" can set three with one list of keys.
struct ChannelName {
    std::string_view name;
    int first;
    int count = 1;
};

constexpr ChannelName ChannelNames[] = {
    {"x", BoneChannel::X},           {"y", BoneChannel::Y},
    {"z", BoneChannel::Z},           {"pitch", BoneChannel::Pitch},
    {"yaw", BoneChannel::Yaw},       {"roll", BoneChannel::Roll},
    {"scaleX", BoneChannel::ScaleX}, {"scaleY", BoneChannel::ScaleY},
    {"scaleZ", BoneChannel::ScaleZ}, {"scale", BoneChannel::ScaleX, 3},
};

const ChannelName* FindChannel(std::string_view name) {
    for (const ChannelName& channel : ChannelNames) {
        if (channel.name == name) return &channel;
    }
    return nullptr;
}

// Pose index 13 is the second bone's yaw, as 13 % 9 is 4.
bool IsAngle(int poseIndex) {
    const int channel = poseIndex % BoneChannel::Count;
    return channel >= BoneChannel::Pitch && channel <= BoneChannel::Roll;
}

bool IsScale(int poseIndex) {
    return poseIndex % BoneChannel::Count >= BoneChannel::ScaleX;
}

/// The harmonic mean, and level at a turning point: the choice that cannot overshoot.
float SlopeBetween(float before, float after) {
    // Slopes of 1 and 3 give 6 / 4 = 1.5. The test for a positive product also keeps the sum from
    // being 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

[[noreturn]] void ThrowBadKeys() {
    throw std::invalid_argument(
        "expected a number, a list of numbers, or a list of [time, value] with times rising from 0 to 1");
}

Curve::Key ReadTimedKey(const Json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) ThrowBadKeys();
    return {json[0].get<float>(), json[1].get<float>()};
}

} // namespace

void ReadLiteral(const Json& json, KeyList& value) {
    const Json list = json.is_number() ? Json::array({json}) : json;
    if (!list.is_array() || list.empty()) ThrowBadKeys();
    // The first item decides the form of the whole list, and a mixture is refused.
    value = {.timed = list[0].is_array()};
    for (const Json& each : list) {
        if (!value.timed) {
            if (!each.is_number()) ThrowBadKeys();
            // The time is a placeholder. ClipTrack spaces these keys out, since that depends on
            // whether the clip loops.
            value.keys.push_back({0, each.get<float>()});
            continue;
        }
        const Curve::Key key = ReadTimedKey(each);
        // Times must rise strictly, because WorkOutSlopes divides by the gap between neighbours.
        const bool rises = value.keys.empty() ? key.time >= 0 : key.time > value.keys.back().time;
        if (!rises || key.time > 1) ThrowBadKeys();
        value.keys.push_back(key);
    }
}

ClipTrack::ClipTrack(int poseIndex, const KeyList& list, bool loop) : index(poseIndex), loops(loop) {
    const auto count = static_cast<float>(list.keys.size());
    // Four values in a loop sit at 0, 0.25, 0.5 and 0.75, leaving a last gap for the way back to
    // the first. Without a loop they sit at 0, 1/3, 2/3 and 1. The max keeps a single value from
    // dividing by 0.
    const float gaps = loop ? count : std::max(count - 1, 1.f);
    // Content gives scale as a factor but a pose holds offsets, so a scale of 1.2 is stored as
    // 0.2.
    const float atRest = IsScale(index) ? 1 : 0;
    for (const auto [time, value] : list.keys) {
        keys.push_back({list.timed ? time : static_cast<float>(keys.size()) / gaps, value - atRest});
    }
    if (keys.size() < 2) return;

    // Closes the loop: a first key at 0.2 is repeated at 1.2. Keys that already run from 0 to 1
    // need no repeat.
    const Key again{keys.front().time + 1, keys.front().value};
    if (loop && keys.back().time < again.time) keys.push_back(again);
    WorkOutSlopes();
}

void ClipTrack::WorkOutSlopes() {
    const auto slopeAfter = [this](std::size_t i) {
        return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    };
    const std::size_t last = keys.size() - 1;
    for (std::size_t i = 1; i < last; ++i) keys[i].slope = SlopeBetween(slopeAfter(i - 1), slopeAfter(i));
    // The ends of a loop are the same moment, so they share a slope made from the last and first
    // gaps. Without a loop both ends stay level.
    if (loops) keys.front().slope = keys.back().slope = SlopeBetween(slopeAfter(last - 1), slopeAfter(0));
}

float ClipTrack::Sample(float phase) const {
    // A phase before the first key belongs to the closing gap. With that key at 0.2, phase 0.1 is
    // looked up as 1.1.
    if (loops && phase < keys.front().time) phase += 1;
    if (phase <= keys.front().time) return keys.front().value;
    if (phase >= keys.back().time) return keys.back().value;

    const Key* from = keys.data();
    while (from[1].time < phase) ++from;
    const Key& to = from[1];
    const float span = to.time - from->time;
    const float t = (phase - from->time) / span;
    // A cubic Hermite curve, split into an eased step between the values and this part for the
    // slopes. It is 0 at t = 0 and t = 1, so the curve meets its keys exactly.
    const float bend = span * t * (1 - t) * (from->slope * (1 - t) - to.slope * t);
    return LerpUnclamped(from->value, to.value, t * t * (3 - 2 * t)) + bend;
}

Clip::Clip(const ClipDefinition& definition, List<std::string>& bones, const ReportMistake& report)
    : length(definition.length),
      move(definition.move),
      turn(definition.turn),
      loop(definition.loop),
      events(definition.events) {
    if (length <= 0) {
        report("length: expected seconds above 0");
        length = 1;
    }
    for (const ClipEvent& event : events) {
        if (event.at < 0 || event.at > 1) report("events: expected \"at\" from 0 to 1");
    }
    // ForEachEvent relies on this order.
    std::ranges::sort(events, {}, &ClipEvent::at);

    for (const auto& [name, list] : definition.keys) {
        // The last dot counts, so a bone name may contain dots: "Arm.L.pitch" is the pitch of
        // "Arm.L".
        const std::size_t dot = name.rfind('.');
        const ChannelName* channel = dot == std::string::npos ? nullptr : FindChannel(name.substr(dot + 1));
        if (!channel) {
            report("keys: \"" + name + "\" is not a bone with .x .y .z .pitch .yaw .roll or .scale[X|Y|Z]");
            continue;
        }
        // A list that failed to load has been reported already.
        if (list.keys.empty()) continue;

        const std::string bone = name.substr(0, dot);
        if (!bones.Contains(bone)) bones.push_back(bone);
        // For the third bone "scale" starts at 2 * 9 + 6 = 24 and makes tracks 24, 25 and 26.
        const int first = bones.IndexOf(bone) * BoneChannel::Count + channel->first;
        for (int i = 0; i < channel->count; ++i) tracks.emplace_back(first + i, list, loop);
    }
}

void Clip::AddTo(std::span<float> pose, std::span<const float> below, double time, float weight) const {
    const auto phase = static_cast<float>(loop ? time - std::floor(time) : std::min(time, 1.0));
    for (const ClipTrack& track : tracks) {
        const int index = track.PoseIndex();
        float value = track.Sample(phase);
        // A fade out of a full spin must not wind it back.
        if (std::abs(value) > 180 && IsAngle(index)) value = DeltaAngle(0, value);
        // Adding the difference from `below` lets clips be summed in any order. If pose and below
        // are both 10, clips at 20 and 40 with weights of 0.5 add 5 and 15, which gives 30.
        pose[index] += (value - below[index]) * weight;
    }
}

float Clip::Played(double from, double to) const {
    // From 0.8 to 1.3 a clip that does not loop moved for 0.2 of its length, a looping one for
    // 0.5.
    return static_cast<float>(loop ? to - from : std::min(to, 1.0) - std::min(from, 1.0));
}

void Clip::ForEachEvent(double from, double to, const std::function<void(const ClipEvent&)>& fire) const {
    // An event fires as its moment is reached, so that a transition that tests for that time comes after it.
    // An event at 1 of a round falls where the next begins, so the round before `from`'s is looked at too.
    const int firstRound = loop ? std::max(FloorToInt(from) - 1, 0) : 0;
    const int lastRound = loop ? FloorToInt(to) : 0;
    for (int round = firstRound; round <= lastRound; ++round) {
        for (const ClipEvent& event : events) {
            const double time = static_cast<double>(round) + event.at;
            // Leaving out `from` and including `to` means that steps laid end to end fire an event
            // once. From 0.9 to 1.1 in a loop, an event at 1 fires in round 0 and an event at 0 in
            // round 1, both at time 1.
            if (time > from && time <= to) fire(event);
        }
    }
}

} // namespace engine

REFLECT(engine::ClipEvent) {
    FIELDS(at, call);
}

REFLECT(engine::ClipDefinition) {
    FIELDS(length, loop, keys, move, turn, events);
}
