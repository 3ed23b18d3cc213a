/*
 * Owns the timelines and implements Tween as a weak handle to one of them. Custom puts every new
 * timeline into the list, and joining a sequence marks it as a member, after which its own handle
 * no longer has any effect. Tweens::Advance steps the live ones in order of creation and then
 * drops the rest. Operations that can run motions or actions go through Drive, so that a throw
 * ends that tween alone.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/tween/timeline.h"

namespace engine {

namespace {

/// In order of creation. Dead ones and members of sequences are dropped after each step.
PerRun<std::vector<std::shared_ptr<Timeline>>> timelines;

// A member is left out because its sequence drives it; stepping it here as well would move it
// twice.
bool StandsAlive(const Timeline& timeline) {
    return !timeline.killed && !timeline.isMember && !timeline.IsOrphaned();
}

/// Null unless the tween is alive and no member of a sequence.
std::shared_ptr<Timeline> Live(const std::weak_ptr<Timeline>& handle) {
    // The lock also keeps the timeline in existence while the caller works with it.
    const auto timeline = handle.lock();
    return timeline && StandsAlive(*timeline) ? timeline : nullptr;
}

/// Negative and NaN times count as none.
double NonNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}

/// Visits the live tweens that exist now. The visit may make and kill others.
template <class Visit>
void ForEachLive(Visit visit) {
    // The count is taken once, so tweens made by a visit wait for the next round. Going by index,
    // with a copy of the pointer, holds up when such a tween makes the vector grow.
    for (std::size_t i = 0, count = timelines->size(); i < count; ++i) {
        const std::shared_ptr<Timeline> timeline = (*timelines)[i];
        if (StandsAlive(*timeline)) visit(*timeline);
    }
}

/// Runs the tween's motion and actions as a step of their own. A fault would only repeat, so it ends the
/// tween.
void Drive(Timeline& timeline, void (Timeline::*operation)()) {
    try {
        (timeline.*operation)();
    } catch (...) {
        // The flag is set directly instead of through Timeline::Kill, so onKill is not called
        // after a fault.
        timeline.killed = true;
        const UntypedRef& target = timeline.target.EngineObject();
        Faults::ReportCurrent(target.IsSet() ? target : timeline.tag.EngineObject());
    }
}

bool BelongsTo(const Timeline& timeline, const TweenOwner& owner) {
    return timeline.target.Is(owner) || timeline.tag.Is(owner);
}

} // namespace

Tween Tween::Eased(Ease ease) const {
    if (const auto live = Live(timeline)) live->ease = ease;
    return *this;
}

Tween Tween::Delayed(float seconds) const {
    if (const auto live = Live(timeline)) live->delay = NonNegative(seconds);
    return *this;
}

Tween Tween::Looped(int passes, LoopStyle style) const {
    if (const auto live = Live(timeline)) {
        // Any negative number means endless, and 0 is raised to a single pass.
        live->passes = passes < 0 ? Forever : std::max(passes, 1);
        live->loopStyle = style;
    }
    return *this;
}

Tween Tween::InRealTime(bool realTime) const {
    if (const auto live = Live(timeline)) live->realTime = realTime;
    return *this;
}

Tween Tween::Tagged(TweenOwner tag) const {
    if (const auto live = Live(timeline)) live->tag = std::move(tag);
    return *this;
}

Tween Tween::Kept(bool kept) const {
    if (const auto live = Live(timeline)) live->kept = kept;
    return *this;
}

// There is one action for each moment, so a second call replaces the first.
Tween Tween::On(Moment moment, Action action) const {
    if (const auto live = Live(timeline)) {
        switch (moment) {
            case Moment::Update: live->onUpdate = std::move(action); break;
            case Moment::Complete: live->onComplete = std::move(action); break;
            case Moment::Kill: live->onKill = std::move(action); break;
        }
    }
    return *this;
}

Tween Tween::Then(const Tween& member) const {
    const auto sequence = Live(timeline);
    const auto added = Live(member.timeline);
    // The duration so far is the end of the longest-reaching member, so the new one starts when
    // all others are over. A sequence cannot be added to itself.
    if (sequence && added && added != sequence) sequence->Add(added, sequence->duration);
    return *this;
}

Tween Tween::With(const Tween& member) const {
    const auto sequence = Live(timeline);
    const auto added = Live(member.timeline);
    if (sequence && added && added != sequence) {
        // Starts together with the member added last, not with the whole sequence. After members
        // of 1 and 2 seconds added by Then, this one starts at 1.
        sequence->Add(added, sequence->members.empty() ? 0 : sequence->members.back().start);
    }
    return *this;
}

Tween Tween::ThenWait(float seconds) const {
    // The wait is a tween without a motion. The test comes first because Custom would otherwise
    // leave a wait in the list that belongs to no sequence.
    return IsAlive() ? Then(Tweens::Custom({}, seconds, nullptr)) : *this;
}

bool Tween::IsAlive() const {
    return Live(timeline) != nullptr;
}

bool Tween::IsPlaying() const {
    const auto live = Live(timeline);
    return live && live->playing;
}

void Tween::SetTimeScale(float scale) const {
    if (const auto live = Live(timeline)) live->timeScale = scale;
}

void Tween::Pause() const {
    if (const auto live = Live(timeline)) live->playing = false;
}

void Tween::Play() const {
    if (const auto live = Live(timeline)) {
        live->backwards = false;
        // A kept tween that has completed stays at its end; it takes Restart to run it forward
        // again.
        live->playing = !live->complete;
    }
}

void Tween::PlayBackwards() const {
    if (const auto live = Live(timeline)) {
        live->backwards = true;
        live->playing = true;
    }
}

void Tween::Restart() const {
    // Rewinding clears `complete`, without which Play would leave it stopped. The delay runs again
    // too.
    if (const auto live = Live(timeline)) Drive(*live, &Timeline::Rewind);
    Play();
}

void Tween::Complete() const {
    if (const auto live = Live(timeline)) Drive(*live, &Timeline::JumpToEnd);
}

void Tween::Kill() const {
    if (const auto live = Live(timeline)) Drive(*live, &Timeline::Kill);
}

Tween::EndWait Tween::operator co_await() const {
    // The copied handle is weak, so waiting does not keep a tween alive. `complete` is tested as
    // well because a kept tween outlives its end.
    const auto isOver = [handle = timeline] {
        const auto live = Live(handle);
        return !live || live->complete;
    };
    return {Until(isOver), isOver()};
}

namespace Tweens {

// Its duration starts at 0 and grows with each member. An empty one completes at its first step,
// so members have to be added before that.
Tween Sequence() {
    return Custom({}, 0, nullptr);
}

// `begin` is only stored here and runs when the tween first moves, so a motion can start from the
// state that the object has after the delay.
Tween Custom(TweenOwner target, float duration, std::function<Motion()> begin) {
    const auto timeline = std::make_shared<Timeline>();
    timeline->target = std::move(target);
    timeline->duration = NonNegative(duration);
    timeline->begin = std::move(begin);
    timelines->push_back(timeline);
    return Tween(timeline);
}

// Looks at standalone tweens only: a sequence is matched by its own target and tag, not by those
// of its members.
void Kill(const TweenOwner& owner) {
    ForEachLive([&](Timeline& timeline) {
        if (BelongsTo(timeline, owner)) Drive(timeline, &Timeline::Kill);
    });
}

void CompleteAndKill(const TweenOwner& owner) {
    ForEachLive([&](Timeline& timeline) {
        if (!BelongsTo(timeline, owner)) return;
        Drive(timeline, &Timeline::JumpToEnd);
        // The jump has already killed a tween that is not kept, and a second kill does nothing.
        // This one is for the kept ones.
        Drive(timeline, &Timeline::Kill);
    });
}

void Advance() {
    ForEachLive([](Timeline& timeline) { Drive(timeline, &Timeline::Advance); });
    // Dropped only after the visit, which goes through the list by index. A tween whose owner is
    // gone leaves here without its onKill being called.
    std::erase_if(*timelines, [](const auto& timeline) { return !StandsAlive(*timeline); });
}

} // namespace Tweens

} // namespace engine
