#pragma once

#include "game/prelude.h"

class SkillObj;
class Spell_base;

namespace engine {
class LineRenderer;
}

/// The bar of spell buttons. It also owns the aids that show in the world where a dragged spell will go.
class GamingSpellContent final : public Component {
public:
    /// Has every button, or those of one spell, read its count again.
    void UpdateAllItemUI();
    void UpdateCount(Ref<SkillObj> skill);

    /// Shows a circle of radius `range` at `position`, and the arc of a throw from `center` to it.
    void SetItemEffectRange_WithParabolicLine(Vec3 center, float range, Vec3 position, float gravityScale,
                                              float heightOff);
    /// Shows a strip of the full distance, and over it one that ends at the first obstacle.
    void SetItemEffectRangeDirection(Vec3 direction, Vec3 start, float radius, float distance,
                                     LayerMask destroyLayer);
    void HideItemEffectRange();

    void OnCreate() override;

    // Templates, until the bar is created and puts their instances in their place.
    Ref<SceneObject> ItemEffectRangeUI;
    Ref<SceneObject> directionUI;
    Ref<SceneObject> directionUI2;
    Ref<LineRenderer> ParabolicLine;

    List<Ref<Spell_base>> allSpell;
};
