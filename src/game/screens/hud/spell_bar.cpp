/*
 * Draws the aiming aids of the spells and passes count changes on to their buttons. OnCreate has
 * to run first, as it replaces the templates in the fields with hidden instances, which the two
 * Set methods then place and show. Neither method hides the other's aids, so a caller that
 * switches between them needs HideItemEffectRange in between.
 */
#include "game/screens/hud/spell_bar.h"

#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/trajectories.h"
#include "game/units/spells/spells.h"

namespace {

/// Keeps each flat aid clear of what lies under it.
constexpr Vec3 Lift{0, 0.02f, 0};
constexpr Vec3 ArcEndLift{0, 0.5f, 0};
constexpr int ArcSegments = 10;
constexpr float StripThickness = 0.5f;
/// An obstacle at this distance or more does not cut the strip.
constexpr float FurthestCut = 99;

template <class T>
void ReplaceByInstance(Ref<T>& aid) {
    // The parameter is a reference to the member, so from here on the field holds the instance and
    // no longer the template.
    aid = Instantiate(aid);
    aid->SetActive(false);
    if constexpr (std::is_same_v<T, SceneObject>) {
        Scenes::KeepAcrossLoads(aid);
    } else {
        Scenes::KeepAcrossLoads(aid->Node());
    }
}

// Splits the size over two objects. With radius 2 and length 8, child 0 is scaled to (2, 0.5, 2)
// and the strip itself to (1, 1, 8), so the length runs along the strip's forward axis.
void ShowStrip(SceneObject& strip, Vec3 start, Vec3 direction, float radius, float length) {
    strip.Child(0)->SetLocalScale({radius, StripThickness, radius});
    strip.SetPosition(start);
    strip.SetActive(true);
    strip.SetForward(direction);
    strip.SetLocalScale({1, 1, length});
}

} // namespace

void GamingSpellContent::OnCreate() {
    ReplaceByInstance(ItemEffectRangeUI);
    ReplaceByInstance(directionUI);
    ReplaceByInstance(directionUI2);
    ReplaceByInstance(ParabolicLine);
    // Inactive buttons are included, so a spell that is hidden now still hears of later count
    // changes.
    allSpell = GetComponentsInChildren<Spell_base>(Search::IncludeInactive);
    GameMamager::It()->gameType.AddObserver(this, [this](const EventArgs&) { UpdateAllItemUI(); });
}

void GamingSpellContent::UpdateAllItemUI() {
    for (const Ref<Spell_base>& spell : allSpell) spell->OnCountChange();
}

void GamingSpellContent::UpdateCount(Ref<SkillObj> skill) {
    for (const Ref<Spell_base>& spell : allSpell) {
        if (spell->skillObj == skill) spell->OnCountChange();
    }
}

void GamingSpellContent::SetItemEffectRange_WithParabolicLine(Vec3 center, float range, Vec3 position,
                                                              float gravityScale, float heightOff) {
    ItemEffectRangeUI->SetActive(true);
    // The scale is the diameter: a range of 3 gives 6.
    ItemEffectRangeUI->SetLocalScale(Vec3{2 * range});
    ItemEffectRangeUI->SetPosition(position + Lift);

    ParabolicLine->SetActive(true);
    ParabolicLine->positions = PhysicsUtil::GetParabolaPositions(
        center, position + ArcEndLift, Physics::Gravity.y * gravityScale, heightOff, 0, ArcSegments);
    ParabolicLine->OwnMaterial()->SetVector("_tile", {ParabolicLine->positions.Count(), 1, 0, 0});
}

void GamingSpellContent::SetItemEffectRangeDirection(Vec3 direction, Vec3 start, float radius, float distance,
                                                     LayerMask destroyLayer) {
    float freeLength = distance;
    float nearest = FurthestCut;
    for (const RaycastHit& hit :
         Physics::SphereCastAll({start, direction}, radius, distance, destroyLayer, Triggers::Ignore)) {
        // Keeps the nearest hit, in whatever order they come. With a distance of 10 and hits at 7
        // and 4, freeLength ends at 4; with no hit it stays 10.
        const float length = Distance(start, hit.point);
        if (length < nearest) freeLength = nearest = length;
    }
    ShowStrip(*directionUI, start + Lift, direction, radius, distance);
    // Lifted twice as far as the full strip, so that the two do not lie in one plane.
    ShowStrip(*directionUI2, start + 2.f * Lift, direction, radius, freeLength);
}

void GamingSpellContent::HideItemEffectRange() {
    ItemEffectRangeUI->SetActive(false);
    directionUI->SetActive(false);
    directionUI2->SetActive(false);
    ParabolicLine->SetActive(false);
}

REFLECT(GamingSpellContent, Component) {
    FIELDS(ItemEffectRangeUI, directionUI, directionUI2, ParabolicLine);
}
