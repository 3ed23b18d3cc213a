/*
 * Checks the hero's distance in each frame and, once it is below ClaimDistance, tries every drop
 * entry in one go. The node then shrinks to nothing and is destroyed when the tween completes.
 */
#include "game/world/gathering/resources_on_ground.h"

#include "engine/content/reflect.h"
#include "game/units/hero/hero.h"

namespace {

constexpr float ShrinkTime = 0.7f;

} // namespace

void ResourcesOnGround::OnFrame() {
    const Ref<Hero> hero = Hero::Instance();
    if (!collected && hero && Distance(hero->Position(), Position()) < ClaimDistance) Collect();
}

void ResourcesOnGround::Collect() {
    // Set before anything is granted, so that OnFrame does not collect again while the node is
    // still shrinking.
    collected = true;
    for (const DropData& entry : dropDatas) entry.TryGrant(Position(), Name());
    Tweens::Scale(&Node(), 0.f, ShrinkTime).Eased(Ease::InOutCirc).OnComplete(this, [this] {
        Destroy(&Node());
    });
}

void ResourcesOnGround::OnDisable() {
    OnDisableEvent.Raise();
    OnDisableEvent.Clear();
}

REFLECT(ResourcesOnGround, Component) {
    FIELDS(dropDatas, ClaimDistance, OnDisableEvent);
    METHODS(Collect);
}
