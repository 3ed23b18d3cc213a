#pragma once

#include <coroutine>
#include <functional>

#include "engine/async/task.h"

namespace engine {

/// The places in a frame where sequences resume.
enum class WaitPoint { PhysicsStep, Frame, EndOfFrame };

/// Something to `co_await`. It counts from the moment it is made by one of the functions below.
struct [[nodiscard]] Wait {
    WaitPoint point = WaitPoint::Frame;
    int firstFrame = 0;
    double gameTime = 0;
    double realTime = 0;
    std::function<bool()> condition;

    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiting) {
        Schedule(*waiting.promise().strand);
    }
    void await_resume() const {}

private:
    void Schedule(Strand& strand);
};

// A wait for time or frames never ends in the frame it began, even for zero.
Wait Seconds(float gameSeconds);
Wait RealSeconds(float seconds);
Wait Frames(int count);
Wait NextFrame();

/// Ends after drawing and before destruction: in this frame, unless it begins at that very point.
Wait EndOfFrame();
Wait NextPhysicsStep();

/// The condition is asked once a frame, after OnFrame, and never inside this call.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

namespace Scheduler {

/// Resumes the sequences that are due at this point, in the order in which they began to wait.
void Resume(WaitPoint point);
/// Frees every sequence without resuming it.
void DropAll();

} // namespace Scheduler

} // namespace engine
