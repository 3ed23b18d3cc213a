#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/event.h"

namespace engine {

struct MethodInfo;

/// One call that content has wired to an event.
struct WiredCall {
    UntypedRef target; ///< Empty for a static function.
    const MethodInfo* method = nullptr;
    /// One for each parameter; none when the method takes the event's own arguments.
    std::vector<std::shared_ptr<void>> constants;
};

/// Makes the calls in order, skipping those whose target is gone.
void RunWiredCalls(std::vector<WiredCall> calls, std::span<const void* const> eventArguments);

/// An event that content can wire to methods. The wired calls run first, and Clear leaves them in place.
template <class... Args>
class WiredEvent : private Event<Args...> {
public:
    using Event<Args...>::Add;
    using Event<Args...>::Remove;
    using Event<Args...>::Clear;

    bool HasHandlers() const { return !wiredCalls.empty() || Event<Args...>::HasHandlers(); }

    void Raise(Args... arguments) const {
        const Event<Args...> listeners = *this;
        const std::array<const void*, sizeof...(Args)> addresses{&arguments...};
        if (!wiredCalls.empty()) RunWiredCalls(wiredCalls, addresses);
        listeners.Raise(arguments...);
    }

    std::vector<WiredCall> wiredCalls;
};

} // namespace engine
