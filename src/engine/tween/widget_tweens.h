#pragma once

#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Widget;

/// The component is the target. The tweens of poses work on the objects of widgets too.
namespace Tweens {

Tween Fade(Ref<CanvasGroup> group, float alpha, float duration);
/// Leaves the rest of the colour free.
Tween Fade(Ref<Graphic> graphic, float alpha, float duration);
Tween MoveAnchored(Ref<Widget> widget, Vec2 to, float duration);

} // namespace Tweens

} // namespace engine
