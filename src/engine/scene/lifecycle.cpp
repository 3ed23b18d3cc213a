/*
 * Builds the scene graph, decides which components run and delivers their callbacks. Settle
 * compares what a component should be with what its Stage records, makes the calls for the
 * difference, and has Enlist put it into the lists that RunStarts and RunCallbacks work through.
 * DestroyLater only queues an object; RunDestruction later takes down the outermost doomed tree
 * around it, callbacks first and memory last. The lists and the queue are state shared by the
 * whole run.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/base/per_run.h"

namespace engine {

namespace {

/// The components that get one callback. Leaving it is lazy: an entry is dropped at the next run.
struct CallList {
    List<Ref<Component>> members;
    bool sorted = true;
};

struct Queues {
    // Indexed by the callback's value, so only callbacks that come before Contact in the enum have
    // a list.
    std::array<CallList, static_cast<int>(Callback::Contact)> calls;
    List<Ref<Object>> doomed;
    // Holds the same objects as doomed, for quick lookup. The two are filled and cleared together.
    std::unordered_set<Ref<Object>> isDoomed;

    CallList& For(Callback callback) { return calls[static_cast<int>(callback)]; }
};

PerRun<Queues> queues;

unsigned Bit(Callback callback) {
    return 1u << static_cast<int>(callback);
}

void Call(Component& component, void (Component::*callback)()) {
    Guard(UntypedRef(&component), [&] { (component.*callback)(); });
}

// Reads the id of each member, so dead entries must be dropped before the call.
void SortByCreation(CallList& list) {
    if (std::exchange(list.sorted, true)) return;
    std::sort(list.members.begin(), list.members.end(),
              [](const auto& a, const auto& b) { return a->InstanceId() < b->InstanceId(); });
}

/// The object itself, unless it is part of a larger tree that is doomed too.
Object& OutermostDoomed(const Ref<Object>& object) {
    Ref<Object> outermost = object;
    const Ref<Component> component = object.As<Component>();
    Ref<SceneObject> node = component ? component->Node() : object.As<SceneObject>();
    for (; node; node = node->Parent()) {
        // The climb goes on to the root, so a doomed grandparent is found even when the parent
        // between is not doomed.
        if (queues->isDoomed.contains(node)) outermost = node;
    }
    return *outermost;
}

} // namespace

SceneObject& Lifecycle::NewObject(std::string name) {
    auto& node = static_cast<SceneObject&>(ObjectStore::Create(TypeOf<SceneObject>()));
    node.name = std::move(name);
    return node;
}

Component& Lifecycle::NewComponent(SceneObject& node, const TypeInfo& type) {
    auto& component = dynamic_cast<Component&>(ObjectStore::Create(type));
    // The owner is set after construction, so Node cannot be used in a component's constructor.
    component.ownerNode = node;
    node.components.push_back(component);
    return component;
}

Ref<Scene> Lifecycle::NewScene(std::string name) {
    auto& scene = static_cast<Scene&>(ObjectStore::Create(TypeOf<Scene>()));
    scene.name = std::move(name);
    return scene;
}

void Lifecycle::Unlink(SceneObject& node) {
    if (auto* siblings = node.Siblings()) siblings->Remove(&node);
    node.scene = {};
    // The link is cleared before the old parent's components hear of it.
    TellChildrenChanged(std::exchange(node.parent, {}));
}

void Lifecycle::Link(SceneObject& node, Ref<SceneObject> parent, Ref<Scene> scene) {
    Unlink(node);
    node.parent = parent;
    // Only a root holds its scene; a child takes its active state from its parent.
    if (!parent) node.scene = scene;
    if (auto* siblings = node.Siblings()) siblings->push_back(node);
    node.MarkMoved();
    TellChildrenChanged(parent);
}

void Lifecycle::TellChildrenChanged(const Ref<SceneObject>& parent) {
    if (!parent) return;
    for (const Ref<Component>& component : parent->components) component->OnChildrenChanged();
}

void Lifecycle::TellParentChanged(const SceneObject& node) {
    for (const Ref<Component>& component : node.components) component->OnParentChanged();
    for (const Ref<SceneObject>& child : node.children) TellParentChanged(*child);
}

void Lifecycle::RefreshActive(SceneObject& node, List<Ref<Component>>& affected) {
    const bool placeIsActive = node.parent ? node.parent->activeInHierarchy : static_cast<bool>(node.scene);
    const bool active = placeIsActive && node.activeSelf && !node.dying;
    // Children depend on this object's state, so if it has not changed, the walk ends here.
    if (std::exchange(node.activeInHierarchy, active) == active) return;
    affected.insert(affected.end(), node.components.begin(), node.components.end());
    for (const Ref<SceneObject>& child : node.children) RefreshActive(*child, affected);
}

void Lifecycle::Settle(std::span<const Ref<SceneObject>> trees) {
    List<Ref<Component>> affected;
    // All flags are brought up to date before the first callback, so that callbacks see the trees
    // in their new state.
    for (const Ref<SceneObject>& tree : trees) RefreshActive(*tree, affected);
    for (const Ref<Component>& component : affected) Settle(*component);
}

void Lifecycle::Settle(SceneObject& node) {
    Settle(std::array{Ref<SceneObject>(node)});
}

// Each callback may change what is due, so the state is read afresh and this is safe to re-enter.
void Lifecycle::Settle(Component& component) {
    Component::Stage& stage = component.stage;
    const SceneObject& node = component.Node();
    // A change made inside OnCreate waits for the outer call, which reads the state again
    // afterwards. A component that disables itself there gets no OnEnable.
    if (stage.insideOnCreate) return;
    if (node.activeInHierarchy && !stage.created && !stage.destroyed) {
        stage.created = stage.insideOnCreate = true;
        Call(component, &Component::OnCreate);
        stage.insideOnCreate = false;
    }
    const bool running = node.activeInHierarchy && component.enabledSelf && !stage.destroyed;
    // The new state is stored before the callback, so if OnEnable disables the component, the
    // nested Settle sees it running and calls OnDisable.
    if (std::exchange(stage.running, running) == running) return;
    if (running) Enlist(component);
    Call(component, running ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::Enlist(Component& component) {
    Component::Stage& stage = component.stage;
    // A class without its own OnStart counts as started and is due for the other callbacks at
    // once.
    if (!component.Overrides(Callback::Start)) stage.started = true;
    for (const Callback callback :
         {Callback::Start, Callback::PhysicsStep, Callback::Frame, Callback::AfterAnimation}) {
        // Before the start only the Start list is due, after it only the other three.
        const bool isDue = (callback == Callback::Start) != stage.started;
        // The bit prevents a second entry when a component is disabled and enabled again before
        // its old entry was dropped.
        if (!isDue || !component.Overrides(callback) || (stage.listed & Bit(callback))) continue;
        stage.listed |= Bit(callback);
        CallList& list = queues->For(callback);
        list.members.push_back(component);
        list.sorted = false;
    }
}

void Lifecycle::RunStarts() {
    // OnStart may enable more components. They join a fresh list, and the loop runs until that is
    // empty too.
    while (!queues->For(Callback::Start).members.empty()) {
        CallList batch = std::exchange(queues->For(Callback::Start), {});
        std::erase_if(batch.members, [](const auto& member) { return !member; });
        SortByCreation(batch);
        for (const Ref<Component>& member : batch.members) {
            Component::Stage& stage = member->stage;
            stage.listed &= ~Bit(Callback::Start);
            // Its bit is already cleared, so enabling it later lists it for its start again.
            if (!stage.running) continue;
            // This must come before Enlist, which would otherwise put the component back into the
            // Start list.
            stage.started = true;
            Enlist(*member);
            Call(*member, &Component::OnStart);
        }
    }
}

void Lifecycle::RunCallbacks(Callback callback) {
    CallList& list = queues->For(callback);
    std::erase_if(list.members, [callback](const Ref<Component>& member) {
        if (member && member->stage.running) return false;
        // Without this, a component enabled again later would never get back into the list.
        if (member) member->stage.listed &= ~Bit(callback);
        return true;
    });
    SortByCreation(list);

    const auto method = callback == Callback::Frame         ? &Component::OnFrame
                        : callback == Callback::PhysicsStep ? &Component::OnPhysicsStep
                                                            : &Component::OnAfterAnimation;
    // A callback may enable components and so grow the list. The index survives that, and the
    // fixed count leaves newcomers for the next run.
    for (int i = 0, count = list.members.Count(); i < count; ++i) {
        Component& member = *list.members[i];
        if (member.stage.running) Call(member, method);
    }
}

void Lifecycle::DestroyLater(Ref<Object> object) {
    if (queues->isDoomed.insert(object).second) queues->doomed.push_back(object);
}

void Lifecycle::RunDestruction() {
    // What the dying destroy in their turn goes in the same frame.
    for (int i = 0; i < queues->doomed.Count(); ++i) {
        // No part of a tree may be gone before the whole has had its callbacks.
        while (queues->doomed[i]) DestroyNow(OutermostDoomed(queues->doomed[i]));
    }
    queues->doomed.clear();
    queues->isDoomed.clear();
}

void Lifecycle::Retire(Component& component) {
    // Set first, so that Settle finds the component no longer running and OnDisable comes before
    // OnDestroy. A second call does nothing.
    if (std::exchange(component.stage.destroyed, true)) return;
    Settle(component);
    if (component.stage.created) Call(component, &Component::OnDestroy);
}

void Lifecycle::DestroyNow(Object& object) {
    if (auto* node = dynamic_cast<SceneObject*>(&object)) return DestroyTrees({node});
    if (auto* component = dynamic_cast<Component*>(&object)) {
        Retire(*component);
        component->Node().components.Remove(component);
    }
    ObjectStore::Release(object);
}

void Lifecycle::DestroyNow(Scene& scene) {
    while (!scene.roots.empty()) DestroyTrees(scene.roots);
    ObjectStore::Release(scene);
}

// The list is a copy, because unlinking a root changes the scene's own list, which DestroyNow
// passes in.
void Lifecycle::DestroyTrees(List<Ref<SceneObject>> trees) {
    // A dying object counts as inactive, so this Settle disables everything in the trees before
    // the first OnDestroy.
    for (const Ref<SceneObject>& tree : trees) tree->dying = true;
    Settle(trees);

    // A callback may push an object into the tree, or rescue one in which no OnDestroy has begun.
    for (bool retiredAny = true; std::exchange(retiredAny, false);) {
        for (const Ref<SceneObject>& tree : trees) {
            for (const Ref<Component>& component :
                 tree->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
                // The list was made before these callbacks ran, so a component may since have been
                // retired or moved out of the tree.
                if (component->stage.destroyed || !component->Node().IsWithin(*tree)) continue;
                // Marks the path up to the first dying ancestor, at the latest the tree's root, so
                // that no object with a retired component can become active again.
                for (SceneObject* node = &component->Node(); !node->dying; node = node->parent.Get()) {
                    node->dying = true;
                }
                Retire(*component);
                retiredAny = true;
            }
        }
    }

    // Unlinking calls OnChildrenChanged on a parent's components, so it is finished for all trees
    // before anything is released.
    for (const Ref<SceneObject>& tree : trees) Unlink(*tree);
    for (const Ref<SceneObject>& tree : trees) ReleaseTree(*tree);
}

void Lifecycle::ReleaseTree(SceneObject& node) {
    for (const Ref<SceneObject>& child : node.children) ReleaseTree(*child);
    for (const Ref<Component>& component : node.components) ObjectStore::Release(*component);
    // The object goes last, since it holds the lists just walked.
    ObjectStore::Release(node);
}

} // namespace engine
