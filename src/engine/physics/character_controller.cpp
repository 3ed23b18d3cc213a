#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/base/per_run.h"
#include "engine/content/reflect.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/geometry.h"

namespace engine {
namespace {

using namespace physics;

/// A move may graze the skin by this much, so that rounding never catches on the floor or wall it runs along.
constexpr float Slack = 1e-4f;
/// Distances below this are not worth another sweep.
constexpr float Negligible = 1e-5f;
/// How deep something must be in the skin before the character is pushed away from it.
constexpr float Intrusion = 1e-3f;
/// How far below its feet the ground may be for a character to stand on it.
constexpr float GroundReach = 0.02f;
/// A contact whose normal rises less than this is on the character's side, not under it.
constexpr float LeastSupport = 0.05f;
constexpr int MaxSlides = 5;

/// How a character gets over the ground.
struct Gait {
    float skinWidth;
    float stepOffset;
    /// The height of the normal of the steepest slope that it can climb.
    float leastUpward;
};

struct Blow : Impact {
    const Proxy* obstacle;
};

/// The height of the normal of the most level face that meets at the point where a box was touched.
float UpwardOfFaces(const ColliderShape& box, Vec3 contactNormal) {
    float upward = -1;
    for (const Vec3& axis : box.axes) {
        const float facing = Dot(axis, contactNormal);
        if (std::abs(facing) > LeastSupport) upward = std::max(upward, axis.y * Sign(facing));
    }
    return upward;
}

/// One move of one character. It gathers the obstacles in reach once, and sweeps against those alone.
class Walk {
public:
    Walk(const CharacterController& character, Gait characterGait, Vec3 motion)
        : gait(characterGait),
          carrier(character.Node()),
          layers(world.LayersMeeting(character.Node().Layer())),
          capsule(character.WorldShape()) {
        Gather(Swept(capsule.WorldBounds(), motion));
    }

    Vec3 Center() const { return capsule.center; }

    /// Leaves whatever has come too close. The push is a move like any other, so it cannot go through a wall.
    void BackOff() {
        Vec3 push;
        for (const Proxy* obstacle : nearby) {
            const Gap gap = GapBetween(capsule, obstacle->shape);
            const float depth = gait.skinWidth - gap.distance - Dot(push, gap.normal);
            const bool intrudes = gap.distance < gait.skinWidth - Intrusion && depth > 0;
            if (intrudes && !Dynamics::Moves(obstacle->body)) push += gap.normal * depth;
        }
        Glide(push);
    }

    void Rise(float height) { Glide(Axis::Up * height); }

    /// Goes along the ground, and over an obstacle if that leads further than round it.
    void Stride(Vec3 motion) {
        const Vec3 start = capsule.center;
        if (!SlideAlongWalls(motion, Slopes::Climb) || gait.stepOffset <= 0) return;

        const Vec3 roundIt = std::exchange(capsule.center, start);
        const bool isOver = StepOver(motion);
        const float gain = Dot(capsule.center - roundIt, Normalize(motion));
        if (!isOver || gain <= Slack) capsule.center = roundIt;
    }

    /// Slides off whatever is too steep to stand on, and tells whether something stopped the fall.
    bool Fall(float depth) { return Glide(Axis::Down * depth, /*stopOnGround=*/true); }

    bool IsOnGround() {
        const Vec3 here = capsule.center;
        const bool isHeld = Fall(GroundReach);
        capsule.center = here;
        return isHeld;
    }

private:
    enum class Slopes { Climb, Block };

    void Gather(const Bounds& needed) {
        region = Grown(needed, gait.skinWidth + GroundReach + gait.stepOffset);
        nearby.clear();
        world.ForEachIn(region, layers, [&](const Proxy& proxy) {
            if (proxy.Obstructs(carrier)) nearby.push_back(&proxy);
        });
    }

    std::optional<Blow> Probe(Course course) {
        const Vec3 reach = Vec3(0, capsule.halfExtents.y, 0) + capsule.radius + gait.skinWidth;
        const Bounds needed = Swept({capsule.center - reach, capsule.center + reach}, course.Motion());
        if (!Encloses(region, needed)) Gather(needed);

        std::optional<Blow> first;
        for (const Proxy* obstacle : nearby) {
            const std::optional<Impact> impact =
                Sweep(capsule, course, obstacle->shape, gait.skinWidth, Slack);
            if (impact && (!first || impact->travelled < first->travelled)) first = Blow{*impact, obstacle};
        }
        return first;
    }

    /// Goes straight until something is in the way, and leaves in `motion` what is still to go.
    std::optional<Blow> Advance(Vec3& motion) {
        const Course course = Course::Along(motion);
        if (course.length < Negligible) return {};
        const std::optional<Blow> blow = Probe(course);
        const Vec3 done = blow ? course.direction * blow->travelled : motion;
        capsule.center += done;
        motion -= done;
        return blow;
    }

    /// Slides over every surface in the way. True when it came to a stop on the ground or in a cleft.
    bool Glide(Vec3 motion, bool stopOnGround = false) {
        Vec3 lastNormal;
        for (int slide = 0; slide < MaxSlides; ++slide) {
            const std::optional<Blow> blow = Advance(motion);
            if (!blow) return false;
            if (stopOnGround && CanStandOn(*blow, Feet())) return true;

            motion -= blow->normal * Dot(motion, blow->normal);
            if (Dot(motion, lastNormal) < 0) {
                const Vec3 cleft = Normalize(Cross(lastNormal, blow->normal));
                motion = cleft * Dot(motion, cleft);
                if (Magnitude(motion) < Slack) return true;
            }
            lastNormal = blow->normal;
        }
        return true;
    }

    /// Follows a level motion up gentle slopes at full speed, and takes anything steeper as an upright wall.
    /// True when it met a wall that might be a step.
    bool SlideAlongWalls(Vec3 motion, Slopes slopes) {
        bool metStep = false;
        Vec3 floor = Axis::Up;
        Vec3 lastWall;
        for (int slide = 0; slide < MaxSlides; ++slide) {
            motion.y = std::max(-Dot(Flat(motion), floor) / floor.y, 0.f);
            const std::optional<Blow> blow = Advance(motion);
            if (!blow) break;
            if (slopes == Slopes::Climb && blow->normal.y >= gait.leastUpward) {
                floor = blow->normal;
                continue;
            }

            metStep = metStep || !blow->obstacle->isCharacter;
            const Vec3 wall = Normalize(Flat(blow->normal));
            motion -= wall * std::min(Dot(motion, wall), 0.f);
            if (Dot(motion, lastWall) < -Negligible) break;
            lastWall = wall;
        }
        return metStep;
    }

    /// Up, across and down again. False when that ends somewhere it cannot stand.
    bool StepOver(Vec3 motion) {
        // On the edge of one stair the feet hang below it, and the next is measured from that edge.
        const std::optional<Blow> below = Probe({Axis::Down, GroundReach});
        const float footing = below && CanStandOn(*below, Feet()) ? std::max(below->point.y, Feet()) : Feet();

        const float startHeight = capsule.center.y;
        Vec3 up = Axis::Up * gait.stepOffset;
        Advance(up);
        SlideAlongWalls(motion, Slopes::Block);
        Vec3 down = Axis::Down * (capsule.center.y - startHeight);
        const std::optional<Blow> landing = Advance(down);
        return !landing || (IsWithinStep(landing->point.y, footing) && CanStandOn(*landing, footing));
    }

    /// The round foot meets the edge of a step at a steep angle, so an edge is judged by the faces beside it.
    bool CanStandOn(const Blow& blow, float footing) const {
        if (blow.normal.y >= gait.leastUpward) return true;
        if (blow.normal.y < LeastSupport || !IsWithinStep(blow.point.y, footing)) return false;
        const ColliderShape& shape = blow.obstacle->shape;
        if (IsWithinStep(shape.WorldBounds().max.y, footing)) return true;
        return shape.kind == ColliderShape::Kind::Box &&
               UpwardOfFaces(shape, blow.normal) >= gait.leastUpward;
    }

    bool IsWithinStep(float height, float footing) const {
        return height - footing <= gait.stepOffset + Intrusion;
    }
    /// The height of level ground that it would rest on.
    float Feet() const { return capsule.center.y - capsule.halfExtents.y - capsule.radius - gait.skinWidth; }

    /// Kept between moves for its storage only.
    static inline PerRun<std::vector<const Proxy*>> buffer;

    CollisionWorld& world = CollisionWorld::Current();
    std::vector<const Proxy*>& nearby = *buffer;
    Gait gait;
    Ref<SceneObject> carrier;
    LayerMask layers;
    ColliderShape capsule;
    Bounds region;
};

} // namespace

void CharacterController::Move(Vec3 motion) {
    if (!Enabled() || !Node().ActiveInHierarchy() || !std::isfinite(SqrMagnitude(motion))) return;

    // A slope of exactly the limit must count as climbable whatever the rounding.
    const float leastUpward = std::max(std::cos(slopeLimit * DegToRad) - Slack, LeastSupport);
    Walk walk(*this, {skinWidth, stepOffset, leastUpward}, motion);
    const Vec3 start = walk.Center();
    walk.BackOff();
    if (motion.y > 0) walk.Rise(motion.y);
    walk.Stride(Flat(motion));
    grounded = (motion.y < 0 && walk.Fall(-motion.y)) || (motion.y <= 0 && walk.IsOnGround());

    if (walk.Center() != start) Node().SetPosition(Position() + (walk.Center() - start));
}

void CharacterController::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

ColliderShape CharacterController::WorldShape() const {
    const Vec3 stretch = Stretch();
    return ColliderShape::Capsule(WorldCenter(), radius * std::max(stretch.x, stretch.z), height * stretch.y);
}

void CharacterController::OnCreate() {
    CollisionWorld::Get().MarkCarriersStale(Node());
}

} // namespace engine

REFLECT(engine::CharacterController, engine::Collider) {
    FIELDS(radius, height, skinWidth, stepOffset, slopeLimit);
}
