/*
 * Builds the tweens of widgets on Property, which reads the start through a getter when the tween
 * first moves and passes each eased value to a setter.
 */
#include "engine/tween/widget_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::Tweens {

Tween Fade(Ref<CanvasGroup> group, float alpha, float duration) {
    return Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween Fade(Ref<Graphic> graphic, float alpha, float duration) {
    const auto get = [](const Graphic& faded) { return faded.GetColor().a; };
    // Reads the current colour at each step, so a change of its other channels during the fade
    // survives. The clamp catches an easing that overshoots.
    const auto set = [](Graphic& faded, float value) {
        faded.SetColor(faded.GetColor().WithAlpha(Clamp01(value)));
    };
    return Property(graphic, get, set, alpha, duration);
}

Tween MoveAnchored(Ref<Widget> widget, Vec2 to, float duration) {
    return Property(widget, &Widget::AnchoredPosition, &Widget::SetAnchoredPosition, to, duration);
}

} // namespace engine::Tweens
