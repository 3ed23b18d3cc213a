/*
 * Runs an enemy as a time bomb: OnStart aims the hero's marker at it and starts the countdown, and
 * OnHurt can kill it before the time is up. If it still lives then, Explode hurts the whole team
 * and removes it. The timer field only feeds the text on the head bar; the blast itself waits on
 * the routine.
 */
#include "game/units/enemy/bomb_enemy.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "game/rpg/enums.h"
#include "game/screens/head/enemy_bars.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"

namespace {

constexpr float HitHeight = 0.6f;
constexpr float BlastScale = 8;
constexpr float BlastLifetime = 3;

} // namespace

void Affix_火锥::OnCreate() {
    Enemy::OnCreate();
    // It sets itself up from the asset on its template, as a non-elite, so that the head bar
    // exists before the first frame writes to it.
    Init(roleObj, false);
}

void Affix_火锥::OnStart() {
    Enemy::OnStart();
    AimTarget::It()->SetTarget(AvaliableTargets.front());
    StartRoutine(CountDown());
}

void Affix_火锥::OnFrame() {
    Enemy::OnFrame();
    timer += Time::Delta();
    if (headUI) headUI->lvT->SetText("爆炸倒计时:" + ToText(lifeTime - timer));
}

void Affix_火锥::OnHurt(Ref<FightRole> releaser, Vec3, Vec3, DamageData damage) {
    // A second hit may come in the frame of the first, and either may be as large as an int holds.
    SetCurrentHealth(SaturatingAdd(currentHealth(), damage.Damage));
    OnHealthChanged.Raise();
    if (currentHealth() > 0) return;
    Die(releaser);
    Destroy(Node());
}

Routine Affix_火锥::CountDown() {
    co_await Seconds(lifeTime);
    // The enemy may have been killed during the wait, and must not explode then.
    if (!IsDead()) Explode();
}

void Affix_火锥::Explode() {
    for (const Ref<FightRole>& member : Hero::Instance()->GetTargets(EFTarget::team)) {
        DamageData damage = DamageData::GetDamage(this, member);
        // Replaces the attack-based amount but keeps the look from GetDamage. At a ratio of 0.5 a
        // member with 1200 maximum health loses 600, whatever health is left.
        damage.Damage = -ToInt(member->Total(AttributeType::MaxHp) * damageRadio);
        Log::Error(ToText(damage.Damage));
        member->OnHurt(this, Vec3{}, member->Position() + Axis::Up * HitHeight, damage);
    }

    const Ref<SceneObject> blast = Instantiate(exportEffect, Position(), Rotation());
    blast->SetLocalScale(Vec3{BlastScale});
    Destroy(blast, BlastLifetime);
    // Die is not called on this path, so the drops, OnDeath and the kill report of Enemy::Die do
    // not happen.
    Destroy(Node());
    Log::Error("火锥爆炸了");
}

REFLECT(Affix_火锥, Enemy) {
    FIELDS(lifeTime, damageRadio, exportEffect);
}
