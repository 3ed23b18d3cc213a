/*
 * Bends the animated pose to fit the scene and takes that back later. SolveAll runs the solvers
 * that are enabled, and each saves a bone in one shared list before changing it. RestoreAll
 * empties that list and must run before the next pose is shown, because Skeleton::Show skips
 * unchanged channels and would leave a correction standing.
 */
#include "engine/animation/solvers.h"

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/scene/roster.h"

namespace engine {

namespace {

constexpr int CheapestQuality = 2;

struct SavedPose {
    Ref<SceneObject> bone;
    Vec3 position;
    Quat rotation;
};

PerRun<Roster<BoneSolver>> solvers;
/// One record for all solvers, since several may correct the same bone.
PerRun<List<SavedPose>> savedPoses;
PerRun<int> solverQuality{0};

} // namespace

int BoneSolver::Quality() {
    return *solverQuality;
}

// The clamp keeps the passes in Aim at one or more and the divisor in Grounder::Solve above 0.
void BoneSolver::SetQuality(int quality) {
    *solverQuality = Clamp(quality, 0, CheapestQuality);
}

void BoneSolver::OnEnable() {
    solvers->Add(*this);
}

void BoneSolver::OnDisable() {
    solvers->Remove(*this);
}

void BoneSolver::Remember(const SceneObject& bone) {
    savedPoses->push_back({bone, bone.LocalPosition(), bone.LocalRotation()});
}

void BoneSolver::RestoreAll() {
    // Newest first: when a bone was saved twice, the oldest record holds the animated pose and
    // must be written last.
    for (; !savedPoses->empty(); savedPoses->pop_back()) {
        const auto& [bone, position, rotation] = savedPoses->back();
        if (!bone) continue;
        bone->SetLocalPosition(position);
        bone->SetLocalRotation(rotation);
    }
}

void BoneSolver::SolveAll(float deltaTime) {
    solvers->ForEach([deltaTime](BoneSolver& solver) { solver.Solve(deltaTime); });
}

void AimSolver::Solve(float deltaTime) {
    if (target && positionWeight > 0 && !bones.empty()) Aim();
    OnAfterSolve.Raise();
}

void AimSolver::Aim() {
    for (const Ref<SceneObject>& bone : bones) Remember(*bone);
    const SceneObject& tip = pointer ? *pointer : *bones.back();
    // Taken before any bone turns, so every pass measures the limit from the animated direction.
    const Vec3 animatedAim = tip.TransformDirection(axis);

    // Turning a bone also shifts the tip, so each pass leaves a smaller error for the next.
    const int passes = 1 + CheapestQuality - Quality();
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < bones.Count(); ++i) {
            const Quat toTarget = FromToRotation(animatedAim, target->Position() - tip.Position());
            // Limit first, then weight: a target 120 degrees off with maxAngle 90 and weight 0.5
            // allows 45 degrees.
            const Quat allowed = Slerp(Quat(), RotateTowards(Quat(), toTarget, maxAngle), positionWeight);
            const Quat missing = FromToRotation(tip.TransformDirection(axis), allowed * animatedAim);
            // Three bones take 1/3, 1/2 and all of what is missing at their turn, so about a third
            // each.
            const float share = 1 / static_cast<float>(bones.Count() - i);
            bones[i]->SetRotation(Slerp(Quat(), missing, share) * bones[i]->Rotation());
        }
    }
}

void Grounder::Solve(float deltaTime) {
    if (!body || weight <= 0) {
        wanted = applied = {};
        return;
    }
    // The cheaper qualities spare the rays of some frames.
    if (Time::Frame() % (1 + Quality()) == 0) wanted = FeelGround();
    // This runs in frames without rays too, so the body keeps easing: speed 8 and 0.02 s close 16%
    // of the gap.
    applied.pitch = Lerp(applied.pitch, wanted.pitch, speed * deltaTime);
    applied.lift = Lerp(applied.lift, wanted.lift, speed * deltaTime);

    Remember(*body);
    const float share = Clamp01(weight);
    body->SetPosition(body->Position() + Axis::Up * (applied.lift * share));
    body->SetRotation(AngleAxis(applied.pitch * share, Node().Right()) * body->Rotation());
}

Grounder::Fit Grounder::FeelGround() const {
    const Vec3 scale = Node().WorldScale();
    const float step = maxStep * scale.y;
    const float halfLength = reach * scale.z;
    const auto groundAt = [&](float ahead) {
        // The ray starts `step` above the object and is twice as long, so it reaches as far below.
        const Vec3 above = Position() + Normalize(Flat(Forward())) * ahead + Axis::Up * step;
        return Physics::Raycast({above, Axis::Down}, 2 * step, layers, Triggers::Ignore);
    };

    const auto front = groundAt(halfLength);
    const auto back = groundAt(-halfLength);
    if (!front || !back) return {};
    // Higher ground ahead gives a negative pitch: a rise of 0.5 over a length of 2 is about -14
    // degrees.
    return {.pitch = std::atan2(back->point.y - front->point.y, 2 * halfLength) * RadToDeg,
            .lift = (front->point.y + back->point.y) / 2 - Position().y};
}

} // namespace engine

REFLECT(engine::BoneSolver, engine::Component) {}

REFLECT(engine::AimSolver, engine::BoneSolver) {
    FIELDS(target, positionWeight, bones, pointer, axis, maxAngle);
}

REFLECT(engine::Grounder, engine::BoneSolver) {
    FIELDS(weight, body, layers, reach, maxStep, speed);
}
