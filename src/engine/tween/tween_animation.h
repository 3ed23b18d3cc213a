#pragma once

#include <optional>

#include "engine/content/wired_event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

/// A tween that content describes; see docs/content/tweens.md. It is made when the component starts, or by an
/// earlier Restart, and takes the object's own value from that moment.
class TweenAnimation final : public Component {
public:
    enum class Property { Position, Rotation, Scale, Alpha };
    /// How `value` or `alpha` relates to the object's own value.
    enum class Mode { To, From, By };

    /// Empty until it is made, and for good while the animation is not `active`.
    Tween CurrentTween() const { return tween; }

    /// Replaces the tween by one of the fields as they are now, which plays from the beginning, delay
    /// included.
    void Restart();
    void PlayBackwards() const { tween.PlayBackwards(); }

    void OnStart() override;

    /// The component's own object when empty.
    Ref<SceneObject> target;
    Property property = Property::Scale;
    Mode mode = Mode::To;
    Vec3 value;
    float alpha = 0;

    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopStyle loopStyle = LoopStyle::Restart;
    bool realTime = false;

    bool active = true;
    bool autoPlay = true;
    /// When false the tween outlasts its completion, and so can be played backwards.
    bool autoKill = true;
    WiredEvent<> onComplete;

private:
    SceneObject& Target() const { return target.IsSet() ? *target : Node(); }
    Vec3 Read() const;
    void Write(Vec3 state) const;

    Tween tween;
    /// Read only once, so that a restart in mid-flight does not drift.
    std::optional<Vec3> ownValue;
};

} // namespace engine
