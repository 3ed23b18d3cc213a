#pragma once

// A tween changes something over time. It plays as soon as it is made, on game time, eased OutQuad, and
// reads its start value when it first moves. It ends quietly, calling nothing, once its target or tag is
// gone.
//
//     Tweens::Scale(lid, 0, 0.7f).Eased(Ease::InOutCirc).OnComplete(this, &Crate::Vanish);
//     co_await Tweens::Sequence().ThenWait(0.5f).Then(rise).With(fade).InRealTime();

#include <functional>
#include <memory>

#include "engine/async/wait.h"
#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace engine {

class SceneObject;
struct Timeline;

/// The target or tag of a tween: a Ref, an object, or a pointer to either an engine object or a plain one.
/// A plain object that is not shared must kill its tweens before it goes.
class TweenOwner {
public:
    TweenOwner() = default;
    TweenOwner(const UntypedRef& owner) : object(owner) {}
    TweenOwner(const Object& owner) : object(&owner) {}

    template <class T>
    TweenOwner(T* owner) : watch(owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            object = UntypedRef(owner);
        } else {
            address = owner;
        }
    }

    bool IsGone() const { return object.IsGone() || watch.IsGone(); }
    /// An empty owner is nobody, not even another empty one.
    bool Is(const TweenOwner& other) const {
        return object.IsSet() ? object == other.object : address && address == other.address;
    }
    const UntypedRef& EngineObject() const { return object; }

private:
    UntypedRef object;
    const void* address = nullptr;
    detail::OwnerWatch watch;
};

enum class LoopStyle { Restart, BackAndForth };

/// A handle to a tween or a sequence. Every call is harmless on an empty handle and after the tween's end.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<Timeline> played) : timeline(std::move(played)) {}

    // Settings

    /// A sequence has no easing of its own.
    Tween Eased(Ease ease) const;
    /// Waits once, before the first pass.
    Tween Delayed(float seconds) const;
    /// The number of passes, or Forever.
    Tween Looped(int passes = Forever, LoopStyle style = LoopStyle::Restart) const;
    /// Independent of the time scale.
    Tween InRealTime(bool realTime = true) const;
    /// Lets Tweens::Kill find it by `tag` as well as by its target.
    Tween Tagged(TweenOwner tag) const;
    /// Completion only pauses it, so that it can be played again.
    Tween Kept(bool kept = true) const;

    // Actions, each made from whatever a Handler is made from. One that throws ends the tween.

    /// After each change of the value.
    template <class... HandlerParts>
    Tween OnUpdate(HandlerParts... parts) const {
        return On(Moment::Update, Action(std::move(parts)...));
    }
    /// At the end of the last pass.
    template <class... HandlerParts>
    Tween OnComplete(HandlerParts... parts) const {
        return On(Moment::Complete, Action(std::move(parts)...));
    }
    /// When it is killed, which follows completion unless it is kept.
    template <class... HandlerParts>
    Tween OnKill(HandlerParts... parts) const {
        return On(Moment::Kill, Action(std::move(parts)...));
    }

    // Building a sequence. A member keeps its easing, delay, passes (Forever counts as one) and its update
    // and completion actions; from then on only the sequence controls it, and ends when its target goes.

    /// Begins when all that was added so far has ended.
    Tween Then(const Tween& member) const;
    /// Begins together with the member added last.
    Tween With(const Tween& member) const;
    Tween ThenWait(float seconds) const;

    // Control

    /// False once killed, and once complete unless kept.
    bool IsAlive() const;
    /// Alive and moving, or waiting out its delay.
    bool IsPlaying() const;

    /// The tween's own time scale, on top of the game's.
    void SetTimeScale(float scale) const;
    void Pause() const;
    /// Goes on forwards from where it stands.
    void Play() const;
    /// Runs back to its start and pauses there.
    void PlayBackwards() const;
    /// Shows the start value at once and plays forwards, delay included.
    void Restart() const;
    /// Jumps to the end inside this call. An endless tween has none, and is killed instead.
    void Complete() const;
    /// Stops it for good where it stands.
    void Kill() const;

    struct EndWait : Wait {
        bool isOver = false;
        bool await_ready() const { return isOver; }
    };

    /// Goes on once the tween is complete or has ended in any other way: at once if it has, else among the
    /// waits that follow.
    EndWait operator co_await() const;

private:
    enum class Moment { Update, Complete, Kill };

    Tween On(Moment moment, Action action) const;

    std::weak_ptr<Timeline> timeline;
};

/// A jitter around the value that its target has at the start, where it also ends.
struct Shake {
    float duration = 0.5f;
    /// The size of the first swing, in the units of what is shaken.
    float strength = 1;
    /// Swings per second. There are always at least two: out and back.
    int vibrato = 10;
    /// How far, in degrees, a swing may stray from the opposite of the one before.
    float randomness = 90;
    bool fadeOut = true;
};

/// Making a tween for an empty or dead Ref gives an empty handle. Those of widgets are in widget_tweens.h.
namespace Tweens {

Tween Sequence();

// Values. `set` may capture the owner as `this`.

Tween Value(TweenOwner owner, float from, float to, float duration, std::function<void(float)> set);
Tween Value(TweenOwner owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
Tween Value(TweenOwner owner, Color from, Color to, float duration, std::function<void(Color)> set);
/// Passes the nearest whole number.
Tween Count(TweenOwner owner, int from, int to, float duration, std::function<void(int)> set);

// Poses. The object is the target. A tween of some axes leaves the others free.

Tween Move(Ref<SceneObject> object, Vec3 to, float duration);
Tween MoveY(Ref<SceneObject> object, float to, float duration);
Tween MoveLocal(Ref<SceneObject> object, Vec3 to, float duration);
Tween MoveLocalY(Ref<SceneObject> object, float to, float duration);
/// From where it stands through the points, in straight lines. The easing applies to the distance covered.
Tween MoveAlong(Ref<SceneObject> object, List<Vec3> points, float duration);

Tween Rotate(Ref<SceneObject> object, Quat to, float duration);
/// Turns to face the point, whatever its height, and ends upright.
Tween TurnToward(Ref<SceneObject> object, Vec3 point, float duration);

Tween Scale(Ref<SceneObject> object, Vec3 to, float duration);
Tween Scale(Ref<SceneObject> object, float to, float duration);
Tween ScaleXY(Ref<SceneObject> object, float to, float duration);

/// A shake is linear unless it is given an easing. A widget turns in the plane of the screen only.
Tween ShakeRotation(Ref<SceneObject> object, Shake shake);
Tween ShakeScale(Ref<SceneObject> object, Shake shake);

/// Kills the tweens with this target or tag. A sequence answers to its own tag only.
void Kill(const TweenOwner& owner);
/// Completes them first.
void CompleteAndKill(const TweenOwner& owner);

/// Shows the state at an eased progress, which runs from 0 to 1 and may overshoot.
using Motion = std::function<void(float progress)>;

/// What all others are made of. `begin` runs once, when the tween first moves.
Tween Custom(TweenOwner target, float duration, std::function<Motion()> begin);

/// The value at an eased progress; exactly `to` at 1.
template <class T>
T Blend(const T& from, const T& to, float progress) {
    return progress == 1 ? to : LerpUnclamped(from, to, progress);
}

/// Any property of an engine object: `Property(light, &Light::Range, &Light::SetRange, 5.f, duration)`.
template <class T, class Get, class Set, class V>
Tween Property(Ref<T> target, Get get, Set set, V to, float duration) {
    if (!target) return {};
    return Custom(target, duration, [=]() -> Motion {
        const V from = std::invoke(get, *target);
        return [=](float progress) { std::invoke(set, *target, Blend(from, to, progress)); };
    });
}

/// The Runtime's step: advances all tweens by this frame, oldest first. Those it makes wait for the next.
void Advance();

} // namespace Tweens

} // namespace engine
