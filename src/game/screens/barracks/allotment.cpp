/*
 * Shares the free people out among the soldier kinds with one slider each, and shows and shortens
 * the wait of those still to return. The counts live in the player data, not in the rows: a slider
 * move writes a clamped count there, and a refresh sets the sliders from there again. Free people
 * are the head count less those waiting, so a change of the waiting queue also refreshes the page
 * while it is visible. OnFrame keeps the countdown current and snaps the moved slider once the
 * pointer is released.
 */
#include "game/screens/barracks/allotment.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/content/reflect.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/arg_table.h"
#include "game/core/common_text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/loom.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/fighter_upgrade_content.h"
#include "game/services/analytics_mgr.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/item_cells.h"
#include "game/ui/ui_manager.h"
#include "game/units/role_obj.h"

namespace {

constexpr int CountdownText = 57;
constexpr int VideoText = 165;

/// The seconds of waiting for which a video is offered even for one person.
constexpr int LongWait = 120;

const PlayerDatas::SoldierRespawnData& Queue() {
    return PlayerDatas::It().PeopleRespawn->Value();
}

// The queue is set as one record, so the death total has to be carried over or it would be lost.
void Reschedule(int waiting, int nextReturn) {
    PlayerDatas::It().PeopleRespawn->SetValue({waiting, nextReturn, Queue().total_death_count});
}

// A save may hold any counts, and the figures made from them are shown as they come out: they are worked out
// wide, so that they stay true beyond the range of a count.

std::int64_t SecondsToNextReturn() {
    // Widening the first operand makes the whole subtraction 64 bits wide. The result is negative
    // once the return is overdue.
    return std::int64_t{Queue().next_spawn_time} - Utility::CurrentTime();
}

std::int64_t FreePeople() {
    return std::int64_t{PlayerDatas::It().PeopleCount->Value()} - Queue().need_spawn_count;
}

int Allotted(const SoldierObj& kind) {
    return PlayerDatas::It().SoldierDatas->Get(kind.saveKey).pitch_count;
}

std::int64_t PeopleAllotted(const SoldierObj& kind) {
    return std::int64_t{Allotted(kind)} * FighterStanding(kind).NeedPeople();
}

/// The soldiers of the kind that so many people make. The people can be fewer than none in a save that allots
/// more than the tribe has.
std::int64_t SoldiersFrom(std::int64_t people, const SoldierObj& kind) {
    const int need = FighterStanding(kind).NeedPeople();
    // The division drops the remainder: 7 people at 2 each make 3 soldiers. A need of 0 is caught
    // first, as it would divide by zero.
    return need == 0 ? 0 : std::max<std::int64_t>(0, people / need);
}

} // namespace

void SoldierPitchContent::Init() {
    quiceRespawnBtn->onClick.Add(this, &SoldierPitchContent::QuickRespawn);
    adsRespawnBtn->GetComponentInChildren<Text>(Search::IncludeInactive)
        ->SetText(LanguageConfig::Get(VideoText));
    adsRespawnBtn->OnSeccessCustomEvent.Add(this, &SoldierPitchContent::RewardAdsButtonSeccess);
    PlayerDatas::It().PeopleRespawn->AddObserver(this, [this](const EventArgs&) {
        // A hidden page can skip this, because OnEnable refreshes it when it is shown again.
        if (Node().ActiveInHierarchy()) RefreshView();
    });
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) AddRow(kind);
}

void SoldierPitchContent::AddRow(Ref<SoldierObj> kind) {
    const Ref<SceneObject> row = Instantiate(soldierPitchItemprefab, PitchContent);
    const List<Ref<Text>> texts = row->GetComponentsInChildren<Text>();
    const Ref<Slider> slider = row->GetComponentInChildren<Slider>();
    row->SetActive(true);

    // The index is taken before the row is added below, so it is the position the row is about to
    // get. Rows must therefore keep their order.
    slider->onValueChanged.Add(
        this, [this, index = soldierPitchItems.Count()](float value) { OnSliderMoved(index, value); });
    soldierPitchItems.push_back({row, texts[0], slider, texts[1], kind});
}

void SoldierPitchContent::Open() {
    SetActive(true);
}

void SoldierPitchContent::Close() {
    adsRespawnBtn->SetActive(false);
    SetActive(false);
}

void SoldierPitchContent::OnEnable() {
    TryShowAdsButton();
    RefreshView();
}

void SoldierPitchContent::OnFrame() {
    ShowCountdown();
    if (Input::PrimaryReleased()) SliderValueFix();
}

// The allotment

void SoldierPitchContent::RefreshView() {
    for (const SoldierPitchItem& row : soldierPitchItems) {
        // A range that shrinks past the handle would move it, and so change the allotment.
        row.slider->SetValueWithoutNotify(0);
        // Each range allows for all free people going to this one kind: 10 people at 2 each give a
        // range of 0 to 5. What the other kinds already take is held back later, in OnSliderMoved.
        row.slider->SetMaxValue(static_cast<float>(SoldiersFrom(FreePeople(), *row.data)));
        row.slider->SetValueWithoutNotify(static_cast<float>(Allotted(*row.data)));
        row.nameT->SetText(FighterStanding(*row.data).Title());
        row.sliderValueT->SetText(ToText(Allotted(*row.data)));
    }
    LeftCountT->SetText(ToText(PeopleLeft()));
    if (SecondsToNextReturn() > 0) ShowFoodCost();
}

std::int64_t SoldierPitchContent::PeopleLeft() const {
    // The result falls below zero when the stored allotments need more people than are free.
    std::int64_t left = FreePeople();
    for (const SoldierPitchItem& row : soldierPitchItems) left -= PeopleAllotted(*row.data);
    return left;
}

void SoldierPitchContent::OnSliderMoved(int index, float value) {
    lastControlItemIndex = index;
    const SoldierPitchItem& row = soldierPitchItems[index];
    // PeopleLeft has already taken off this row's own people, so they are added back. With 1
    // person left over and 2 soldiers here at 2 people each, 1 + 4 = 5 people allow at most 2
    // soldiers.
    const std::int64_t most = SoldiersFrom(PeopleLeft() + PeopleAllotted(*row.data), *row.data);
    // Never above the rounded value, which is a count.
    const auto count = static_cast<int>(Clamp<std::int64_t>(RoundToInt(value), 0, most));
    // The record is set as a whole, so the level goes back in beside the new count.
    PlayerDatas::It().SoldierDatas->Set(row.data->saveKey, {FighterStanding(*row.data).saveLevel, count});

    // The handle keeps its fraction while it is dragged, and SliderValueFix rounds it off on
    // release. A setter that notifies would call this handler again.
    row.slider->SetValueWithoutNotify(Clamp(value, 0, static_cast<float>(most)));
    row.sliderValueT->SetText(ToText(count));
    LeftCountT->SetText(ToText(PeopleLeft()));
}

void SoldierPitchContent::SliderValueFix() {
    if (lastControlItemIndex < 0) return;
    // The exchange resets the index to -1, so that a move is snapped once and later releases do
    // nothing.
    const SoldierPitchItem& row = soldierPitchItems[std::exchange(lastControlItemIndex, -1)];
    row.slider->SetValueWithoutNotify(static_cast<float>(Allotted(*row.data)));
}

// The people who wait

void SoldierPitchContent::ShowCountdown() const {
    const int waiting = Queue().need_spawn_count;
    timeDescT->Node().Parent()->SetActive(waiting > 0);
    if (waiting <= 0) return;

    const std::int64_t remaining = SecondsToNextReturn();
    timeDescT->SetText(LanguageConfig::Format(CountdownText, remaining));
    // The bar fills as the wait runs down: with 30 seconds remaining of a spawn time of 120, it
    // stands at 0.75.
    timeSlider->SetValue(1 - static_cast<float>(remaining) /
                                 static_cast<float>(ArgTable::It().PeopleSpawnTime()));
    repawnCountDescT->SetText(ToText(waiting));
    ShowFoodCost();
}

void SoldierPitchContent::ShowFoodCost() const {
    const std::int64_t remaining = SecondsToNextReturn();
    // Only a return long overdue lies below the range of a count, and it costs nothing either way.
    const PlayerDatas::ItemCountData cost = GameMamager::It()->TimeToFood(
        static_cast<int>(std::max<std::int64_t>(remaining, std::numeric_limits<int>::min())));
    needItem->Init(cost.obj, "-" + ToText(remaining));
    needItem->countT->SetColor(PlayerDataHelper::HasEnoughItems({cost}) ? Colors::White : Colors::Red);
}

void SoldierPitchContent::TryShowAdsButton() {
    // One person with exactly 120 seconds left gets no offer; a second person waiting, or one more
    // second, brings it up.
    if (Queue().need_spawn_count > 1 || SecondsToNextReturn() > LongWait) adsRespawnBtn->SetActive(true);
}

void SoldierPitchContent::QuickRespawn() {
    // This stays empty when the return is already due, so nothing is charged then.
    List<PlayerDatas::ItemCountData> cost;
    // A wait ahead is at most the range of a count.
    if (const std::int64_t remaining = SecondsToNextReturn(); remaining > 0)
        cost = {GameMamager::It()->TimeToFood(static_cast<int>(remaining))};
    if (!PlayerDataHelper::HasEnoughItems(cost)) {
        UIManager::It()->ShowTips(CommonText::NotEnough);
        return;
    }

    PlayerDataHelper::UseItems(cost);
    // Only the time is moved, to one second in the past. The number waiting stays as it was, so
    // one payment covers the next return and not the whole queue.
    Reschedule(Queue().need_spawn_count, Utility::CurrentTime() - 1);
    RefreshNextFrame();
    AnalyticsMgr::click_button("soldier_quick_rebirth", false);
}

void SoldierPitchContent::RewardAdsButtonSeccess() {
    // With nobody waiting, FreePeople subtracts nothing, and the whole head count can be allotted.
    Reschedule(0, Utility::CurrentTime());
    RefreshNextFrame();
}

void SoldierPitchContent::RefreshNextFrame() {
    Loom::QueueOnMainThread(Action(this, &SoldierPitchContent::RefreshView));
}

REFLECT(SoldierPitchContent, UIBase) {
    FIELDS(PitchContent, soldierPitchItemprefab, LeftCountT, timeSlider, timeDescT, repawnCountDescT,
           quiceRespawnBtn, adsRespawnBtn, needItem);
}
