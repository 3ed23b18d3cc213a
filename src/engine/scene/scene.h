#pragma once

#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace engine {

/// A set of objects that are loaded and unloaded together.
class Scene final : public Object {
public:
    const std::string& Name() const { return name; }
    std::string Path() const override { return name; }
    const List<Ref<SceneObject>>& Roots() const { return roots; }

private:
    friend class Lifecycle;
    friend class SceneObject;

    std::string name;
    List<Ref<SceneObject>> roots;
};

namespace Scenes {

/// Adds a scene to the loaded ones, in the next frame. Code that awaits it runs after the scene's OnCreate
/// calls and before its OnStart calls. Throws when there is no such scene.
Task Load(std::string_view name);
Task Load(int buildIndex);
/// The same from any tree of content, whose children become the scene's top objects.
Task Load(std::string name, Ref<SceneObject> prototype);
/// Loads inside the call. For the first scene and for tests, where no frame is under way.
Ref<Scene> LoadNow(std::string_view name);
Ref<Scene> LoadNow(std::string_view name, const SceneObject& prototype);
/// Destroys the scene with all its objects, in the next frame.
Task Unload(Ref<Scene> scene);

/// Empty unless the scene is loaded.
Ref<Scene> Find(std::string_view name);
Ref<Scene> Find(int buildIndex);
/// In order of loading; the objects kept across loads come last, as a scene of their own.
List<Ref<Scene>> Loaded();

/// Where new objects without a parent go. When it is unloaded, the oldest scene takes over.
Ref<Scene> Active();
void SetActive(Ref<Scene> scene);

/// Moves the object's whole tree out of reach of any unloading.
void KeepAcrossLoads(Ref<SceneObject> object);

} // namespace Scenes

/// The first component of the class in the loaded scenes, in hierarchy order.
template <class T>
Ref<T> FindObjectOfType(Search search = Search::ActiveOnly) {
    for (const Ref<Scene>& scene : Scenes::Loaded()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (search == Search::ActiveOnly && !root->ActiveSelf()) continue;
            if (const Ref<T> found = root->GetComponentInChildren<T>(search)) return found;
        }
    }
    return {};
}

template <class T>
List<Ref<T>> FindObjectsOfType(Search search = Search::ActiveOnly) {
    List<Ref<T>> all;
    for (const Ref<Scene>& scene : Scenes::Loaded()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (search == Search::ActiveOnly && !root->ActiveSelf()) continue;
            const List<Ref<T>> found = root->GetComponentsInChildren<T>(search);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

/// The first active object of that name or tag in the loaded scenes.
Ref<SceneObject> FindObject(std::string_view name);
Ref<SceneObject> FindObjectWithTag(std::string_view tag);

namespace detail {

struct WorldPlacement {
    Vec3 position;
    Quat rotation;
};

UntypedRef Instantiate(const Object& original, Ref<SceneObject> parent, const WorldPlacement* placement);

} // namespace detail

/// Copies the authored fields of an object's whole tree, or of an asset. References that point into the tree
/// point into the copy. Given a component, it copies that component's object and returns the counterpart.
/// The copy keeps its name and its local pose, under `parent` or at the top of the active scene.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Ref<SceneObject> parent = {}) {
    return Ref<T>::Unchecked(detail::Instantiate(*original, parent, nullptr));
}

/// The same at a world pose.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vec3 position, Quat rotation, Ref<SceneObject> parent = {}) {
    const detail::WorldPlacement placement{position, rotation};
    return Ref<T>::Unchecked(detail::Instantiate(*original, parent, &placement));
}

/// Destroys an object with its tree, one component, or an asset made by code, at the end of the frame.
/// An empty or dead Ref is ignored. Throws for a template or an asset of the content.
void Destroy(Ref<Object> object);
/// The same after a delay in game time.
void Destroy(Ref<Object> object, float delay);

} // namespace engine
