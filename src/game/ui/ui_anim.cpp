/*
 * Builds motions for panels, notices and buttons, and plays sets of authored animations. The show
 * motions put their target into its starting state at once and return a tween, whose completion
 * sets the exact final state. The button helpers all add their handlers through
 * AddButtonContiueClick. SequenceMgr collects its animations when it is created; after that,
 * playing and rewinding go by the one flag `played`.
 */
#include "game/ui/ui_anim.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "game/core/wait_time.h"

namespace Varn::UI::UIAnim {

namespace {

/// Changes the scale by `swell`, and springs back in the same time.
Tween Bounce(Ref<SceneObject> object, Vec3 swell, float time, Ease outward) {
    // Read at the call and not when the tween starts, so a delayed bounce also returns to the
    // scale of this moment.
    const Vec3 rest = object->LocalScale();
    return Tweens::Sequence()
        .Then(Tweens::Scale(object, rest + swell, time).Eased(outward))
        .Then(Tweens::Scale(object, rest, time).Eased(Ease::OutElastic))
        .InRealTime()
        .OnComplete(object, [object, rest] { object->SetLocalScale(rest); });
}

} // namespace

Tween DoShowAnim1_Move(Ref<CanvasGroup> target) {
    constexpr Vec3 Drop(0, 100, 0);
    SceneObject& object = target->Node();
    object.SetActive(true);
    // Taken before the drop, since both the move and the final correction lead back to it.
    const Vec3 rest = object.Position();
    object.SetPosition(rest - Drop);
    target->SetAlpha(0);
    // The move takes 0.2 seconds and the fade beside it 0.3, so the whole is over after 0.3.
    return Tweens::Sequence()
        .Then(Tweens::MoveY(object, rest.y, 0.2f).Eased(Ease::OutSine))
        .With(Tweens::Fade(target, 1, 0.3f).Eased(Ease::InSine))
        .InRealTime()
        .OnComplete(target, [target, rest] {
            target->SetAlpha(1);
            target->Node().SetPosition(rest);
        });
}

// The end is a scale of 1 on all axes, whatever scale the object had before the call.
Tween DoShowAnim_Scale(Ref<CanvasGroup> target, Vec3 initScale) {
    SceneObject& object = target->Node();
    object.SetActive(true);
    object.SetLocalScale(initScale);
    return Tweens::Sequence()
        .Then(Tweens::Scale(object, 1, 0.2f).Eased(Ease::OutBack))
        .InRealTime()
        .OnComplete(target, [target] { target->Node().SetLocalScale(Vec3(1)); });
}

Tween DoShowAnim2_ScaleY(Ref<CanvasGroup> target) {
    return DoShowAnim_Scale(target, {1, 0, 1});
}

Tween DoShowAnim3_ScaleX(Ref<CanvasGroup> target) {
    return DoShowAnim_Scale(target, {0, 1, 1});
}

Tween DoShowAnim4_ScaleAll(Ref<CanvasGroup> target) {
    return DoShowAnim_Scale(target, Vec3(0));
}

Tween DoShowNotifyAnim1(Ref<CanvasGroup> target, bool recyele, float time) {
    const Tween bounce = Bounce(target->Node(), {-0.2f, 0.2f, 0}, 0.5f, Ease::InElastic);
    // The random start keeps several notices from moving in step. A `time` of 3 gives a delay
    // between 2 and 4 seconds; one of 0.5 could give -0.5, which is raised to 0. Without
    // `recyele`, `time` has no effect.
    return recyele ? bounce.Delayed(std::max(Random::Range(time - 1, time + 1), 0.f)).Looped() : bounce;
}

Tween DoShowNotifyAnim2(Ref<CanvasGroup> target) {
    return Bounce(target->Node(), {0.3f, 0.3f, 0}, 0.4f, Ease::InSine);
}

Tween PlayPopupTipEffect(Ref<CanvasGroup> cg, int loops) {
    cg->SetAlpha(1);
    const Shake shake{.duration = 1, .strength = 40, .vibrato = 10, .randomness = 10, .fadeOut = true};
    return Tweens::Sequence().ThenWait(5).Then(Tweens::ShakeRotation(cg->Node(), shake)).Looped(loops);
}

} // namespace Varn::UI::UIAnim

namespace UIButtonHelper {

namespace {

constexpr float PressedScale = 0.95f;
constexpr float PressTime = 0.2f;

void Listen(Event<const PointerEvent&>& event, Action action) {
    event.Add([action](const PointerEvent&) { action(); });
}

// Letting go does not stop the wait; it clears the flag, which is read when the time is up. The
// button is tested too, as it may be gone by then.
Task RunIfStillHeld(Ref<Button> button, Shared<bool> held, float time, Action action) {
    co_await WaitTime(time, false);
    if (button && *held) action();
}

} // namespace

void AddButtonAnim(Ref<Button> btn, Ref<SceneObject> animTarget) {
    // Makes the pressed tint equal to the normal one, so that shrinking is the sole reaction.
    // Other kinds of transition are left alone.
    if (btn->transition == ControlTransition::ColorTint) btn->pressedColor = btn->normalColor;
    const Action press = [animTarget] {
        Tweens::ScaleXY(animTarget, PressedScale, PressTime).Eased(Ease::InOutBounce);
    };
    const Action release = [animTarget] { Tweens::ScaleXY(animTarget, 1, PressTime).Eased(Ease::OutBounce); };
    // Leaving the button counts as a release, or a finger that slides off would leave it small.
    AddButtonContiueClick(btn->Node(), press, release, release);
}

void AddButtonContiueClick(Ref<SceneObject> btn, Action downAction, Action upAction, Action exitAction) {
    // An existing trigger is reused, so handlers from earlier calls stay and the new ones join
    // them.
    EventTrigger& trigger = *btn->GetOrAddComponent<EventTrigger>();
    Listen(trigger.onDown, std::move(downAction));
    Listen(trigger.onUp, std::move(upAction));
    Listen(trigger.onExit, std::move(exitAction));
}

void AddLongPressFunction(Ref<Button> btn, float time, Action action) {
    // The handlers hold copies of this pointer, not of the flag, so the press, the release and the
    // wait see the same value.
    const Shared<bool> held = MakeShared<bool>(false);
    const Action press = [=] {
        *held = true;
        RunIfStillHeld(btn, held, time, action);
    };
    AddButtonContiueClick(btn->Node(), press, [held] { *held = false; }, nullptr);
}

} // namespace UIButtonHelper

void SequenceMgr::OnCreate() {
    anims = GetComponents<TweenAnimation>();
    for (const Ref<TweenAnimation>& anim : anims) {
        // From here on this component alone decides when the animations run. They must outlive
        // their end, because PlayBackwards rewinds them afterwards.
        anim->autoPlay = false;
        anim->autoKill = false;
        anim->realTime = true;
        if (!anim->Enabled()) anim->active = false;
        longest = std::max(longest, anim->delay + anim->duration);
    }
}

void SequenceMgr::OnEnable() {
    if (onEnableActive) Play();
}

// This also clears `played`, so the play at the next enabling starts without the pause for
// rewinding.
void SequenceMgr::OnDisable() {
    PlayBackwards();
}

void SequenceMgr::Play() {
    StartRoutine(PlayForward());
}

void SequenceMgr::PlayBackwards() {
    constexpr float RewindSpeed = 100;
    // Clearing the flag here makes a second call do nothing, such as the one from OnDisable after
    // an explicit rewind.
    if (!std::exchange(played, false)) return;
    for (const Ref<TweenAnimation>& anim : anims) {
        if (!anim || !anim->Enabled()) continue;
        // At this speed an animation of one second is rewound in 0.01 seconds, well within the 0.1
        // that PlayForward waits.
        anim->CurrentTween().SetTimeScale(RewindSpeed);
        anim->PlayBackwards();
    }
}

Routine SequenceMgr::PlayForward() {
    if (played) {
        PlayBackwards();
        co_await RealSeconds(0.1f);
    }
    // Set before the loop, which may wait a frame, so that a rewind called meanwhile is not
    // skipped.
    played = true;
    for (const Ref<TweenAnimation>& anim : anims) {
        if (!anim->Enabled()) continue;
        // Gives a tween that is not alive one frame to appear. Animations earlier in the list have
        // started by then.
        if (!anim->CurrentTween().IsAlive()) co_await NextFrame();
        // A restart makes a new tween, which runs at the normal speed.
        anim->Restart();
    }
}

REFLECT(SequenceMgr, Component) {
    FIELDS(onEnableActive);
    METHODS(Play, PlayBackwards);
}
