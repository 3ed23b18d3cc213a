#pragma once

#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"
#include "support/game/game_fixture.h"

class Enemy;
class InteractiveItem;

/// The real game, begun with a chosen squad.
class SquadTest : public GameTest {
public:
    static constexpr const char* Archer = "archer_1";
    static constexpr const char* Spearman = "sperman_1";
    /// Level ground on the first map, out of reach of home, enemies and gatherables.
    static constexpr Vec3 Clearing{0, 0, 12};

    /// Everybody is allotted and nobody waits. The hero stands in the clearing.
    void StartWith(int archers, int spearmen = 0);

    static Team& Squad() { return *Hero::Squad(); }
    static int CountIn(FighterState state);

    static int Allotted(const std::string& kind);
    static void SetKind(const std::string& kind, PlayerDatas::SoldierData record);
    static PlayerDatas::SoldierRespawnData Queue();
    static void SetQueue(int waiting, int secondsToNext);

    /// A raptor with plenty of health, which stays there and does nothing.
    static Ref<Enemy> PlaceDummy(Vec3 position);
    /// A whole gatherable of that resource, taken from the map.
    static Ref<InteractiveItem> PlaceGatherable(const std::string& resource, Vec3 position);
    static void Hurt(Ref<Solider> soldier, int damage);
    static void Kill(Ref<Solider> soldier) { Hurt(soldier, 100000); }
};
