/*
 * Turns parsed JSON into C++ values in place, steered by a Shape that describes each value.
 * ReadValue picks the reader by kind, and the readers for records, collections, pointers and call
 * arguments come back to it with a Source narrowed to one member or element, so that a complaint
 * carries its exact place. Mistakes go to Report, and a plain value that does not fit leaves the
 * old one standing. References end in Resolve, which looks through trees, the library and the
 * planned nodes, so these must be filled before a value that points into them is read.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "engine/content/loader.h"
#include "engine/scene/component.h"

namespace engine {

namespace {

// The JSON library counts 3 as an integer but 3.0 as a floating-point number, so 3.0 is refused.
// The comparison then drops integers that ToInt does not give back unchanged.
bool IsInt(const Json& json) {
    return json.is_number_integer() && json.get<double>() == ToInt(json.get<double>());
}

std::string FieldNames(Instance instance) {
    List<std::string> names;
    instance.ForEachField([&names](const FieldInfo& field, void*) { names.emplace_back(field.name); });
    return names.empty() ? "none" : Join(names, ", ");
}

// Where several components fit, the first in the order of Components() wins. The result is empty
// when none does.
Ref<Object> FirstComponent(const SceneObject& node, const TypeInfo& wanted) {
    for (const Ref<Component>& component : node.Components()) {
        if (wanted.isInstance(*component)) return component;
    }
    return {};
}

/// Removes and returns what follows the separator.
std::string CutSuffix(std::string& text, char separator) {
    // The first separator counts: "a:b:c" leaves "a" and returns "b:c". Callers cannot tell a
    // missing separator from one at the very end, since both return an empty text.
    const std::size_t cut = text.find(separator);
    if (cut == std::string::npos) return {};
    std::string suffix = text.substr(cut + 1);
    text.resize(cut);
    return suffix;
}

} // namespace

void ContentLoader::ReadValue(const Shape& shape, void* value, const Source& source) {
    const Json& json = *source.json;
    // Checks before it writes, so json.get is not asked for a type the JSON does not hold, and a
    // refused value keeps its default or earlier content.
    const auto store = [&]<class T>(std::type_identity<T>, bool fits, const char* expected) {
        if (!fits) return Report(source.where, std::string("expected ") + expected);
        *static_cast<T*>(value) = json.get<T>();
    };
    switch (shape.kind) {
        case ShapeKind::Bool: return store(std::type_identity<bool>(), json.is_boolean(), "true or false");
        case ShapeKind::Int: return store(std::type_identity<int>(), IsInt(json), "a whole number");
        case ShapeKind::Long:
            return store(std::type_identity<std::int64_t>(), json.is_number_integer(), "a whole number");
        case ShapeKind::Float: return store(std::type_identity<float>(), json.is_number(), "a number");
        case ShapeKind::Double: return store(std::type_identity<double>(), json.is_number(), "a number");
        case ShapeKind::Text: return store(std::type_identity<std::string>(), json.is_string(), "a text");
        case ShapeKind::Enum: return ReadEnum(*shape.type, value, source);
        case ShapeKind::Record: return ReadRecord({value, shape.type}, source, false);
        case ShapeKind::List:
        case ShapeKind::Dictionary: return ReadCollection(shape.As<CollectionShape>(), value, source);
        case ShapeKind::Pointer: return ReadPointer(shape.As<PointerShape>(), value, source);
        case ShapeKind::Wiring: return ReadWiring(shape.As<WiringShape>(), value, source);
        // Unlike the plain kinds, this assigns in any case: a reference that cannot be resolved
        // ends up empty instead of keeping its old target.
        case ShapeKind::Reference:
            *static_cast<UntypedRef*>(value) = ReadReference(*shape.type, source);
            return;
        // A literal's own reader signals bad input by throwing. It is caught here, where the place
        // in the content is still known.
        case ShapeKind::Literal: try { shape.As<LiteralShape>().Read(json, value);
            } catch (const std::exception& failure) {
                Report(source.where, failure.what());
            }
            return;
    }
}

void ContentLoader::ReadField(Instance instance, const std::string& key, const Source& source) {
    const auto [field, value] = instance.FindField(key);
    if (field) return ReadValue(*field->shape, value, source);
    Report(source.where, "unknown field; " + instance.type->name + " has " + FieldNames(instance));
}

// Fills an existing record and leaves fields that the JSON does not mention as they are.
// `classIsRead` says that the caller has already used "class" to choose the type, so the key is
// neither looked up as a field nor taken as a sign of the shorthand.
void ContentLoader::ReadRecord(Instance record, const Source& source, bool classIsRead) {
    if (!record.type->isDescribed)
        return Report(source.where, record.type->fullName + " has no REFLECT block");

    // The shorthand is the name of the one field that may stand for the whole record. The nearest
    // type up the base chain that has one decides.
    const TypeInfo* abbreviated = record.type;
    while (abbreviated && abbreviated->shorthand.empty()) abbreviated = abbreviated->base;
    // With the shorthand "shape", both 5 and {"class": "Box"} go whole to the field "shape", while
    // {"size": 5} is read member by member. An unread "class" must belong to that field, since
    // this record's type is already fixed.
    if (abbreviated && (!source.json->is_object() || (source.json->contains("class") && !classIsRead))) {
        ReadField(record, std::string(abbreviated->shorthand), source);
    } else if (ExpectObject(source)) {
        for (const auto& member : source.json->items()) {
            if (!classIsRead || member.key() != "class")
                ReadField(record, member.key(), source.Member(member.key()));
        }
    }

    try {
        // Comes after the fields so that it sees their final values. It runs even when
        // ExpectObject has refused the JSON.
        if (record.type->onLoaded) record.type->onLoaded(record.address);
    } catch (const std::exception& failure) {
        Report(source.where, failure.what());
    }
}

void ContentLoader::ReadEnum(const TypeInfo& type, void* value, const Source& source) {
    // A number is handed on without being matched against the enumerators; only names are looked
    // up.
    if (IsInt(*source.json)) return SetEnumValue(value, source.json->get<int>());
    List<std::string> names;
    for (const auto& [name, number] : type.enumerators) {
        if (source.json->is_string() && source.json->get_ref<const std::string&>() == name) {
            return SetEnumValue(value, number);
        }
        // Gathered along the way, so that by the time no name has matched, the list for the
        // message is complete.
        names.emplace_back(name);
    }
    Report(source.where,
           names.empty() ? type.fullName + " has no REFLECT_ENUM" : "expected one of " + Join(names, ", "));
}

// A list replaces what was there, while a dictionary adds to it.
void ContentLoader::ReadCollection(const CollectionShape& shape, void* collection, const Source& source) {
    if (shape.kind == ShapeKind::Dictionary) {
        if (!ExpectObject(source)) return;
        for (const auto& member : source.json->items()) {
            ReadValue(*shape.element, shape.Add(collection, member.key()), source.Member(member.key()));
        }
        return;
    }
    if (!source.json->is_array()) return Report(source.where, "expected a list");
    // Cleared only once the JSON is known to be a list, so a value of the wrong type does not cost
    // the old elements.
    shape.Clear(collection);
    for (std::size_t i = 0; i < source.json->size(); ++i) {
        // Each element is read before the next is added, so no element's address is held across a
        // later Add.
        ReadValue(*shape.element, shape.Add(collection, {}), source.Element(i));
    }
}

void ContentLoader::ReadPointer(const PointerShape& shape, void* pointer, const Source& source) {
    if (source.json->is_null()) return shape.Reset(pointer);

    const bool isRecord = shape.element->kind == ShapeKind::Record;
    const bool namesClass = isRecord && source.json->contains("class");
    const TypeInfo* concrete = namesClass ? ClassNamedBy(source, *shape.element->type) : nullptr;
    // The named class was not usable, so the pointer keeps what it holds.
    if (namesClass && !concrete) return;

    // Without "class", an object that is already held is changed in place: {"radius": 2} sets the
    // radius and keeps the rest. Naming a class replaces the object, even by one of the same
    // class.
    Instance held = shape.Get(pointer);
    if (concrete || !held.address) held = shape.Emplace(pointer, concrete);
    if (!held.address) {
        Report(source.where,
               "expected \"class\" with a concrete class derived from " + shape.element->type->name);
    } else if (isRecord) {
        ReadRecord(held, source, namesClass);
    } else {
        ReadValue(*shape.element, held.address, source);
    }
}

void ContentLoader::ReadWiring(const WiringShape& shape, void* event, const Source& source) {
    if (!source.json->is_array()) return Report(source.where, "expected a list of calls");
    std::vector<WiredCall>& calls = shape.Calls(event);
    calls.clear();
    for (std::size_t i = 0; i < source.json->size(); ++i) {
        WiredCall call = ReadCall(shape, source.Element(i));
        // A call without a method is one that ReadCall gave up on; leaving it out keeps the other
        // calls of the list working.
        if (call.method) calls.push_back(std::move(call));
    }
}

WiredCall ContentLoader::ReadCall(const WiringShape& shape, const Source& source) {
    const auto fail = [&](const std::string& problem) {
        Report(source.where, problem);
        return WiredCall();
    };
    const Json& json = *source.json;
    // The size must equal the number of known keys, which catches misspelt ones: {"call": …, "on":
    // …, "wiht": …} has 3 members but only 1 + 1 + 0 known ones. Anything but an object already
    // fails at contains.
    if (!json.contains("call") || json.size() != 1 + json.count("on") + json.count("with")) {
        return fail(R"(expected {"call": "Class.Method"}, maybe with "on" and "with")");
    }

    auto className = Read<std::string>(source.Member("call"));
    const std::string methodName = CutSuffix(className, '.');
    const TypeInfo* type = FindClass(className, nullptr, source.where);
    if (!type) return {};
    WiredCall call{.method = type->FindMethod(methodName)};
    if (!call.method) return fail(className + " lists no method \"" + methodName + "\"");
    if (!call.method->isStatic) {
        // Without "on" the reference is ".", the node that the content belongs to, where Resolve
        // takes the object itself or its first component of the class.
        call.target =
            Resolve(*type, json.contains("on") ? Read<std::string>(source.Member("on")) : ".", source);
    }

    const std::vector<MethodParameter>& parameters = call.method->parameters;
    if (!json.contains("with")) {
        // Shapes are compared by address, and the parameters must match in number and order. For
        // an event with (int, float), a method taking (int, float) or nothing at all passes, while
        // one taking only (int) needs "with".
        const bool takesEventArguments =
            std::equal(parameters.begin(), parameters.end(), shape.arguments.begin(), shape.arguments.end(),
                       [](const MethodParameter& parameter, const Shape* argument) {
                           return parameter.shape == argument;
                       });
        if (parameters.empty() || takesEventArguments) return call;
        return fail(methodName + " does not take the event's arguments; give its own in \"with\"");
    }

    const Source constants = source.Member("with");
    if (!constants.json->is_array() || constants.json->size() != parameters.size()) {
        return fail("expected a list of " + ToText(parameters.size()) + " arguments in \"with\"");
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // The value is created first and then read in place, so the call owns it, and constants
        // stay in step with the parameters even when one of them is refused.
        ReadValue(*parameters[i].shape, call.constants.emplace_back(parameters[i].newValue()).get(),
                  constants.Element(i));
    }
    return call;
}

Ref<Object> ContentLoader::ReadReference(const TypeInfo& wanted, const Source& source) {
    if (source.json->is_null()) return {};
    if (source.json->is_string()) return Resolve(wanted, source.json->get<std::string>(), source);

    // Only data assets can be written out on the spot; everything else has to be named by its
    // path.
    if (!source.json->is_object() || !wanted.DerivesFrom(TypeOf<DataAsset>())) {
        Report(source.where, "expected the path of a " + wanted.name);
    } else if (const Ref<Object> asset = InlineAsset(wanted, source)) {
        if (wanted.isInstance(*asset)) return asset;
        Report(source.where, "expected a " + wanted.name + ", not a " + asset->ClassName());
    }
    return {};
}

// Takes "./x" and "../x" from the source's node, "/x" from the top of its file, "tree:x" from a
// known tree, and otherwise the path of an asset. "@key" at the end picks a component. For
// "../Lamp@Glow" the key "Glow" is cut off first, ".." leads to the parent, and "Lamp" to its
// child of that key.
Ref<Object> ContentLoader::Resolve(const TypeInfo& wanted, const std::string& reference,
                                   const Source& source) {
    const auto fail = [&](const std::string& problem) {
        Report(source.where, "\"" + reference + "\" " + problem);
        return Ref<Object>();
    };
    // Tested first because isInstance is called on every way to a result below.
    if (!wanted.isInstance) return fail("cannot be read: " + wanted.fullName + " has no REFLECT block");

    std::string path = reference;
    const std::string componentKey = CutSuffix(path, '@');
    const NodePlan* node = nullptr;
    if (path.starts_with('.') || path.starts_with('/')) {
        node = path.starts_with('.') ? source.node : source.fileTop;
    } else {
        const std::string inside = CutSuffix(path, ':');
        if (const auto tree = trees.find(path); tree != trees.end()) {
            node = tree->second;
            path = inside;
        } else if (const auto asset = library.byPath.find(path); asset != library.byPath.end()) {
            if (wanted.isInstance(*asset->second)) return asset->second;
            return fail("is a " + asset->second->ClassName() + "; expected a " + wanted.name);
        }
    }

    for (const std::string& step : Split(path, "/")) {
        // Once a step leads nowhere, the node stays null and the remaining steps are passed over.
        // Empty steps come from a leading slash or an empty path and stay where they are.
        if (!node || step.empty() || step == ".") continue;
        const auto child = std::find_if(node->children.begin(), node->children.end(),
                                        [&step](const NodePlan* each) { return each->key == step; });
        node = step == ".." ? node->parent : child == node->children.end() ? nullptr : *child;
    }
    if (!node) return fail("leads nowhere; expected a " + wanted.name);

    // The object itself goes before its components. If neither fits, the search below can only
    // match a planned component whose own key is empty.
    if (componentKey.empty()) {
        if (wanted.isInstance(*node->object)) return node->object;
        if (const Ref<Object> component = FirstComponent(*node->object, wanted)) return component;
    }
    for (const ObjectPlan& component : node->components) {
        // A planned component may not have its object yet, so that is tested before the object is
        // looked into.
        if (component.key == componentKey && component.object && wanted.isInstance(*component.object)) {
            return component.object;
        }
    }
    return fail("has no such component; expected a " + wanted.name);
}

} // namespace engine
