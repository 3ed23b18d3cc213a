/*
 * Duplicates scene objects and assets in two phases. CopyTree and CopyAsset make the new objects
 * and note which copy belongs to which original; Finish then copies the fields that reflection
 * lists. Because the copies exist by then, a reference can be redirected whichever of the two
 * objects was made first. CopyValue goes by the shape of a value and calls itself for nested ones,
 * and CounterpartOf answers from the shared table of pairs.
 */
#include "engine/content/copy.h"

#include "engine/scene/lifecycle.h"

namespace engine {

namespace {

template <class T>
void Assign(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

} // namespace

void Copier::Pair(const Object& original, Object& copy) {
    counterparts.emplace(&original, UntypedRef(&copy));
    unfilled.emplace_back(&original, &copy);
}

SceneObject& Copier::CopyTree(const SceneObject& original) {
    SceneObject& copy = Lifecycle::NewObject(original.Name());
    // A scene object has its properties set right here, so it needs a counterpart for references
    // but no place in `unfilled`, which would copy fields and call OnLoaded.
    counterparts.emplace(&original, UntypedRef(&copy));
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    for (const Ref<Component>& component : original.Components()) {
        Component& counterpart = Lifecycle::NewComponent(copy, component->TypeOfObject());
        counterpart.SetEnabled(component->Enabled());
        Pair(*component, counterpart);
    }
    for (const Ref<SceneObject>& child : original.Children()) Lifecycle::Link(CopyTree(*child), copy, {});
    return copy;
}

DataAsset& Copier::CopyAsset(const DataAsset& original) {
    auto& copy = static_cast<DataAsset&>(ObjectStore::Create(original.TypeOfObject()));
    copy.SetName(original.Name());
    Pair(original, copy);
    return copy;
}

void Copier::Finish() {
    // Emptying the member first lets an OnLoaded use this copier again without changing the list
    // being walked. The counterparts stay, so a later round still finds earlier copies.
    const auto batch = std::move(unfilled);
    for (const auto& [original, copy] : batch) {
        CopyFields(copy->TypeOfObject(), Instance::Of(*original).address, Instance::Of(*copy).address);
    }
    // A second loop, so that an OnLoaded can already read the fields of the other copies.
    for (const auto& [original, copy] : batch) Guard(UntypedRef(copy), [copy] { copy->OnLoaded(); });
}

UntypedRef Copier::CounterpartOf(const UntypedRef& original) const {
    const auto found = counterparts.find(original.Resolve());
    return found == counterparts.end() ? original : found->second;
}

void Copier::CopyFields(const TypeInfo& type, void* from, void* to) const {
    // The base part may lie at another address within the object, hence toBase before its fields
    // are located.
    if (type.base) CopyFields(*type.base, type.toBase(from), type.toBase(to));
    for (const FieldInfo& field : type.fields) CopyValue(*field.shape, field.locate(from), field.locate(to));
}

void Copier::CopyRecord(const TypeInfo& type, const void* from, void* to) const {
    CopyFields(type, const_cast<void*>(from), to);
    // A record hears at once, whereas an object waits for Finish; references in the record may
    // still lead to unfilled copies.
    if (type.onLoaded) type.onLoaded(to);
}

void Copier::CopyCalls(const std::vector<WiredCall>& from, std::vector<WiredCall>& to) const {
    to = from;
    for (WiredCall& call : to) {
        call.target = CounterpartOf(call.target);
        for (std::size_t i = 0; i < call.constants.size(); ++i) {
            const MethodParameter& parameter = call.method->parameters[i];
            // The assignment above left both lists holding the same constants. Each call gets a
            // fresh value here, while `original` keeps the old one alive to be copied from.
            const auto original = std::exchange(call.constants[i], parameter.newValue());
            CopyValue(*parameter.shape, original.get(), call.constants[i].get());
        }
    }
}

void Copier::CopyValue(const Shape& shape, const void* from, void* to) const {
    switch (shape.kind) {
        case ShapeKind::Bool: return Assign<bool>(from, to);
        case ShapeKind::Int: return Assign<int>(from, to);
        case ShapeKind::Long: return Assign<std::int64_t>(from, to);
        case ShapeKind::Float: return Assign<float>(from, to);
        case ShapeKind::Double: return Assign<double>(from, to);
        case ShapeKind::Text: return Assign<std::string>(from, to);
        case ShapeKind::Enum: return SetEnumValue(to, EnumValue(from));
        case ShapeKind::Literal: return shape.As<LiteralShape>().Copy(from, to);
        case ShapeKind::Record: return CopyRecord(*shape.type, from, to);
        case ShapeKind::Reference:
            *static_cast<UntypedRef*>(to) = CounterpartOf(*static_cast<const UntypedRef*>(from));
            return;
        case ShapeKind::List:
        case ShapeKind::Dictionary: {
            const auto& collection = shape.As<CollectionShape>();
            // Elements that the copy's constructor put there would otherwise mix with the copied
            // ones.
            collection.Clear(to);
            return collection.ForEach(from, [&](const std::string& key, void* element) {
                CopyValue(*shape.element, element, collection.Add(to, key));
            });
        }
        case ShapeKind::Pointer: {
            const auto& pointer = shape.As<PointerShape>();
            const Instance original = pointer.Get(from);
            if (!original.address) return pointer.Reset(to);
            if (!original.type)
                return CopyValue(*shape.element, original.address, pointer.Emplace(to).address);
            // Passing the original's own type keeps a derived record whole instead of cutting it
            // down to the declared class.
            const Instance copy = pointer.Emplace(to, original.type);
            if (copy.address) CopyRecord(*copy.type, original.address, copy.address);
            return;
        }
        case ShapeKind::Wiring: {
            const auto& wiring = shape.As<WiringShape>();
            return CopyCalls(wiring.Calls(const_cast<void*>(from)), wiring.Calls(to));
        }
    }
}

} // namespace engine
