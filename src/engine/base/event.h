#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/object.h"

namespace engine {

/// Identifies one handler, so that it can be removed again.
struct Token {
    const void* owner = nullptr;
    std::array<std::uintptr_t, 2> code{};

    /// A token equal to no other.
    static Token Unique();
    bool operator==(const Token&) const = default;
};

namespace detail {

/// Tells whether a handler's owner still exists. Engine objects and shared objects can be watched; any other
/// owner must remove its handlers itself.
class OwnerWatch {
public:
    OwnerWatch() = default;

    template <class T>
    explicit OwnerWatch(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            object = UntypedRef(owner);
        } else if constexpr (requires { owner->weak_from_this(); }) {
            shared = owner->weak_from_this();
            isShared = !shared.expired();
        }
    }

    bool IsGone() const { return object.IsGone() || (isShared && shared.expired()); }
    std::shared_ptr<const void> Hold() const { return shared.lock(); }

private:
    UntypedRef object;
    std::weak_ptr<const void> shared;
    bool isShared = false;
};

} // namespace detail

/// A callback that can be compared, and that does nothing when it is empty or its owner is gone.
/// Copies are equal, and so are two handlers made from one owner and one method.
template <class... Args>
class Handler {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<F, Handler> && std::is_invocable_v<F&, Args...>)
    Handler(F function) : call(std::move(function)), token(Token::Unique()) {}

    /// `function` is a method of the owner, or a lambda that may then capture the owner as `this`.
    template <class T, class F>
    Handler(T* owner, F function) : watch(owner) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            call = [owner, function](Args... arguments) { (owner->*function)(arguments...); };
            token.owner = owner;
            std::memcpy(token.code.data(), &function, sizeof(function));
        } else {
            call = std::move(function);
            token = Token::Unique();
        }
    }

    template <class T, class F>
    Handler(const Ref<T>& owner, F function) : Handler(&*owner, std::move(function)) {}

    /// True when calling it would do something.
    explicit operator bool() const { return call && !watch.IsGone(); }
    bool operator==(const Handler& other) const { return token == other.token; }
    const Token& Id() const { return token; }

    void operator()(Args... arguments) const {
        if (!*this) return;
        // The call may overwrite this handler or drop its owner.
        const auto owner = watch.Hold();
        const auto function = call;
        function(arguments...);
    }

private:
    std::function<void(Args...)> call;
    detail::OwnerWatch watch;
    Token token;
};

using Action = Handler<>;

/// A list of handlers, called in the order in which they were added. Raising walks a snapshot, and a handler
/// that throws ends it. Add and Remove take whatever a Handler is made from:
///
///     hero->OnDied.Add(this, &Hud::ShowGameOver);
template <class... Args>
class Event {
public:
    Token Add(Handler<Args...> handler) {
        auto next = handlers ? std::make_shared<Handlers>(*handlers) : std::make_shared<Handlers>();
        std::erase_if(*next, [](const auto& held) { return !held; });
        next->push_back(std::move(handler));
        handlers = next;
        return next->back().Id();
    }

    template <class Owner, class F>
    Token Add(const Owner& owner, F function) {
        return Add(Handler<Args...>(owner, std::move(function)));
    }

    /// Removes one entry: the newest that matches.
    void Remove(const Token& token) {
        for (std::size_t i = handlers ? handlers->size() : 0; i-- > 0;) {
            if ((*handlers)[i].Id() != token) continue;
            auto next = std::make_shared<Handlers>(*handlers);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            handlers = std::move(next);
            return;
        }
    }

    void Remove(const Handler<Args...>& handler) { Remove(handler.Id()); }

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(const Owner& owner, Method method) {
        Remove(Handler<Args...>(owner, method));
    }

    void Clear() { handlers.reset(); }

    bool HasHandlers() const {
        if (!handlers) return false;
        for (const auto& handler : *handlers) {
            if (handler) return true;
        }
        return false;
    }

    void Raise(Args... arguments) const {
        if (!handlers) return;
        const auto snapshot = handlers;
        for (const auto& handler : *snapshot) handler(arguments...);
    }

    using Handlers = std::vector<Handler<Args...>>;

    /// The handlers as they are now, for a caller that dispatches by rules of its own.
    std::shared_ptr<const Handlers> Snapshot() const {
        return handlers ? handlers : std::make_shared<const Handlers>();
    }

private:
    std::shared_ptr<const Handlers> handlers;
};

/// A value that tells its subscribers the current state at once, and every change after that.
template <class T>
class Reactive {
public:
    explicit Reactive(T initial = {}) : value(std::move(initial)) {}

    const T& Value() const { return value; }

    void SetValue(T next) {
        if (next == value) return;
        value = std::move(next);
        changed.Raise(value);
    }

    template <class... HandlerParts>
    Token Subscribe(HandlerParts... parts) {
        const Handler<T> handler(std::move(parts)...);
        changed.Add(handler);
        handler(value);
        return handler.Id();
    }

    void Unsubscribe(const Token& token) { changed.Remove(token); }

private:
    T value;
    Event<T> changed;
};

} // namespace engine
