#pragma once

#include "engine/tween/tween.h"
#include "game/ui/ui_base.h"

namespace engine {
class TweenAnimation;
}

/// Ready-made motions. All but the last play in real time, so also while the game is paused.
namespace Varn::UI::UIAnim {

/// Slides up into place while it fades in.
Tween DoShowAnim1_Move(Ref<CanvasGroup> target);
/// Grows from `initScale` to 1 with a little overshoot.
Tween DoShowAnim_Scale(Ref<CanvasGroup> target, Vec3 initScale);
Tween DoShowAnim2_ScaleY(Ref<CanvasGroup> target);
Tween DoShowAnim3_ScaleX(Ref<CanvasGroup> target);
Tween DoShowAnim4_ScaleAll(Ref<CanvasGroup> target);

/// Stretches and springs back. With `recyele` it begins after about `time` seconds and never ends.
Tween DoShowNotifyAnim1(Ref<CanvasGroup> target, bool recyele, float time);
/// Swells and springs back.
Tween DoShowNotifyAnim2(Ref<CanvasGroup> target);
/// Shakes after every five seconds of rest, `loops` times.
Tween PlayPopupTipEffect(Ref<CanvasGroup> cg, int loops);

} // namespace Varn::UI::UIAnim

namespace UIAnim = Varn::UI::UIAnim;

/// Further reactions to a finger, added to those that a button already has. All run on game time.
namespace UIButtonHelper {

/// Shrinks `animTarget` a little while the button is held, in place of the button's tint.
void AddButtonAnim(Ref<Button> btn, Ref<SceneObject> animTarget);
void AddButtonContiueClick(Ref<SceneObject> btn, Action downAction, Action upAction, Action exitAction);
/// Runs the action when the button is still held `time` seconds after a press.
void AddLongPressFunction(Ref<Button> btn, float time, Action action);

} // namespace UIButtonHelper

/// Plays all tween animations of its object together and in real time, and rewinds them when it is disabled.
class SequenceMgr final : public Component {
public:
    /// The end of the longest animation, delay included.
    float duration() const { return longest; }

    /// When the last play still shows, rewinds it first.
    void Play();
    /// Rewinds very fast, if there is a play to rewind.
    void PlayBackwards();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool onEnableActive = true;

private:
    Routine PlayForward();

    List<Ref<TweenAnimation>> anims;
    float longest = 0;
    bool played = false;
};
