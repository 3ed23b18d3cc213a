/*
 * Turns waits and routines into handles that run on the one AwaiterMonoDispatcher, whoever holds
 * them. Each GetAwaiter overload ends in an IEnumeratorAsync, whose RunToEnd records the end in a
 * state shared with the handle.
 */
#include "game/core/wait_time.h"

#include "engine/content/reflect.h"

namespace Varn::Async {

namespace {

Wait SecondsOn(float time, bool isRealtime) {
    return isRealtime ? RealSeconds(time) : Seconds(time);
}

// The callback runs before the flag is set, so keepWaiting() is still true inside it.
Routine Elapse(float time, bool isRealtime, Action onFinish, Shared<bool> finish) {
    co_await SecondsOn(time, isRealtime);
    onFinish();
    *finish = true;
}

template <class Awaitable>
Routine AsRoutine(Awaitable awaitable) {
    co_await awaitable;
}

} // namespace

void AwaiterMonoDispatcher::OnCreate() {
    Scenes::KeepAcrossLoads(Node());
}

Task AwaiterMonoDispatcher::WaitTime(float time, bool isRealtime) {
    co_await IEnumeratorEmss::GetAwaiter(SecondsOn(time, isRealtime));
}

// `finish` is declared before `routine`, so it exists when Elapse takes its share.
WaitTime::WaitTime(float second, bool isRealtime, Action _onFinish)
    : routine(AwaiterMonoDispatcher::It()->StartRoutine(
          Elapse(second, isRealtime, std::move(_onFinish), finish))) {}

IEnumeratorAsync::IEnumeratorAsync(Routine enumerator)
    : routine(AwaiterMonoDispatcher::It()->StartRoutine(RunToEnd(std::move(enumerator), state))) {}

// The end is marked first, so a continuation that asks IsCompleted() gets true.
Routine IEnumeratorAsync::RunToEnd(Routine enumerator, Shared<State> state) {
    co_await enumerator;
    state->isCompleted = true;
    state->continuation();
}

IEnumeratorAsync IEnumeratorEmss::GetAwaiter(Routine enumerator) {
    return IEnumeratorAsync(std::move(enumerator));
}

IEnumeratorAsync IEnumeratorEmss::GetAwaiter(Wait wait) {
    return GetAwaiter(AsRoutine(std::move(wait)));
}

IEnumeratorAsync IEnumeratorEmss::GetAwaiter(WaitTime wait) {
    return GetAwaiter(AsRoutine(std::move(wait)));
}

} // namespace Varn::Async

REFLECT(Varn::Async::AwaiterMonoDispatcher, Component) {}
