/*
 * Keeps the top bar's counters in step with the saved items, and throws sprites to the hero when
 * items are gained. StartTopContent makes a counter when an item first needs one, then finds it
 * again in allItems and shows or hides it. Its Init subscribes to the map change, which fills the
 * bar. Each counter runs its count-up and its shaking as tweens tied to itself, so one call can
 * end both.
 */
#include "game/screens/hud/top_bar.h"

#include "engine/content/reflect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/ui/ui_anim.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_model.h"
#include "game/world/items/items.h"
#include "game/world/maps/map_title_ui.h"
#include "game/world/squad/item_drops.h"

using AllEnums::BuildID;

namespace {

constexpr int FollowTheLineText = 116;

constexpr float CountUpTime = 1;
constexpr float PauseBetweenShakes = 1;
constexpr Shake FullShake{.duration = 0.5f, .strength = 60, .vibrato = 10, .randomness = 90};
constexpr float TitleTime = 5;

// The upward speed is fixed and the sideways speed is random. As the direction is a point within
// the unit circle and not on its edge, the sideways speed can be anything from 0 to 4.
Vec3 TossVelocity() {
    constexpr float Lift = 12;
    const Vec2 direction = Random::InsideUnitCircle();
    const float speed = Random::Range(1.f, 4.f);
    return {direction.x * speed, Lift, direction.y * speed};
}

} // namespace

void StatsItem::Init(Ref<ItemObj> obj) {
    item = obj;
    icon->sprite = obj->Icon;
}

void StatsItem::OnStart() {
    if (!jumpToBtn) return;
    // Fullness is tested at the tap and not when the listener is added, so the button starts to
    // lead to the storehouse as soon as the item fills up.
    jumpToBtn->onClick.Add(this, [this] {
        if (IsFull()) BuildingModel::GuideHeroTo(BuildID::StoreHouse);
    });
}

void StatsItem::UpdateShow(int count, bool hasChangeAnim) {
    // Ends the count-up and the shaking of the previous update. Completing a count-up takes
    // currentCount to its goal, so the next one begins there: if an update to 8 is cut short by
    // one to 10, the second counts from 8.
    Tweens::CompleteAndKill(this);
    const auto show = [this](int value) {
        currentCount = value;
        CountShow();
    };
    if (hasChangeAnim) {
        Tweens::Count(this, currentCount, count, CountUpTime, show);
    } else {
        show(count);
    }
    // Comes after the kill above, so shakes never pile up, and a counter that is no longer full
    // stops shaking at its next update.
    if (IsFull()) StartShaking();
}

void StatsItem::UpdateShow(bool hasChangeAnim) {
    UpdateShow(PlayerDataHelper::GetItem(item).count, hasChangeAnim);
}

void StatsItem::CountShow() {
    std::string text = ToText(currentCount);
    // The item's own maxCount only tells whether there is a limit. The capacity shown comes from
    // the save, so 40 with a saved capacity of 100 reads 40/100.
    if (item->maxCount > 0) text += "/" + ToText(PlayerDataHelper::GetItem(item).maxCount);
    countT->SetText(std::move(text));
}

void StatsItem::CustomShow(std::string desc) {
    countT->SetText(std::move(desc));
}

// Goes by the saved count and not by currentCount, so the icon can begin to shake while the number
// is still counting up.
bool StatsItem::IsFull() const {
    const PlayerDatas::ItemSaveData saved = PlayerDataHelper::GetItem(item);
    return item->maxCount > 0 && saved.count >= saved.maxCount;
}

void StatsItem::StartShaking() {
    // The pause comes first, so each round is one second of rest and half a second of shaking. A
    // kill can come in mid-shake, which is why it sets the rotation back.
    Tweens::Sequence()
        .ThenWait(PauseBetweenShakes)
        .Then(Tweens::ShakeRotation(icon->Node(), FullShake))
        .Looped()
        .Tagged(this)
        .OnKill(this, [this] { icon->Node().SetLocalRotation({}); });
}

void ResourceFulledTipContent::OnStart() {
    UIButtonHelper::AddButtonAnim(button, button->Node());
    button->onClick.Add([] {
        if (BuildingModel::GuideHeroTo(BuildID::StoreHouse)) {
            UIManager::It()->ShowTips(FollowTheLineText);
        }
    });
}

// OnEnable puts the timer back to 0, so each time the tip is activated it gets its full showTime.
void ResourceFulledTipContent::OnFrame() {
    timer += Time::Delta();
    if (timer > showTime) SetActive(false);
}

void StartTopContent::Init() {
    peopleItem->Init();
    peopleItem->SetActive(false);
    archerUI->Init();
    Startup::OnMapChangeFinish().Add(this, &StartTopContent::OnMapChangeUpdateShow);
}

void StartTopContent::OnMapChangeUpdateShow() {
    ResourceFulledTips->SetActive(false);
    for (const std::string& saveKey : PlayerDatas::It().ItemSaveDatas->Value().Keys()) {
        // A saved key that does not belong to an ItemObj gives an empty reference here and is
        // passed over.
        const Ref<ItemObj> item = Registry().GetItemObj(saveKey).As<ItemObj>();
        if (item) ShowCounterIfListed(item);
    }
    peopleItem->UpdateShow();
    if (PlayerDataHelper::GetBuildingLevel(BuildID::Tribe) <= 1) ShowMapTitle();
}

void StartTopContent::ShowCounterIfListed(Ref<ItemObj> item) {
    Ref<StatsItem> counter = GetItem(item);
    if (!ContainsText(item->showInMapNames, Startup::CurrentMapName())) {
        if (counter) counter->SetActive(false);
        return;
    }
    if (!counter) counter = CreateItem(item);
    counter->SetActive(true);
    counter->UpdateShow(false);
}

void StartTopContent::ShowMapTitle() const {
    const Ref<MapCommonIni> map = FindObjectOfType<MapCommonIni>();
    if (map) MapTitleUI->Show(LanguageConfig::Get(map->mapTitleID), TitleTime);
}

Ref<StatsItem> StartTopContent::CreateItem(Ref<ItemObj> obj) {
    const Ref<SceneObject> row = itemPrefab->Node().Parent();
    const Ref<StatsItem> counter = CreateInstance(itemPrefab, row);
    // The new counter enters the row as its last child, and this moves it one place forward. With
    // 5 children, itself included, it goes to index 3 and the former last child is at 4 again.
    counter->Node().SetSiblingIndex(row->ChildCount() - 2);
    counter->Init(obj);
    counter->SetActive(true);
    counter->UpdateShow(false);
    allItems.push_back(counter);
    return counter;
}

Ref<StatsItem> StartTopContent::GetItem(Ref<ItemBaseObj> obj) const {
    for (const Ref<StatsItem>& counter : allItems) {
        if (counter->itemObj() == obj) return counter;
    }
    return {};
}

void StartTopContent::UpdateItemShow(Ref<ItemBaseObj> item, bool hasAnim) const {
    if (const Ref<StatsItem> counter = GetItem(item)) UpdateItemShow(counter, hasAnim);
}

void StartTopContent::UpdateItemShow(Ref<StatsItem> counter, bool hasAnim) const {
    counter->UpdateShow(hasAnim);
}

void StartTopContent::UpdateAllItemShow() const {
    for (const Ref<StatsItem>& counter : allItems) {
        // Hidden counters may fall behind here, since ShowCounterIfListed updates them when it
        // shows them again.
        if (counter->Node().ActiveSelf()) UpdateItemShow(counter, false);
    }
    peopleItem->UpdateShow();
}

void StartTopContent::CreateItemEnterBagAnim(Ref<ItemObj> obj, Vec3 worldPos, int loadCount,
                                             Ref<Sprite> customUI, int count) {
    Ref<StatsItem> counter = GetItem(obj);
    if (!counter) counter = CreateItem(obj);

    const Vec3 start = worldPos + Axis::Up;
    for (int i = 0; i < count; ++i) {
        const Ref<ItemDropEffect2> flyer = Instantiate(ItemDropEffect1Prefab);
        flyer->GetComponent<SpriteRenderer>()->sprite = customUI ? customUI : obj->Icon;
        flyer->SetActive(true);
        flyer->Node().SetPosition(start);
        flyer->Shoot(start, TossVelocity(), Hero::Instance()->Node());
        // Each arrival reads the saved count afresh. Five sprites cause five updates but add
        // nothing to the count themselves, so the save has to be changed elsewhere.
        flyer->OnFinish = Action(this, [this, counter] { UpdateItemShow(counter, true); });
    }
}

REFLECT(StatsItem, UIBase) {
    FIELDS(AddBtn, icon, countT, jumpToBtn);
    METHODS(CustomShow);
}

REFLECT(ResourceFulledTipContent, Component) {
    FIELDS(button, showTime);
    // The tip lies in the UI scene, so other content reaches it without a target.
    type.Method("Show", +[] { UIManager::It()->StartTopContent->ResourceFulledTips->SetActive(true); });
}

REFLECT(StartTopContent, UIBase) {
    FIELDS(peopleItem, archerUI, itemPrefab, ResourceFulledTips, MapTitleUI, ItemDropEffect1Prefab);
}
