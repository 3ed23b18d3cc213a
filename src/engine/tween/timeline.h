#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

/// What a Tween is a handle to: a stretch of time that can be shown at any moment. It either drives a motion
/// or, as a sequence, holds other timelines.
struct Timeline {
    struct Member {
        std::shared_ptr<Timeline> timeline;
        double start = 0;
    };

    /// From the start of the delay to the end of the last pass; infinite for an endless one.
    double Length() const;
    bool IsOrphaned() const;

    void Add(std::shared_ptr<Timeline> member, double start);

    /// Moves on by its share of the frame.
    void Advance();
    void JumpToEnd();
    /// Puts back the start values, if it has moved at all, and calls no action.
    void Rewind();
    void Kill();

    TweenOwner target;
    TweenOwner tag;
    std::function<Tweens::Motion()> begin;
    std::vector<Member> members;
    Action onUpdate;
    Action onComplete;
    Action onKill;

    double duration = 0; ///< Of one pass.
    double delay = 0;
    int passes = 1;
    LoopStyle loopStyle = LoopStyle::Restart;
    Ease ease = Ease::OutQuad;
    float timeScale = 1;
    bool realTime = false;
    bool kept = false;

    bool playing = true;
    bool backwards = false;
    bool complete = false;
    bool killed = false;
    bool isMember = false;

private:
    void PlayTo(double time);
    /// Tells whether that completed it. `root` is the outermost sequence, which any action may kill.
    bool Seek(double time, const Timeline& root);
    void EnterPass(int next, const Timeline& root);
    void Show(double timeInPass, const Timeline& root);

    Tweens::Motion motion;
    double elapsed = 0;
    double shownTime = 0;
    int pass = 0;
    bool hasMoved = false;
};

} // namespace engine
