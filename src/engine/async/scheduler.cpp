/*
 * Runs coroutines as strands, each a stack of nested frames. Run resumes the innermost frame until
 * one suspends without nesting another; End destroys the frames and then resumes or aborts the
 * strands that awaited this one. Waiting strands stand in a queue for their wait point, which
 * Scheduler::Resume goes through. A strand that has ended stays listed until the end-of-frame pass
 * sweeps it out.
 */
#include <array>
#include <deque>
#include <vector>

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"

namespace engine {

struct Strand : std::enable_shared_from_this<Strand> {
    enum class State { Waiting, Executing, Finished, Aborted };

    bool HasEnded() const { return state == State::Finished || state == State::Aborted; }
    bool MustStop() const { return stopRequested || host.IsGone(); }

    /// The outermost frame, which owns those of the routines nested in it.
    std::coroutine_handle<> root;
    /// The frames that have not returned; the last is the one to resume.
    std::vector<std::coroutine_handle<>> frames;
    std::vector<std::shared_ptr<Strand>> awaitedBy;

    // Executing means a frame is on the call stack, so StopStrand must not destroy it.
    State state = State::Waiting;
    bool stopRequested = false;
    bool failed = false;
    UntypedRef owner;
    // The strand aborts once this is gone. With `group` it is also what StopAll matches.
    UntypedRef host;
    const void* group = nullptr;
};

namespace {

/// Frame durations are summed, so a clock can fall short of a due time by a rounding error.
constexpr double ClockTolerance = 1e-6;

// An empty `strand` marks an entry that Resume has served and is about to erase.
struct Waiter {
    std::shared_ptr<Strand> strand;
    Wait wait;
};

struct Schedule {
    std::vector<std::shared_ptr<Strand>> strands;
    /// By wait point. Deques, since a waiter must stay in place while its sequence adds others.
    std::array<std::deque<Waiter>, 3> waiters;
};

PerRun<Schedule> schedule;

std::shared_ptr<Strand> NewStrand(std::coroutine_handle<> frame, detail::Promise& promise) {
    const auto strand = schedule->strands.emplace_back(std::make_shared<Strand>());
    strand->root = frame;
    strand->frames = {frame};
    strand->owner = promise.owner;
    // A plain pointer will do, since the schedule keeps the strand until End has destroyed the
    // frame.
    promise.strand = strand.get();
    return strand;
}

void Run(Strand& strand);

void End(Strand& strand, Strand::State outcome) {
    if (strand.HasEnded()) return;
    // Set before the frames go, because their destructors may try to stop this strand again and
    // must find it ended.
    strand.state = outcome;
    const auto waiting = std::move(strand.awaitedBy);
    strand.root.destroy();
    for (const auto& next : waiting) {
        if (outcome == Strand::State::Finished) {
            Run(*next);
        } else {
            // An abort travels up the chain: if A awaits B and B awaits C, stopping C ends all
            // three.
            End(*next, outcome);
        }
    }
}

/// Runs a waiting strand up to its next wait or its end.
void Run(Strand& strand) {
    if (strand.HasEnded()) return;
    if (strand.MustStop()) return End(strand, Strand::State::Aborted);

    strand.state = Strand::State::Executing;
    for (bool waits = false; !waits && !strand.failed && !strand.frames.empty();) {
        const std::coroutine_handle<> frame = strand.frames.back();
        frame.resume();
        if (frame.done()) {
            strand.frames.pop_back();
        } else {
            // A frame that is still last has really suspended. If it nested another, that one is
            // now last and runs at once; when it is done it is popped, and its caller goes on in
            // the next round.
            waits = strand.frames.back() == frame;
        }
    }
    strand.state = Strand::State::Waiting;

    // A root that threw is popped as well, so empty frames alone do not mean success.
    if (strand.frames.empty() && !strand.failed) {
        End(strand, Strand::State::Finished);
    } else if (strand.failed || strand.MustStop()) {
        End(strand, Strand::State::Aborted);
    }
}

void StopStrand(Strand& strand) {
    // A sequence may stop itself. The flag then waits until Run has control again and can abort
    // it.
    strand.stopRequested = true;
    if (strand.state == Strand::State::Waiting) End(strand, Strand::State::Aborted);
}

/// A condition that throws is a fault, and ends its sequence.
bool IsDue(const Waiter& waiter) {
    const Wait& wait = waiter.wait;
    if (!wait.condition) {
        // With the tolerance, a wait due at 1.0 passes when the clock reads 0.9999995.
        return Time::Frame() >= wait.firstFrame && Time::GameExact() + ClockTolerance >= wait.gameTime &&
               Time::RealExact() + ClockTolerance >= wait.realTime;
    }
    try {
        return wait.condition();
    } catch (...) {
        Faults::ReportCurrent(waiter.strand->owner);
        // Counting as due makes Resume call Run, which sees the request and aborts without
        // resuming the frame.
        waiter.strand->stopRequested = true;
        return true;
    }
}

} // namespace

void detail::Promise::unhandled_exception() {
    // Nothing is rethrown: Run sees the flag and aborts the whole strand, so a routine cannot
    // catch what one nested in it throws.
    strand->failed = true;
    Faults::ReportCurrent(owner.IsSet() ? owner : strand->host);
}

Task Task::promise_type::get_return_object() {
    return Task(NewStrand(std::coroutine_handle<promise_type>::from_promise(*this), *this));
}

void Task::Launch::await_suspend(std::coroutine_handle<promise_type> frame) const noexcept {
    // The strand may end inside this call and destroy the frame, so nothing may touch the frame
    // afterwards.
    Run(*frame.promise().strand);
}

bool Task::IsRunning() const {
    return strand && !strand->HasEnded() && !strand->MustStop();
}

void Task::Stop() const {
    if (strand) StopStrand(*strand);
}

void Task::ResumeAtEnd(Strand& waiting) const {
    strand->awaitedBy.push_back(waiting.shared_from_this());
}

void Task::await_resume() const {
    // Throws into the awaiting sequence if the task was aborted or is about to be. A task without
    // a strand passes like a finished one.
    if (strand && strand->state != Strand::State::Finished && !IsRunning()) throw Faults::Abandoned();
}

Routine::~Routine() {
    // StartOn empties `frame`, since the strand destroys it from then on. A nested routine keeps
    // its own.
    if (frame) frame.destroy();
}

Task Routine::StartOn(const UntypedRef& host, const void* group) && {
    const Frame started = std::exchange(frame, {});
    const std::shared_ptr<Strand> strand = NewStrand(started, started.promise());
    // Set before Run, which checks the host and may already reach a StopAll for it.
    strand->host = host;
    strand->group = group;
    Run(*strand);
    return Task(strand);
}

void Routine::StopAll(const UntypedRef& host, const void* group) {
    // By index, since ending a strand runs destructors that may start others and so grow the list.
    for (std::size_t i = 0; i < schedule->strands.size(); ++i) {
        Strand& strand = *schedule->strands[i];
        if (strand.host == host && strand.group == group) StopStrand(strand);
    }
}

void Routine::NestIn(Strand& strand) {
    frame.promise().strand = &strand;
    strand.frames.push_back(frame);
}

void Wait::Schedule(Strand& strand) {
    schedule->waiters[static_cast<int>(point)].push_back({strand.shared_from_this(), *this});
}

Wait Seconds(float gameSeconds) {
    // Built on the next frame, so even 0 seconds waits for one.
    Wait wait = NextFrame();
    wait.gameTime = Time::GameExact() + gameSeconds;
    return wait;
}

Wait RealSeconds(float seconds) {
    Wait wait = NextFrame();
    wait.realTime = Time::RealExact() + seconds;
    return wait;
}

Wait Frames(int count) {
    Wait wait;
    // Counts below 1 wait one frame. Frames(3) called in frame 10 is due in frame 13.
    wait.firstFrame = Time::Frame() + (count > 1 ? count : 1);
    return wait;
}

Wait NextFrame() {
    return Frames(1);
}

Wait EndOfFrame() {
    return {.point = WaitPoint::EndOfFrame};
}

Wait NextPhysicsStep() {
    return {.point = WaitPoint::PhysicsStep};
}

// With a condition, IsDue ignores the frame and clock limits.
Wait Until(std::function<bool()> condition) {
    return {.condition = std::move(condition)};
}

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

void Scheduler::Resume(WaitPoint point) {
    std::deque<Waiter>& waiters = schedule->waiters[static_cast<int>(point)];
    // The count is fixed first, so a sequence that waits for the same point again is not resumed
    // twice in one pass.
    for (std::size_t i = 0, count = waiters.size(); i < count; ++i) {
        Waiter& waiter = waiters[i];
        if (waiter.strand->HasEnded() || waiter.strand->MustStop() || IsDue(waiter)) {
            // Taking the strand out marks the entry as served and keeps the strand alive during
            // the call.
            Run(*std::exchange(waiter.strand, nullptr));
        }
    }
    std::erase_if(waiters, [](const Waiter& waiter) { return !waiter.strand; });
    if (point == WaitPoint::EndOfFrame) {
        std::erase_if(schedule->strands, [](const auto& strand) { return strand->HasEnded(); });
    }
}

void Scheduler::DropAll() {
    // Strands that destructors start meanwhile are reached too, as the size is read each round.
    for (std::size_t i = 0; i < schedule->strands.size(); ++i)
        End(*schedule->strands[i], Strand::State::Aborted);
    *schedule = {};
}

} // namespace engine
