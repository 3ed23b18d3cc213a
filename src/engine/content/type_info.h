#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class Shape;

/// The callbacks that cost something to deliver, and so go only to classes that override them.
enum class Callback { Start, PhysicsStep, Frame, RootMotion, AfterAnimation, Contact };

struct FieldInfo {
    std::string_view name;
    const Shape* shape = nullptr;
    void* (*locate)(void* owner) = nullptr;
    /// What the value means beyond its type, for checks that walk the content. Usually empty.
    std::string_view mark;
};

struct MethodParameter {
    const Shape* shape = nullptr;
    std::shared_ptr<void> (*newValue)() = nullptr;
};

struct MethodInfo {
    std::string_view name;
    std::vector<MethodParameter> parameters;
    bool isStatic = false;
    std::function<void(Object* target, std::span<const void* const> arguments)> call;
};

/// Takes the description of one mistake in the content.
using ReportMistake = std::function<void(std::string)>;

/// What a REFLECT block says about a class, a record or an enumeration.
struct TypeInfo {
    explicit TypeInfo(std::string_view declaredName);

    std::string fullName;
    std::string name; ///< Without namespaces and outer classes.
    bool isDescribed = false;
    int index = 0; ///< Its number among the described types.

    const TypeInfo* base = nullptr;
    void* (*toBase)(void* self) = nullptr;

    /// Its own only; ForEachField and FindMethod include those of the bases.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::pair<std::string_view, int>> enumerators;
    std::vector<std::function<void(const void* self, const ReportMistake&)>> checks;
    /// The field that content may write in place of the whole record. Usually empty.
    std::string_view shorthand;

    // Engine objects. An abstract class has no `newObject`.
    Object* (*newObject)() = nullptr;
    bool (*isInstance)(const Object&) = nullptr;
    unsigned callbacks = 0;

    // Plain records.
    std::shared_ptr<void> (*newRecord)() = nullptr;
    void (*onLoaded)(void* self) = nullptr;

    bool Overrides(Callback callback) const { return (callbacks >> static_cast<int>(callback)) & 1; }
    /// True for the type itself too.
    bool DerivesFrom(const TypeInfo& ancestor) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

/// The type may be incomplete. What is known of it comes from its REFLECT block, wherever that is.
template <class T>
TypeInfo& TypeOf() {
    static TypeInfo info(TypeName<T>());
    return info;
}

namespace Types {

void Register(TypeInfo& type, const std::type_info& identity);

/// The described classes of that name. Namespaces may be left out; a full name finds only its own class.
std::vector<const TypeInfo*> Named(std::string_view name);
/// Null for a class without a REFLECT block.
const TypeInfo* Find(const std::type_info& identity);
std::vector<const TypeInfo*> All();

} // namespace Types

/// A value of a described class, seen through its most derived type.
struct Instance {
    void* address = nullptr;
    const TypeInfo* type = nullptr;

    static Instance Of(const Object& object);

    /// The fields of the root base class come first, and each class's in the order of its list.
    void ForEachField(const std::function<void(const FieldInfo&, void* value)>& visit) const;
    /// The field and the address of its value; both null when there is none of that name.
    std::pair<const FieldInfo*, void*> FindField(std::string_view name) const;
    /// The address of its part of that class, which must be a base or its own.
    void* As(const TypeInfo& ancestor) const;
};

/// Asks whether objects are of one class or interface, and remembers the answer for each concrete class.
class ClassTest {
public:
    template <class T>
    static const ClassTest& For() {
        static const ClassTest test(
            [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; });
        return test;
    }

    bool Accepts(const Object& object) const;

private:
    explicit ClassTest(bool (*isInstance)(const Object&)) : ask(isInstance) {}

    enum class Answer : char { Unknown, No, Yes };

    bool (*ask)(const Object&);
    mutable std::vector<Answer> answers; ///< By TypeInfo::index.
};

} // namespace engine
