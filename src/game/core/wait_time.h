#pragma once

#include "game/core/singleton.h"

namespace Varn::Async {

/// Hosts the routines of all the waits below, so that they survive map changes.
class AwaiterMonoDispatcher final : public SingleTonMono<AwaiterMonoDispatcher> {
public:
    void OnCreate() override;

    Task WaitTime(float time, bool isRealtime);
};

/// A wait in game or real time that counts from its construction, and goes on when the value is dropped.
///
///     co_await WaitTime(0.5f, true);
class WaitTime {
public:
    WaitTime(float second, bool isRealtime, Action _onFinish = {});

    bool keepWaiting() const { return !*finish; }
    /// Awaiting a wait that is over costs no frame.
    Task operator co_await() const { return routine; }

private:
    Shared<bool> finish = MakeShared<bool>(false);
    Task routine;
};

/// Something under way whose end can be polled or listened for.
class IAwaiter {
public:
    virtual ~IAwaiter() = default;

    virtual bool IsCompleted() const = 0;
    virtual void GetResult() = 0;
    /// A later call replaces the continuation.
    virtual void OnCompleted(Action continuation) = 0;
};

/// A handle to a routine that runs on the AwaiterMonoDispatcher.
class IEnumeratorAsync final : public IAwaiter {
public:
    explicit IEnumeratorAsync(Routine enumerator);

    bool IsCompleted() const override { return state->isCompleted; }
    void GetResult() override {}
    void OnCompleted(Action continuation) override { state->continuation = std::move(continuation); }

    Task operator co_await() const { return routine; }

private:
    struct State {
        bool isCompleted = false;
        Action continuation;
    };

    static Routine RunToEnd(Routine enumerator, Shared<State> state);

    Shared<State> state = MakeShared<State>();
    Task routine;
};

/// A sequence can await any of these directly. GetAwaiter is for one that must start now, whoever awaits it.
namespace IEnumeratorEmss {

IEnumeratorAsync GetAwaiter(Routine enumerator);
IEnumeratorAsync GetAwaiter(Wait wait);
IEnumeratorAsync GetAwaiter(WaitTime wait);

} // namespace IEnumeratorEmss

} // namespace Varn::Async

/// The seconds without their fraction of a millisecond, for the waits that count in whole ones.
inline float WholeMilliseconds(float seconds) {
    return static_cast<float>(ToInt(seconds * 1000)) / 1000;
}

using Varn::Async::WaitTime;
namespace IEnumeratorEmss = Varn::Async::IEnumeratorEmss;
