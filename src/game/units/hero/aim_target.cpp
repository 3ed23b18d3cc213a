/*
 * Chooses which point of an enemy the hero aims at and keeps a marker on it. After each frame's
 * animation the marker collects the points around the hero, picks the nearest if the hero moves or
 * the old target has dropped out, then moves there and updates the boss bar and the aim control.
 * AvaliableTarget is the shared list: CollectTargets rebuilds it, SetPos indexes it and
 * GetRandomTarget draws from it. Changes of target pass through SetTarget, which tells the
 * listeners of OnTargetChange.
 */
#include "game/units/hero/aim_target.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/layer_mgr.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/screens/head/enemy_bars.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"

namespace {

/// Enemies further above or below the hero are on another level of the map.
constexpr float MostHeightDifference = 5;
constexpr float FurthestChoice = 999;
constexpr float RestingAhead = 2;
constexpr float RestingHeight = 1.5f;

PerRun<Ref<AimTarget>> instance;

// Lets CollectTargets keep an enemy that is in the middle of an attack, even when it has left the
// search radius or the height limit.
bool KeepsAttacking(Ref<EnemyBeAttackPos> point) {
    return point && point->enemy && point->enemy->FighterState() == FighterState::attack &&
           point->enemy->CanAim;
}

} // namespace

void EnemyBeAttackPos::OnCreate() {
    enemy = GetComponentInParent<Enemy>();
}

void EnemyBeAttackPos::OnAfterAnimation() {
    if (FollowT) Node().SetPosition(FollowT->Position());
}

Ref<AimTarget> AimTarget::It() {
    return *instance;
}

void AimTarget::OnCreate() {
    *instance = this;
}

void AimTarget::OnStart() {
    GetAvaliableTarget();
}

void AimTarget::OnDestroy() {
    // The bar was created under the UI manager's content, not under the marker, so it would
    // outlive the marker.
    Utility::DestroyObjectOf(healthUI);
}

void AimTarget::SetTarget(Ref<EnemyBeAttackPos> value) {
    if (value == currentTarget) return;
    currentTarget = value;
    // The next CollectTargets rebuilds the list, so a target set from elsewhere is sure to last
    // only while that search still finds it and the hero stands still.
    if (value && !AvaliableTarget.Contains(value)) AvaliableTarget.push_back(value);
    OnTargetChange.Raise(value);
}

Ref<Enemy> AimTarget::TargetEnemy() const {
    return currentTarget ? currentTarget->enemy : nullptr;
}

void AimTarget::SetPos(int index) {
    const Ref<EnemyBeAttackPos> point = AvaliableTarget[index];
    if (!point) return;
    Node().SetPosition(point->Position());
    SetTarget(point);
}

Vec3 AimTarget::RestingPlace(const SceneObject& hero) {
    return hero.Position() + hero.Forward() * RestingAhead + Axis::Up * RestingHeight;
}

bool AimTarget::TargetIsInRange(Ref<FightRole> targetRole) const {
    return Distance(targetRole->Position(), Hero::GetHeroPosition()) < enterFightingDistance;
}

Ref<EnemyBeAttackPos> AimTarget::GetRandomTarget(Ref<FightRole> solider) const {
    List<Ref<EnemyBeAttackPos>> inRange;
    for (const Ref<EnemyBeAttackPos>& point : AvaliableTarget) {
        // The range is measured from the hero. Points are drawn, not enemies, so one with three
        // points is three times as likely as one with a single point.
        if (point && point->enemy && TargetIsInRange(point->enemy)) inRange.push_back(point);
    }
    return inRange.empty() ? nullptr : inRange[Random::Range(0, inRange.Count())];
}

void AimTarget::ForceUnAvaliable() {
    // A copy, since a change of state may add points.
    for (const Ref<EnemyBeAttackPos>& point : List(AvaliableTarget)) {
        if (!point || !point->enemy) continue;
        // One that knows no way back would stay in that state for good.
        const bool knowsWayBack = point->enemy->FSM->HasStateAction(FighterState::back);
        point->enemy->SetFighterState(knowsWayBack ? FighterState::back : FighterState::move);
    }
}

void AimTarget::GetAvaliableTarget() {
    for (const Ref<Enemy>& enemy : FindObjectsOfType<Enemy>()) AddPointsOf(*enemy);
    if (!AvaliableTarget.empty()) SetPos(0);
}

void AimTarget::AddPointsOf(const Enemy& enemy) {
    for (const Ref<EnemyBeAttackPos>& point : enemy.AvaliableTargets) {
        if (point) AvaliableTarget.push_back(point);
    }
}

void AimTarget::OnAfterAnimation() {
    const Ref<Camera> camera = Camera::Main();
    // The hero and the UI manager are used unchecked below, so nothing may run before start-up is
    // done.
    if (!camera || !Startup::inited()) return;
    Node().LookAt(camera->Position());

    const Hero& hero = *Hero::Instance();
    if (hero.FighterState() == FighterState::died) {
        // The aim area stays, since hiding it would end the slow motion of the death.
        SetTarget({});
        meshRenderer->SetEnabled(false);
        return;
    }

    CollectTargets(hero.Position());
    // A standing hero keeps its target even when another enemy comes nearer, so the aim does not
    // jump between them.
    if (hero.IsMoving() || !AvaliableTarget.Contains(currentTarget)) ChooseNearest(hero.Position());

    const bool hasTarget = static_cast<bool>(currentTarget);
    // Without a target the marker drifts: at 60 frames per second each frame covers a sixtieth of
    // the remaining way.
    Node().SetPosition(hasTarget ? currentTarget->Position()
                                 : Lerp(Position(), RestingPlace(hero.Node()), Time::Delta()));
    meshRenderer->SetEnabled(hasTarget);
    UpdateHealth(TargetEnemy());
    UIManager::It()->GameControllPanel->aimController->SetActive(hasTarget);
}

void AimTarget::CollectTargets(Vec3 heroPosition) {
    // The wider radius applies while there is a target, so one at the edge does not flicker. With
    // the default distances, an enemy at 15 is not found at first but is kept once targeted, until
    // it passes 18.
    const float radius = currentTarget ? exitFightingDistance : enterFightingDistance;
    const List<Ref<EnemyBeAttackPos>> previous = std::exchange(AvaliableTarget, {});

    const LayerMask enemies = LayerMask::Of(LayerMgr::enemy());
    for (const Ref<Collider>& collider : Physics::OverlapSphere(heroPosition, radius, enemies)) {
        if (std::abs(collider->Position().y - heroPosition.y) > MostHeightDifference) continue;
        const Ref<Enemy> enemy = collider->GetComponent<Enemy>();
        if (!enemy) {
            Log::Error("为什么没有Enmey组件  " + collider->Name());
        } else if (enemy->FighterState() != FighterState::died && enemy->CanAim) {
            AddPointsOf(*enemy);
        }
    }

    for (const Ref<EnemyBeAttackPos>& point : previous) {
        if (KeepsAttacking(point) && !AvaliableTarget.Contains(point)) AvaliableTarget.push_back(point);
    }
}

void AimTarget::ChooseNearest(Vec3 heroPosition) {
    std::optional<int> nearest;
    float shortest = FurthestChoice;
    for (int i = 0; i < AvaliableTarget.Count(); ++i) {
        // No check for gone points is needed, because CollectTargets has just rebuilt the list
        // without them. On equal distances the earlier point wins.
        const float distance = Distance(AvaliableTarget[i]->Position(), heroPosition);
        if (distance < shortest) {
            shortest = distance;
            nearest = i;
        }
    }
    if (nearest) {
        SetPos(*nearest);
    } else {
        SetTarget({});
    }
}

void AimTarget::UpdateHealth(Ref<Enemy> enemy) {
    if (!healthUI) {
        const Ref<SceneObject> prefab = Registry().Get("bossHealthUI");
        healthUI =
            UIBase::CreateInstance(prefab->GetComponent<BossHealthUI>(), UIManager::It()->screenItemContent);
    }

    // The bar shows what the enemy's asset says.
    const bool canBind = enemy && enemy->roleObj;
    if (canBind) healthUI->SetTarget(enemy);

    // Has to be read before SetActive, since the icon colour is computed just when the bar goes
    // from hidden to shown. An ordinary enemy is bound to the bar as well, but it stays hidden.
    const bool wasShown = healthUI->Node().ActiveSelf();
    const bool shown = canBind && enemy->isBoss;
    healthUI->SetActive(shown);
    if (shown && !wasShown) healthUI->ComputeIconColor();
}

void TargetFlag::OnStart() {
    // Without a camera the cache stays empty, and OnAfterAnimation tries again in the next frame.
    if (const Ref<Camera> camera = Camera::Main()) CachedCameraT = camera->Node();
}

void TargetFlag::OnAfterAnimation() {
    // A pooled flag outlives the camera of its first map.
    if (!CachedCameraT) OnStart();
    if (CachedCameraT) FaceCameraT->LookAt(CachedCameraT->Position());
}

REFLECT(EnemyBeAttackPos, Component) {
    FIELDS(FollowT);
}

REFLECT(AimTarget, Component) {
    FIELDS(meshRenderer, enterFightingDistance, exitFightingDistance);
}

REFLECT(TargetFlag, Component) {
    FIELDS(FaceCameraT);
}
