#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

namespace detail {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

/// Slot 0 is never used, so an empty handle resolves like any other.
extern Slot* slots;

[[noreturn]] void ThrowDeadRef(bool wasSet, std::string_view typeName);
std::string_view TypeNameIn(std::string_view signature);

} // namespace detail

/// The declared name of a type with its namespace. The type may be incomplete.
template <class T>
std::string_view TypeName() {
    return detail::TypeNameIn(__PRETTY_FUNCTION__);
}

/// What all Refs share: a slot and the generation of its occupant.
class UntypedRef {
public:
    UntypedRef() = default;
    inline explicit UntypedRef(const Object* object);

    /// True while the object lives.
    explicit operator bool() const { return Resolve() != nullptr; }
    /// Whether it was ever given an object, alive or not.
    bool IsSet() const { return slot != 0; }
    bool IsGone() const { return IsSet() && !Resolve(); }

    Object* Resolve() const {
        const detail::Slot& held = detail::slots[slot];
        return held.generation == generation ? held.object : nullptr;
    }

    /// Compares identity, which outlasts the object.
    friend bool operator==(const UntypedRef&, const UntypedRef&) = default;
    bool operator==(const Object* object) const { return *this == UntypedRef(object); }
    /// "Empty" and "gone" differ, so say which is meant: `!ref`, IsSet or IsGone.
    bool operator==(std::nullptr_t) const = delete;

    std::size_t Hash() const { return (static_cast<std::size_t>(generation) << 32) | slot; }

private:
    friend class Object;
    friend class ObjectStore;

    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

/// A weak handle to an engine object: false once that is destroyed, and throwing when followed then.
/// T may be incomplete until the handle is followed, and may be an interface that the object implements.
template <class T>
class Ref : public UntypedRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, const T*>
    Ref(U* object) : UntypedRef(object) {}

    template <class U>
        requires(!std::is_base_of_v<UntypedRef, U> && std::is_convertible_v<U*, const T*>)
    Ref(U& object) : UntypedRef(&object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : UntypedRef(other) {}

    /// For code that knows by other means that the object is a T.
    static Ref Unchecked(const UntypedRef& handle) {
        Ref ref;
        static_cast<UntypedRef&>(ref) = handle;
        return ref;
    }

    /// Null when empty or gone. The pointer is good for the current call only.
    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(Resolve());
        } else {
            return dynamic_cast<T*>(Resolve());
        }
    }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (!object) [[unlikely]] {
            detail::ThrowDeadRef(IsSet(), TypeName<T>());
        }
        return *object;
    }

    /// Empty when the object is gone or is no U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Resolve()) ? Ref<U>::Unchecked(*this) : Ref<U>();
    }
};

template <class T>
Ref(T*) -> Ref<std::remove_const_t<T>>;

struct TypeInfo;

/// Befriend this to list private fields in a REFLECT block.
template <class T>
struct Reflection;

/// The base of everything the engine owns: scene objects, components and data assets.
/// Keep a Ref to one, never a pointer.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// False once destroyed. A member Task asks this after a wait, since it outlives its object.
    bool IsAlive() const { return static_cast<bool>(selfRef); }

    /// Unique within a run, and rising in order of creation.
    int InstanceId() const { return instanceId; }

    const TypeInfo& TypeOfObject() const { return *typeInfo; }
    /// The declared name of the concrete class, without its namespace.
    const std::string& ClassName() const;

    /// Names the object in a log line.
    virtual std::string Path() const = 0;

    /// Follows every load or copy of the authored fields, in templates and assets too.
    virtual void OnLoaded() {}

private:
    friend class ObjectStore;
    friend class UntypedRef;

    UntypedRef selfRef;
    const TypeInfo* typeInfo = nullptr;
    int instanceId = 0;
    int pinCount = 0;
};

inline UntypedRef::UntypedRef(const Object* object) : UntypedRef(object ? object->selfRef : UntypedRef()) {}

/// Owns all objects. Game code creates and destroys through the scene functions instead.
class ObjectStore {
public:
    /// Throws when the class is abstract or has no REFLECT block.
    static Object& Create(const TypeInfo& type);
    /// Kills every Ref to the object. Its storage goes too, unless a coroutine has it pinned.
    static void Release(Object& object);
    static void ReleaseAll();

    /// Keeps the storage, though not the life, of an object for as long as the result is held.
    static std::shared_ptr<const void> Pin(const Object& object);

    static int LiveCount();
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const { return ref.Hash(); }
};
