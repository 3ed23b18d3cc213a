/*
 * Walks a value and its Shape side by side, in one direction to build JSON and in the other to
 * fill the value from it. ToJson and FromJson are the ways in: they hold the outermost value to
 * stricter rules than its members and leave the rest to Write and Read. Those two switch on the
 * kind of shape and come back to themselves through the helpers for collections, records and
 * pointers. A node that does not fit throws std::invalid_argument at once, so a failed read can
 * leave the value partly filled.
 */
#include "game/save/object_mapper.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/core/json_text.h"
#include "game/prelude.h"

namespace Varn::Save::ObjectMapper {

namespace {

// An enum is not counted here. Inside a record it is written as its number, but at the top of a
// key RequireWholeText refuses it.
bool IsScalar(const Shape& shape) {
    using enum ShapeKind;
    return shape.kind == Bool || shape.kind == Int || shape.kind == Long || shape.kind == Float ||
           shape.kind == Double || shape.kind == Text;
}

[[noreturn]] void ThrowUnsavable(const Shape& shape) {
    throw std::invalid_argument(NameOf(shape) + " cannot be saved");
}

// A structured node is named by its type alone, as in "expected int, found an array", so that a
// large record does not end up in the message.
[[noreturn]] void ThrowMisfit(const Json& node, const Shape& shape) {
    const std::string found =
        node.is_structured() ? std::string("an ") + node.type_name() : JsonText::Write(node);
    throw std::invalid_argument("expected " + NameOf(shape) + ", found " + found);
}

// Null is neither, so an empty Shared at the top of a key throws on saving, and a stored null
// throws on loading.
void RequireWholeText(const Json& node) {
    if (!node.is_structured()) throw std::invalid_argument(JsonText::Write(node) + " is no object or array");
}

// Instance takes a mutable address, hence the cast. The writing side only reads through it.
Instance RecordAt(const Shape& shape, const void* value) {
    if (!shape.type->isDescribed) ThrowUnsavable(shape);
    return {const_cast<void*>(value), shape.type};
}

// Writing

Json Write(const Shape& shape, const void* value);

Json WriteCollection(const CollectionShape& shape, const void* collection) {
    // The kind is fixed before the loop because a default Json is null, and an empty collection
    // would be stored as that.
    Json node = shape.kind == ShapeKind::List ? Json::array() : Json::object();
    shape.ForEach(collection, [&](const std::string& key, void* element) {
        (node.is_array() ? node.emplace_back() : node[key]) = Write(*shape.element, element);
    });
    return node;
}

Json WriteRecord(Instance record) {
    Json node = Json::object();
    record.ForEachField([&](const FieldInfo& field, void* value) {
        node[std::string(field.name)] = Write(*field.shape, value);
    });
    return node;
}

Json Write(const Shape& shape, const void* value) {
    switch (shape.kind) {
        case ShapeKind::Bool: return *static_cast<const bool*>(value);
        case ShapeKind::Int: return *static_cast<const int*>(value);
        case ShapeKind::Long: return *static_cast<const std::int64_t*>(value);
        // Widening is exact: 0.1f becomes 0.10000000149011612, and narrowing that in FloatOf gives
        // 0.1f again.
        case ShapeKind::Float: return static_cast<double>(*static_cast<const float*>(value));
        case ShapeKind::Double: return *static_cast<const double*>(value);
        case ShapeKind::Text: return *static_cast<const std::string*>(value);
        case ShapeKind::Enum: return EnumValue(value);
        case ShapeKind::Record: return WriteRecord(RecordAt(shape, value));
        case ShapeKind::List:
        case ShapeKind::Dictionary: return WriteCollection(shape.As<CollectionShape>(), value);
        case ShapeKind::Pointer: {
            // The object is stored in the pointer's place, so two pointers to one object become
            // two copies and no longer share after a load.
            const Instance held = shape.As<PointerShape>().Get(value);
            if (!held.address) return nullptr;
            // As declared, since that is the class it will be read into.
            return Write(*shape.element, held.type ? held.As(*shape.element->type) : held.address);
        }
        // A Reference ends up here, so a record with such a field cannot be saved.
        default: ThrowUnsavable(shape);
    }
}

// Reading

/// Gives every empty Shared in a value a new object. `enclosing` keeps a record that can hold its own kind
/// from growing without end.
void FillEmpty(const Shape& shape, void* value, List<const Shape*> enclosing = {}) {
    if (shape.kind == ShapeKind::Record) {
        // If a record R has a field Shared<R>, R's shape is already listed when that field is met,
        // and the field stays empty. Each call has its own copy of the list, so sibling fields do
        // not block each other.
        enclosing.push_back(&shape);
        RecordAt(shape, value).ForEachField([&](const FieldInfo& field, void* member) {
            FillEmpty(*field.shape, member, enclosing);
        });
    } else if (shape.kind == ShapeKind::Pointer && !enclosing.Contains(shape.element)) {
        const auto& pointer = shape.As<PointerShape>();
        // What is already held is not searched for empty pointers of its own. If it was read from
        // a node, ReadRecord has done that.
        if (pointer.Get(value).address) return;
        if (void* created = pointer.Emplace(value).address) FillEmpty(*shape.element, created, enclosing);
    }
}

template <class T>
T Fitting(std::optional<T> number, const Json& node, const Shape& shape) {
    if (!number) ThrowMisfit(node, shape);
    return *number;
}

// A whole number such as 3 passes for a real if IntOf accepts it.
std::optional<double> RealOf(const Json& node) {
    return node.is_number_float() || JsonText::IntOf(node) ? std::optional(node.get<double>()) : std::nullopt;
}

std::optional<float> FloatOf(const Json& node) {
    const std::optional<double> real = RealOf(node);
    // 1e39 is finite as a double but infinite as a float, so it counts as a misfit and is not
    // stored as infinity.
    if (!real || !std::isfinite(static_cast<float>(*real))) return std::nullopt;
    return static_cast<float>(*real);
}

void Read(const Json& node, const Shape& shape, void* value);

void ReadCollection(const Json& node, const CollectionShape& shape, void* collection) {
    const bool isList = shape.kind == ShapeKind::List;
    // Null is let through for both kinds. It has no entries to loop over, so the collection ends
    // up empty.
    if (!node.is_null() && (isList ? !node.is_array() : !node.is_object())) ThrowMisfit(node, shape);
    // Entries put there by a constructor are dropped, whereas a record keeps the constructed
    // members that its node lacks.
    shape.Clear(collection);
    for (auto entry = node.begin(); entry != node.end(); ++entry) {
        // The key is asked for only in a dictionary, since key() throws on an array's iterator.
        // The element is added first and then read in place.
        Read(*entry, *shape.element, shape.Add(collection, isList ? std::string() : entry.key()));
    }
}

void ReadRecord(const Json& node, const Shape& shape, void* value) {
    if (!node.is_object()) ThrowMisfit(node, shape);
    const Instance record = RecordAt(shape, value);
    // The loop follows the node and not the fields. A field added to a REFLECT block therefore
    // keeps its constructed value with old data, while old data that names a removed or renamed
    // field throws.
    for (const auto& [name, member] : node.get_ref<const Json::object_t&>()) {
        const auto [field, address] = record.FindField(name);
        if (!field) throw std::invalid_argument(NameOf(shape) + " has no member \"" + name + "\"");
        Read(member, *field->shape, address);
    }
    // Comes last, so that new objects are made only for pointers that neither the constructor nor
    // the node has filled.
    FillEmpty(shape, value);
}

// Null yields a new object and not an empty pointer, so a member that was written as null comes
// back with its constructed values.
void ReadPointee(const Json& node, const PointerShape& shape, void* pointer) {
    void* created = shape.Emplace(pointer).address;
    if (!created) ThrowUnsavable(shape);
    if (node.is_null()) {
        FillEmpty(*shape.element, created);
    } else {
        Read(node, *shape.element, created);
    }
}

void Read(const Json& node, const Shape& shape, void* value) {
    switch (shape.kind) {
        case ShapeKind::Bool:
            if (!node.is_boolean()) ThrowMisfit(node, shape);
            node.get_to(*static_cast<bool*>(value));
            break;
        case ShapeKind::Text:
            // Null reads as empty text in a member or element. At the top of a key FromJson has
            // refused it before this point.
            if (!node.is_string() && !node.is_null()) ThrowMisfit(node, shape);
            *static_cast<std::string*>(value) = node.is_null() ? "" : node.get<std::string>();
            break;
        case ShapeKind::Int: *static_cast<int*>(value) = Fitting(JsonText::IntOf(node), node, shape); break;
        case ShapeKind::Long:
            *static_cast<std::int64_t*>(value) = Fitting(JsonText::LongOf(node), node, shape);
            break;
        case ShapeKind::Float: *static_cast<float*>(value) = Fitting(FloatOf(node), node, shape); break;
        case ShapeKind::Double: *static_cast<double*>(value) = Fitting(RealOf(node), node, shape); break;
        case ShapeKind::Enum: SetEnumValue(value, Fitting(JsonText::IntOf(node), node, shape)); break;
        case ShapeKind::Record: ReadRecord(node, shape, value); break;
        case ShapeKind::List:
        case ShapeKind::Dictionary: ReadCollection(node, shape.As<CollectionShape>(), value); break;
        case ShapeKind::Pointer: ReadPointee(node, shape.As<PointerShape>(), value); break;
        default: ThrowUnsavable(shape);
    }
}

} // namespace

Json ToJson(const Shape& shape, const void* value) {
    const Json node = Write(shape, value);
    // Writing the text now refuses a NaN here, where it cannot spoil a whole group.
    const std::string text = JsonText::Write(node);
    if (IsScalar(shape)) return node;
    RequireWholeText(node);
    // The caller gets what the text parses to, not the tree built above, so the node holds what
    // the text form keeps.
    return Json::parse(text);
}

void FromJson(const Json& node, const Shape& shape, void* value) {
    if (IsScalar(shape)) {
        // At a key of its own a scalar gets none of the leeway that a member has.
        const bool isReal = shape.kind == ShapeKind::Float || shape.kind == ShapeKind::Double;
        // A stored 3 is refused for a float that has its own key, although RealOf would take it
        // for a float inside a record. It has to be stored as 3.0.
        if (node.is_null() || (isReal && !node.is_number_float())) ThrowMisfit(node, shape);
    } else {
        RequireWholeText(node);
    }
    Read(node, shape, value);
}

std::string NameOf(const Shape& shape) {
    switch (shape.kind) {
        case ShapeKind::Bool: return "bool";
        case ShapeKind::Int: return "int";
        case ShapeKind::Long: return "long";
        case ShapeKind::Float: return "float";
        case ShapeKind::Double: return "double";
        case ShapeKind::Text: return "string";
        case ShapeKind::Enum:
        case ShapeKind::Record: return shape.type->fullName;
        case ShapeKind::Reference: return "Ref<" + shape.type->fullName + ">";
        case ShapeKind::List: return "List<" + NameOf(*shape.element) + ">";
        case ShapeKind::Dictionary: return "Dictionary<string, " + NameOf(*shape.element) + ">";
        // Shared leaves no trace in the name: a list of Shared<R> is reported as List<R>.
        case ShapeKind::Pointer: return NameOf(*shape.element);
        default: return "an engine value";
    }
}

} // namespace Varn::Save::ObjectMapper
