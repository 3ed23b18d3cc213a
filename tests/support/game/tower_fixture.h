#pragma once

#include "game/tower/tower_manager.h"
#include "support/game/game_fixture.h"

/// A player who has opened the tower, and knows how a floor is played.
class TowerTest : public GameTest {
public:
    static constexpr int EnterText = 308;

    /// Starts on the first map, with a key and a hero of that level.
    void StartWithKey(int heroLevel = 20, const std::function<void()>& prepareSave = {});
    void OpenEntrance();
    /// From the first map to the floor that the run's record names.
    void EnterTower();
    /// Waits for the floor that is loading, reads its notices and begins to play.
    void BeginFloor();

    /// Plays until the floor is counted as finished, or the hero is dead. It takes the first of each pick.
    void ClearFloor();
    void RecruitAll();
    void TakePortal();
    /// By the run's affix button.
    void GiveUp();
    /// Waits for the end panel, and returns to the first map.
    void LeaveTower();

    static Ref<TowerManager> Floor() { return FindObjectOfType<TowerManager>(); }
    static bool IsHeroDead();

private:
    /// False when no popup is open.
    bool AnswerPopup();
};
