/*
 * Starts routines and timed calls with the component as their host, and passes changes of its
 * enabled flag to Lifecycle. Timed calls also carry the address of TimedCalls, by which
 * CancelTimedCalls picks them out and leaves other routines running.
 */
#include "engine/scene/component.h"

#include "engine/async/wait.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/scene/lifecycle.h"

namespace engine {

namespace {

/// Its address sets a host's timed calls apart from its routines.
constexpr char TimedCalls = 0;

Routine CallOnce(float delay, std::function<void()> action) {
    co_await Seconds(delay);
    action();
}

Routine CallForEver(UntypedRef host, float delay, float interval, std::function<void()> action) {
    // Each call is timed from the last due time, so that late frames do not add up.
    for (double due = Time::GameExact() + delay;; due += interval) {
        // With an interval of 0.5, a call due at 2.0 but made at 2.1 is followed by a wait of 0.4.
        co_await Seconds(static_cast<float>(due - Time::GameExact()));
        Guard(host, action);
    }
}

} // namespace

std::string Component::Path() const {
    return (ownerNode ? ownerNode->Path() : "") + " (" + ClassName() + ")";
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does nothing. Before OnCreate the flag is only stored, and the
    // Settle that creates the component reads it then.
    if (std::exchange(enabledSelf, enabled) != enabled && stage.created) Lifecycle::Settle(*this);
}

Task Component::StartRoutine(Routine routine) {
    return std::move(routine).StartOn(UntypedRef(this));
}

void Component::StopAllRoutines() {
    Routine::StopAll(UntypedRef(this));
}

Task Component::CallAfter(float delay, std::function<void()> action) {
    return CallOnce(delay, std::move(action)).StartOn(UntypedRef(this), &TimedCalls);
}

Task Component::CallRepeating(float delay, float interval, std::function<void()> action) {
    const UntypedRef host(this);
    return CallForEver(host, delay, interval, std::move(action)).StartOn(host, &TimedCalls);
}

void Component::CancelTimedCalls() {
    Routine::StopAll(UntypedRef(this), &TimedCalls);
}

void Component::WatchPose() {
    Node().hasPoseWatcher = true;
}

} // namespace engine

REFLECT(engine::Component, engine::Object) {
    METHODS(SetEnabled);
}
