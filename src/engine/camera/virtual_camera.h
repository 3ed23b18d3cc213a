#pragma once

#include <optional>

#include "engine/camera/camera.h"

namespace engine {

/// A pose and a lens: all that a real camera needs to be told.
struct CameraView {
    Vec3 position;
    Quat rotation;
    Lens lens;
    /// The point that is kept in sight, if any. A blend keeps it in sight too.
    std::optional<Vec3> focus;
};

/// The view at `t` of the way from one to the other.
CameraView Blend(const CameraView& from, const CameraView& to, float t);

/// Something that offers the brain a view. Of those that run, the one with the highest priority is shown, and
/// among equals the youngest. The children of a MixingCamera are shown through it only.
class ViewSource : public Component {
public:
    /// The view as of the last camera step in which it was seen.
    const CameraView& View() const { return view; }
    /// Brings the view up to date, once a frame however often it is asked.
    const CameraView& Advance(float deltaTime);

    /// The one that should be shown; empty when none runs.
    static Ref<ViewSource> Foremost();

    void OnEnable() override;
    void OnDisable() override;

    int priority = 10;

protected:
    /// `continues` is false when there was no view in the frame before, so there is nothing to damp.
    virtual CameraView NextView(float deltaTime, bool continues) = 0;

private:
    CameraView view;
    std::optional<int> viewFrame;
};

/// Where a virtual camera stands relative to what it follows.
/// A damping is the seconds in which it makes up 99% of a lag; 0 follows at once.
struct FollowBody {
    Vec3 offset{0, 0, -10};
    /// Whether the offset turns with the target's yaw. Otherwise it is in world axes.
    bool turnsWithTarget = false;
    /// Along the axes in which the offset is given.
    float xDamping = 0;
    float yDamping = 0;
    float zDamping = 0;
    float yawDamping = 0;
};

/// A view that follows one object and looks at another. It takes whatever they leave open from its own
/// object.
class VirtualCamera : public ViewSource {
public:
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    FollowBody body;
    /// Added to the position of `lookAt`, in world axes.
    Vec3 lookOffset;
    float lookDamping = 0;
    Lens lens;

protected:
    CameraView NextView(float deltaTime, bool continues) override;

private:
    Vec3 FollowPosition(float deltaTime, bool continues);
    Vec3 LookPoint(float deltaTime, bool continues) const;

    /// Where the damped body believes its target to be.
    Vec3 trackedPosition;
    float trackedYaw = 0;
    Ref<SceneObject> tracked;
};

/// The weighted mean of the virtual cameras on its child objects, which are numbered in the children's order.
class MixingCamera : public ViewSource {
public:
    int ChildCount() const { return ChildCameras().Count(); }
    Ref<VirtualCamera> Child(int index) const { return ChildCameras()[index]; }
    /// Those that are inactive keep their number, though they add nothing to the mix.
    const List<Ref<VirtualCamera>>& ChildCameras() const;

    /// A child that was never given a weight has 0. While all have 0, the view holds still.
    float GetWeight(int index) const { return weights.HasIndex(index) ? weights[index] : 0; }
    /// Throws when there is no such child.
    void SetWeight(int index, float weight);

protected:
    CameraView NextView(float deltaTime, bool continues) override;
    void OnChildrenChanged() override { childrenStale = true; }

private:
    friend struct Reflection<MixingCamera>;

    List<float> weights{1};
    mutable List<Ref<VirtualCamera>> children;
    mutable bool childrenStale = true;
};

/// Keeps its object at the weighted centre of its targets, for cameras to follow. It leaves the rotation
/// alone, and while it is disabled or has no living target it stays where it is put.
class TargetGroup : public Component {
public:
    struct Member {
        Ref<SceneObject> target;
        float weight = 1;
    };

    /// The camera step begins with this.
    static void MoveAll();

    void OnEnable() override;
    void OnDisable() override;

    List<Member> targets;

private:
    void MoveToCentre() const;
};

} // namespace engine
