#pragma once

#include "game/core/singleton.h"
#include "game/rpg/equipment_save_data.h"
#include "game/save/auto_save.h"

class ItemBaseObj;
enum class AttackEleType;

/// Where the player left a movable object.
struct TransformSavedData {
    CanSaveVector3 Position;
    /// Euler angles.
    CanSaveVector3 Rotation;
    bool BeenPicked = false;
};

/// Everything that is remembered about the player. The first use loads it.
///
///     PlayerDatas::It().PeopleCount->SetValue(4);
///
/// A record held as Shared is changed in place; call Save on its field afterwards.
class PlayerDatas final : public SingleTon<PlayerDatas> {
public:
    struct ItemSaveData {
        int count = 0;
        /// The capacity as it is now; 0 for an item without one.
        int maxCount = 0;
        /// Whether the player has ever gained any.
        bool isShowed = false;
    };

    /// So many of an item: an entry of a cost, an award or a chest. It is never saved.
    struct ItemCountData {
        Ref<ItemBaseObj> obj;
        int count = 0;
    };

    struct SoldierData {
        int level = 0;
        /// How many soldiers of the kind are allotted.
        int pitch_count = 0;
    };

    /// The people who wait to come back after their soldiers died.
    struct SoldierRespawnData {
        int need_spawn_count = 0;
        /// On the clock of Utility::CurrentTime.
        int next_spawn_time = 0;
        int total_death_count = 0;
    };

    struct GuideSaveData {
        /// The pages of the intro that were shown.
        int openingIndex = 0;
        /// The tutorial's group of steps, and the step in it.
        int currentIndex = 0;
        std::string currentSaveKey;
    };

    /// Which guardians of the first map are dead.
    struct M1ToM2Data {
        bool IsFinish() const { return isKilledEnemy1 && isKilledEnemy2 && isKilledEnemy3; }

        bool isKilledEnemy1 = false;
        bool isKilledEnemy2 = false;
        bool isKilledEnemy3 = false;
        bool isKilledEnemy4 = false;
    };

    /// What has happened on a map. Copies share their lists, so writing back an old copy loses nothing.
    struct MapData {
        /// Gives the record new, empty lists of its own.
        MapData Init();

        int cc = 0;
        Shared<List<int>> OpenedTransports;
        Shared<List<int>> MapCameraTriggeredIndexs;
        Shared<List<int>> MapFixableIndexs;
        Shared<List<int>> StroyTellingIndexs;
        Shared<List<std::string>> MapFlags;
        Shared<Dictionary<std::string, TransformSavedData>> TransformSaved;
    };

    struct UnLineResourceData {
        /// The buildings that produce while the game is closed.
        List<std::string> unlockResourceBuildings;
    };

    struct EquipmentSaveDatas {
        List<RPG::EquipmentSaveData> Datas;
    };

    /// The tower run in progress, and what outlasts it.
    struct TowerSaveData {
        struct SoldierData {
            std::string saveKey;
            AttackEleType eleType{};
            bool isDeath = false;
        };

        struct GamingAwardData {
            std::string objSaveKey;
            int count = 0;
        };

        /// Ends the run. The best floor and the claimed floor awards stay.
        void Clear();

        bool running = false;
        int currentLevel = 0;
        int maxLevel = 0;
        List<int> awardLevelDatas;
        Dictionary<std::string, int> spellsCounts;
        List<int> getedAffixs;
        List<Shared<SoldierData>> soldierDatas;
        List<int> shopBuyCounts;
        List<Shared<GamingAwardData>> awardDataGamingStatis;
        int AdRebirthCount = 0;
        int ReconnectCount = 0;
    };

    /// The version of the game that last ran with this save, and the one that began it.
    Shared<AutoSaveData<std::string>> SaveVersion;
    Shared<AutoSaveData<std::string>> FirstInstallVersion;
    Shared<AutoSaveData<int>> CurrentMapLevel;
    /// The whole population, allotted or not.
    Shared<AutoSaveData<int>> PeopleCount;

    // The dictionaries go by the save key of a definition, unless a comment names another key.
    Shared<AutoSaveDic<int>> BuildsLevel;
    /// Get would add a record without a capacity, so go through PlayerDataHelper or test Contains first.
    Shared<AutoSaveDic<ItemSaveData>> ItemSaveDatas;
    /// What belongs to no one map.
    Shared<AutoSaveData<MapData>> GlobalMapData;
    /// By scene name. A map counts as unlocked once it has a record.
    Shared<AutoSaveDic<MapData>> MapDatas;
    Shared<AutoSaveData<Shared<UnLineResourceData>>> unLineResourceData;
    /// The hero's level is kept here too.
    Shared<AutoSaveDic<SoldierData>> SoldierDatas;
    Shared<AutoSaveData<SoldierRespawnData>> PeopleRespawn;
    Shared<AutoSaveDic<int>> BuffEffectEndTimes;
    Shared<AutoSaveData<int>> OpenGameCount;
    Shared<AutoSaveData<int>> HeroDiedCount;
    /// Times and counters, by a name of their user's choosing.
    Shared<AutoSaveDic<int>> timers;
    Shared<AutoSaveData<int>> GuideCurrentStep;
    Shared<AutoSaveData<GuideSaveData>> guideSaveData;
    Shared<AutoSaveData<M1ToM2Data>> M1ToM2;
    Shared<AutoSaveData<Shared<RPG::EquipSaveData>>> heroEquipmentData;
    Shared<AutoSaveData<Shared<EquipmentSaveDatas>>> EquipmentDatas;
    Shared<AutoSaveData<Shared<TowerSaveData>>> TowerData;
    Shared<AutoSaveDic<int>> SpellCounts;

protected:
    void Init() override;

private:
    void RecordVersion();
    /// Gives a new player their first items and people.
    void InitData();
};
