/*
 * Implements the node of the scene tree: its place among others, its pose and the searches for
 * components. Changes of place or activity go through Lifecycle, which links first and settles
 * last. Pose setters store local values and call MarkMoved, which marks the cached world poses
 * stale down the tree; World() recomputes one when it is next read. Searches look at an object's
 * own components first and then go depth first through its children.
 */
#include "engine/scene/scene_object.h"

#include <stdexcept>

#include "engine/base/text.h"
#include "engine/content/reflect.h"
#include "engine/scene/lifecycle.h"

namespace engine {

namespace {

/// An axis that is scaled to nothing has no inverse; everything on it is at 0.
Vec3 Unscale(Vec3 v, Vec3 scale) {
    const auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

} // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& node = Lifecycle::NewObject(std::move(name));
    Lifecycle::Link(node, parent, Scenes::Active());
    // Settled last, because whether the node is active depends on the parent and scene that Link
    // gave it.
    Lifecycle::Settle(node);
    return node;
}

std::string SceneObject::Path() const {
    // Names run from the top object down, as in "Hero/Body/Arm", without the scene's name. Find
    // takes a path that starts one level lower, so from Hero it is "Body/Arm".
    return parent ? parent->Path() + "/" + name : name;
}

Ref<Scene> SceneObject::GetScene() const {
    return Root()->scene;
}

void SceneObject::SetActive(bool active) {
    // The exchange stores the new value and returns the old one, so setting the same value again
    // ends here.
    if (std::exchange(activeSelf, active) == active) return;
    Lifecycle::TellChildrenChanged(parent);
    Lifecycle::Settle(*this);
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    // One that left in the middle of its destruction would live on with dead components.
    if (newParent == parent || dying) return;
    // A parent from inside this tree would close a loop, and walks up such as Root would never
    // end. Template and scene objects do not mix, since the top object decides which of them a
    // tree is.
    if (newParent && (newParent->IsWithin(*this) || newParent->IsTemplate() != IsTemplate())) {
        throw std::logic_error(Path() + " cannot become a child of " + newParent->Path());
    }
    // A copy taken before Link, because afterwards the world pose follows from the new parent.
    const WorldPose before = World();
    Lifecycle::Link(*this, newParent, GetScene());
    if (keep == Keep::WorldPose) {
        SetPosition(before.matrix[3]);
        SetRotation(before.rotation);
        // A world scale of 2 under a parent with world scale 4 becomes a local scale of 0.5.
        SetLocalScale(parent ? Unscale(before.scale, parent->WorldScale()) : before.scale);
    }
    Lifecycle::TellParentChanged(*this);
    Lifecycle::Settle(*this);
}

Ref<SceneObject> SceneObject::Root() const {
    return parent ? parent->Root() : Ref<SceneObject>::Unchecked(UntypedRef(this));
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const std::size_t cut = path.find('/');
    for (const Ref<SceneObject>& child : children) {
        if (child->name != path.substr(0, cut)) continue;
        // Only the first child of that name is followed; a later one of the same name is not tried
        // when the rest of the path is missing. For "Body/Arm" the cut is 4, and the child is
        // asked for "Arm".
        return cut == std::string_view::npos ? child : child->Find(path.substr(cut + 1));
    }
    return {};
}

List<Ref<SceneObject>>* SceneObject::Siblings() const {
    return parent ? &parent->children : scene ? &scene->roots : nullptr;
}

int SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? siblings->IndexOf(this) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    // This turns the -1 of SetAsLastSibling into the last place. The index is the one the object
    // has after the move: moving A to 2 in A, B, C leaves B, C and then inserts A behind them.
    if (!siblings->HasIndex(index)) index = siblings->Count() - 1;
    if ((*siblings)[index] == this) return;
    siblings->Remove(this);
    siblings->Insert(index, this);
    Lifecycle::TellChildrenChanged(parent);
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(localPosition, position) != position) MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(localRotation, rotation) != rotation) MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(localScale, scale) != scale) MarkMoved();
}

void SceneObject::SetLayer(int value) {
    // A layer is no part of the pose, but a change takes the same path, so components of an object
    // with a pose watcher hear of it, unless the pose was stale already.
    if (std::exchange(layer, value) != value) MarkMoved();
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // A world rotation is the parent's times the local one, so the parent's inverse comes first.
    // Normalizing keeps rounding errors from building up.
    SetLocalRotation(Normalize(parent ? Inverse(parent->Rotation()) * rotation : rotation));
}

void SceneObject::SetForward(Vec3 direction, Vec3 up) {
    if (Normalize(direction) != Vec3{}) SetRotation(LookRotation(direction, up));
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    return LocalToWorld() * Vec4(local, 1);
}

// Undoes position, rotation and scale level by level from the top, without inverting a matrix, so
// an axis scaled to 0 still gives a result. Without rotation, a point at 10 in a node at 4 with
// scale 2 comes out at 3.
Vec3 SceneObject::InverseTransformPoint(Vec3 point) const {
    const Vec3 inParent = parent ? parent->InverseTransformPoint(point) : point;
    return Unscale(Inverse(localRotation) * (inParent - localPosition), localScale);
}

void SceneObject::RefreshWorld() const {
    world = {Compose(localPosition, localRotation, localScale), localRotation, localScale};
    if (const SceneObject* above = parent.Get()) {
        // Refreshes stale ancestors first, so an object with a fresh pose has no stale one above
        // it. MarkMoved relies on this.
        const WorldPose& base = above->World();
        world = {base.matrix * world.matrix, base.rotation * localRotation, base.scale * localScale};
    }
    worldStale = false;
}

void SceneObject::MarkMoved() {
    // If the pose is stale already, so are those below, and the walk can stop. Watchers therefore
    // hear of the first change and then of none until the pose has been read again. The flag is
    // set before they are called, so a read inside OnPoseChanged gives the new pose.
    if (std::exchange(worldStale, true)) return;
    if (hasPoseWatcher) {
        for (const Ref<Component>& component : components) component->OnPoseChanged();
    }
    for (const Ref<SceneObject>& child : children) child->MarkMoved();
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
    Component& component = Lifecycle::NewComponent(*this, type);
    Lifecycle::Settle(component);
    return component;
}

UntypedRef SceneObject::FirstHere(const ClassTest& test) const {
    for (const Ref<Component>& component : components) {
        if (test.Accepts(*component)) return component;
    }
    return {};
}

UntypedRef SceneObject::FirstBelow(const ClassTest& test, Search search) const {
    if (const UntypedRef found = FirstHere(test)) return found;
    for (const Ref<SceneObject>& child : children) {
        if (search == Search::ActiveOnly && !child->activeSelf) continue;
        if (const UntypedRef found = child->FirstBelow(test, search)) return found;
    }
    return {};
}

UntypedRef SceneObject::FirstAbove(const ClassTest& test) const {
    const UntypedRef found = FirstHere(test);
    // The test groups as (found or no parent), so the search ends at the first match or, empty, at
    // the top object.
    return found || !parent ? found : parent->FirstAbove(test);
}

void SceneObject::CollectHere(const ClassTest& test, List<UntypedRef>& found) const {
    for (const Ref<Component>& component : components) {
        if (test.Accepts(*component)) found.push_back(component);
    }
}

// Gathers in the same order as FirstBelow, whose result is thus the first entry here.
void SceneObject::CollectBelow(const ClassTest& test, Search search, List<UntypedRef>& found) const {
    CollectHere(test, found);
    for (const Ref<SceneObject>& child : children) {
        if (search == Search::IncludeInactive || child->activeSelf) child->CollectBelow(test, search, found);
    }
}

void SceneObject::Notify(const std::function<void(Component&)>& callback) const {
    // The count is fixed at the start, so components added by a callback are not called in this
    // round. Each Ref is copied because such an addition may move the list, and its state is
    // tested just before its turn, so one disabled by an earlier callback is skipped.
    for (int i = 0, count = components.Count(); i < count; ++i) {
        const Ref<Component> component = components[i];
        if (component->IsActiveAndEnabled()) Guard(component, [&] { callback(*component); });
    }
}

} // namespace engine

REFLECT(engine::Object) {}

REFLECT(engine::SceneObject, engine::Object) {
    METHODS(SetActive);
}
