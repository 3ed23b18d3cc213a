#pragma once

#include "engine/scene/scene.h"

namespace engine {

/// The engine's side of the scene graph: it links objects, delivers their callbacks and ends them.
class Lifecycle {
public:
    /// A new object in no scene, which makes it a template until it is attached to something in one.
    static SceneObject& NewObject(std::string name);
    /// Adds a component without a callback.
    static Component& NewComponent(SceneObject& node, const TypeInfo& type);
    static Ref<Scene> NewScene(std::string name);

    /// Moves the object under `parent`, or else to the top of `scene`, keeping its local pose. Callbacks wait
    /// for the Settle that must follow.
    static void Link(SceneObject& node, Ref<SceneObject> parent, Ref<Scene> scene);
    /// Brings the trees' components into line with whether their objects are active now.
    static void Settle(std::span<const Ref<SceneObject>> trees);
    static void Settle(SceneObject& node);
    static void Settle(Component& component);
    static void TellChildrenChanged(const Ref<SceneObject>& parent);
    static void TellParentChanged(const SceneObject& node);

    static void DestroyLater(Ref<Object> object);
    static void DestroyNow(Scene& scene);

    // The steps of a frame.

    static void RunStarts();
    /// For PhysicsStep, Frame and AfterAnimation.
    static void RunCallbacks(Callback callback);
    static void RunDestruction();

private:
    static void Unlink(SceneObject& node);
    static void RefreshActive(SceneObject& node, List<Ref<Component>>& affected);
    static void Enlist(Component& component);
    static void Retire(Component& component);
    static void DestroyNow(Object& object);
    static void DestroyTrees(List<Ref<SceneObject>> trees);
    static void ReleaseTree(SceneObject& node);
};

} // namespace engine
