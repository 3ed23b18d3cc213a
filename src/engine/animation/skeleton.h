#pragma once

#include <span>

#include "engine/scene/scene_object.h"

namespace engine {

/// The objects that one animator moves, with the poses in which it found them.
class Skeleton {
public:
    /// Each name stands for the nearest object of that name below `top`. One that is missing is left out.
    Skeleton(const SceneObject& top, const List<std::string>& names);

    /// Writes only what differs from the pose shown last.
    void Show(std::span<const float> pose);

private:
    struct Bone {
        Ref<SceneObject> object;
        int firstChannel = 0;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale;
        Vec3 shownMove;
        Vec3 shownTurn;
        Vec3 shownGrowth;
    };

    std::vector<Bone> bones;
};

} // namespace engine
