#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

/// Corrects the pose of some bones after the animators have run. The correction is taken back before the next
/// pose is made, so it never adds up.
class BoneSolver : public Component {
public:
    /// For all solvers: 0 is the finest, 2 the cheapest.
    static int Quality();
    static void SetQuality(int quality);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Solve(float deltaTime) = 0;
    /// Call it before changing a bone.
    static void Remember(const SceneObject& bone);

private:
    friend void StepAnimation();

    static void RestoreAll();
    static void SolveAll(float deltaTime);
};

/// The inverse-kinematics solver: turns a chain of bones until something they carry points at a target.
class AimSolver : public BoneSolver {
public:
    Ref<SceneObject> target;
    /// How much of the aim is applied, from 0 to 1.
    float positionWeight = 1;
    /// From the hips outward. They share the turn evenly.
    List<Ref<SceneObject>> bones;
    /// What should point at the target, along its `axis`. Without it, the last bone does.
    Ref<SceneObject> pointer;
    Vec3 axis = Axis::Forward;
    /// The furthest the aim may stray from the animated one, in degrees.
    float maxAngle = 90;

    /// Raised every frame while the solver runs, whatever its weight.
    Event<> OnAfterSolve;

protected:
    void Solve(float deltaTime) override;

private:
    void Aim();
};

/// Fits a long body to sloping ground: it feels for the ground ahead of and behind its object, then pitches
/// and lifts one bone to match. Where either end finds no ground, the bone goes back to its animated pose.
class Grounder : public BoneSolver {
public:
    /// How much of the fit is applied, from 0 to 1.
    float weight = 1;
    Ref<SceneObject> body;
    LayerMask layers;
    /// How far ahead and behind it feels, and how far up and down, before the object's scale.
    float reach = 1;
    float maxStep = 1;
    /// How briskly the fit follows the ground, per second.
    float speed = 8;

protected:
    void Solve(float deltaTime) override;

private:
    struct Fit {
        float pitch = 0;
        float lift = 0;
    };

    Fit FeelGround() const;

    Fit wanted;
    Fit applied;
};

} // namespace engine
