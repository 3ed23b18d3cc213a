#pragma once

#include <functional>
#include <utility>

namespace engine {

namespace detail {
void ResetAtRunEnd(void* state, void (*reset)(void*));
/// Frees every PerRun value, the newest first.
void ResetPerRunState();
} // namespace detail

/// The one form of mutable static state: made on first use and freed when the Runtime ends, so the next
/// run in this process starts clean. The first use must be on the main thread.
///
///     static inline PerRun<std::string> mapName{"null"};
///     *mapName = "1";
template <class T>
class PerRun {
public:
    PerRun() : make([] { return new T(); }) {}
    template <class Initial>
    explicit PerRun(Initial initial) : make([initial] { return new T(initial); }) {}
    PerRun(const PerRun&) = delete;
    PerRun& operator=(const PerRun&) = delete;

    T* operator->() { return &**this; }
    T& operator*() {
        if (!value) [[unlikely]] {
            value = make();
            detail::ResetAtRunEnd(this, &Reset);
        }
        return *value;
    }

    /// Whether this run has used the value yet.
    bool Exists() const { return value != nullptr; }

private:
    static void Reset(void* state) { delete std::exchange(static_cast<PerRun*>(state)->value, nullptr); }

    T* value = nullptr;
    std::function<T*()> make;
};

} // namespace engine
