/*
 * Works out a velocity for a character that may have no ground under its feet, from short downward
 * rays. Slide feels first for units and then for all other layers, and leaves movePerSecond alone
 * when the centre ray meets ground. Otherwise it pushes off the units, drifts in mid-air or slips
 * down a slope, and adds gravity in each of these cases.
 */
#include <array>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/core/layer_mgr.h"
#include "game/core/world_space.h"

namespace Utility {

namespace {

constexpr std::array Sides{Axis::Forward, Axis::Back, Axis::Right, Axis::Left};
constexpr float RayOverreach = 1.1f;
constexpr float DriftSpeed = 0.2f;

/// Takes the hits of the rays, of which only the number matters.
PerRun<std::array<RaycastHit, 5>> m_Results;

/// Five short rays that feel for what is under a character: one at its feet and one on each side.
class Feelers {
public:
    struct Rim {
        int sidesHit = 0;
        /// The sum of the directions in which there is nothing.
        Vec3 freeWay;
    };

    Feelers(Vec3 characterFeet, float characterReach) : feet(characterFeet), reach(characterReach) {}

    bool CentreHits(LayerMask layers) const { return Hits(feet, layers); }

    Rim FeelRim(LayerMask layers) const {
        Rim rim;
        for (const Vec3 side : Sides) {
            // Side rays start one reach higher than the centre ray but are as long. With a reach
            // of 0.5 they end 0.05 below the feet, and the centre ray ends 0.55 below.
            if (Hits(feet + reach * side + reach * Axis::Up, layers)) {
                ++rim.sidesHit;
            } else {
                rim.freeWay += side;
            }
        }
        return rim;
    }

private:
    bool Hits(Vec3 from, LayerMask layers) const {
        return Physics::RaycastAll({from, Axis::Down}, reach * RayOverreach, *m_Results, layers,
                                   Triggers::Ignore) > 0;
    }

    Vec3 feet;
    float reach;
};

/// In the air a character is nudged each way in turn, which frees one that is wedged.
Vec3 DriftDirection(const SceneObject& character) {
    // The direction changes every half second of game time, so a full round takes two seconds.
    switch (ToInt(2 * Time::Game()) % 4) {
        case 0: return character.Right();
        case 1: return -character.Right();
        case 2: return -character.Forward();
        default: return character.Forward();
    }
}

} // namespace

void Slide(std::string_view name, Vec3 position, Ref<SceneObject> transform, Vec3& movePerSecond,
           Ref<CharacterController> controller, bool log, float slideForce1, float slideForce2) {
    const auto trace = [&](std::string_view words) {
        if (log) Log::Error(std::string(name).append(words));
    };
    const Feelers feelers(position,
                          (controller->Radius() + controller->SkinWidth()) * transform->LocalScale().x);
    const LayerMask units = LayerMgr::Combine(
        {LayerMgr::player(), LayerMgr::player_body(), LayerMgr::enemy(), LayerMgr::enemy_body()});

    const bool centreOnUnit = feelers.CentreHits(units);
    auto [sidesOnUnits, wayOff] = feelers.FeelRim(units);
    // In both cases the free directions cancel out: either no side is free or all four are. A
    // random pick gives the push a direction.
    const bool noWayIsBest = sidesOnUnits == std::ssize(Sides) || (centreOnUnit && sidesOnUnits == 0);
    if (noWayIsBest) wayOff = Random::Value() > 0.5f ? Axis::Forward : Axis::Back;
    trace(noWayIsBest ? "full" : "none");

    if (feelers.CentreHits(~units)) return trace("脚下就是地面");

    if (centreOnUnit || sidesOnUnits > 0) {
        trace("踩到了活物上 且 没踩到地面上");
        // Units on two opposite sides also leave a sum of zero, as Forward + Back does.
        if (wayOff == Vec3()) wayOff = transform->Forward();
        movePerSecond = wayOff * slideForce1 + Physics::Gravity;
        return;
    }

    const auto [sidesOnGround, downhill] = feelers.FeelRim(~units);
    if (sidesOnGround == 0) {
        trace("empty");
        movePerSecond = DriftDirection(*transform) * DriftSpeed + Physics::Gravity;
        return;
    }

    trace("斜坡");
    // The incoming velocity is taken to include gravity. It is removed here so that falling does
    // not count as speed, and added back at the end.
    const Vec3 own = movePerSecond - Physics::Gravity;
    const float speed = Magnitude(own);
    const Vec3 slipping = own + Normalize(downhill) * slideForce2;
    // Slipping turns a moving character without speeding it up. With own (3, 0, 0) and a slip of
    // (0, 0, 4), the sum has length 5 and is scaled back to 3, giving (1.8, 0, 2.4).
    movePerSecond = (speed == 0 ? slipping : Normalize(slipping) * speed) + Physics::Gravity;
}

} // namespace Utility
