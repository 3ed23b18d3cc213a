#pragma once

#include "engine/base/random.h"
#include "game/save/player_datas.h"
#include "support/game/game_player.h"

class Enemy;
class InteractiveItem;

namespace engine {
class Control;
}

/// A player without a plan, who wanders, fights and taps whatever is on the screen. A whim that comes to
/// nothing is simply dropped. The same seed gives the same whims.
class RestlessPlayer : public GamePlayer {
public:
    RestlessPlayer(RuntimeTest& runningTest, std::uint64_t seed) : GamePlayer(runningTest), random(seed) {}

    /// Follows one whim, which takes from a frame to about a minute, and lifts every finger.
    void Act();

    /// What keeps the player from steering the hero now; empty when nothing does.
    std::string Hindrance() const;

    /// Hears of each whim before it is followed.
    std::function<void(const std::string&)> onWhim;
    /// Real sockets keep their own time, so a run that uses them may not repeat exactly.
    bool usesLanRooms = false;

private:
    bool Chance(float chance) { return random.Value() < chance; }
    template <class T>
    T OneOf(const List<T>& choices) {
        return choices[random.Range(0, choices.Count())];
    }
    Vec2 AnyScreenPoint();
    void Tell(const std::string& whim) const;

    void UseScreen();
    Ref<Control> WhatTheCardAsksOnScreen();
    void NoteCosts(const List<PlayerDatas::ItemCountData>& costs);
    void ReadTheSign();
    bool Shuns(Ref<SceneObject> widget) const;
    List<Ref<SceneObject>> WidgetsInReach() const;
    Ref<SceneObject> ChooseWidget();
    void Fiddle();
    void TapTogether(Ref<SceneObject> one, Ref<SceneObject> other);
    void Drag(Ref<SceneObject> widget);
    void Idle(double seconds);

    void Roam();
    void AskTheCard();
    void FollowTheLine();
    void Seek(Vec3 place);
    void Gather(Ref<InteractiveItem> source, double seconds);
    bool GatherWhatIsWanted();
    void Climb();
    void LeaveTower();
    void Dash();
    List<Ref<SceneObject>> Sights() const;
    void Visit(Ref<SceneObject> sight);
    void Approach(const std::string& what, Vec3 place, float within, double seconds);
    void Hunt();
    void Hunt(Ref<Enemy> prey);
    void Fight(Ref<Enemy> prey);
    void OrderTheAttack();
    void Tease();
    void Travel();

    RandomGenerator random;
    /// How often each widget was touched, by its path.
    Dictionary<std::string, int> touches;
    /// The whims in a row that were spent behind a panel.
    int whimsOnScreen = 0;
    /// What the card's goal was seen to cost, and the bag lacked then.
    List<PlayerDatas::ItemCountData> wanted;
    /// The walks left toward a building that an upgrade sends the player to first; the next upgrade that it
    /// can pay for meanwhile is taken to be that building's.
    int detour = 0;
};
