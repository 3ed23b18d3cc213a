/*
 * Keeps the hero's AtHome up to date by comparing his distance from the centre with the sphere's
 * radius in each frame. Trigger contacts set the same value at the moment he enters or leaves.
 */
#include "game/world/maps/home_trigger.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "game/core/world_space.h"
#include "game/units/hero/hero.h"

void HomeTrigger::OnStart() {
    // A collider radius of 5 at a local x scale of 2 gives 10.
    triggerRadius = GetComponent<SphereCollider>()->Radius() * Node().LocalScale().x;
}

// Contacts alone would miss a hero who is put somewhere else.
void HomeTrigger::OnFrame() {
    if (const Ref<Hero> hero = Hero::Instance()) {
        hero->AtHome.SetValue(Distance(hero->Position(), Position()) < triggerRadius);
    }
}

void HomeTrigger::OnTriggerEnter(Ref<Collider> other) {
    if (Utility::IsHero(&other->Node())) Hero::Instance()->AtHome.SetValue(true);
}

void HomeTrigger::OnTriggerExit(Ref<Collider> other) {
    if (Utility::IsHero(&other->Node())) Hero::Instance()->AtHome.SetValue(false);
}

REFLECT(HomeTrigger, Component) {}
