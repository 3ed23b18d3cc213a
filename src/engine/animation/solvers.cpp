#include "engine/animation/solvers.h"

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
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
    const Vec3 animatedAim = tip.TransformDirection(axis);

    // Turning a bone also shifts the tip, so each pass leaves a smaller error for the next.
    const int passes = 1 + CheapestQuality - Quality();
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < bones.Count(); ++i) {
            const Quat toTarget = FromToRotation(animatedAim, target->Position() - tip.Position());
            const Quat allowed = Slerp(Quat(), RotateTowards(Quat(), toTarget, maxAngle), positionWeight);
            const Quat missing = FromToRotation(tip.TransformDirection(axis), allowed * animatedAim);
            const float share = 1 / static_cast<float>(bones.Count() - i);
            bones[i]->SetRotation(Slerp(Quat(), missing, share) * bones[i]->Rotation());
        }
    }
}

} // namespace engine

REFLECT(engine::BoneSolver, engine::Component) {}

REFLECT(engine::AimSolver, engine::BoneSolver) {
    FIELDS(target, positionWeight, bones, pointer, axis, maxAngle);
}
