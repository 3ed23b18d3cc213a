#pragma once

#include "game/save/player_datas.h"
#include "game/units/soldier/soldier_actions.h"

class SoldierDeathHeadUI;
class SoldierRecruitHeadUI;
class TowerSoldierAttrSelectPanel;

/// A body on the map. It gets up when the hero stays beside it, and is removed in the end if nobody does.
class SoldierAct_Death final : public SoldierAction {
public:
    /// Nothing: a revival is free.
    static List<PlayerDatas::ItemCountData> RebirthNeedItems() { return {}; }

    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;
    void OnDestroy() override;

    /// The marker over the body: its template until the first death, and its instance from then on.
    Ref<SoldierDeathHeadUI> _DeathHeadUIPrefab;
    float rebirthNeedTime = 8;
    /// Seconds that the hero has stayed near.
    float timer = 0;
    float rebirthTriggerDistance = 3;
    /// The body is getting up.
    bool rebirthing = false;
    /// The wall-clock second after which the body is removed.
    int destroyTime = 0;

    /// Only one body is revived at a time.
    static inline PerRun<Ref<Solider>> rebirthingSoldier;

private:
    void ShowMarker() const;
    void ResetProgress();
    void AdvanceRevival();
    void Report(const std::string& stage) const;
};

/// A soldier who waits on a tower floor, and joins once the hero has stayed near and picked its element.
class SoldierAct_CanRecruit final : public SoldierAction {
public:
    /// The food that one person's return is worth.
    static List<PlayerDatas::ItemCountData> RebirthNeedItems();
    /// A soldier who is left waiting does not outlive the floor.
    void OnMapChangeBegan();

    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;

    float triggerDistance = 3;
    float recruitTime = 0;
    /// The marker over the head: its template until the wait begins, and its instance from then on.
    Ref<SoldierRecruitHeadUI> _headUIPrefab;
    Ref<TowerSoldierAttrSelectPanel> TowerSoldierAttrSelectPanelPrefab;
    /// Seconds that the hero has stayed near.
    float timer = 0;
    /// The panel has been opened.
    bool recruiting = false;

private:
    void OfferElements();
    void StopWaiting();
};
