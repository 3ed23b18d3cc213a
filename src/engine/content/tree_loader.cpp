/*
 * Turns JSON descriptions of scene objects into a live tree in two passes. The first, starting at
 * PlanNode, merges each object with the bases it starts from into a NodePlan, whose layers run
 * from the furthest base to the object's own JSON. The second, BuildNode, walks the finished plan
 * from parent to child, creates objects and components, and applies the layers in order so that
 * later ones win. Removals, class changes and child order are settled in the plan, so planning has
 * to be complete before building starts.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "engine/content/loader.h"
#include "engine/scene/lifecycle.h"

namespace engine {

namespace {

/// "Torch#2" is a second "Torch".
std::string WithoutSuffix(const std::string& key) {
    // Without a '#', find gives npos and substr returns the whole key.
    return key.substr(0, key.find('#'));
}

/// An object's own keys are not capitalised. Nearly all classes are, so a misspelt one is reported as a
/// class.
bool NamesComponent(const std::string& key) {
    // "Light" and "game::lamp" are taken as components by their form alone. A plain lower-case key
    // such as "position" counts as one only if a described class has that name.
    return !key.empty() && (key[0] < 'a' || key[0] > 'z' || ContainsText(key, "::") ||
                            !Types::Named(WithoutSuffix(key)).empty());
}

} // namespace

// Runs once for the object's own JSON and again, on the same node, for each base it follows. The
// bases finish before this source adds its layer, components and children, so those find the
// inherited entries already in place and can change or remove them.
void ContentLoader::PlanNode(NodePlan& node, Source source) {
    source.node = &node;
    if (!ExpectObject(source)) return;

    // An object has its own name, whatever it starts from.
    const std::string ownName = node.name;
    FollowFrom(source, true,
               [&](const Source& base) { PlanNode(node, {base.json, base.where, &node, &node}); });
    // Planning a base overwrites node.name, hence the copy taken beforehand. A name written in a
    // base therefore does not reach the object that starts from it.
    node.name = source.json->contains("name") ? Read<std::string>(source.Member("name")) : ownName;

    node.layers.push_back(source);
    for (const auto& member : source.json->items()) {
        if (NamesComponent(member.key())) PlanComponent(node, member.key(), source.Member(member.key()));
    }
    if (source.json->contains("children")) PlanChildren(node, source.Member("children"));
}

// Components are matched by their full key, suffix included, so "Light" and "Light#2" are separate
// plans of the same class. A null value removes the one inherited so far; a later layer may add
// that key again, which then starts with no layers and goes to the end.
void ContentLoader::PlanComponent(NodePlan& node, const std::string& key, const Source& source) {
    auto plan = std::find_if(node.components.begin(), node.components.end(),
                             [&key](const ObjectPlan& each) { return each.key == key; });
    if (source.json->is_null()) {
        if (plan == node.components.end())
            return Report(source.where, "there is no such component to remove");
        node.components.erase(plan);
        return;
    }

    if (plan == node.components.end()) {
        plan = node.components.insert(
            plan, {key, FindClass(WithoutSuffix(key), &TypeOf<Component>(), source.where)});
    }
    // A more derived layer can change the class while the earlier layers stay. A plan whose class
    // was not found keeps its null type, and BuildNode skips it.
    if (plan->type && source.json->contains("class")) plan->type = ClassNamedBy(source, TypeOf<Component>());
    plan->layers.push_back(source);
}

void ContentLoader::PlanChildren(NodePlan& node, const Source& children) {
    if (!ExpectObject(children)) return;
    for (const auto& member : children.json->items()) {
        const std::string& key = member.key();
        const Source source = children.Member(key);
        if (source.json->is_null()) {
            // Only the exact key is removed: after an "at" list has made "Torch#1" and "Torch#2",
            // null for "Torch" matches neither, while null for "Torch#2" removes the second.
            if (!std::erase_if(node.children, [&key](const NodePlan* child) { return child->key == key; })) {
                Report(source.where, "there is no such child to remove");
            }
        } else if (!source.json->contains("at")) {
            PlanChild(node, key, source);
        } else if (const Source places = source.Member("at"); places.json->is_array()) {
            // One description becomes a child for each place. Two places under "Torch" give the
            // keys "Torch#1" and "Torch#2", and both objects are named "Torch" by default.
            for (std::size_t i = 0; i < places.json->size(); ++i) {
                PlanChild(node, key + "#" + ToText(i + 1), source).placement = places.Element(i);
            }
        } else {
            Report(places.where, "expected a list of places");
        }
    }
}

ContentLoader::NodePlan& ContentLoader::PlanChild(NodePlan& node, const std::string& key,
                                                  const Source& source) {
    const auto inherited = std::find_if(node.children.begin(), node.children.end(),
                                        [&key](const NodePlan* each) { return each->key == key; });
    // The slot is a reference into the list, so replacing the plan of an inherited child keeps its
    // position among its siblings.
    NodePlan*& slot = inherited == node.children.end() ? node.children.emplace_back() : *inherited;
    // An inherited child gets another layer on its existing plan. One that writes "from" starts
    // again with an empty plan, so nothing inherited under that key is mixed with its new base.
    if (!slot || source.json->contains("from"))
        slot = &nodes.emplace_back(NodePlan{key, WithoutSuffix(key), &node});

    NodePlan& child = *slot;
    PlanNode(child, source);
    if (source.json->contains("index")) {
        const int index = Read<int>(source.Member("index"));
        // The child is taken out first, so the count is that of its siblings. With four children,
        // index 9 is clamped to 3, which puts it last.
        node.children.Remove(&child);
        node.children.Insert(Clamp(index, 0, node.children.Count()), &child);
    }
    return child;
}

// The parent's object must exist already, since the new one is linked to it; recursing into the
// children last ensures that.
void ContentLoader::BuildNode(NodePlan& node) {
    SceneObject& object = Lifecycle::NewObject(node.name);
    node.object = object;
    if (node.parent) Lifecycle::Link(object, node.parent->object, {});

    // Layers run base first, so a property written in several of them ends with the value of the
    // most derived.
    for (const Source& layer : node.layers) {
        for (const auto& member : layer.json->items()) {
            if (!NamesComponent(member.key())) ReadProperty(object, member.key(), layer.Member(member.key()));
        }
    }
    if (node.placement.json) ReadPlacement(object, node.placement);

    for (ObjectPlan& plan : node.components) {
        if (!plan.type) continue;
        if (plan.type->newObject) {
            plan.object = Lifecycle::NewComponent(object, *plan.type);
            // Only the component is created here, without reading its layers. The list holds
            // pointers into node.components, which must not grow or shrink from now on.
            built.push_back(&plan);
        } else {
            // There is a last layer to point to, because PlanComponent adds one to each plan it
            // creates.
            Report(plan.layers.back().where, plan.type->name + " is abstract");
        }
    }
    for (NodePlan* child : node.children) BuildNode(*child);
}

void ContentLoader::ReadProperty(SceneObject& object, const std::string& key, const Source& source) {
    // These keys are accepted without effect here because they shape the plan rather than set a
    // property of the object.
    static const List<std::string> structure{"from", "name", "children", "at", "index", "abstract"};
    if (key == "position") {
        object.SetLocalPosition(Read<Vec3>(source));
    } else if (key == "rotation") {
        object.SetLocalRotation(Read<Quat>(source));
    } else if (key == "scale") {
        object.SetLocalScale(Read<Vec3>(source));
    } else if (key == "active") {
        object.SetActive(Read<bool>(source));
    } else if (key == "tag") {
        object.SetTag(Read<std::string>(source));
        if (!tags.Contains(object.Tag()))
            Report(source.where, "the project has no tag " + source.json->dump());
    } else if (key == "layer") {
        object.SetLayer(Layers::Find(Read<std::string>(source)));
        if (object.Layer() < 0) Report(source.where, "the project has no layer " + source.json->dump());
    } else if (!structure.Contains(key)) {
        Report(source.where,
               "unknown key; expected a component class, position, rotation, scale, active, tag, layer, " +
                   Join(structure, ", "));
    }
}

// Runs after the layers, because it builds on their result: the position is replaced, while yaw
// and scale combine with what the object has. [2, 0, 5, 90, 2] on an object of scale 1.5 puts it
// at (2, 0, 5), turns it by a yaw of 90 and gives it scale 3.
void ContentLoader::ReadPlacement(SceneObject& object, const Source& source) {
    const auto place = Read<List<float>>(source);
    if (place.Count() < 3 || place.Count() > 5)
        return Report(source.where, "expected [x, y, z], then maybe yaw and scale");
    object.SetLocalPosition({place[0], place[1], place[2]});
    if (place.HasIndex(3)) object.SetLocalRotation(Euler(0, place[3], 0) * object.LocalRotation());
    if (place.HasIndex(4)) object.SetLocalScale(object.LocalScale() * place[4]);
}

} // namespace engine
