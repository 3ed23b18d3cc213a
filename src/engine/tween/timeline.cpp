/*
 * Shows a timeline at any moment by turning a time into a pass and a place within it. Advance and
 * JumpToEnd go through PlayTo to Seek, which picks the pass with EnterPass and draws it with Show;
 * Show drives the motion and seeks each member at the sequence's time less the member's start.
 * Actions run in the middle of this and may kill the outermost timeline, so `killed` is tested
 * again along the way.
 */
#include "engine/tween/timeline.h"

#include <algorithm>
#include <limits>

#include "engine/base/time.h"

namespace engine {

namespace {

/// Frame times and durations are floats, so sixty sixtieths may fall just short of a second.
constexpr double TimeTolerance = 1e-6;

} // namespace

double Timeline::Length() const {
    return passes == Tween::Forever ? std::numeric_limits<double>::infinity() : delay + duration * passes;
}

bool Timeline::IsOrphaned() const {
    return target.IsGone() || tag.IsGone() ||
           std::ranges::any_of(members, [](const Member& member) { return member.timeline->IsOrphaned(); });
}

// An endless member is cut to one pass before its length is taken, or the sequence's duration
// would become infinite.
void Timeline::Add(std::shared_ptr<Timeline> member, double start) {
    member->isMember = true;
    if (member->passes == Tween::Forever) member->passes = 1;
    duration = std::max(duration, start + member->Length());
    members.push_back({std::move(member), start});
}

void Timeline::Advance() {
    const double step = double{realTime ? Time::RealDelta() : Time::Delta()} * timeScale;
    if (!playing || step <= 0) return;
    if (!backwards) return PlayTo(elapsed + step);
    // Played backwards, it stops on reaching the end of its delay and puts back the start values.
    // No action is called for that.
    if (elapsed - step > delay) return PlayTo(elapsed - step);
    playing = false;
    Rewind();
}

void Timeline::JumpToEnd() {
    if (passes == Tween::Forever) return Kill();
    PlayTo(Length());
}

void Timeline::Rewind() {
    elapsed = 0;
    shownTime = 0;
    pass = 0;
    complete = false;
    if (!std::exchange(hasMoved, false)) return;
    if (motion) motion(0);
    // Last to first, so that where members share a property the earliest one's start value is what
    // remains.
    for (std::size_t i = members.size(); i-- > 0;) members[i].timeline->Rewind();
}

void Timeline::Kill() {
    if (!std::exchange(killed, true)) onKill();
}

void Timeline::PlayTo(double time) {
    const bool completedNow = Seek(time, *this);
    if (killed || !complete) return;
    playing = false;
    if (completedNow) onComplete();
    // The action may have restarted it.
    if (complete && !kept) Kill();
}

bool Timeline::Seek(double time, const Timeline& root) {
    const bool atEnd = time + TimeTolerance >= Length();
    // A completed member is not shown again, so it cannot overwrite a later one or complete twice.
    if (atEnd && complete) return false;
    if (time < delay && !atEnd) {
        Rewind();
        elapsed = time;
        return false;
    }

    elapsed = atEnd ? Length() : time;
    complete = atEnd;
    hasMoved = true;
    // The plan runs once, at the first move after the delay. A restart keeps the motion and so
    // returns to the same start values.
    if (begin) motion = std::exchange(begin, nullptr)();

    // The end needs its own case: three passes of 2 seconds end at 6, and 6 / 2 would give pass 3
    // where the last is 2.
    EnterPass(atEnd ? passes - 1 : duration > 0 ? ToInt((time - delay) / duration) : 0, root);
    Show(atEnd ? duration : time - delay - pass * duration, root);
    if (!root.killed) onUpdate();
    return complete && !root.killed;
}

void Timeline::EnterPass(int next, const Timeline& root) {
    if (next > pass && !members.empty()) {
        // No member may miss its end because a frame fell across the seam.
        Show(duration, root);
        if (loopStyle == LoopStyle::Restart && !root.killed) {
            for (std::size_t i = members.size(); i-- > 0;) members[i].timeline->Rewind();
            shownTime = 0;
        }
    }
    pass = next;
}

void Timeline::Show(double timeInPass, const Timeline& root) {
    const bool returning = loopStyle == LoopStyle::BackAndForth && pass % 2 == 1;
    const double time = returning ? duration - timeInPass : timeInPass;
    if (motion) motion(duration > 0 ? ApplyEase(ease, static_cast<float>(time / duration)) : !returning);

    // Where members share a property, the one that the playhead reaches last must write last.
    const bool reversed = time < std::exchange(shownTime, time);
    for (std::size_t i = 0; i < members.size() && !root.killed; ++i) {
        // A copy, because an action may add members and so move the vector's contents.
        const Member member = members[reversed ? members.size() - 1 - i : i];
        if (member.timeline->Seek(time - member.start, root)) member.timeline->onComplete();
    }
}

} // namespace engine
