#pragma once

#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/content/type_info.h"

namespace engine {

class Component;
class Scene;

/// Whether a search looks into inactive objects. The object it starts from is always looked at.
enum class Search { ActiveOnly, IncludeInactive };

/// What stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A node of a scene or of a template: a name, a pose, children and components.
class SceneObject final : public Object {
public:
    /// An empty, active object under `parent`, or at the top of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);
    std::string Path() const override;

    /// Empty for a template.
    Ref<Scene> GetScene() const;
    bool IsTemplate() const { return !GetScene(); }

    bool ActiveSelf() const { return activeSelf; }
    /// Active, under active parents and in a scene.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy

    Ref<SceneObject> Parent() const { return parent; }
    /// An empty parent puts the object at the top of its scene. It becomes the last sibling.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::WorldPose);
    Ref<SceneObject> Root() const;
    /// True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;

    /// Copy the list before a walk that may add, move or activate objects.
    const List<Ref<SceneObject>>& Children() const { return children; }
    int ChildCount() const { return children.Count(); }
    Ref<SceneObject> Child(int index) const { return children[index]; }
    /// A descendant by a path of names such as "Body/Arm", active or not; empty when there is none.
    Ref<SceneObject> Find(std::string_view path) const;

    int SiblingIndex() const;
    /// An index out of range means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Pose

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const { return World().rotation; }
    /// The product of the scales down to this object. Exact unless a stretched parent has a turned child.
    Vec3 WorldScale() const { return World().scale; }
    const Mat4& LocalToWorld() const { return World().matrix; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    /// Looking along zero changes nothing.
    void SetForward(Vec3 direction, Vec3 up = Axis::Up);
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetForward(point - Position(), up); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 point) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 direction) const { return Inverse(Rotation()) * direction; }

    // Components. A search goes in hierarchy order, and T may be a base class or an interface.

    const List<Ref<Component>>& Components() const { return components; }

    /// On an active object the component's OnCreate and OnEnable run inside this call.
    Ref<Component> AddComponent(const TypeInfo& type);

    template <class T>
    Ref<T> AddComponent() {
        return Ref<T>::Unchecked(AddComponent(TypeOf<T>()));
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    template <class T>
    Ref<T> GetComponent() const {
        return Ref<T>::Unchecked(FirstHere(ClassTest::For<T>()));
    }

    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return Ref<T>::Unchecked(FirstBelow(ClassTest::For<T>(), search));
    }

    /// Looks at this object and then at each ancestor, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return Ref<T>::Unchecked(FirstAbove(ClassTest::For<T>()));
    }

    template <class T>
    List<Ref<T>> GetComponents() const {
        List<UntypedRef> found;
        CollectHere(ClassTest::For<T>(), found);
        return Typed<T>(found);
    }

    template <class T>
    List<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        List<UntypedRef> found;
        CollectBelow(ClassTest::For<T>(), search, found);
        return Typed<T>(found);
    }

    /// Calls `callback` for each enabled component of this object if it is active, each as a step of its own.
    void Notify(const std::function<void(Component&)>& callback) const;

private:
    friend class Component;
    friend class Lifecycle;

    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale{1};
    };

    template <class T>
    static List<Ref<T>> Typed(const List<UntypedRef>& found) {
        List<Ref<T>> typed;
        typed.reserve(found.size());
        for (const UntypedRef& each : found) typed.push_back(Ref<T>::Unchecked(each));
        return typed;
    }

    UntypedRef FirstHere(const ClassTest& test) const;
    UntypedRef FirstBelow(const ClassTest& test, Search search) const;
    UntypedRef FirstAbove(const ClassTest& test) const;
    void CollectHere(const ClassTest& test, List<UntypedRef>& found) const;
    void CollectBelow(const ClassTest& test, Search search, List<UntypedRef>& found) const;

    const WorldPose& World() const {
        if (worldStale) RefreshWorld();
        return world;
    }
    void RefreshWorld() const;
    void MarkMoved();
    /// The list this object stands in; null for the top of a template.
    List<Ref<SceneObject>>* Siblings() const;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    /// While an object's world pose is stale, so are those of all its descendants.
    mutable bool worldStale = true;
    bool hasPoseWatcher = false;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool dying = false;
    int layer = 0;
    mutable WorldPose world;

    Ref<SceneObject> parent;
    Ref<Scene> scene; ///< Set on the top object only.
    List<Ref<SceneObject>> children;
    List<Ref<Component>> components;
    std::string name;
    std::string tag;
};

} // namespace engine
