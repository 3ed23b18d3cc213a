/*
 * Keeps the list of loaded scenes and turns trees of content into live objects. Loading and
 * instantiating follow one order: a Copier copies the tree, Lifecycle links the copy into a scene,
 * the copier finishes, and only then does Lifecycle settle the objects. Load and Unload do their
 * work after a wait for the next frame, while LoadNow does it inside the call. Searches walk the
 * loaded scenes depth first, and Destroy refuses what belongs to the content before it hands over
 * to Lifecycle.
 */
#include "engine/scene/scene.h"

#include <stdexcept>

#include "engine/async/wait.h"
#include "engine/base/per_run.h"
#include "engine/content/content.h"
#include "engine/content/copy.h"
#include "engine/content/reflect.h"
#include "engine/scene/lifecycle.h"

namespace engine {

namespace {

// `kept` is not in `inOrder`, so Unload, Find and SetActive do not reach it. `active` may still
// name a scene that has been unloaded; Active() checks it at each call.
struct LoadedScenes {
    List<Ref<Scene>> inOrder;
    Ref<Scene> kept = Lifecycle::NewScene("KeptAcrossLoads");
    Ref<Scene> active;
};

PerRun<LoadedScenes> scenes;

// Both parameters are held by value, because the coroutine outlives the call that started it.
Task LoadNextFrame(std::string name, Ref<SceneObject> prototype) {
    co_await NextFrame();
    Scenes::LoadNow(name, *prototype);
}

Ref<SceneObject> Prototype(std::string_view name) {
    const auto prototype = Content::Load<SceneObject>("scenes/" + std::string(name));
    if (!prototype) throw std::invalid_argument("there is no scene \"" + std::string(name) + "\"");
    return prototype;
}

// A parent is tested before its children, and an inactive object hides its whole subtree. Testing
// ActiveSelf is enough, since the walk has already passed the parents.
Ref<SceneObject> FirstActive(const List<Ref<SceneObject>>& objects,
                             const std::function<bool(const SceneObject&)>& matches) {
    for (const Ref<SceneObject>& object : objects) {
        if (!object->ActiveSelf()) continue;
        if (matches(*object)) return object;
        if (const Ref<SceneObject> found = FirstActive(object->Children(), matches)) return found;
    }
    return {};
}

Ref<SceneObject> FirstActive(const std::function<bool(const SceneObject&)>& matches) {
    for (const Ref<Scene>& scene : Scenes::Loaded()) {
        if (const Ref<SceneObject> found = FirstActive(scene->Roots(), matches)) return found;
    }
    return {};
}

/// Empty for an asset.
Ref<SceneObject> NodeOf(const Ref<Object>& object) {
    const Ref<Component> component = object.As<Component>();
    return component ? component->Node() : object.As<SceneObject>();
}

Routine DestroyAfter(Ref<Object> object, float delay) {
    co_await Seconds(delay);
    Destroy(object);
}

} // namespace

namespace Scenes {

Task Load(std::string_view name) {
    // Prototype runs in the call itself, so an unknown name throws here and not a frame later.
    return Load(std::string(name), Prototype(name));
}

Task Load(int buildIndex) {
    return Load(Content::BuildScenes()[buildIndex]);
}

Task Load(std::string name, Ref<SceneObject> prototype) {
    return LoadNextFrame(std::move(name), prototype);
}

Ref<Scene> LoadNow(std::string_view name) {
    return LoadNow(name, *Prototype(name));
}

Ref<Scene> LoadNow(std::string_view name, const SceneObject& prototype) {
    // The scene is listed before Settle, so code that runs there can find it. The Ref is a copy,
    // as a further load may move the list's elements.
    const Ref<Scene> scene = scenes->inOrder.emplace_back(Lifecycle::NewScene(std::string(name)));
    Copier copier;
    // The prototype's own top node is not copied; its children become the roots.
    for (const Ref<SceneObject>& top : prototype.Children())
        Lifecycle::Link(copier.CopyTree(*top), {}, scene);
    copier.Finish();
    Lifecycle::Settle(scene->Roots());
    return scene;
}

Task Unload(Ref<Scene> scene) {
    co_await NextFrame();
    // Tested after the wait, so of two unloads of one scene the second does nothing. The scene
    // leaves the list before its objects are destroyed, so searches no longer enter it and
    // Active() has already moved on.
    if (scenes->inOrder.Remove(scene)) Lifecycle::DestroyNow(*scene);
}

Ref<Scene> Find(std::string_view name) {
    for (const Ref<Scene>& scene : scenes->inOrder) {
        if (scene->Name() == name) return scene;
    }
    return {};
}

Ref<Scene> Find(int buildIndex) {
    const List<std::string>& names = Content::BuildScenes();
    return names.HasIndex(buildIndex) ? Find(names[buildIndex]) : Ref<Scene>();
}

List<Ref<Scene>> Loaded() {
    List<Ref<Scene>> all = scenes->inOrder;
    all.push_back(scenes->kept);
    return all;
}

Ref<Scene> Active() {
    // With A and B loaded and B active, unloading B makes A the active one. With no scene loaded,
    // new objects go to the kept one.
    if (scenes->inOrder.Contains(scenes->active)) return scenes->active;
    return scenes->inOrder.empty() ? scenes->kept : scenes->inOrder.front();
}

void SetActive(Ref<Scene> scene) {
    if (!scenes->inOrder.Contains(scene))
        throw std::invalid_argument("only a loaded scene can be the active one");
    scenes->active = scene;
}

void KeepAcrossLoads(Ref<SceneObject> object) {
    const Ref<SceneObject> root = object->Root();
    if (root->IsTemplate()) throw std::logic_error(root->Path() + " is a template");
    if (root->GetScene() != scenes->kept) Lifecycle::Link(*root, {}, scenes->kept);
}

} // namespace Scenes

Ref<SceneObject> FindObject(std::string_view name) {
    return FirstActive([name](const SceneObject& object) { return object.Name() == name; });
}

Ref<SceneObject> FindObjectWithTag(std::string_view tag) {
    return FirstActive([tag](const SceneObject& object) { return object.Tag() == tag; });
}

UntypedRef detail::Instantiate(const Object& original, Ref<SceneObject> parent,
                               const WorldPlacement* placement) {
    Copier copier;
    const Ref<SceneObject> source = NodeOf(original);
    // Without a node the original must be a DataAsset; the cast throws std::bad_cast for anything
    // else.
    if (!source) {
        const DataAsset& copy = copier.CopyAsset(dynamic_cast<const DataAsset&>(original));
        copier.Finish();
        return UntypedRef(&copy);
    }

    SceneObject& copy = copier.CopyTree(*source);
    Lifecycle::Link(copy, parent, Scenes::Active());
    // A world pose is converted through the parent, so it is set after Link. It is set before
    // Settle, so the objects settle in their final place.
    if (placement) {
        copy.SetPosition(placement->position);
        copy.SetRotation(placement->rotation);
    }
    copier.Finish();
    Lifecycle::Settle(copy);
    return copier.CounterpartOf(UntypedRef(&original));
}

void Destroy(Ref<Object> object) {
    if (!object) return;
    const Ref<SceneObject> node = NodeOf(object);
    const Ref<DataAsset> asset = object.As<DataAsset>();
    // A component is judged by its node. Without a node, only a DataAsset that is not from the
    // content passes.
    if (node ? node->IsTemplate() : !asset || asset->IsFromContent()) {
        throw std::logic_error(object->Path() + " belongs to the content and cannot be destroyed");
    }
    Lifecycle::DestroyLater(object);
}

void Destroy(Ref<Object> object, float delay) {
    if (delay <= 0) return Destroy(object);
    // The Ref may die during the wait; Destroy then ignores it.
    if (object) DestroyAfter(object, delay).StartOn(object, &scenes);
}

} // namespace engine

REFLECT(engine::Scene, engine::Object) {}

REFLECT(engine::DataAsset, engine::Object) {}
