/*
 * Puts poses onto scene objects. The constructor ties each name to an object and keeps its rest
 * transform, and Show lays the pose's channels over that rest, so channels of 0 stand for the rest
 * pose. Each bone also remembers what was shown last, which spares the write when nothing changed.
 */
#include "engine/animation/skeleton.h"

#include "engine/animation/clip.h"

namespace engine {

namespace {

/// Level by level, so that a bone is found before a part of the same name on something that it carries.
List<Ref<SceneObject>> DescendantsByDepth(const SceneObject& top) {
    List<Ref<SceneObject>> found = top.Children();
    // The list grows during the walk, so the count is read afresh each time.
    for (int i = 0; i < found.Count(); ++i) {
        const List<Ref<SceneObject>>& children = found[i]->Children();
        found.insert(found.end(), children.begin(), children.end());
    }
    return found;
}

/// Copies three channels to `shown`, and tells whether that changed it.
bool Refresh(Vec3& shown, std::span<const float> pose, int first) {
    const Vec3 next{pose[first], pose[first + 1], pose[first + 2]};
    return std::exchange(shown, next) != next;
}

} // namespace

Skeleton::Skeleton(const SceneObject& top, const List<std::string>& names) {
    const List<Ref<SceneObject>> candidates = DescendantsByDepth(top);
    for (int i = 0; i < names.Count(); ++i) {
        for (const Ref<SceneObject>& object : candidates) {
            if (object->Name() != names[i]) continue;
            // The channel comes from the name's place, so a missing name leaves a gap: if only
            // names 0 and 2 are found, the second bone still starts at 2 * Count.
            bones.push_back({object, i * BoneChannel::Count, object->LocalPosition(), object->LocalRotation(),
                             object->LocalScale()});
            break;
        }
    }
}

void Skeleton::Show(std::span<const float> pose) {
    for (Bone& bone : bones) {
        SceneObject* object = bone.object.Get();
        if (!object) continue;
        if (Refresh(bone.shownMove, pose, bone.firstChannel + BoneChannel::X)) {
            object->SetLocalPosition(bone.restPosition + bone.shownMove);
        }
        if (Refresh(bone.shownTurn, pose, bone.firstChannel + BoneChannel::Pitch)) {
            object->SetLocalRotation(bone.restRotation * Euler(bone.shownTurn));
        }
        if (Refresh(bone.shownGrowth, pose, bone.firstChannel + BoneChannel::ScaleX)) {
            // Held as a difference from 1: 0.5 shows one and a half times the rest scale.
            object->SetLocalScale(bone.restScale * (1.f + bone.shownGrowth));
        }
    }
}

} // namespace engine
