// The tweens of values and poses.

#include <algorithm>

#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/widget.h"

namespace engine::Tweens {

namespace {

// Both ends are fixed when the tween is made, unlike in Animate, where the start is read when the
// motion begins.
template <class T>
Tween Between(TweenOwner owner, T from, T to, float duration, std::function<void(T)> set) {
    const Motion motion = [from, to, set = std::move(set)](float progress) {
        set(Blend(from, to, progress));
    };
    return Custom(std::move(owner), duration, [motion] { return motion; });
}

/// A tween of an object whose motion `plan` works out from the object's state at the start.
template <class Plan>
Tween Animate(Ref<SceneObject> object, float duration, Plan plan) {
    // Without an object there is nothing to plan from, so the plan is never stored. Otherwise the
    // object is also the tween's owner, which ends the tween when it is gone.
    return object ? Custom(object, duration, std::move(plan)) : Tween();
}

using Getter = Vec3 (SceneObject::*)() const;
using Setter = void (SceneObject::*)(Vec3);

/// Only the axes from `first` to `last` of a vector property.
Tween Axes(Ref<SceneObject> object, Getter get, Setter set, int first, int last, float to, float duration) {
    // The start is read once, but the whole vector is read again at every step and only the chosen
    // axes are replaced. Another tween can thus move x and z while MoveY moves y.
    return Animate(object, duration, [=] {
        return [=, from = std::invoke(get, *object)](float progress) {
            Vec3 value = std::invoke(get, *object);
            for (int axis = first; axis <= last; ++axis) value[axis] = Blend(from[axis], to, progress);
            std::invoke(set, *object, value);
        };
    });
}

constexpr int X = 0;
constexpr int Y = 1;

// Reads the start rotation at the moment of the call, so it has to be called from within a plan
// and not when the tween is made.
Motion Turning(Ref<SceneObject> object, Quat to) {
    return [=, from = object->Rotation()](float progress) { object->SetRotation(Slerp(from, to, progress)); };
}

float LengthOf(const List<Vec3>& path) {
    float length = 0;
    for (int i = 1; i < path.Count(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

// Walks the legs, taking each one's length off the distance. With legs of 3 and 4, a distance of 5
// leaves 2 for the second leg, which is its middle. A distance past the end gives the last point,
// so the path must hold at least one.
Vec3 PointAlong(const List<Vec3>& path, float distance) {
    for (int i = 1; i < path.Count(); ++i) {
        const float leg = Distance(path[i - 1], path[i]);
        // Repeated points make a leg of length 0. A curve that dips below 0 makes the distance
        // negative, and without the first test that would divide by zero.
        if (leg > 0 && distance < leg) return Lerp(path[i - 1], path[i], distance / leg);
        distance -= leg;
    }
    return path.back();
}

/// Shakes are only for the eye, so they leave the game's draws alone.
struct ShakeRandom : RandomGenerator {
    // The complement is never equal to the seed itself, so the shakes do not start from the same
    // one.
    ShakeRandom() : RandomGenerator(~Application::Settings().seed) {}
};

PerRun<ShakeRandom> shakeRandom;

// Any heading, but at most 60 degrees up or down, which keeps the direction away from the
// vertical.
Vec3 RandomDirection() {
    const float pitch = shakeRandom->Range(-60.f, 60.f);
    return Euler(pitch, shakeRandom->Range(0.f, 360.f), 0) * Axis::Forward;
}

/// The offsets that a shake passes through at even intervals, from zero to zero. With an `axis` all lie on
/// it.
List<Vec3> PlanSwings(const Shake& shake, std::optional<Vec3> axis) {
    // Two swings at least, so that one offset lies between the zeros at the ends. A vibrato of 10
    // over 0.5 seconds gives 5 swings: a zero, 4 offsets and a zero.
    const int swings = std::max(2, ToInt(static_cast<float>(shake.vibrato) * shake.duration));
    List<Vec3> offsets{Vec3()};
    Vec3 direction = axis ? *axis : RandomDirection();
    for (int i = 0; i < swings - 1; ++i) {
        // Fading falls in even steps: with 5 swings the offsets have shares of 1, 0.8, 0.6 and
        // 0.4.
        const float share = shake.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(swings) : 1;
        offsets.push_back(direction * shake.strength * share);
        const float stray = shakeRandom->Range(-shake.randomness, shake.randomness);
        // Each offset lies on the other side of rest from the last. Without an axis it also strays
        // from the exact opposite by up to `randomness` degrees.
        direction = axis ? -direction : AngleAxis(stray, RandomDirection()) * -direction;
    }
    offsets.emplace_back();
    return offsets;
}

Vec3 OffsetAt(const List<Vec3>& offsets, float progress) {
    const float place = Clamp01(progress) * static_cast<float>(offsets.Count() - 1);
    // At progress 1 the place is the last offset itself, which starts no swing. With 6 offsets the
    // place is 5, the swing is held at 4 and `within` becomes 1, which gives the closing zero.
    const int swing = std::min(ToInt(place), offsets.Count() - 2);
    // Each swing is eased on its own, so the motion slows down at every turning point.
    const float within = ApplyEase(Ease::InOutSine, place - static_cast<float>(swing));
    return Blend(offsets[swing], offsets[swing + 1], within);
}

} // namespace

Tween Value(TweenOwner owner, float from, float to, float duration, std::function<void(float)> set) {
    return Between(std::move(owner), from, to, duration, std::move(set));
}

Tween Value(TweenOwner owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
    return Between(std::move(owner), from, to, duration, std::move(set));
}

Tween Value(TweenOwner owner, Color from, Color to, float duration, std::function<void(Color)> set) {
    return Between(std::move(owner), from, to, duration, std::move(set));
}

// The span is taken in double because the difference of two ints may not fit an int: from
// -2000000000 to 2000000000 it is 4000000000.
Tween Count(TweenOwner owner, int from, int to, float duration, std::function<void(int)> set) {
    // A float cannot hold every int.
    const double span = static_cast<double>(to) - from;
    return Value(std::move(owner), 0, 1, duration, [from, span, set = std::move(set)](float progress) {
        set(RoundToInt(from + span * progress));
    });
}

Tween Move(Ref<SceneObject> object, Vec3 to, float duration) {
    return Property(object, &SceneObject::Position, &SceneObject::SetPosition, to, duration);
}

Tween MoveY(Ref<SceneObject> object, float to, float duration) {
    return Axes(object, &SceneObject::Position, &SceneObject::SetPosition, Y, Y, to, duration);
}

Tween MoveLocal(Ref<SceneObject> object, Vec3 to, float duration) {
    return Property(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, duration);
}

Tween MoveLocalY(Ref<SceneObject> object, float to, float duration) {
    return Axes(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, Y, Y, to, duration);
}

// The path starts from where the object is when the motion begins, not where it was when the tween
// was made. Without any points that position is the whole path and the object stays there.
Tween MoveAlong(Ref<SceneObject> object, List<Vec3> points, float duration) {
    return Animate(object, duration, [object, points = std::move(points)] {
        List<Vec3> path = points;
        path.Insert(0, object->Position());
        return [object, path, length = LengthOf(path)](float progress) {
            // The end is set directly, because rounding in the sum of the legs could leave
            // PointAlong slightly short of it.
            object->SetPosition(progress == 1 ? path.back() : PointAlong(path, length * progress));
        };
    });
}

Tween Rotate(Ref<SceneObject> object, Quat to, float duration) {
    return Animate(object, duration, [=] { return Turning(object, to); });
}

// The heading is worked out once, at the start; an object that moves during the turn does not
// correct it.
Tween TurnToward(Ref<SceneObject> object, Vec3 point, float duration) {
    return Animate(object, duration, [=] {
        const Vec3 direction = Normalize(Flat(point - object->Position()));
        // A zero direction names no heading, so the object then turns to the rotation it already
        // has.
        return Turning(object, direction == Vec3() ? object->Rotation() : LookRotation(direction));
    });
}

Tween Scale(Ref<SceneObject> object, Vec3 to, float duration) {
    return Property(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, duration);
}

Tween Scale(Ref<SceneObject> object, float to, float duration) {
    return Scale(object, Vec3(to), duration);
}

// Both axes go to the same value, each from its own start, and z is left as it is.
Tween ScaleXY(Ref<SceneObject> object, float to, float duration) {
    return Axes(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, X, Y, to, duration);
}

// The offsets are Euler angles, so the strength is in degrees. A widget swings about the forward
// axis only, which keeps it in its plane.
Tween ShakeRotation(Ref<SceneObject> object, Shake shake) {
    const auto plan = [=] {
        const auto axis = object->GetComponent<Widget>() ? std::optional(Axis::Forward) : std::nullopt;
        return [object, rest = object->LocalRotation(), offsets = PlanSwings(shake, axis)](float progress) {
            object->SetLocalRotation(rest * Euler(OffsetAt(offsets, progress)));
        };
    };
    // Linear replaces the default OutQuad, which would crowd the swings into the beginning;
    // OffsetAt does the easing of each swing. The last offset is zero, so the object ends at its
    // rest rotation.
    return Animate(object, shake.duration, plan).Eased(Ease::Linear);
}

// The strength is added to the scale, not multiplied with it, and differs from axis to axis.
Tween ShakeScale(Ref<SceneObject> object, Shake shake) {
    const auto plan = [=] {
        return [object, rest = object->LocalScale(), offsets = PlanSwings(shake, std::nullopt)](
                   float progress) { object->SetLocalScale(rest + OffsetAt(offsets, progress)); };
    };
    return Animate(object, shake.duration, plan).Eased(Ease::Linear);
}

} // namespace engine::Tweens
