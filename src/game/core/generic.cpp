/*
 * Turns the value in a holder into JSON text and back by walking the reflected shapes of its
 * fields. Writer and Reader mirror each other: both begin at Holder, which deals with the class
 * tag, and recurse through Record and Value, returning to Holder for a nested holder. Engine
 * objects travel as indexes into a list that the caller keeps beside the text, so the two belong
 * together. Read fills the holder directly, while ReadIfSound and Check first try the text on a
 * spare one.
 */
#include "game/core/generic.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/reflect.h"
#include "game/core/json_text.h"

namespace Varn::GenericText {

namespace {

constexpr const char* ClassKey = "ClassTypePropety";
constexpr const char* ValueKey = "value";
constexpr const char* ModuleName = "Varn";
constexpr int NoObject = -1;

bool IsHolder(const TypeInfo& type) {
    return type.DerivesFrom(TypeOf<IGenericType>());
}

Instance InstanceOf(const IGenericType& holder) {
    const TypeInfo* type = Types::Find(typeid(holder));
    if (!type) throw std::logic_error("a holder class lacks its REFLECT_HOLDER");
    // The cast to a void pointer gives the start of the complete object, which is what the type
    // found through typeid describes; the address of the base part alone might differ.
    return {const_cast<void*>(dynamic_cast<const void*>(&holder)), type};
}

/// The `value` field of a holder.
struct Slot {
    explicit Slot(Instance holder) {
        // The field is used without a test and taken for a pointer, so a holder has to reflect its
        // value under this key and as one, which REFLECT_HOLDER does.
        const auto [field, found] = holder.FindField(ValueKey);
        shape = &field->shape->As<PointerShape>();
        address = found;
    }

    const PointerShape* shape;
    void* address;
};

/// Whatever cannot be written comes out as null, which objects and arrays leave out.
class Writer {
public:
    Writer(List<Ref<Object>>& saveObjects, Dialect chosen) : objects(saveObjects), dialect(chosen) {}

    Json Holder(Instance holder) {
        const Slot slot(holder);
        const Instance held = slot.shape->Get(slot.address);
        // An empty holder becomes null, so the member or list element that it stands in vanishes
        // from the text.
        if (!held.address) return {};
        Json node;
        node[ClassKey] =
            ModuleName + std::string(dialect == Dialect::Comma ? "," : "&") + held.type->fullName;
        Put(node, ValueKey, Record(held));
        return node;
    }

private:
    static void Put(Json& object, std::string_view key, Json member) {
        if (!member.is_null()) object[std::string(key)] = std::move(member);
    }

    static Json Real(std::optional<double> number) {
        return number && std::isfinite(*number) ? Json(*number) : Json();
    }

    Json Value(const Shape& shape, const void* value) {
        switch (shape.kind) {
            case ShapeKind::Reference: return Reference(*static_cast<const UntypedRef*>(value));
            case ShapeKind::Text: return *static_cast<const std::string*>(value);
            // Widened directly, 0.1f would be stored as 0.100000001490116. Parsing its own text
            // again gives the double nearest to the digits that ToText prints for a float.
            case ShapeKind::Float: return Real(ParseDouble(ToText(*static_cast<const float*>(value))));
            case ShapeKind::Double: return Real(*static_cast<const double*>(value));
            case ShapeKind::Int: return *static_cast<const int*>(value);
            case ShapeKind::Bool: return *static_cast<const bool*>(value);
            case ShapeKind::Long: return *static_cast<const std::int64_t*>(value);
            case ShapeKind::Enum: return EnumValue(value);
            case ShapeKind::List: return Elements(shape.As<CollectionShape>(), value);
            case ShapeKind::Record: return Record({const_cast<void*>(value), shape.type});
            case ShapeKind::Pointer: return Pointee(shape.As<PointerShape>(), value);
            default: return {};
        }
    }

    Json Reference(const UntypedRef& ref) {
        if (!ref) return {};
        // An object already listed keeps its index. Nothing is removed from the list, so objects
        // that the value no longer refers to stay in it.
        if (!objects.Contains(ref)) objects.push_back(Ref<Object>::Unchecked(ref));
        return objects.IndexOf(ref);
    }

    Json Elements(const CollectionShape& shape, const void* list) {
        Json array = Json::array();
        shape.ForEach(list, [&](const std::string&, void* element) {
            // Elements that give null are dropped and the rest move up: references to a, nothing
            // and b become two indexes, not three entries.
            if (Json node = Value(*shape.element, element); !node.is_null()) array.push_back(std::move(node));
        });
        return array;
    }

    Json Pointee(const PointerShape& shape, const void* pointer) {
        const Instance held = shape.Get(pointer);
        if (!held.address) return {};
        // For a record, the type that Get reports decides which fields are written. Unless the
        // record is itself a holder, no class tag goes with it.
        return held.type && shape.element->kind == ShapeKind::Record ? Record(held)
                                                                     : Value(*shape.element, held.address);
    }

    Json Record(Instance record) {
        if (!record.type->isDescribed) return {};
        if (IsHolder(*record.type)) return Holder(record);
        Json object = Json::object();
        record.ForEachField([&](const FieldInfo& field, void* value) {
            Json node = Value(*field.shape, value);
            // Only a reference that is directly a field gets the -1; an empty one inside a list is
            // still dropped.
            const bool marksMissing = dialect == Dialect::Comma && field.shape->kind == ShapeKind::Reference;
            Put(object, field.name, node.is_null() && marksMissing ? Json(NoObject) : std::move(node));
        });
        return object;
    }

    List<Ref<Object>>& objects;
    Dialect dialect;
};

// UseBase lets a value load although its tag is unknown, while Fail turns the same tag into an
// exception that Check can report.
enum class UnknownClass { UseBase, Fail };

class Reader {
public:
    Reader(const List<Ref<Object>>& saveObjects, UnknownClass policy)
        : objects(saveObjects), unknownClass(policy) {}

    void Holder(const Json& node, Instance holder) const {
        const Slot slot(holder);
        // A missing tag throws, but a missing value reads as an empty object, so the new instance
        // keeps the fields it was made with.
        const TypeInfo* concrete = ClassOf(node.at(ClassKey).get<std::string>(), *slot.shape->element->type);
        // The new value is in place before its members are read, so an exception from Record
        // leaves the holder partly filled. ReadIfSound rehearses the text for this reason.
        const Instance created = slot.shape->Emplace(slot.address, concrete);
        if (created.address) Record(node.value(ValueKey, Json::object()), created);
    }

private:
    // The number parsers signal failure with an empty optional; here it becomes an exception,
    // which ends the whole read.
    template <class T>
    static T Expect(std::optional<T> number, const Json& node) {
        if (!number) throw std::invalid_argument(node.dump() + " is not the kind of number expected");
        return *number;
    }

    /// Null stands for the base of the family.
    const TypeInfo* ClassOf(const std::string& tag, const TypeInfo& family) const {
        if (const List<std::string> pieces = Split(tag, "&"); pieces.Count() == 2) {
            // Several classes may answer to the name, so the one taken must belong to the holder's
            // family and be creatable. The piece before the "&" is not compared with anything.
            for (const TypeInfo* candidate : Types::Named(pieces[1])) {
                if (candidate->DerivesFrom(family) && candidate->newRecord) return candidate;
            }
        }
        if (unknownClass == UnknownClass::UseBase) return nullptr;
        throw std::invalid_argument("\"" + tag + "\" names no kind of " + family.name);
    }

    void Value(const Json& node, const Shape& shape, void* value) const {
        // Null leaves the field as it is, so a default set by the class survives.
        if (node.is_null()) return;
        switch (shape.kind) {
            case ShapeKind::Reference: *static_cast<UntypedRef*>(value) = Reference(node, *shape.type); break;
            case ShapeKind::Text: node.get_to(*static_cast<std::string*>(value)); break;
            case ShapeKind::Float: *static_cast<float*>(value) = Expect(ParseFloat(node.dump()), node); break;
            case ShapeKind::Double: node.get_to(*static_cast<double*>(value)); break;
            // IntOf accepts only integer nodes in range, so 3.0 or 5000000000 fails instead of
            // being converted silently.
            case ShapeKind::Int: *static_cast<int*>(value) = Expect(JsonText::IntOf(node), node); break;
            case ShapeKind::Bool: node.get_to(*static_cast<bool*>(value)); break;
            case ShapeKind::Long:
                *static_cast<std::int64_t*>(value) = Expect(JsonText::LongOf(node), node);
                break;
            case ShapeKind::Enum: SetEnumValue(value, Expect(JsonText::IntOf(node), node)); break;
            case ShapeKind::List: Elements(node, shape.As<CollectionShape>(), value); break;
            case ShapeKind::Record: Record(node, {value, shape.type}); break;
            case ShapeKind::Pointer:
                // There is no class tag to go by here, so Emplace is not told which class to make;
                // if it makes nothing, the node is skipped.
                if (void* created = shape.As<PointerShape>().Emplace(value).address) {
                    Value(node, *shape.element, created);
                }
                break;
            default: break;
        }
    }

    UntypedRef Reference(const Json& node, const TypeInfo& declared) const {
        const int index = Expect(JsonText::IntOf(node), node);
        // An index outside the list gives an empty reference and no exception. Rehearse depends on
        // this, as it reads with an empty list.
        if (!objects.HasIndex(index) || !objects[index]) return {};
        // An object of the wrong class is dropped as well, so a field never refers to something
        // that its declared type excludes.
        const bool fits = !declared.isInstance || declared.isInstance(*objects[index]);
        return fits ? objects[index] : Ref<Object>();
    }

    void Elements(const Json& node, const CollectionShape& shape, void* list) const {
        // Clearing first keeps default elements from mixing with those read. Each element is added
        // before its node is read, so a null still takes a place: [5,null,7] gives three elements.
        shape.Clear(list);
        for (const Json& element : node.get_ref<const Json::array_t&>()) {
            Value(element, *shape.element, shape.Add(list, {}));
        }
    }

    void Record(const Json& node, Instance record) const {
        if (IsHolder(*record.type)) return Holder(node, record);
        for (const auto& [key, member] : node.get_ref<const Json::object_t&>()) {
            if (const auto [field, value] = record.FindField(key); field) Value(member, *field->shape, value);
        }
        // Runs once all members are read, so the hook sees the complete record, and nested records
        // have had their own hooks called by then.
        if (record.type->onLoaded) record.type->onLoaded(record.address);
    }

    const List<Ref<Object>>& objects;
    UnknownClass unknownClass;
};

/// Reads the text into a spare holder of the same class, and says what went wrong, if anything.
std::optional<std::string> Rehearse(const IGenericType& holder, const std::string& text,
                                    UnknownClass policy) {
    const TypeInfo* type = InstanceOf(holder).type;
    const std::shared_ptr<void> spare = type->newRecord();
    try {
        // Reader keeps only a reference to the temporary empty list, so Holder has to be called
        // within this same expression.
        Reader({}, policy).Holder(Json::parse(text), {spare.get(), type});
        return std::nullopt;
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

} // namespace

std::string Write(const IGenericType& holder, List<Ref<Object>>& objects, Dialect dialect) {
    return JsonText::Write(Writer(objects, dialect).Holder(InstanceOf(holder)));
}

void Read(IGenericType& holder, const std::string& text, const List<Ref<Object>>& objects) {
    Reader(objects, UnknownClass::UseBase).Holder(Json::parse(text), InstanceOf(holder));
}

void ReadIfSound(IGenericType& holder, const std::string& text, const List<Ref<Object>>& objects) {
    // No message from the rehearsal means that the text went through, and only then is the real
    // holder touched.
    if (!Rehearse(holder, text, UnknownClass::UseBase)) Read(holder, text, objects);
}

void Check(const IGenericType& holder, const std::string& text, const ReportMistake& report) {
    // Empty text is no mistake, since the content may give the value itself instead.
    if (text.empty()) return;
    if (const auto problem = Rehearse(holder, text, UnknownClass::Fail)) report("saveData: " + *problem);
}

} // namespace Varn::GenericText

REFLECT(Varn::IGenericType) {}
