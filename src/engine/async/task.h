#pragma once

// Sequences are coroutines. Pass their arguments by value, and never make a capturing lambda one.

#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/object.h"

namespace engine {

/// One line of execution: a Task or a started Routine, with the Routines nested in it.
struct Strand;

namespace detail {

/// What the promises of Task and Routine share.
class Promise {
public:
    Promise() = default;

    /// The first argument of a member coroutine is its object, whose storage then outlasts the coroutine.
    template <class Self, class... Rest>
    explicit Promise(Self& self, Rest&...) {
        if constexpr (std::is_convertible_v<Self*, const Object*>) {
            owner = UntypedRef(&self);
            keepAlive = ObjectStore::Pin(self);
        } else if constexpr (requires { self.weak_from_this(); }) {
            keepAlive = self.weak_from_this().lock();
        }
    }

    void return_void() {}
    void unhandled_exception();

    Strand* strand = nullptr;
    UntypedRef owner;

private:
    std::shared_ptr<const void> keepAlive;
};

} // namespace detail

/// A sequence that runs at once up to its first wait, lives on unawaited and outlives its owner.
/// The value is a handle to it, and may be dropped, copied or awaited.
class Task {
public:
    struct promise_type : detail::Promise {
        using Promise::Promise;
        Task get_return_object();
        auto initial_suspend() { return Launch{}; }
        std::suspend_always final_suspend() noexcept { return {}; }
    };

    Task() = default;
    explicit Task(std::shared_ptr<Strand> started) : strand(std::move(started)) {}

    /// False for an empty handle, and once the sequence has ended in any way.
    bool IsRunning() const;
    /// The sequence never resumes. One that stops itself goes on up to its next wait.
    void Stop() const;

    // A sequence that awaits one that fails or is stopped ends there too, without a further fault.
    bool await_ready() const { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) const {
        ResumeAtEnd(*waiting.promise().strand);
    }
    void await_resume() const;

private:
    /// Runs the first stretch through the scheduler, like every later one.
    struct Launch : std::suspend_always {
        void await_suspend(std::coroutine_handle<promise_type> frame) const noexcept;
    };

    void ResumeAtEnd(Strand& waiting) const;

    std::shared_ptr<Strand> strand;
};

/// A sequence that belongs to a host and stops when the host is destroyed. It begins when it is handed to
/// Component::StartRoutine, or awaited by another sequence, of which it then is a part.
class [[nodiscard]] Routine {
public:
    struct promise_type : detail::Promise {
        using Promise::Promise;
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    /// Runs the routine up to its first wait. It does not begin when the host is already gone.
    Task StartOn(const UntypedRef& host, const void* group = nullptr) &&;

    /// Stops what was started on the host in that group.
    static void StopAll(const UntypedRef& host, const void* group = nullptr);

    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        NestIn(*waiting.promise().strand);
    }
    void await_resume() const {}

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame created) : frame(created) {}
    void NestIn(Strand& strand);

    Frame frame;
};

} // namespace engine
