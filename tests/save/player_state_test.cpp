/*
 * Checks what the player's saved state holds on a first run, after an old save and over restarts,
 * and when props that can be moved get their poses saved. The first tests read whole groups as
 * stored text through Stored, so field order and defaults are part of what they fix. The pose
 * tests share one prop made from a template, move it, call SaveData or let time run, and then look
 * for its entry in the record of a map. A restart or a map change needs a new PlaceProp, since the
 * earlier prop belongs to the scene left behind.
 */
#include "engine/content/content.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preferences.h"
#include "game/core/random_active.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/save/transform_saved.h"
#include "support/game/game_fixture.h"

namespace {

class PlayerStateTest : public GameTest {
public:
    PlayerStateTest() { skipIntro = skipTutorial = false; }

    // Touches the player data before flushing, so that its defaults have been handed to the store
    // by the time the text is read back.
    static std::string Stored(const std::string& group) {
        PlayerDatas::It();
        SaveDataManager::It().TrySave();
        return Preferences::GetString("GameSaveData-" + group);
    }
};

TEST_F(PlayerStateTest, AFirstRunGetsTheDefaultsAndTheGrant) {
    Start();
    EXPECT_EQ(
        Stored("common"),
        R"({"CurrentMapLevel":1,"PeopleCount":3,"BuffEffectEndTimes":{},"GuideCurrentStep":1,"SpellCounts":{}})");
    // The spawn time depends on the clock, so the expected text is built from the current time and
    // matches only if the clock has not moved since the default was made.
    EXPECT_EQ(Stored("soldier"), R"({"SoldierDatas":{"archer_1":{"level":1,"pitch_count":2}},)"
                                 R"("SoldierRespawn":{"need_spawn_count":1,"next_spawn_time":)" +
                                     ToText(Utility::CurrentTime() + 99999999) +
                                     R"(,"total_death_count":0}})");
    EXPECT_EQ(
        Stored("MapData"),
        R"({"GlobalMapData":{"cc":0,"OpenedTransports":[],"MapCameraTriggeredIndexs":[],"MapFixableIndexs":[],)"
        R"("StroyTellingIndexs":[],"MapFlags":[],"TransformSaved":{}},"MapDatas":{},)"
        R"("UnLineResourceData":{"unlockResourceBuildings":[]},)"
        R"("M1ToM2":{"isKilledEnemy1":false,"isKilledEnemy2":false,"isKilledEnemy3":false,"isKilledEnemy4":false},)"
        R"("TowerSaveData":{"running":false,"currentLevel":0,"maxLevel":0,"awardLevelDatas":[],"spellsCounts":{},)"
        R"("getedAffixs":[],"soldierDatas":[],"shopBuyCounts":[],"awardDataGamingStatis":[],)"
        R"("AdRebirthCount":0,"ReconnectCount":0}})");
    EXPECT_EQ(PlayerDatas::It().ItemSaveDatas->Value().Keys(),
              (List<std::string>{"wood", "food", "mineral", "dragonbone"}));
    EXPECT_EQ(PlayerDatas::It().FirstInstallVersion->Value(), Application::Version());

    // No flush is asked for here, so the 9 comes back only if the restart lets the change be
    // written first.
    PlayerDatas::It().PeopleCount->SetValue(9);
    Restart();
    EXPECT_EQ(PlayerDatas::It().PeopleCount->Value(), 9);
}

TEST_F(PlayerStateTest, AnOldSaveKeepsItsInstallVersionAndGetsNoGrant) {
    Start();
    // Both entries must be in place before Stored first touches the player data in this test,
    // because that is when a first run is told from an old save.
    Preferences::SetString("!@#$%____inited", "true");
    Preferences::SetString("GameSaveData-version", R"({"SaveVersion":"0.0.1"})");
    EXPECT_EQ(Stored("version"),
              R"({"SaveVersion":")" + Application::Version() + R"(","FirstInstallVersion":"obs"})");
    EXPECT_EQ(PlayerDatas::It().PeopleCount->Value(), 0);
    EXPECT_TRUE(PlayerDatas::It().ItemSaveDatas->Value().empty());
}

TEST_F(PlayerStateTest, CopiesOfAMapRecordShareTheirListsAndMapsDoNot) {
    Start();
    // This copy is taken before the list changes. The push goes through another copy, and storing
    // this one must still keep 101, which holds only while the copies share one list.
    const PlayerDatas::MapData kept = PlayerDataHelper::GetMapData("1");
    PlayerDataHelper::GetMapData("1").MapFixableIndexs->push_back(101);
    PlayerDatas::It().MapDatas->Set("1", kept);
    EXPECT_TRUE(PlayerDataHelper::GetMapData("2").MapFixableIndexs->empty());
    EXPECT_TRUE(PlayerDatas::It().GlobalMapData->Value().MapFixableIndexs->empty());

    Restart();
    EXPECT_EQ(*PlayerDataHelper::GetMapData("1").MapFixableIndexs, List<int>{101});
    // The log spans both runs, so a count of one shows that the record was read after the restart
    // and not set up afresh.
    EXPECT_EQ(Logged("1 的mapdata数据初始化"), 1);
}

TEST(TowerRecord, EndingARunKeepsTheBestFloorAndTheClaimedAwards) {
    PlayerDatas::TowerSaveData tower{
        .running = true, .currentLevel = 7, .maxLevel = 5, .awardLevelDatas = {5}, .getedAffixs = {2}};
    tower.Clear();
    EXPECT_FALSE(tower.running);
    // The best floor becomes the larger of 5 and 7. The second Clear has no run to count and must
    // not lower it.
    EXPECT_EQ(tower.maxLevel, 7);
    EXPECT_EQ(tower.awardLevelDatas, List<int>{5});
    EXPECT_TRUE(tower.getedAffixs.empty());
    tower.Clear();
    EXPECT_EQ(tower.maxLevel, 7);
}

class SavedPosesTest : public GameTest {
public:
    SavedPosesTest() {
        // Gravity is off so that the prop stays at height 30 by itself, and the chance of 1 keeps
        // it active unless a test says otherwise.
        AddFile("templates/keepsake.json",
                R"({"position": [0, 30, 0], "TransformSaved": {"Index": "keepsake"},
            "RandomActive": {"ActiveChance": 1}, "RigidBody": {"useGravity": false}})");
        StartPlaying();
        PlaceProp();
    }

    void PlaceProp(float chance = 1) {
        prop = Instantiate(Content::Load<TransformSaved>("templates/keepsake"));
        // The chance has to be set before the first frames run, since it decides then whether the
        // prop stays active.
        prop->GetComponent<RandomActive>()->ActiveChance = chance;
        RunFrames();
    }

    static bool IsSavedOn(const std::string& map) {
        return PlayerDataHelper::GetMapData(map).TransformSaved->Contains("keepsake");
    }

    Ref<TransformSaved> prop;
};

TEST_F(SavedPosesTest, OnlyARealMoveThatHasEndedIsSaved) {
    // A shift of 0.05 with a turn of 5 degrees is too small to save. The check for a missing entry
    // further down covers this call, the fall and the fast move together.
    prop->Node().SetPosition({0.05f, 30, 0});
    prop->Node().SetRotation(Euler(0, 5, 0));
    prop->SaveData();
    prop->Node().SetPosition({0, -11, 0});
    prop->SaveData();
    RunFrames();
    EXPECT_EQ(prop->Position(), Vec3(0, 30, 0)) << "what falls out of the world comes back";

    prop->Node().SetPosition({0.2f, 30, 0});
    // The shift of 0.2 is large enough, but at speed 0.4 the prop still counts as moving. At 0.3
    // it counts as at rest and is saved.
    prop->GetComponent<RigidBody>()->SetVelocity({0.4f, 0, 0});
    prop->SaveData();
    EXPECT_FALSE(IsSavedOn("1"));
    prop->GetComponent<RigidBody>()->SetVelocity({0.3f, 0, 0});
    prop->SaveData();
    EXPECT_TRUE(IsSavedOn("1"));
}

TEST_F(SavedPosesTest, APickedPropIsSavedEveryHalfMinuteAndNoLongerLeftToChance) {
    prop->Node().SetPosition({3, 30, 4});
    prop->Node().SetRotation(Euler(0, 90, 0));
    prop->BeenPicked = true;
    // Nobody calls SaveData here; the prop saves itself between 29.5 and 30.5 seconds after being
    // picked.
    RunSeconds(29.5);
    EXPECT_FALSE(IsSavedOn("1"));
    RunSeconds(1);

    RestartPlaying();
    // A chance of 0 would hide the prop, so its being active shows that a saved pose overrules
    // chance. Map 2 has no entry for it, and there the same chance hides it.
    PlaceProp(0);
    EXPECT_TRUE(prop->Node().ActiveSelf());
    EXPECT_EQ(prop->Position(), Vec3(3, 30, 4));
    EXPECT_LT(Angle(prop->Forward(), Axis::Right), 0.1f);

    GoToMap("2");
    PlaceProp(0);
    EXPECT_FALSE(prop->Node().ActiveSelf());
}

TEST_F(SavedPosesTest, ASaveDuringAMapChangeLeavesTheOtherMapAlone) {
    prop->Node().SetPosition({3, 30, 4});
    // The change to map 2 has begun but the prop still belongs to map 1, so its pose must go under
    // map 1.
    Startup::StartGame("2", 0);
    prop->SaveData();
    EXPECT_TRUE(IsSavedOn("1"));
    EXPECT_FALSE(IsSavedOn("2"));
}

TEST_F(SavedPosesTest, NoTwoPropsOfAMapShareAnIndex) {
    for (const char* map : {"1", "2"}) {
        GoToMap(map);
        List<std::string> taken;
        for (const Ref<TransformSaved>& each : FindObjectsOfType<TransformSaved>(Search::IncludeInactive)) {
            EXPECT_FALSE(taken.Contains(each->Index)) << each->Path();
            // Props with an empty index are left out, so several of them may share a map.
            if (!each->Index.empty()) taken.push_back(each->Index);
        }
    }
}

} // namespace
