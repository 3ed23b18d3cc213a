#pragma once

#include "engine/tween/tween.h"
#include "game/save/player_datas.h"

class SequenceMgr;

/// A chest that the hero kicks open outside a fight. It may offer to multiply its content for a video.
class Map_Chest final : public Component {
public:
    enum class DropType { Pitch = 0, LeastBaseRes = 1 };

    /// Where the current map keeps whether its chest of that index was claimed.
    static std::string ClaimKey(int index);
    /// The title of the dialog of a group's chests.
    static std::string GetName_ByGroupID(int groupID);

    /// Makes it closed, visible and claimable again.
    void Reset();
    /// Swings the lid open, and with `finishedAward` claims the content afterwards.
    Task Open(bool finishedAward);
    /// Grants the content, once, and takes the chest away a little later.
    Task ClaimResources();
    /// Opens the lid and has the camera look at it. It grants nothing.
    Task Focus();
    void SetCanBeClaim(bool flag) { CanBeClaim = flag; }

    void OnStart() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnDestroy() override { EndKick(); }

    std::string SoundOnCanNotBeClaim = "Chest_locked";
    /// Its identity within the map. With 0 the claim is not saved.
    int Index = 0;
    /// Its pool; 0 for none.
    int GroupID = 0;
    /// `Pitch` grants `dropDatas`. The other grants `dropCount` for each map level, of the base resource
    /// that the player has least of.
    DropType dropType = DropType::Pitch;
    List<PlayerDatas::ItemCountData> dropDatas;
    int dropCount = 0;
    /// Empty without an index.
    Shared<AutoSaveData<bool>> SaveClaimed;
    bool claimed = false;
    /// Whether a saved claim keeps it away.
    bool ClaimedOnce = true;
    bool CanBeClaim = true;
    bool DoShakeWhenNeedCanNotBeClaim = true;
    /// Offers the video before it opens.
    bool AdsOpen = false;
    WiredEvent<> OnResetEvent;
    WiredEvent<> OnClaimed;
    /// Raised by the hero's touch outside a fight, also while it is locked.
    WiredEvent<> OnTouched;
    Ref<SequenceMgr> openAnim;
    bool opened = false;
    /// Whether the player chose the video.
    bool isAdsOpen = false;

private:
    /// What it would grant now, without a video.
    List<PlayerDatas::ItemCountData> Content() const;
    void Refuse();
    void OfferVideo(Ref<SceneObject> kicker);
    Task KickOpen(Ref<SceneObject> kicker);
    void EndKick();
    void Grant(const List<PlayerDatas::ItemCountData>& content) const;
    void ReportClaim(const List<PlayerDatas::ItemCountData>& content) const;

    Tween shakeTweener;
    bool kicking = false;
};

/// The chests of one group, of which only a share stands at any time.
class MapChestConfig {
public:
    /// Shows a random share of the members.
    void AwakeSpawn();
    /// Makes up for a claimed member by resetting another that is far from the hero, if there is one.
    void OneHide(Ref<Map_Chest> item);

    int GroupID = 0;
    float SpawnRatio = 0;
    List<Ref<Map_Chest>> chestItems;
};

namespace DynamicChestGiftMgr {

/// A new, unsaved chest with `count` of the scarcest base resource. Without a template it takes the
/// registry's.
Ref<Map_Chest> GiveAChest(Ref<Map_Chest> prefab, Vec3 position, float scale, int count);

} // namespace DynamicChestGiftMgr

/// Puts a chest in its own place when content asks for one.
class ChestSpawner final : public Component {
public:
    void CreateChest();

    /// Optional.
    Ref<Map_Chest> chestPrefab;
    /// The higher, the richer.
    int GroupID = 0;
    /// The last that it made.
    Ref<Map_Chest> chest;
};
