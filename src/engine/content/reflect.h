#pragma once

// Every component, asset and authored or saved record lists its fields once, at global scope in its source
// file. That one list serves loading, copying, polymorphic fields and saved records:
//
//     REFLECT(Crate, Component) {
//         FIELDS(swingTime, loot);
//         METHODS(Open); // what content may wire to an event
//     }
//     REFLECT_ENUM(Crate::Size, Small, Large);
//
// The second argument is the nearest base that has a block of its own; a plain record may have none.
// A field is a bool, int, int64, float, double, string, enumeration, vector, rotation, colour, Curve,
// LayerMask, Ref, WiredEvent or record, or a List, text-keyed Dictionary or Shared of those.

#include <type_traits>
#include <utility>

#include "engine/content/shape.h"
#include "engine/scene/component.h"

namespace engine {

/// What a REFLECT block fills in, under the name `type`.
template <class T>
class Describer {
public:
    explicit Describer(TypeInfo& described) : info(described) {}

    void Field(std::string_view name, const Shape& shape, void* (*locate)(void*), std::string_view mark) {
        info.fields.push_back({name, &shape, locate, mark});
    }

    /// METHODS calls this. Call it directly to pick one of several overloads.
    template <class Owner, class Result, class... Params>
    void Method(std::string_view name, Result (Owner::*method)(Params...)) {
        AddMethod<Params...>(name, false, [method](Object* self, auto&... values) {
            (static_cast<T*>(self)->*method)(values...);
        });
    }

    template <class Owner, class Result, class... Params>
    void Method(std::string_view name, Result (Owner::*method)(Params...) const) {
        AddMethod<Params...>(name, false, [method](Object* self, auto&... values) {
            (static_cast<T*>(self)->*method)(values...);
        });
    }

    template <class Result, class... Params>
    void Method(std::string_view name, Result (*function)(Params...)) {
        AddMethod<Params...>(name, true, [function](Object*, auto&... values) { function(values...); });
    }

    /// Adds a rule that every such value in the content must keep. It is asked once everything is loaded.
    void Check(void (*check)(const T& self, const ReportMistake& report)) {
        info.checks.emplace_back([check](const void* self, const ReportMistake& report) {
            check(*static_cast<const T*>(self), report);
        });
    }

    /// Lets content write this one field in place of the whole record.
    void Shorthand(std::string_view field) { info.shorthand = field; }

private:
    template <class... Params, class Call>
    void AddMethod(std::string_view name, bool isStatic, Call call) {
        info.methods.push_back({
            name,
            {MethodParameter{&ShapeOf<std::remove_cvref_t<Params>>(),
                             &NewValue<std::remove_cvref_t<Params>>}...},
            isStatic,
            [call](Object* target, std::span<const void* const> arguments) {
                [&]<std::size_t... I>(std::index_sequence<I...>) {
                    call(target, *static_cast<const std::remove_cvref_t<Params>*>(arguments[I])...);
                }(std::index_sequence_for<Params...>());
            },
        });
    }

    template <class Value>
    static std::shared_ptr<void> NewValue() {
        return std::make_shared<Value>();
    }

    TypeInfo& info;
};

template <class T>
struct Reflection {
    using Self = T;

    static void Describe(Describer<T>& type);
    static const bool registered;
};

namespace detail {

// A pointer to an inherited method has the type of the class that declares it. An override that cannot be
// named from here, being private, fails the test as well.
#define ENGINE_OVERRIDES(Method) \
    (!requires { requires std::is_same_v<decltype(&T::Method), decltype(&Component::Method)>; })

template <class T>
constexpr unsigned CallbacksOf() {
    const auto bit = [](Callback callback, bool set) { return unsigned{set} << static_cast<int>(callback); };
    return bit(Callback::Start, ENGINE_OVERRIDES(OnStart)) |
           bit(Callback::PhysicsStep, ENGINE_OVERRIDES(OnPhysicsStep)) |
           bit(Callback::Frame, ENGINE_OVERRIDES(OnFrame)) |
           bit(Callback::RootMotion, ENGINE_OVERRIDES(OnRootMotion)) |
           bit(Callback::AfterAnimation, ENGINE_OVERRIDES(OnAfterAnimation)) |
           bit(Callback::Contact, ENGINE_OVERRIDES(OnTriggerEnter) || ENGINE_OVERRIDES(OnTriggerStay) ||
                                      ENGINE_OVERRIDES(OnTriggerExit) || ENGINE_OVERRIDES(OnCollisionEnter) ||
                                      ENGINE_OVERRIDES(OnCollisionStay) || ENGINE_OVERRIDES(OnCollisionExit));
}

#undef ENGINE_OVERRIDES

template <class T, class Base = void>
bool RegisterClass(void (*describe)(Describer<T>&)) {
    TypeInfo& info = TypeOf<T>();
    if constexpr (!std::is_void_v<Base>) {
        info.base = &TypeOf<Base>();
        info.toBase = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info.isInstance = [](const Object& object) { return ClassTest::For<T>().Accepts(object); };
        if constexpr (std::is_default_constructible_v<T>)
            info.newObject = []() -> Object* { return new T(); };
        if constexpr (std::is_base_of_v<Component, T>) info.callbacks = CallbacksOf<T>();
    } else {
        if constexpr (std::is_default_constructible_v<T>) {
            info.newRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        // Like an object, a record may have an OnLoaded that follows every load or copy of its fields.
        if constexpr (requires(T& record) { record.OnLoaded(); }) {
            info.onLoaded = [](void* self) { static_cast<T*>(self)->OnLoaded(); };
        }
    }
    Describer<T> describer(info);
    describe(describer);
    Types::Register(info, typeid(T));
    return true;
}

} // namespace detail

} // namespace engine

#define REFLECT(Class, ...)                                                         \
    template <>                                                                     \
    void engine::Reflection<Class>::Describe(engine::Describer<Class>& type);       \
    template <>                                                                     \
    const bool engine::Reflection<Class>::registered =                              \
        engine::detail::RegisterClass<Class __VA_OPT__(, ) __VA_ARGS__>(&Describe); \
    template <>                                                                     \
    void engine::Reflection<Class>::Describe([[maybe_unused]] engine::Describer<Class>& type)

#define FIELDS(...) MARKED_FIELDS("", __VA_ARGS__)
/// Fields that Content::ForEachMarked finds by their mark.
#define MARKED_FIELDS(mark, ...) ENGINE_FOR_EACH(ENGINE_FIELD, mark, __VA_ARGS__) static_assert(true)
#define METHODS(...) ENGINE_FOR_EACH(ENGINE_METHOD, , __VA_ARGS__) static_assert(true)

/// Lets content name the values of an enumeration.
#define REFLECT_ENUM(Enum, ...)                       \
    template <>                                       \
    const bool engine::Reflection<Enum>::registered = \
        (engine::TypeOf<Enum>().enumerators = {ENGINE_FOR_EACH(ENGINE_ENUMERATOR, Enum, __VA_ARGS__)}, true)

#define ENGINE_FIELD(mark, name)                        \
    type.Field(                                         \
        #name, engine::ShapeOf<decltype(Self::name)>(), \
        [](void* self) -> void* { return &static_cast<Self*>(self)->name; }, mark);
#define ENGINE_METHOD(unused, name) type.Method(#name, &Self::name);
#define ENGINE_ENUMERATOR(Enum, name) {#name, static_cast<int>(Enum::name)},

// Applies `macro(extra, x)` to each x of up to 80 arguments.
#define ENGINE_FOR_EACH(macro, extra, ...) ENGINE_SCAN3(ENGINE_EACH(macro, extra, __VA_ARGS__))
#define ENGINE_EACH(macro, extra, first, ...) \
    macro(extra, first) __VA_OPT__(ENGINE_EACH_AGAIN ENGINE_PARENS(macro, extra, __VA_ARGS__))
#define ENGINE_EACH_AGAIN() ENGINE_EACH
#define ENGINE_PARENS ()
#define ENGINE_SCAN3(...) ENGINE_SCAN2(ENGINE_SCAN2(ENGINE_SCAN2(ENGINE_SCAN2(__VA_ARGS__))))
#define ENGINE_SCAN2(...) ENGINE_SCAN1(ENGINE_SCAN1(ENGINE_SCAN1(ENGINE_SCAN1(__VA_ARGS__))))
#define ENGINE_SCAN1(...) ENGINE_SCAN0(ENGINE_SCAN0(ENGINE_SCAN0(ENGINE_SCAN0(__VA_ARGS__))))
#define ENGINE_SCAN0(...) __VA_ARGS__
