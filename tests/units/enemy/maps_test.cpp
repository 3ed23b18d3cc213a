/*
 * Checks the enemies in the real maps and the loaded content rather than in an arena. One group of
 * tests walks over spawn points and enemy kinds and holds their data to rules that the game code
 * relies on; the other plays encounters at fixed places. Enemies there come from spawn points, so
 * an encounter puts the hero near one and runs the game until Find() returns something.
 * Coordinates and object names follow the map content and have to change with it.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/core/game_manager.h"
#include "game/units/damagable.h"
#include "game/units/enemy/skills/attack_skills.h"
#include "game/world/paths/pathfinding_system.h"
#include "support/game/enemy_fixture.h"
#include "support/screenshot.h"

namespace {

// Tells whether a box can catch a spear: it must be open to attack, solid rather than a trigger,
// and cover the heights from 0.8 to 1.2 completely. A box from 0.5 to 1.5 passes, one from 0.9 to
// 2 does not.
bool StopsSpears(Ref<Damagable> box) {
    const Ref<Collider> collider = box->GetComponent<Collider>();
    const Bounds bounds = collider->WorldBounds();
    return box->canBeAttack && !collider->IsTrigger() && bounds.min.y < 0.8f && bounds.max.y > 1.2f;
}

class EnemyMapTest : public GameTest {
protected:
    // Returns an empty reference while no object has the name, which lets callers poll it until
    // the enemy has been created.
    static Ref<Enemy> Find(std::string_view name) {
        const Ref<SceneObject> object = FindObject(name);
        return object ? object->GetComponent<Enemy>() : nullptr;
    }
};

TEST_F(EnemyMapTest, EveryPathPointIsWalkableAndWithinTheLeash) {
    StartPlaying();
    for (const char* map : {"1", "2"}) {
        GoToMap(map);
        const auto points = FindObjectsOfType<FightRoleSpawnPoint>();
        // Without a minimum, a map that lost its spawn points would pass because the loop below
        // had nothing to check.
        EXPECT_GE(points.Count(), 10);
        for (const Ref<FightRoleSpawnPoint>& point : points) {
            const float range = point->enemyObj->prefab->GetComponent<Enemy>()->behaviorRange;
            // The children of a spawn point are the stops of its path. The point itself is added
            // because the enemy begins there.
            List<Ref<SceneObject>> stops = point->Node().Children();
            stops.push_back(point->Node());
            for (const Ref<SceneObject>& stop : stops) {
                const Vec3 place = stop->Position();
                const std::string where = FormatText("{0} at {1}, {2}", stop->Path(), place.x, place.z);
                EXPECT_LT(Distance(PathfindingSystem::GetClosestPointOnGraph(place), place), 0.7f) << where;
                // A stop beyond behaviorRange would send a patrolling enemy back in the middle of
                // its round.
                EXPECT_LT(Distance(place, point->Position()), range) << where;
            }
        }
    }
}

TEST_F(EnemyMapTest, EveryKindHasItsRowsDistinctAnimationsAndABodyThatSpearsReach) {
    Start();
    for (const Ref<EnemyObj>& kind : GameMamager::It()->PrefabList->EnemyObjs) {
        SCOPED_TRACE(kind->saveKey);
        for (int floor = 0; floor < 10; ++floor) {
            PlayerDatas::It().TowerData->Value()->currentLevel = floor;
            // Map levels alternate between 1 and 2 while the floor runs from 0 to 9, so both kinds
            // of lookup are covered by one loop. CurrentRow() throws when a row is missing, which
            // fails the test before the health is compared.
            PlayerDatas::It().CurrentMapLevel->SetValue(1 + floor % 2);
            EXPECT_GT(kind->CurrentRow().Hp, 0);
        }
        EXPECT_TRUE(std::ranges::any_of(kind->prefab->GetComponentsInChildren<Damagable>(), StopsSpears));
        // Index 0 is taken from the start because the animator's attackIndex returns to 0 when no
        // attack runs. A skill with index 0, or one that shares its index, would not get an
        // animation of its own.
        List<int> indices{0};
        for (const Ref<EnemySkill>& skill : kind->prefab->GetComponents<EnemySkill>()) {
            EXPECT_FALSE(indices.Contains(skill->attackAnimIndex));
            indices.push_back(skill->attackAnimIndex);
        }
    }
}

TEST_F(EnemyMapTest, ATowerEnemyWithoutARowForItsFloorIsAMistakeOfTheContent) {
    // The enemy stands in the second entry, which is floor 1 and therefore needs row 2, but it
    // brings only row 1. The mistake has to surface while the game starts, not when a player
    // reaches the floor.
    AddFile("assets/short_tower.json", R"({ "class": "TowerDataObj", "levelEnemyDatas": [{}, { "randomOne": [
        { "countDatas": [{ "obj": { "useLocation": "Tower", "TowerLevelDatas": [{ "index": 1 }] } }] }
    ] }] })");
    EXPECT_THAT([this] { Start(); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("has no row with index 2")));
}

TEST_F(EnemyMapTest, TheGuardianOfThePlateauFindsItsWayBackUp) {
    StartPlaying();
    PutHeroAt({0, 0, 100});
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Find("leaper")); }));
    const Ref<Enemy> guardian = Find("leaper");
    for (const Vec3 place : {Vec3{33.5f, 0, 111}, {45, 0, 110}, {30, 0, 108}, {36, 0, 138}, {25, 0, 130}}) {
        // Transport alone does not start the way home, so the back state is set by hand. Reaching
        // the move state again is the sign of arrival; a guardian that gets stuck stays in back
        // until the 45 seconds run out.
        guardian->Transport(place);
        guardian->SetFighterState(FighterState::back);
        EXPECT_TRUE(RunUntil([&] { return guardian->FighterState() == FighterState::move; }, 45))
            << "from " << place.x << ", stuck at " << guardian->Position().x << ", "
            << guardian->Position().z;
    }
}

TEST_F(EnemyMapTest, TheFirstSleeperLeavesABowWithAnAffix) {
    StartPlaying();
    PutHeroAt({-8, 0, 77});
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Find("greymane")); }));
    const Ref<Enemy> sleeper = Find("greymane");
    player.WalkTo(sleeper->Position(), 7);
    Screenshot("sleeper");
    ASSERT_TRUE(RunUntil([&] { return sleeper->FighterState() == FighterState::attack; }));
    ASSERT_TRUE(RunUntil([&] { return sleeper->IsDead(); }, 30));
    RunSeconds(3);
    Screenshot("sleeper_fallen");
    player.ClosePopups();

    // This refers to the live list, so the wait below sees the bow as soon as it is picked up.
    const List<RPG::EquipmentSaveData>& bag = PlayerDatas::It().EquipmentDatas->Value()->Datas;
    // Standing where the sleeper fell collects the drop. The position is read from the body, which
    // must still exist three seconds after the death.
    PutHeroAt(sleeper->Position());
    ASSERT_TRUE(RunUntil([&] { return !bag.empty(); }));
    EXPECT_EQ(bag.front().affixIndexs.Count(), 1);
}

TEST_F(EnemyMapTest, AWarnedEnemyIsStoppedByATeleportWalksHomeAndAttacksAgain) {
    StartPlaying();
    PutHeroAt({-15, 0, 101});
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Find("clubtail")); }));
    const Ref<Enemy> enemy = Find("clubtail");
    // With this much health neither side dies before the second visit is over.
    enemy->roleAttributes->Item(AttributeType::MaxHp)->SetBase(1e5f);
    TheHero()->roleAttributes->Item(AttributeType::MaxHp)->SetBase(1e5f);
    const Ref<SceneObject> warning = enemy->GetComponent<EnemySkill_Attack>()->warning.warningGo;

    for (int visit = 0; visit < 2; ++visit) {
        // Five units in front of the enemy provokes the attack. The hero then leaves while the
        // warning is showing, and both the state and the warning must already have changed when
        // the next checks run.
        PutHeroAt(enemy->Position() + enemy->Forward() * 5.f);
        ASSERT_TRUE(RunUntil([&] { return warning->ActiveSelf(); }, 20));
        PutHeroAt({0, 0, 42});
        EXPECT_EQ(enemy->FighterState(), FighterState::back);
        EXPECT_FALSE(warning->ActiveSelf());
        // The second visit repeats everything from here, which fails if the interrupted skill left
        // the enemy unable to attack.
        ASSERT_TRUE(RunUntil([&] { return enemy->FighterState() == FighterState::move; }, 20));
    }
}

} // namespace
