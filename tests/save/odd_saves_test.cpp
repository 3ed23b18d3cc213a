// Saves that are well-formed, but that this version of the game would never have written.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/base/json_fwd.h"
#include "engine/platform/preferences.h"
#include "support/game/game_fixture.h"
#include "support/game/restless_player.h"
#include "support/game/saves.h"

namespace {

constexpr Vec3 Home{0, 0, 44};

struct Oddity {
    const char* name;
    /// Merged into a late save, group by group.
    const char* patch;
    /// The groups that the game cannot read whole then.
    List<std::string> unreadable;
    /// When set, the game refuses the save's values, and logs this fault and no other.
    const char* fault = nullptr;
    /// Where an odd value lies, which the game must keep as it is.
    const char* kept = nullptr;
    /// Whether play begins at home, where the squad is raised from the whole population.
    bool home = false;
};

const Oddity Oddities[] = {
    {"UnknownKeys", R"({
        "common": {"Pets": [1, 2], "SpellCounts": {"spell_rain": 3}, "BuffEffectEndTimes": {"luck": 999999999}},
        "buildData": {"BuildsLevel": {"temple": 2}},
        "itemData": {"ItemSaveDatas": {"silk": {"count": 4}}},
        "soldier": {"SoldierDatas": {"slinger_1": {"level": 2, "pitch_count": 3}}},
        "MapData": {"UnLineResourceData": {"unlockResourceBuildings": ["mill"]}},
        "data": {"EquipmentDatas": {"Datas": [{"index": 1, "objSaveKey": "sling"}]}}})"},
    {"UnknownMembers",
     R"({"itemData": {"ItemSaveDatas": {"wood": {"weight": 2}}}, "MapData": {"M1ToM2": {"isKilledEnemy5": true}},
         "soldier": {"SoldierDatas": {"hero": {"level": "high"}}}})",
     {"itemData", "MapData", "soldier"}},
    {"LevelsTooHigh", R"({
        "buildData": {"BuildsLevel": {"tribe": 99, "storehouse": 2147483647}},
        "soldier": {"SoldierDatas": {"hero": {"level": 9999}, "archer_1": {"level": 2147483647}}},
        "settings": {"quality": 7, "sfx": 40.0}})"},
    {"BelowZero", R"({
        "common": {"PeopleCount": -2, "SpellCounts": {"spell_bomb": -1}},
        "buildData": {"BuildsLevel": {"tribe": -1}},
        "itemData": {"ItemSaveDatas": {"wood": {"count": -5, "maxCount": -9}}},
        "soldier": {"SoldierDatas": {"hero": {"level": -3}, "archer_1": {"level": 0, "pitch_count": -4}}},
        "guide": {"GuideSaveData": {"currentIndex": -1}}})"},
    {"IndicesOutOfRange", R"({
        "guide": {"GuideSaveData": {"currentIndex": 1, "currentSaveKey": "forgotten"}},
        "data": {"EquipmentDatas": {"Datas": [
            {"index": 1, "objSaveKey": "bone_bow", "affixIndexs": [77, -1], "affixValues": [1]}]}},
        "MapData": {
            "MapDatas": {"1": {"OpenedTransports": [40, -1], "MapFixableIndexs": [777]}},
            "TowerSaveData": {"running": true, "currentLevel": 500, "getedAffixs": [900], "shopBuyCounts": [1],
                              "soldierDatas": [{"saveKey": "slinger_1", "eleType": 9}]}}})"},
    {"NoSuchMap", R"({"common": {"CurrentMapLevel": 77}, "MapData": {"MapDatas": {"77": {}, "": {}}}})"},
    // Raising that many soldiers would never end.
    {"EndlessAllotment",
     R"({"soldier": {"SoldierDatas": {"sperman_1": {"level": 8, "pitch_count": 2147483647}}}})",
     {},
     "soldiers, 1000 at most",
     "/soldier/SoldierDatas/sperman_1/pitch_count",
     true},
    // Returns without a wait between them, and as many as the numbers hold.
    {"EndlessReturn",
     R"({"buildData": {"BuildsLevel": {"tribe": -1}},
        "soldier": {"SoldierRespawn": {"need_spawn_count": 2147483647, "next_spawn_time": -2147483647}}})"},
    {"EndlessPopulation",
     R"({"common": {"PeopleCount": 2147483647}})",
     {},
     "soldiers, 1000 at most",
     "/common/PeopleCount",
     true},
    // Counts that each fit, but whose sums and differences do not.
    {"TwoEndlessAllotments",
     R"({"soldier": {"SoldierDatas": {"sperman_1": {"level": 8, "pitch_count": 2147483647},
                                      "rider_1": {"level": 1, "pitch_count": 2147483647}}}})",
     {},
     "soldiers, 1000 at most",
     "/soldier/SoldierDatas/rider_1/pitch_count",
     true},
    {"AllotmentFarBelowZero",
     R"({"soldier": {"SoldierDatas": {"sperman_1": {"level": 8, "pitch_count": -2147483648}}}})",
     {},
     "soldiers, 1000 at most",
     "/soldier/SoldierDatas/sperman_1/pitch_count",
     true},
    {"PopulationFarBelowZero",
     R"({"common": {"PeopleCount": -2147483648}})",
     {},
     nullptr,
     "/common/PeopleCount",
     true},
    {"ReturnsFarBelowZero", R"({"soldier": {"SoldierRespawn": {"need_spawn_count": -2147483648}}})"},
};

class OddSave : public GameTest, public testing::WithParamInterface<Oddity> {};

TEST_P(OddSave, CanBePlayedAndLosesNoText) {
    skipIntro = skipTutorial = false;
    StartPlaying(PrepareLateSave);

    Dictionary<std::string, std::string> texts;
    // Last of all, after the game's own final flush.
    Application::OnQuit().Add([&] {
        const Json patch = Json::parse(GetParam().patch);
        for (const auto& [group, changes] : patch.items()) {
            Json tree = Json::parse(Preferences::GetString("GameSaveData-" + group));
            tree.merge_patch(changes);
            texts.Add(group, tree.dump());
            Preferences::SetString("GameSaveData-" + group, texts.At(group));
        }
        Preferences::Flush();
    });
    RestartPlaying();
    if (GetParam().home) PutHeroAt(Home);

    RestlessPlayer restless(*this, 1);
    while (Time::Real() < 20) restless.Act();
    Restart();

    ASSERT_FALSE(texts.empty());
    for (const auto& [group, text] : texts) {
        EXPECT_EQ(Preferences::GetString("DamagedSaveData-" + group),
                  GetParam().unreadable.Contains(group) ? text : "");
    }
    if (const char* kept = GetParam().kept) {
        // The first step of the pointer is the group.
        const std::string path(kept);
        const std::string group = path.substr(1, path.find('/', 1) - 1);
        const Json stored = Json::parse(Preferences::GetString("GameSaveData-" + group));
        EXPECT_EQ(stored.at(Json::json_pointer(path.substr(group.size() + 1))),
                  Json::parse(GetParam().patch).at(Json::json_pointer(path)));
    }
    // A value out of range may end the step that uses it.
    Quit();
    const List<std::string> faults = TakeFaults();
    if (const char* expected = GetParam().fault) {
        EXPECT_FALSE(faults.empty());
        for (const std::string& fault : faults) EXPECT_THAT(fault, testing::HasSubstr(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Save, OddSave, testing::ValuesIn(Oddities),
                         [](const auto& each) { return each.param.name; });

using TopSave = GameTest;

// Minutes of restless play on the largest numbers that a save can hold, over three sittings.
TEST_F(TopSave, PlayKeepsEveryCountInRangeAndEveryGainAtTheTop) {
    constexpr int Top = std::numeric_limits<int>::max();
    StartPlaying(PrepareTopSave);
    PutHeroAt(Home);
    RestlessPlayer restless(*this, 5);
    for (int sitting = 0; sitting < 3; ++sitting) {
        while (Time::Real() < 60) restless.Act();
        Restart(3600);
    }

    const PlayerDatas& player = PlayerDatas::It();
    EXPECT_EQ(player.PeopleCount->Value(), Top);
    EXPECT_EQ(player.OpenGameCount->Value(), Top);
    for (const auto& [key, record] : player.ItemSaveDatas->Value()) {
        EXPECT_GE(record.count, 0) << key;
        EXPECT_EQ(record.maxCount, Top) << key;
    }
    Quit();
    // The whole population is too large a squad to raise, which the game refuses.
    for (const std::string& fault : TakeFaults()) EXPECT_THAT(fault, testing::HasSubstr("1000 at most"));
}

} // namespace
