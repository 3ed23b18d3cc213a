#pragma once

// A Shape says how a C++ type is built, so that the content loader, Instantiate and the save formats can each
// be one ordinary function over values whose types they do not know.

#include <cstdint>
#include <string>

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/dictionary.h"
#include "engine/base/json_fwd.h"
#include "engine/base/math.h"
#include "engine/base/shared.h"
#include "engine/content/type_info.h"
#include "engine/content/wired_event.h"
#include "engine/scene/layers.h"

namespace engine {

/// The comments give what the address of such a value points to, or the class that reaches into it.
enum class ShapeKind {
    Bool,       ///< bool
    Int,        ///< int
    Long,       ///< std::int64_t
    Float,      ///< float
    Double,     ///< double
    Text,       ///< std::string
    Enum,       ///< EnumValue and SetEnumValue; `type` has the names
    Reference,  ///< UntypedRef; `type` is the class it refers to
    Record,     ///< an Instance of `type`
    List,       ///< CollectionShape
    Dictionary, ///< CollectionShape
    Pointer,    ///< PointerShape
    Wiring,     ///< WiringShape
    Literal,    ///< LiteralShape
};

class Shape {
public:
    explicit Shape(ShapeKind shapeKind, const TypeInfo* ofType = nullptr, const Shape* ofElement = nullptr)
        : kind(shapeKind), type(ofType), element(ofElement) {}
    virtual ~Shape() = default;

    /// The same shape as the class that its kind names.
    template <class T>
    const T& As() const {
        return static_cast<const T&>(*this);
    }

    const ShapeKind kind;
    const TypeInfo* const type;
    const Shape* const element;
};

int EnumValue(const void* value);
void SetEnumValue(void* value, int number);

/// A List, or a Dictionary with text keys. A list's keys are empty.
class CollectionShape : public Shape {
public:
    using Shape::Shape;
    using Visitor = std::function<void(const std::string& key, void* element)>;

    virtual void ForEach(const void* collection, const Visitor& visit) const = 0;
    virtual void Clear(void* collection) const = 0;
    /// Appends a default element. Its address is good until the next one is added.
    virtual void* Add(void* collection, const std::string& key) const = 0;
};

/// A Shared record, list or dictionary. A record may be of any described class derived from the declared one.
class PointerShape : public Shape {
public:
    using Shape::Shape;

    /// The address is null when the pointer is empty, and the type is null unless it points to a record.
    virtual Instance Get(const void* pointer) const = 0;
    virtual void Reset(void* pointer) const = 0;
    /// Points it at a new value, of class `concrete` or else as declared. Null when that class is abstract.
    virtual Instance Emplace(void* pointer, const TypeInfo* concrete = nullptr) const = 0;
};

/// A WiredEvent.
class WiringShape : public Shape {
public:
    explicit WiringShape(std::vector<const Shape*> eventArguments)
        : Shape(ShapeKind::Wiring), arguments(std::move(eventArguments)) {}

    virtual std::vector<WiredCall>& Calls(void* event) const = 0;

    const std::vector<const Shape*> arguments;
};

/// A value with a written form of its own and no references inside, such as a vector or a colour.
class LiteralShape : public Shape {
public:
    LiteralShape() : Shape(ShapeKind::Literal) {}

    virtual void Read(const Json& json, void* value) const = 0;
    virtual void Copy(const void* from, void* to) const = 0;
};

// A type becomes a literal by having such a function in its namespace. It throws an exception that says what
// was expected when the JSON has another form.
void ReadLiteral(const Json& json, Vec2& value);
void ReadLiteral(const Json& json, Vec3& value);
void ReadLiteral(const Json& json, Vec4& value);
void ReadLiteral(const Json& json, Quat& value);
void ReadLiteral(const Json& json, Color& value);
void ReadLiteral(const Json& json, Color32& value);
void ReadLiteral(const Json& json, Curve& value);
void ReadLiteral(const Json& json, LayerMask& value);

template <class T>
const Shape& ShapeOf();

namespace detail {

template <class Collection, class Element, bool Keyed>
class CollectionShapeOf final : public CollectionShape {
public:
    CollectionShapeOf()
        : CollectionShape(Keyed ? ShapeKind::Dictionary : ShapeKind::List, nullptr, &ShapeOf<Element>()) {}

    void ForEach(const void* collection, const Visitor& visit) const override {
        for (auto& entry : *static_cast<Collection*>(const_cast<void*>(collection))) {
            if constexpr (Keyed) {
                visit(entry.first, &entry.second);
            } else {
                visit({}, &entry);
            }
        }
    }

    void Clear(void* collection) const override { static_cast<Collection*>(collection)->clear(); }

    void* Add(void* collection, const std::string& key) const override {
        if constexpr (Keyed) {
            return &(*static_cast<Collection*>(collection))[key];
        } else {
            return &static_cast<Collection*>(collection)->emplace_back();
        }
    }
};

template <class T>
class PointerShapeOf final : public PointerShape {
public:
    PointerShapeOf() : PointerShape(ShapeKind::Pointer, nullptr, &ShapeOf<T>()) {}

    Instance Get(const void* pointer) const override {
        T* value = static_cast<const Shared<T>*>(pointer)->get();
        if constexpr (std::is_polymorphic_v<T>) {
            if (const TypeInfo* concrete = value ? Types::Find(typeid(*value)) : nullptr) {
                return {dynamic_cast<void*>(value), concrete};
            }
        }
        return {value, element->type};
    }

    void Reset(void* pointer) const override { static_cast<Shared<T>*>(pointer)->reset(); }

    Instance Emplace(void* pointer, const TypeInfo* concrete) const override {
        auto& held = *static_cast<Shared<T>*>(pointer);
        held.reset();
        if (concrete && concrete->newRecord) {
            const std::shared_ptr<void> created = concrete->newRecord();
            held = Shared<T>(created, static_cast<T*>(Instance{created.get(), concrete}.As(*element->type)));
        } else if constexpr (std::is_default_constructible_v<T>) {
            if (!concrete) held = MakeShared<T>();
        }
        return Get(pointer);
    }
};

template <class... Args>
class WiringShapeOf final : public WiringShape {
public:
    WiringShapeOf() : WiringShape({&ShapeOf<std::remove_cvref_t<Args>>()...}) {}

    std::vector<WiredCall>& Calls(void* event) const override {
        return static_cast<WiredEvent<Args...>*>(event)->wiredCalls;
    }
};

template <class T>
class LiteralShapeOf final : public LiteralShape {
public:
    void Read(const Json& json, void* value) const override { ReadLiteral(json, *static_cast<T*>(value)); }
    void Copy(const void* from, void* to) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
};

template <class T>
auto MakeShape(T*) {
    if constexpr (std::is_same_v<T, bool>) {
        return Shape(ShapeKind::Bool);
    } else if constexpr (std::is_same_v<T, int>) {
        return Shape(ShapeKind::Int);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return Shape(ShapeKind::Long);
    } else if constexpr (std::is_same_v<T, float>) {
        return Shape(ShapeKind::Float);
    } else if constexpr (std::is_same_v<T, double>) {
        return Shape(ShapeKind::Double);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Shape(ShapeKind::Text);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(int), "an enumeration in a field must be of the size of an int");
        return Shape(ShapeKind::Enum, &TypeOf<T>());
    } else if constexpr (requires(const Json& json, T& value) { ReadLiteral(json, value); }) {
        return LiteralShapeOf<T>();
    } else {
        static_assert(std::is_class_v<T>, "this type cannot be a field");
        return Shape(ShapeKind::Record, &TypeOf<T>());
    }
}

template <class T>
auto MakeShape(Ref<T>*) {
    return Shape(ShapeKind::Reference, &TypeOf<T>());
}

template <class T>
auto MakeShape(List<T>*) {
    return CollectionShapeOf<List<T>, T, false>();
}

template <class T>
auto MakeShape(Dictionary<std::string, T>*) {
    return CollectionShapeOf<Dictionary<std::string, T>, T, true>();
}

template <class T>
auto MakeShape(Shared<T>*) {
    return PointerShapeOf<T>();
}

template <class... Args>
auto MakeShape(WiredEvent<Args...>*) {
    return WiringShapeOf<Args...>();
}

} // namespace detail

template <class T>
const Shape& ShapeOf() {
    static const auto shape = detail::MakeShape(static_cast<T*>(nullptr));
    return shape;
}

} // namespace engine
