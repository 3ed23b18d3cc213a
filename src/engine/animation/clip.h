#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/dictionary.h"
#include "engine/base/json_fwd.h"
#include "engine/base/math.h"
#include "engine/content/type_info.h"

namespace engine {

/// A pose is a row of offsets from the rest pose: these channels of one bone after another.
namespace BoneChannel {
enum : int { X, Y, Z, Pitch, Yaw, Roll, ScaleX, ScaleY, ScaleZ, Count };
}

/// The keys of one channel as content gives them: a value, evenly spaced values, or [time, value] pairs.
struct KeyList {
    std::vector<Curve::Key> keys;
    bool timed = false;
};

void ReadLiteral(const Json& json, KeyList& value);

/// Calls a method of the components beside the animator.
struct ClipEvent {
    float at = 0; ///< As a share of the clip.
    std::string call;
};

/// A clip as content gives it.
struct ClipDefinition {
    float length = 1;
    bool loop = false;
    /// By "Bone.channel".
    Dictionary<std::string, KeyList> keys;
    /// The root motion of one play, spread evenly over it.
    Vec3 move;
    float turn = 0;
    List<ClipEvent> events;
};

/// A smooth line through the keys of one channel, which never swings beyond them.
class ClipTrack {
public:
    ClipTrack(int poseIndex, const KeyList& list, bool loop);

    int PoseIndex() const { return index; }
    float Sample(float phase) const;

private:
    struct Key {
        float time = 0;
        float value = 0;
        float slope = 0;
    };

    void WorkOutSlopes();

    std::vector<Key> keys;
    int index;
    bool loops;
};

/// A clip that is ready to play. Times are in clip lengths since its start.
class Clip {
public:
    /// Adds the bones that it moves to `bones`, whose order is that of a pose.
    Clip(const ClipDefinition& definition, List<std::string>& bones, const ReportMistake& report);

    /// Takes the channels that it has keys for a `weight` of the way from `below` to its own values.
    void AddTo(std::span<float> pose, std::span<const float> below, double time, float weight) const;

    /// How much of the time between the two it spent moving.
    float Played(double from, double to) const;
    /// Calls `fire` for each event after `from` and at or before `to`, in order, once for each time round. A
    /// `from` below 0 takes in the events at 0.
    void ForEachEvent(double from, double to, const std::function<void(const ClipEvent&)>& fire) const;
    bool HasEvents() const { return !events.empty(); }

    float length;
    Vec3 move;
    float turn;

private:
    bool loop;
    std::vector<ClipTrack> tracks;
    List<ClipEvent> events;
};

} // namespace engine
