#pragma once

#include <optional>

#include "game/core/utility.h"

class FightRole;
struct DamageData;

namespace engine {
class CharacterController;
class RigidBody;
class Sprite;
} // namespace engine

/// The game-wide functions of places, in the world and on the screen.
namespace Utility {

// Proximity and units

/// Whether the points are less than `ignoreDis` apart on the ground and at most `maxIgnoreY` in height.
bool IsNear(Vec3 p1, Vec3 p2, float ignoreDis, float maxIgnoreY);

/// The nearest valid element within 10 km, and of equals the first; empty when there is none. Only an element
/// that would be the nearest so far is tested.
template <class T, class Test>
Ref<T> GetClosest(const List<Ref<T>>& list, Vec3 targetPos, Test itemValid) {
    Ref<T> best;
    float bestDistance = 1e8f;
    for (const Ref<T>& element : list) {
        if (!element) continue;
        const float distance = SqrMagnitude(element->Position() - targetPos);
        if (distance < bestDistance && itemValid(element)) {
            best = element;
            bestDistance = distance;
        }
    }
    return best;
}

template <class T>
Ref<T> GetClosest(const List<Ref<T>>& list, Vec3 targetPos) {
    return GetClosest(list, targetPos, [](const Ref<T>&) { return true; });
}

/// The furthest valid element that does not lie at the point itself. Every element must exist.
template <class T, class Test>
Ref<T> GetFurthest(const List<Ref<T>>& list, Vec3 targetPos, Test itemValid) {
    Ref<T> best;
    float bestDistance = 0;
    for (const Ref<T>& element : list) {
        const float distance = SqrMagnitude(element->Position() - targetPos);
        if (distance > bestDistance && itemValid(element)) {
            best = element;
            bestDistance = distance;
        }
    }
    return best;
}

/// The fighters that share the highest, or the lowest, hate level, in their order. No fighters give no list.
std::optional<List<Ref<FightRole>>> GetMaxHateList(const List<Ref<FightRole>>& fighters);
std::optional<List<Ref<FightRole>>> GetMinHateList(const List<Ref<FightRole>>& fighters);

bool IsHero(Ref<SceneObject> object);
bool IsSoldier(Ref<SceneObject> object);
bool IsPlayerUnit(std::string_view tag);
bool IsPlayerLayer(int layer);

/// A point given in the object's own axes, without its scale.
Vec3 TransformPositionAndRotation(Ref<SceneObject> transform, Vec3 offset);

// The screen

/// Ignores depth. False without a main camera.
bool PosInScreen(Vec3 worldPoint);
/// Whether the point is on the screen, widened on each side by `offset`.
bool ScreenPosInScreen(Vec2 screenPoint, Vec2 offset);
bool WorldPosInScreen(Vec2 point, Vec2 offset);

/// Finds the place of a marker for a screen point. For a point off the screen that is `radius` inside the
/// edge, with the marker's top turned toward the point, and the result is true.
bool ClaimPosInScreen_Safe(Vec3 screenPoint, float radius, Vec3& position, Quat& rotation);
/// Clamps the point to the screen less a margin. One behind the camera is mirrored onto the bottom edge.
Vec2 ClaimPosInScreen(Vec3 screenPoint, float offset);
/// The scenery under a screen point; zero when there is none.
Vec3 dragpos2worldpos(Vec2 dragPoint);

enum class AdaptType { width = 0, height = 1 };

/// Scales a full-screen widget evenly, to the screen's width or height.
void ScaleRectTransformAdaptScreen(Ref<SceneObject> element, AdaptType type);
/// The same along the side that the canvas does not follow.
void RectTransformAdaptScreen_SameRatioScale(Ref<SceneObject> element);

/// Empty when the atlas has no such sprite.
Ref<Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
Ref<Sprite> GetUISprite(std::string_view spriteName);

// Ground and movement

/// Drops the object onto the scenery below it, if there is any within 100 m.
void PlaceTOnGround(Ref<SceneObject> transform);

/// Corrects a character's velocity, gravity included, so that it slips off other units and off edges.
void Slide(std::string_view name, Vec3 position, Ref<SceneObject> transform, Vec3& movePerSecond,
           Ref<CharacterController> controller, bool log, float slideForce1, float slideForce2);

/// Puts the body at `from` and sends it toward the target, with a little lift.
void ThrowRigidTo(Ref<RigidBody> rigid, Vec3 from, Vec3 target, float speed);

/// Ten points of an arc from `p1` to `p2`.
List<Vec3> CreatePath(Vec3 p1, Vec3 p2, float height);

// Damage and effects

/// Hurts each enemy that has a collider in the sphere, once.
void HurtEnemiesOverlapSphere(Ref<FightRole> releaser, Vec3 center, float radius, const DamageData& damage);
/// The same by a share of each enemy's full health.
void HurtEnemiesOverlapSphere(Ref<FightRole> releaser, Vec3 center, float radius, float damageRatio);

/// Shows a pooled copy of a template for `time` milliseconds. Empty when there is no such template.
Ref<SceneObject> PoolSpawn_AutoRecycle(Ref<SceneObject> prefab, Vec3 position, Vec3 direction, int time,
                                       bool ignorTimeScale = false);
/// The same for a template of the registry.
Ref<SceneObject> PoolSpawn_AutoRecycle(std::string_view name, Vec3 position, Vec3 direction, int time,
                                       bool ignorTimeScale = false);

} // namespace Utility
