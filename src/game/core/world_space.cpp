/*
 * Answers questions about units, places and throws objects, and deals damage and spawns effects at
 * a place. The functions keep no state of their own and reach the hero, the layers, the pool and
 * the registry through their shared instances. Paired functions share one worker: both hate lists
 * come from WithExtremeHate and both damage calls from HurtEnemies, each passing in the part that
 * differs.
 */
#include "game/core/world_space.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/core/game_manager.h"
#include "game/core/layer_mgr.h"
#include "game/core/object_pool.h"
#include "game/core/trajectories.h"
#include "game/rpg/enums.h"
#include "game/units/damage_data.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"

namespace Utility {

namespace {

// The search for the highest or the lowest hate level starts from these.
constexpr int LeastHate = -1;
constexpr int MostHate = 999;

constexpr float GroundSearchDepth = 100;
constexpr int PathSegments = 10;

using Fighters = List<Ref<FightRole>>;

// Finds the extreme in one pass and drops all who differ from it in a second. For the highest of
// 3, 7, 7 the extreme goes from -1 to 3 to 7, and the two sevens stay. Levels must lie within -1
// to 999, or the start value may win and match nobody.
template <class Beats>
std::optional<Fighters> WithExtremeHate(Fighters fighters, int extreme, Beats beats) {
    if (fighters.empty()) return {};
    for (const Ref<FightRole>& fighter : fighters) {
        if (beats(fighter->HateLevel, extreme)) extreme = fighter->HateLevel;
    }
    std::erase_if(fighters,
                  [extreme](const Ref<FightRole>& fighter) { return fighter->HateLevel != extreme; });
    return fighters;
}

// An enemy with several colliders in the sphere is struck once, at the first collider found. That
// place also gives the direction of the blow, outward from the center.
template <class DamageFor>
void HurtEnemies(Ref<FightRole> releaser, Vec3 center, float radius, DamageFor damageFor) {
    // All are found first, since a hurt can move or switch off colliders.
    Dictionary<Ref<Enemy>, Vec3> struckAt;
    const LayerMask layers = LayerMgr::Combine({LayerMgr::enemy(), LayerMgr::enemy_body()});
    for (const Ref<Collider>& collider : Physics::OverlapSphere(center, radius, layers)) {
        const Ref<Enemy> enemy = collider->GetComponentInParent<Enemy>();
        if (enemy && !struckAt.Contains(enemy)) struckAt.Add(enemy, collider->Position());
    }
    for (const auto& [enemy, place] : struckAt) {
        enemy->OnHurt(releaser, place - center, place + Axis::Up, damageFor(*enemy));
    }
}

} // namespace

bool IsNear(Vec3 p1, Vec3 p2, float ignoreDis, float maxIgnoreY) {
    return std::abs(p1.y - p2.y) <= maxIgnoreY && Magnitude(Flat(p1 - p2)) < ignoreDis;
}

std::optional<Fighters> GetMaxHateList(const Fighters& fighters) {
    return WithExtremeHate(fighters, LeastHate, std::greater());
}

std::optional<Fighters> GetMinHateList(const Fighters& fighters) {
    return WithExtremeHate(fighters, MostHate, std::less());
}

bool IsHero(Ref<SceneObject> object) {
    const Ref<Hero> hero = Hero::Instance();
    return hero && object == &hero->Node();
}

bool IsSoldier(Ref<SceneObject> object) {
    return object && object->GetComponent<Solider>();
}

bool IsPlayerUnit(std::string_view tag) {
    return tag == "Player";
}

bool IsPlayerLayer(int layer) {
    return layer == LayerMgr::player();
}

Vec3 TransformPositionAndRotation(Ref<SceneObject> transform, Vec3 offset) {
    return transform->Position() + transform->TransformDirection(offset);
}

// The ray starts at the object's own position, so scenery above that point is not found. Without a
// hit the object stays where it is.
void PlaceTOnGround(Ref<SceneObject> transform) {
    const auto hit = Physics::Raycast({transform->Position(), Axis::Down}, GroundSearchDepth,
                                      LayerMgr::Combine({LayerMgr::map_static()}));
    if (hit) transform->SetPosition(hit->point);
}

// The lift of 1 is added after scaling, so it is the same at any speed and bends a slow throw
// more.
void ThrowRigidTo(Ref<RigidBody> rigid, Vec3 from, Vec3 target, float speed) {
    rigid->Node().SetPosition(from);
    rigid->SetVelocity(Normalize(target - from) * speed + Axis::Up);
}

List<Vec3> CreatePath(Vec3 p1, Vec3 p2, float height) {
    // Level points give no drop, which leaves the control point at their own height and avoids 0 /
    // 0 when they coincide. Points straight above each other divide by zero, and the clamp turns
    // that into 0.25.
    const float drop = std::abs(p1.y - p2.y);
    // The steeper the way, the further back toward the start the arc leans.
    const float lean = drop == 0 ? 0 : Clamp(drop / Magnitude(Flat(p1 - p2)) * 0.25f, 0, 0.25f);
    // From (0, 4, 0) to (8, 0, 0) with height 1, the drop is 4 and the lean 4 / 8 * 0.25 = 0.125.
    // The control point lies at x = 4 - 1 = 3 and y = 4 + 4 * 1.75 = 11.
    const Vec3 control =
        Flat((p1 + p2) / 2.f + (p1 - p2) * lean) + Axis::Up * (p1.y + drop * (2 * lean + 1.5f) * height);
    return BezierUtils::GetBeizerList(p1, control, p2, PathSegments);
}

void HurtEnemiesOverlapSphere(Ref<FightRole> releaser, Vec3 center, float radius, const DamageData& damage) {
    HurtEnemies(releaser, center, radius, [&](const Enemy&) { return damage; });
}

// The damage is worked out for each enemy apart: a ratio of 0.5 takes 125 from one with a MaxHp of
// 250.
void HurtEnemiesOverlapSphere(Ref<FightRole> releaser, Vec3 center, float radius, float damageRatio) {
    HurtEnemies(releaser, center, radius, [=](const Enemy& enemy) {
        return DamageData::TrapDefault(ToInt(enemy.Total(RPG::AttributeType::MaxHp) * damageRatio));
    });
}

Ref<SceneObject> PoolSpawn_AutoRecycle(Ref<SceneObject> prefab, Vec3 position, Vec3 direction, int time,
                                       bool ignorTimeScale) {
    if (!prefab) return {};
    GameobjectPool& pool = GameobjectPool::It();
    const Ref<SceneObject> instance = pool.Fetch<SceneObject>(prefab->Name(), prefab);
    instance->SetName(prefab->Name());
    instance->SetActive(true);
    instance->SetPosition(position);
    instance->SetForward(direction);

    // Milliseconds become seconds here, so 1500 gives 1.5.
    const float seconds = static_cast<float>(time) / 1000;
    pool.RecycleAfter(instance, ignorTimeScale ? RealSeconds(seconds) : Seconds(seconds));
    return instance;
}

Ref<SceneObject> PoolSpawn_AutoRecycle(std::string_view name, Vec3 position, Vec3 direction, int time,
                                       bool ignorTimeScale) {
    return PoolSpawn_AutoRecycle(Registry().Get(name), position, direction, time, ignorTimeScale);
}

} // namespace Utility
