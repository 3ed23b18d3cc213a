#pragma once

#include "game/core/generic.h"
#include "game/save/player_datas.h"

class Enemy;
class GuideControl;
class ItemObj;

/// One step of the tutorial. The director asks it each frame whether it may begin and whether it is done.
/// Clicks and pauses refer to it, so it stays where the content put it.
class GuidePitchBase : public std::enable_shared_from_this<GuidePitchBase> {
public:
    GuidePitchBase(const GuidePitchBase&) = delete;
    GuidePitchBase& operator=(const GuidePitchBase&) = delete;
    virtual ~GuidePitchBase() = default;

    /// The step has become the current one: it writes its text on the card.
    virtual void Init(Ref<GuideControl> control);
    /// One of these two runs in each frame from the take-up to the finish.
    virtual void UpdateFunc(Ref<GuideControl> control) {}
    virtual void UpdateFunc_Pausing(Ref<GuideControl> control) {}
    virtual bool IsFinished() { return false; }
    /// Whether the player may take it up now.
    virtual bool CanReceive() { return true; }
    /// Shows the player where to go or what to press.
    virtual void ShowGuide() {}

    // These reach the current step, taken up or not.
    virtual void OnInteract(Ref<ItemObj> item, int count) {}
    virtual void OnKillEnemy(Ref<Enemy> enemy) {}

    /// The card's text for want of a `descID`.
    std::string help_desc;
    /// Names the step in the save and in analytics.
    std::string saveKey;
    int descID = 0;
    List<PlayerDatas::ItemCountData> awardItems;
    bool isPause = false;

protected:
    GuidePitchBase() = default;

    /// Rests for that many real seconds, so that a screen can settle. With `force` no touch gets through.
    void Pause(float time, bool force);

    /// What a press on the hole does to a walk-through: it sets the sub-step, and then pauses if there is a
    /// time.
    Action GoTo(int& subStep, int next, float pause = 0);
};

struct GuidePitchContent : Varn::Generic<GuidePitchBase> {};
