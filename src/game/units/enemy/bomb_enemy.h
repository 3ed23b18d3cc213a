#pragma once

#include "game/units/enemy/enemy.h"

/// An enemy that blows up the whole squad unless it is killed in time. Its template names its asset.
class Affix_火锥 final : public Enemy {
public:
    using Enemy::OnHurt;
    /// Nothing misses it, and it shows no numbers.
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    float lifeTime = 8;
    /// The share of each victim's maximum health that the blast takes.
    float damageRadio = 0.5f;
    Ref<SceneObject> exportEffect;
    float timer = 0;

private:
    Routine CountDown();
    void Explode();
};
