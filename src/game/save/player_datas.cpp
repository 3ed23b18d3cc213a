/*
 * Binds the player's fields to their save keys, keeps track of the game's version, and gives a new
 * player the first people. The order in Init matters: RecordVersion needs the two version fields,
 * and InitData needs the item and soldier fields, to be bound before it runs. Binding a field also
 * loads it, so later steps see stored values where there are any. For the records that are saved,
 * the names in the REFLECT blocks are also the member names in the stored JSON.
 */
#include "game/save/player_datas.h"

#include "engine/base/application.h"
#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/units/role_obj.h"
#include "game/world/items/items.h"

namespace {

constexpr std::string_view GrantedKey = "!@#$%____inited";
// Ordinary text, not a null pointer. SaveVersion holds it until a version is first recorded.
constexpr const char* NoVersion = "null";

constexpr int FirstItemKinds = 4;
constexpr int FirstPeople = 3;
constexpr int FirstSoldiers = 2;
/// The third person waits until the player does something about it.
constexpr int EndlessWait = 99999999;

// Making the field loads it, so the fallback counts only where nothing is stored. For an
// AutoSaveDic it is the default of a single entry, and the dictionary itself starts empty.
template <class Field, class Fallback>
void Bind(Shared<Field>& field, const char* key, Fallback fallback) {
    field = MakeShared<Field>(key, std::move(fallback));
}

} // namespace

// The lists are replaced and not cleared, since clearing would also empty them for every copy that
// shares them. cc is left alone, and the returned copy shares the new lists.
PlayerDatas::MapData PlayerDatas::MapData::Init() {
    OpenedTransports = MakeShared<List<int>>();
    MapCameraTriggeredIndexs = MakeShared<List<int>>();
    MapFixableIndexs = MakeShared<List<int>>();
    StroyTellingIndexs = MakeShared<List<int>>();
    MapFlags = MakeShared<List<std::string>>();
    TransformSaved = MakeShared<Dictionary<std::string, TransformSavedData>>();
    return *this;
}

// The right side is built in full before the assignment, so it can still read the old members.
// With a maxLevel of 7 and a currentLevel of 9, maxLevel becomes 9 and currentLevel 0. Members
// that are not named fall back to their defaults.
void PlayerDatas::TowerSaveData::Clear() {
    *this = {.maxLevel = std::max(maxLevel, currentLevel), .awardLevelDatas = std::move(awardLevelDatas)};
}

void PlayerDatas::Init() {
    Bind(SaveVersion, "version/SaveVersion", NoVersion);
    Bind(FirstInstallVersion, "version/FirstInstallVersion", "obs");
    RecordVersion();

    // This is also the order of the members in each stored group.
    Bind(CurrentMapLevel, "common/CurrentMapLevel", 1);
    Bind(PeopleCount, "common/PeopleCount", 0);
    Bind(BuildsLevel, "buildData/BuildsLevel", 0);
    Bind(ItemSaveDatas, "itemData/ItemSaveDatas", ItemSaveData{});
    // A bare MapData has only null lists, so Init is needed before anyone can add to them.
    Bind(GlobalMapData, "MapData/GlobalMapData", MapData().Init());
    Bind(MapDatas, "MapData/MapDatas", MapData().Init());
    Bind(unLineResourceData, "MapData/UnLineResourceData", MakeShared<UnLineResourceData>());
    // A kind without a record counts as level 1 with nobody allotted, and InitData takes its
    // starting level from this.
    Bind(SoldierDatas, "soldier/SoldierDatas", SoldierData{.level = 1});
    Bind(PeopleRespawn, "soldier/SoldierRespawn", SoldierRespawnData{});
    Bind(BuffEffectEndTimes, "common/BuffEffectEndTimes", 0);
    Bind(OpenGameCount, "analytics/OpenGameCount", 0);
    Bind(HeroDiedCount, "analytics/HeroDiedCount", 0);
    Bind(timers, "timer/allTimer", 0);
    Bind(GuideCurrentStep, "common/GuideCurrentStep", 1);
    Bind(guideSaveData, "guide/GuideSaveData", GuideSaveData{});
    Bind(M1ToM2, "MapData/M1ToM2", M1ToM2Data{});
    Bind(heroEquipmentData, "data/HeroEquipmentData", MakeShared<RPG::EquipSaveData>());
    Bind(EquipmentDatas, "data/EquipmentDatas", MakeShared<EquipmentSaveDatas>());
    Bind(TowerData, "MapData/TowerSaveData", MakeShared<TowerSaveData>());
    Bind(SpellCounts, "common/SpellCounts", 0);
    InitData();
}

void PlayerDatas::RecordVersion() {
    const std::string version = Application::Version();
    if (SaveVersion->Value() == version) return;
    // Has to come before SaveVersion is overwritten, since NoVersion is the only sign of a new
    // save. After an update the first version is left as it was.
    if (SaveVersion->Value() == NoVersion) FirstInstallVersion->SetValue(version);
    SaveVersion->SetValue(version);
    // Reached after an update as well, where the line above set nothing, so the key is written in
    // both cases.
    FirstInstallVersion->Save();
}

void PlayerDatas::InitData() {
    // The flag lives in Preferences, apart from the bound fields, and is set before anything is
    // granted. A grant that fails halfway is therefore not repeated.
    if (Preferences::GetString(GrantedKey) == "true") return;
    Preferences::SetString(GrantedKey, "true");

    const Ref<PrefabList> registry = GameMamager::It()->PrefabList;
    // The registry has to hold at least four items here, and at least one soldier kind below.
    for (int i = 0; i < FirstItemKinds; ++i) registry->itemObjs[i]->AddCount(0);

    const std::string soldierKey = registry->SoldierObjs[0]->saveKey;
    // Read first, because Set replaces the whole record and the level would otherwise fall to 0.
    const int level = SoldierDatas->Get(soldierKey).level;
    PeopleCount->SetValue(FirstPeople);
    SoldierDatas->Set(soldierKey, {.level = level, .pitch_count = FirstSoldiers});
    // Of the 3 people 2 are soldiers already, which leaves 3 - 2 = 1 waiting. The death count is
    // carried over, since this too replaces the whole record.
    PeopleRespawn->SetValue({.need_spawn_count = FirstPeople - FirstSoldiers,
                             .next_spawn_time = Utility::CurrentTime() + EndlessWait,
                             .total_death_count = PeopleRespawn->Value().total_death_count});
}

REFLECT(TransformSavedData) {
    FIELDS(Position, Rotation, BeenPicked);
}

REFLECT(PlayerDatas::ItemSaveData) {
    FIELDS(count, maxCount, isShowed);
}

// obj is a Ref, which ObjectMapper refuses to write, so a saved record must not contain this one.
REFLECT(PlayerDatas::ItemCountData) {
    FIELDS(obj, count);
}

REFLECT(PlayerDatas::SoldierData) {
    FIELDS(level, pitch_count);
}

REFLECT(PlayerDatas::SoldierRespawnData) {
    FIELDS(need_spawn_count, next_spawn_time, total_death_count);
}

REFLECT(PlayerDatas::GuideSaveData) {
    FIELDS(openingIndex, currentIndex, currentSaveKey);
}

REFLECT(PlayerDatas::M1ToM2Data) {
    FIELDS(isKilledEnemy1, isKilledEnemy2, isKilledEnemy3, isKilledEnemy4);
}

REFLECT(PlayerDatas::MapData) {
    FIELDS(cc, OpenedTransports, MapCameraTriggeredIndexs, MapFixableIndexs, StroyTellingIndexs, MapFlags,
           TransformSaved);
}

REFLECT(PlayerDatas::UnLineResourceData) {
    FIELDS(unlockResourceBuildings);
}

REFLECT(PlayerDatas::EquipmentSaveDatas) {
    FIELDS(Datas);
}

// eleType is stored as its number, so renumbering AttackEleType would change the meaning of
// existing saves.
REFLECT(PlayerDatas::TowerSaveData::SoldierData) {
    FIELDS(saveKey, eleType, isDeath);
}

REFLECT(PlayerDatas::TowerSaveData::GamingAwardData) {
    FIELDS(objSaveKey, count);
}

// A field missing from this list would be back at its default after each load.
REFLECT(PlayerDatas::TowerSaveData) {
    FIELDS(running, currentLevel, maxLevel, awardLevelDatas, spellsCounts, getedAffixs, soldierDatas,
           shopBuyCounts, awardDataGamingStatis, AdRebirthCount, ReconnectCount);
}
