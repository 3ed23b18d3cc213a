#pragma once

#include "game/units/hero/hero.h"

class Bow;

namespace engine {
class AimSolver;
class MeshRenderer;
} // namespace engine

/// The hero with a bow.
class Hero_Archer final : public Hero {
public:
    void Init(Ref<FightRoleObj> obj) override;

    void DoAttack(int arg) override;
    void AttackAnimationTimeAction(int arg) override;
    void AttackAnimationComplete() override;

    using Hero::OnHurt;
    /// A hit that lands staggers the hero, who cannot be hurt again meanwhile.
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;
    void UpdateHealth(Ref<FightRole> releaser, DamageData damage, Vec3 position);

    void SetDefaultWeapon() override;
    void UpdateWeapon() override;

    /// The quiver, and its looks without equipment. Its renderer is what holds its mesh, too.
    Ref<SceneObject> BowBag;
    Ref<Mesh> BowBagDefaultMesh;
    Ref<Material> BowBagDefaultMat;
    Ref<MeshRenderer> bowbagmr;
    Ref<MeshRenderer> bowbagmf;
    Ref<Bow> Armed_bow;
    Ref<Bow> Disarmed_bow;
    /// The hand that draws the string.
    Ref<SceneObject> HandT;
    Ref<ProjectileBase> Projectile;
    Ref<ProjectileBase> defaultProjectile;
    /// The arrow that lies on the string.
    Ref<SceneObject> ArrowForAttackAnimation;
    Ref<SceneObject> ProjectilePoint;
    Ref<AimSolver> aimIK;
    int hero_archer_weapon_index = 1;
    int hero_archer_skin_index = 1;
    int hero_archer_Projectile_index = 1;

private:
    void FadeAim(float weight, float duration);
    Task LooseArrow();
    Task RecoverFromHit();
};
