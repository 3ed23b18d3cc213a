/*
 * Keeps the table of described types and answers questions about them at run time. Register enters
 * each TypeInfo under its name and its C++ identity, and Types::Named and Types::Find look it up
 * again. Instance pairs an address with such a type and climbs the chain of bases, adjusting the
 * address at each step. ClassTest and RunWiredCalls use the same descriptions to test objects and
 * to call methods.
 */
#include "engine/content/type_info.h"

#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "engine/base/text.h"
#include "engine/content/shape.h"

namespace engine {

namespace {

/// Filled before main, and constant from then on.
struct Registry {
    std::vector<const TypeInfo*> all;
    // The keys are views of TypeInfo::name, so a registered type must stay where it is and keep
    // its name.
    std::unordered_multimap<std::string_view, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byIdentity;
};

Registry& TheRegistry() {
    // Created on first use, so registrations from static initialisers in other source files find
    // it ready whatever order they run in.
    static Registry registry;
    return registry;
}

std::string_view WithoutScope(std::string_view name) {
    // The search stops at the first '<', so scopes inside template arguments do not count:
    // "engine::Pool<game::Coin>" gives "Pool<game::Coin>".
    const std::size_t scope = name.substr(0, name.find('<')).rfind("::");
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

} // namespace

// `name` is cut from the cleaned fullName, which relies on fullName being declared first in the
// class.
TypeInfo::TypeInfo(std::string_view declaredName)
    : fullName(ReplaceAll(declaredName, "(anonymous namespace)::", "")), name(WithoutScope(fullName)) {}

bool TypeInfo::DerivesFrom(const TypeInfo& ancestor) const {
    return this == &ancestor || (base && base->DerivesFrom(ancestor));
}

// The class's own methods are searched before those of its base, and by name alone, so a method
// hides an inherited one even if their parameters differ.
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& method : methods) {
        if (method.name == methodName) return &method;
    }
    return base ? base->FindMethod(methodName) : nullptr;
}

void Types::Register(TypeInfo& type, const std::type_info& identity) {
    Registry& registry = TheRegistry();
    type.isDescribed = true;
    // Taken before the push, so the index is also the type's position in `all`.
    type.index = static_cast<int>(registry.all.size());
    registry.all.push_back(&type);
    registry.byName.emplace(type.name, &type);
    registry.byIdentity.emplace(identity, &type);
}

// "ui::Door" is looked up as "Door" and then compared in full, so it finds "game::ui::Door" but
// not "game::gui::Door". An exact match wins: a global "Door" is returned alone even when
// "game::Door" exists.
std::vector<const TypeInfo*> Types::Named(std::string_view name) {
    std::vector<const TypeInfo*> exact;
    std::vector<const TypeInfo*> partial;
    const auto [first, last] = TheRegistry().byName.equal_range(WithoutScope(name));
    for (auto entry = first; entry != last; ++entry) {
        const TypeInfo* type = entry->second;
        if (type->fullName == name) exact.push_back(type);
        if (type->fullName.ends_with("::" + std::string(name))) partial.push_back(type);
    }
    return exact.empty() ? partial : exact;
}

const TypeInfo* Types::Find(const std::type_info& identity) {
    const auto found = TheRegistry().byIdentity.find(identity);
    return found == TheRegistry().byIdentity.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> Types::All() {
    return TheRegistry().all;
}

Instance Instance::Of(const Object& object) {
    // The cast to void* gives the start of the most derived object, which may differ from the
    // address of its Object part. The locate and toBase functions of the concrete type expect that
    // start.
    return {dynamic_cast<void*>(const_cast<Object*>(&object)), &object.TypeOfObject()};
}

void Instance::ForEachField(const std::function<void(const FieldInfo&, void* value)>& visit) const {
    if (type->base) Instance{type->toBase(address), type->base}.ForEachField(visit);
    for (const FieldInfo& field : type->fields) visit(field, field.locate(address));
}

// Searches from the derived class upwards, the reverse of ForEachField, so a derived field hides a
// base field of the same name.
std::pair<const FieldInfo*, void*> Instance::FindField(std::string_view name) const {
    for (const FieldInfo& field : type->fields) {
        if (field.name == name) return {&field, field.locate(address)};
    }
    if (!type->base) return {};
    return Instance{type->toBase(address), type->base}.FindField(name);
}

void* Instance::As(const TypeInfo& ancestor) const {
    if (type == &ancestor) return address;
    return type->base ? Instance{type->toBase(address), type->base}.As(ancestor) : nullptr;
}

bool ClassTest::Accepts(const Object& object) const {
    const auto index = static_cast<std::size_t>(object.TypeOfObject().index);
    // The cache grows only as far as needed: an object of type index 7 extends an empty one to
    // eight entries, and the others stay Unknown until asked for.
    if (index >= answers.size()) answers.resize(index + 1, Answer::Unknown);
    Answer& answer = answers[index];
    if (answer == Answer::Unknown) answer = ask(object) ? Answer::Yes : Answer::No;
    return answer == Answer::Yes;
}

int EnumValue(const void* value) {
    int number = 0;
    // The enumeration's real type is not known here, and copying bytes avoids reading it through
    // an int pointer, which the aliasing rules forbid. It needs an enumeration of the size of an
    // int, which MakeShape asserts.
    std::memcpy(&number, value, sizeof(number));
    return number;
}

void SetEnumValue(void* value, int number) {
    std::memcpy(value, &number, sizeof(number));
}

// The list is taken by value, so a called method may change the event's own list without
// disturbing this loop.
void RunWiredCalls(std::vector<WiredCall> calls, std::span<const void* const> eventArguments) {
    for (const WiredCall& call : calls) {
        if (!call.method->isStatic && !call.target) continue;
        std::vector<const void*> constants;
        for (const auto& constant : call.constants) constants.push_back(constant.get());
        // Constants replace the event's arguments as a whole; the two are not mixed. The pointers
        // gathered above last only for this call.
        call.method->call(call.target.Resolve(), constants.empty() ? eventArguments : constants);
    }
}

} // namespace engine
