/*
 * Turns the fields of the component into a tween between two Vec3 values. Restart works out both
 * ends from the mode, shows the start and gives the tween a setter that calls Write; OnStart does
 * the same through Restart unless a tween was made earlier. Read and Write map a property to and
 * from a Vec3 and must agree, so a new property needs a case in both.
 */
#include "engine/tween/tween_animation.h"

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Brings each angle to the near side of zero: 350 degrees becomes -10, so a tween to 0 turns by 10
// degrees and not by 350.
Vec3 SignedEulerAngles(Quat rotation) {
    const Vec3 angles = EulerAngles(rotation);
    return {DeltaAngle(0, angles.x), DeltaAngle(0, angles.y), DeltaAngle(0, angles.z)};
}

void CheckAnimation(const TweenAnimation& animation, const ReportMistake& report) {
    if (animation.duration < 0 || animation.delay < 0) report("expected a duration and a delay of 0 or more");

    const SceneObject& object = animation.target ? *animation.target : animation.Node();
    // Read and Write use the Graphic when there is no CanvasGroup, so Alpha needs one of the two.
    const bool canFade = object.GetComponent<CanvasGroup>() || object.GetComponent<Graphic>();
    if (animation.property == TweenAnimation::Property::Alpha && !canFade) {
        report("expected a CanvasGroup, an Image or a Text to fade");
    }
}

} // namespace

void TweenAnimation::OnStart() {
    // An own value means that Restart has already run, and a second one would throw away the
    // progress made since.
    if (ownValue) return;
    Restart();
    if (!autoPlay) tween.Pause();
}

void TweenAnimation::Restart() {
    if (!active || target.IsGone()) return;
    if (!ownValue) ownValue = Read();

    const Vec3 given = property == Property::Alpha ? Vec3(alpha) : value;
    const Vec3 from = mode == Mode::From ? given : *ownValue;
    // With an own value of 5 and a given 2, To runs from 5 to 2, From runs from 2 to 5 and By runs
    // from 5 to 7.
    const Vec3 to = mode == Mode::From ? *ownValue : mode == Mode::By ? *ownValue + given : given;

    // The old tween must go first, or both would write the same property.
    tween.Kill();
    // Shows the start at once, even while the delay runs or the tween is paused by OnStart.
    Write(from);
    // The setter captures this component, while the target may be another object. The tag ends the
    // tween when the component goes, before the setter could reach it.
    tween = Tweens::Value(Target(), from, to, duration, [this](Vec3 state) { Write(state); })
                .Tagged(this)
                .Eased(ease)
                .Delayed(delay)
                .Looped(loops, loopStyle)
                .InRealTime(realTime)
                .Kept(!autoKill)
                .OnComplete(this, [this] { onComplete.Raise(); });
}

Vec3 TweenAnimation::Read() const {
    const SceneObject& object = Target();
    switch (property) {
        case Property::Position: {
            const Ref<Widget> widget = object.GetComponent<Widget>();
            return widget ? Vec3(widget->AnchoredPosition(), 0) : object.LocalPosition();
        }
        case Property::Rotation: return SignedEulerAngles(object.LocalRotation());
        case Property::Scale: return object.LocalScale();
        case Property::Alpha: {
            const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
            return Vec3(group ? group->Alpha() : object.GetComponent<Graphic>()->GetColor().a);
        }
    }
    return {};
}

void TweenAnimation::Write(Vec3 state) const {
    SceneObject& object = Target();
    switch (property) {
        case Property::Position: {
            const Ref<Widget> widget = object.GetComponent<Widget>();
            return widget ? widget->SetAnchoredPosition(Vec2(state)) : object.SetLocalPosition(state);
        }
        // The angles are blended one by one and made a rotation only here, so By with 360 degrees
        // makes a full turn.
        case Property::Rotation: return object.SetLocalRotation(Euler(state));
        case Property::Scale: return object.SetLocalScale(state);
        case Property::Alpha: {
            if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>())
                return group->SetAlpha(state.x);
            Graphic& graphic = *object.GetComponent<Graphic>();
            // An easing may overshoot, hence the clamp. The colour is read afresh so that only its
            // alpha changes.
            return graphic.SetColor(graphic.GetColor().WithAlpha(Clamp01(state.x)));
        }
    }
}

} // namespace engine

REFLECT(engine::TweenAnimation, engine::Component) {
    FIELDS(target, property, mode, value, alpha, duration, delay, ease, loops, loopStyle, realTime, active,
           autoPlay, autoKill, onComplete);
    METHODS(Restart, PlayBackwards);
    type.Check(&CheckAnimation);
}
REFLECT_ENUM(engine::TweenAnimation::Property, Position, Rotation, Scale, Alpha);
REFLECT_ENUM(engine::TweenAnimation::Mode, To, From, By);
REFLECT_ENUM(engine::LoopStyle, Restart, BackAndForth);
