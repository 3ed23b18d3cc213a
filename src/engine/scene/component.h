#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Collider;
struct Collision;

/// Behaviour on a scene object. Set up in OnCreate, never in a constructor.
/// A disabled component gets only OnCreate and OnDestroy, and one that was never active gets no callback.
class Component : public Object {
public:
    /// The object this component sits on. Throws once that is destroyed.
    SceneObject& Node() const { return *ownerNode; }
    std::string Path() const override;

    bool Enabled() const { return enabledSelf; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return stage.running; }

    // The object's most used operations.

    const std::string& Name() const { return Node().Name(); }
    void SetActive(bool active) const { Node().SetActive(active); }
    Vec3 Position() const { return Node().Position(); }
    Quat Rotation() const { return Node().Rotation(); }
    Vec3 Forward() const { return Node().Forward(); }

    template <class T>
    Ref<T> GetComponent() const {
        return Node().GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return Node().GetComponentInChildren<T>(search);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return Node().GetComponentInParent<T>();
    }
    template <class T>
    List<Ref<T>> GetComponents() const {
        return Node().GetComponents<T>();
    }
    template <class T>
    List<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        return Node().GetComponentsInChildren<T>(search);
    }

    // Routines and timed calls stop with this component, or by their handle. Deactivation stops neither.

    Task StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Delays are game time. The action may capture this component as `this`.
    Task CallAfter(float delay, std::function<void()> action);
    Task CallRepeating(float delay, float interval, std::function<void()> action);
    void CancelTimedCalls();

    // Callbacks, in the order of a life.

    /// Once, inside the call that first makes the object active, when the whole tree has its fields and pose.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the next step of the frame in which the component is first enabled.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// Overriding this takes over the root motion of the object's animator.
    virtual void OnRootMotion() {}
    virtual void OnAfterAnimation() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Ref<Collider> other) {}
    virtual void OnTriggerStay(Ref<Collider> other) {}
    virtual void OnTriggerExit(Ref<Collider> other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    /// Whether the class has its own form of a callback.
    bool Overrides(Callback callback) const { return TypeOfObject().Overrides(callback); }

protected:
    // For engine services that cache something about the hierarchy. These reach every component, enabled or
    // not, in the middle of the change: note that the cache is stale and do nothing more.

    /// After WatchPose: the world pose, or the layer, has changed since the pose was last read.
    virtual void OnPoseChanged() {}
    void WatchPose();
    /// The object or one of its ancestors has another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}

private:
    friend class Lifecycle;
    friend class SceneObject;

    struct Stage {
        bool created = false;
        bool insideOnCreate = false;
        bool running = false;
        bool started = false;
        bool destroyed = false;
        /// The callbacks in whose lists the component stands.
        unsigned listed = 0;
    };

    Ref<SceneObject> ownerNode;
    bool enabledSelf = true;
    Stage stage;
};

} // namespace engine
