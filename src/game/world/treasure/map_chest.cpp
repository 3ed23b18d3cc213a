/*
 * Takes a chest from the hero's touch to the gain. A touch is refused, answered with a dialog or
 * turned into a kick, which opens the lid and then claims. The claim marks the chest before it
 * hands the content to the squad, and the flags `opened`, `claimed` and `isAdsOpen` carry the
 * state between the tasks until Reset clears them. Chests with a group hide at the start and
 * register with WildResourceMgr, while MapChestConfig picks which of its members to reset. The
 * last part makes chests at run time from a template.
 */
#include "game/world/treasure/map_chest.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/random_active.h"
#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/core/world_space.h"
#include "game/guide/guide_control.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/top_bar.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_anim.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/gathering/wild_resource_mgr.h"
#include "game/world/items/items.h"
#include "game/world/squad/team.h"

namespace {

constexpr int OpenText = 152;
constexpr int FirstGroupText = 154;
constexpr int OtherGroupText = 155;
constexpr int SecondGroupText = 156;
constexpr int InsideText = 157;
constexpr int MultiplyText = 188;

constexpr int VideoFactor = 5;
constexpr int ItemsPerSprite = 10;
constexpr int MostSprites = 10;
/// How long a claimed chest stays in view.
constexpr float LingerTime = 2;
constexpr float LeastRespawnDistance = 30;
constexpr int SpawnedCountPerGroup = 25;

/// Of equals, the first.
Ref<ItemObj> LeastHeldBaseResource() {
    const List<Ref<ItemObj>>& resources = Registry().GameFailedCanDropItems;
    // The search starts from the front, so the registry must list at least one resource.
    Ref<ItemObj> least = resources.front();
    for (const Ref<ItemObj>& resource : resources) {
        if (PlayerDataHelper::GetItem(resource).count < PlayerDataHelper::GetItem(least).count)
            least = resource;
    }
    return least;
}

void ShowPreview(PublishPanel& dialog, const List<PlayerDatas::ItemCountData>& content) {
    dialog.itemContent->SetActive(true);
    for (const auto& [item, count] : content) {
        const Ref<SceneObject> cell = Instantiate(Registry().Get("commonItemPrefab"), dialog.itemContent);
        cell->SetActive(true);
        cell->GetComponent<ItemUI_mini>()->Init(item->Icon, LanguageConfig::Get(item->nameID),
                                                "+" + ToText(count));
    }
}

} // namespace

std::string Map_Chest::ClaimKey(int index) {
    return FormatText("MapData/{0}/Map_Chest/{1}", Startup::CurrentMapName(), index);
}

std::string Map_Chest::GetName_ByGroupID(int groupID) {
    return LanguageConfig::Get(groupID == 1   ? FirstGroupText
                               : groupID == 2 ? SecondGroupText
                                              : OtherGroupText);
}

void Map_Chest::OnStart() {
    if (Index != 0) SaveClaimed = MakeShared<AutoSaveData<bool>>(ClaimKey(Index), false);
    if (const Ref<RandomActive> chance = GetComponent<RandomActive>()) chance->Init(true);
    if (SaveClaimed && SaveClaimed->Value() && ClaimedOnce) SetActive(false);
    // Only a chest that is still active joins its group, so one that its saved claim has just put
    // away stays out. Those that join hide first and are shown by Reset.
    if (Node().ActiveSelf() && GroupID > 0) {
        SetActive(false);
        WildResourceMgr::It()->AddItem(Ref<Map_Chest>(this));
    }
}

void Map_Chest::Reset() {
    // Only the state in memory is cleared. The saved claim keeps its value.
    claimed = opened = isAdsOpen = false;
    openAnim->PlayBackwards();
    SetActive(true);
    OnResetEvent.Raise();
}

void Map_Chest::OnTriggerEnter(Ref<Collider> other) {
    const Ref<SceneObject> kicker = other->Node();
    // A claimed chest stays in view for a while, and a touch during that time must do nothing.
    if (!Utility::IsHero(kicker) || Hero::Instance()->Fight_Mode.Value() || claimed) return;
    OnTouched.Raise();
    if (!CanBeClaim) {
        Refuse();
    } else if (AdsOpen) {
        OfferVideo(kicker);
    } else {
        KickOpen(kicker);
    }
}

void Map_Chest::Refuse() {
    if (DoShakeWhenNeedCanNotBeClaim) shakeTweener = ShakeInRefusal(Node(), shakeTweener);
    Sound::Play(SoundOnCanNotBeClaim);
}

List<PlayerDatas::ItemCountData> Map_Chest::Content() const {
    if (dropType == DropType::Pitch) return dropDatas;
    // Worked out anew at each call from what the player holds at that moment. A `dropCount` of 25
    // on map level 3 gives 75.
    return {{LeastHeldBaseResource(), SaturatingMultiply(dropCount, PlayerDataHelper::GetMapLevel())}};
}

void Map_Chest::OfferVideo(Ref<SceneObject> kicker) {
    const Ref<PublishPanel> dialog =
        UIManager::It()->ShowPublishPanel(GetName_ByGroupID(GroupID), LanguageConfig::Get(InsideText), true);
    ShowPreview(*dialog, Content());

    // The dialog and the chest can each be gone by the time a button is pressed, so both are
    // tested. `isAdsOpen` must be set before the kick, because Grant reads it.
    const auto choose = [chest = Ref<Map_Chest>(this), dialog, kicker](bool byVideo) {
        if (dialog) dialog->Close();
        if (!chest) return;
        if (byVideo) chest->isAdsOpen = true;
        chest->KickOpen(kicker);
    };
    dialog->AddFuncBtn(LanguageConfig::Get(OpenText), [choose] { choose(false); });
    dialog->AddAdsBtn(LanguageConfig::Get(MultiplyText), "map_chest", [choose] { choose(true); });
}

Task Map_Chest::KickOpen(Ref<SceneObject> kicker) {
    // The lid may be open already, for instance after Focus. Then there is nothing to kick and the
    // claim follows directly.
    if (opened) {
        ClaimResources();
        co_return;
    }
    *Hero::LockInput = kicking = true;
    kicker->GetComponent<Animator>()->SetTrigger("kick");
    // Open starts the claim without awaiting it, so the hero can move again once the lid is open
    // and not only after the chest has gone.
    co_await Open(true);
    EndKick();
}

void Map_Chest::EndKick() {
    // Releases the input only if this chest holds the lock, and only once. OnDestroy calls it too,
    // so a chest that is destroyed in the middle of a kick does not leave the hero locked.
    if (std::exchange(kicking, false)) *Hero::LockInput = false;
}

Task Map_Chest::Open(bool finishedAward) {
    openAnim->Play();
    // Set before the lid has finished, so a touch in the meantime claims at once. The claim below
    // then finds `claimed` set and grants nothing more.
    opened = true;
    co_await Seconds(openAnim->duration());
    if (finishedAward && IsAlive()) ClaimResources();
}

Task Map_Chest::ClaimResources() {
    // The test and the mark come before the first wait, so overlapping calls cannot grant twice.
    if (claimed) co_return;
    if (SaveClaimed) SaveClaimed->SetValue(true);
    claimed = true;

    // Taken once for both the grant and the report. The grant itself can change which resource is
    // scarcest, and a second call might then name another.
    const List<PlayerDatas::ItemCountData> content = Content();
    Grant(content);
    UIManager::It()->StartTopContent->UpdateAllItemShow();
    OnClaimed.Raise();
    ReportClaim(content);

    co_await Seconds(LingerTime);
    if (!IsAlive()) co_return;
    SetActive(false);
    WildResourceMgr::It()->ItemHide(Ref<Map_Chest>(this));
}

void Map_Chest::Grant(const List<PlayerDatas::ItemCountData>& content) const {
    for (const auto& [item, count] : content) {
        // With a video, a listed 50 becomes 250 but still shows 50 / 10 = 5 sprites. A scarcest
        // resource of 75 becomes 375 and its 37 sprites are cut to 10. A count below 10 still
        // shows one.
        const int granted = SaturatingMultiply(count, isAdsOpen ? VideoFactor : 1);
        // A video adds no sprites to a fixed list.
        const int sprites =
            Clamp((dropType == DropType::Pitch ? count : granted) / ItemsPerSprite, 1, MostSprites);
        Hero::Squad()->GetResource(Position(), item, granted, {}, sprites, Name());
    }
}

void Map_Chest::ReportClaim(const List<PlayerDatas::ItemCountData>& content) const {
    Analytics::Parameters parameters{{"index", Index}, {"group_id", GroupID}, {"by_ads", isAdsOpen}};
    // Content returns exactly one entry for this type, so the front exists.
    if (dropType == DropType::LeastBaseRes) parameters.Set("itemType", content.front().obj->saveKey);
    AnalyticsMgr::DesignEvent("map_chest_claim", std::move(parameters));
}

Task Map_Chest::Focus() {
    constexpr float LookTime = 2;
    constexpr float CameraMoveTime = 1.5f;

    Open(false);
    // Gives the lid a second to swing before game time stops.
    co_await RealSeconds(1);
    if (!IsAlive()) co_return;
    TimeMgr::SetTimeScale(0);
    UIManager::It()->GuideControl()->CCLookTarget(Node(), LookTime, CameraMoveTime);
    // Game time stands still here, so the wait runs on real time: 2 + 2 * 1.5 = 5 seconds.
    co_await RealSeconds(LookTime + 2 * CameraMoveTime);
    if (IsAlive()) TimeMgr::SetTimeScale(1);
}

void MapChestConfig::AwakeSpawn() {
    // With 8 members and a ratio of 0.25, 2 are reset.
    const int count = ToInt(static_cast<float>(chestItems.Count()) * SpawnRatio);
    for (const Ref<Map_Chest>& chest : Utility::RandomList(chestItems, count)) chest->Reset();
}

void MapChestConfig::OneHide(Ref<Map_Chest> item) {
    // The shuffle makes the first member that qualifies a random one. It reorders the stored list
    // itself.
    Utility::ShufferList(chestItems);
    const Vec3 hero = Hero::GetHeroPosition();
    for (const Ref<Map_Chest>& chest : chestItems) {
        if (chest != item && Distance(chest->Position(), hero) > LeastRespawnDistance) return chest->Reset();
    }
}

Ref<Map_Chest> DynamicChestGiftMgr::GiveAChest(Ref<Map_Chest> prefab, Vec3 position, float scale, int count) {
    if (!prefab) prefab = Registry().Get("dynamicChest")->GetComponent<Map_Chest>();
    const Ref<Map_Chest> chest = Instantiate(prefab, position, Quat());
    chest->Node().SetLocalScale(Vec3(scale));
    chest->dropCount = count;
    chest->dropType = Map_Chest::DropType::LeastBaseRes;
    chest->Index = 0;
    return chest;
}

void ChestSpawner::CreateChest() {
    // Group 2 on map level 3 gives 2 * 3 * 25 = 150. Each product saturates instead of
    // overflowing.
    const int count = SaturatingMultiply(SaturatingMultiply(GroupID, PlayerDataHelper::GetMapLevel()),
                                         SpawnedCountPerGroup);
    chest = DynamicChestGiftMgr::GiveAChest(chestPrefab, Position(), 1, count);
}

REFLECT_ENUM(Map_Chest::DropType, Pitch, LeastBaseRes);

REFLECT(Map_Chest, Component) {
    MARKED_FIELDS(SoundNameMark, SoundOnCanNotBeClaim);
    // State that only matters at run time, such as `claimed`, `opened` and `isAdsOpen`, is not
    // listed.
    FIELDS(Index, GroupID, dropType, dropDatas, dropCount, ClaimedOnce, CanBeClaim,
           DoShakeWhenNeedCanNotBeClaim, AdsOpen, OnResetEvent, OnClaimed, OnTouched, openAnim);
    METHODS(Reset, Focus, SetCanBeClaim);
}

REFLECT(MapChestConfig) {
    FIELDS(GroupID, SpawnRatio);
}

REFLECT(ChestSpawner, Component) {
    FIELDS(chestPrefab, GroupID);
    METHODS(CreateChest);
}
