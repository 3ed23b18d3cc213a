/*
 * Offers the player a timed buff through an ad button. OnFrame rolls at intervals; a winning roll
 * waits for the squad to gather and then shows the popup, which pauses the game. When the ad
 * button reports success, GrantBuff stores the end time, applies the buff and shows a button with
 * a countdown. The end time and the earliest time of the next offer are kept as timers, so OnStart
 * can resume a buff that is still running. The flag triggerSeccessed spans a whole offer, from the
 * winning roll until the popup hides.
 */
#include "game/services/live_op.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/rpg/buff.h"
#include "game/save/player_data_helper.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/ui_manager.h"
#include "game/units/action_fsm.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

namespace {

constexpr float FlightTime = 0.2f;
constexpr int LeastTribeLevel = 3;
/// From the moment the squad is seen gathering, in seconds of game time.
constexpr float OfferDelay = 3;

// One interacting soldier is enough. Empty places in the team are passed over, and without a hero
// the answer is no.
bool IsSquadGathering() {
    const Ref<Hero> hero = Hero::Instance();
    return hero && std::ranges::any_of(hero->team->roles, [](const Ref<Solider>& soldier) {
               return soldier && soldier->FighterState() == FighterState::interacting;
           });
}

} // namespace

void LiveOpPopupPanel::Init() {
    PopupPanel::Init();
    // The resting place has to be noted before Open, which moves CG onto the button and flies it
    // back here.
    CGTempPos = CG->Position();
}

void LiveOpPopupPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    if (hotKeyBtn) {
        CG->Node().SetPosition(hotKeyBtn->Position());
        // The flight runs in real time, because the time scale set to 0 below would hold it still.
        Tweens::Move(CG->Node(), CGTempPos, FlightTime).InRealTime();
    }
    TimeMgr::SetTimeScale(0);
}

void LiveOpPopupPanel::Close() {
    FlyBackAndClose();
}

Task LiveOpPopupPanel::FlyBackAndClose() {
    if (hotKeyBtn) {
        Tweens::Move(CG->Node(), hotKeyBtn->Position(), FlightTime).InRealTime();
        Tweens::Scale(CG->Node(), 0.f, FlightTime).InRealTime();
        co_await RealSeconds(FlightTime);
        // A second tap during the flight comes here after the first has closed the panel.
        if (!IsAlive()) co_return;
    }
    TimeMgr::SetTimeScale(1);
    PopupPanel::Close();
}

void LiveOpTask::OnStart() {
    opData.triggerSeccessed = false;
    GameMamager::It()->gameType.AddObserver(this, [this](const EventArgs&) { OnGameTypeChanged(); });

    const int endTime = PlayerDataHelper::GetTimer(opData.BuffEndTimeKey());
    // With the end at 1000 and the time at 940, the buff is applied again with its old end; at
    // 1000 it is already over.
    if (Utility::CurrentTime() >= endTime) return;
    ShowHotKey();
    opData.BuffEffect->Apply(Hero::Instance(), nullptr, endTime);
}

void LiveOpTask::OnFrame() {
    CountDown();
    if (!MayOffer()) return;
    // Set before the roll, so a lost roll waits too: with checkGap 60, a check at 130 puts the
    // next at 190.
    timer = ToInt(Time::Game()) + checkGap;
    if (Random::Value() < opData.showProbability) {
        opData.triggerSeccessed = true;
        TryPopupPanel();
    }
}

void LiveOpTask::OnGameTypeChanged() const {
    if (hotKey) hotKey->SetActive(!GameMamager::InTower());
}

void LiveOpTask::ShowHotKey() {
    if (hotKey) return;
    hotKey = Instantiate(hotKeyBtnPrefab, UIManager::It()->RightTopBtnContent);
    hotKeyTimerT = hotKey->GetComponentInChildren<Text>();
}

void LiveOpTask::CountDown() {
    const int secondsLeft =
        Utility::SecondsBetween(Utility::CurrentTime(), PlayerDataHelper::GetTimer(opData.BuffEndTimeKey()));
    if (!hotKey) return;
    hotKeyTimerT->SetText(Utility::IntToTimeString(secondsLeft));
    // Clearing the reference as the button goes lets ShowHotKey create a new one for the next
    // buff.
    if (secondsLeft <= 0) Destroy(std::exchange(hotKey, nullptr)->Node());
}

bool LiveOpTask::MayOffer() const {
    return Time::GameExact() >= timer && !opData.triggerSeccessed &&
           PlayerDataHelper::GetBuildingLevel(AllEnums::BuildID::Tribe) >= LeastTribeLevel &&
           Utility::CurrentTime() > PlayerDataHelper::GetTimer(opData.NextPopupPanelTimeKey());
}

Task LiveOpTask::TryPopupPanel() {
    co_await Until(&IsSquadGathering);
    co_await Seconds(OfferDelay);
    // The task may have been destroyed during either wait.
    if (IsAlive()) ShowPopupPanel();
}

void LiveOpTask::ShowPopupPanel() {
    const Ref<LiveOpPopupPanel> popup =
        UIBase::CreateInstance(LiveOpPopupPanelPrefab, UIManager::It()->Node());
    popup->Init();
    popup->titleT->SetText(LanguageConfig::Get(opData.nameID));
    popup->descT->SetText(LanguageConfig::Get(opData.descID));
    popup->Open(true);
    popup->adsButton->OnSeccessCustomEvent.Add(this, [this, popup] {
        GrantBuff();
        // The player can close the popup before the success arrives, and the buff is granted all
        // the same.
        if (popup) popup->Close();
    });
    popup->OnHideAct.Add(this, [this] { opData.triggerSeccessed = false; });
    // The gap counts from the showing, so an offer that is turned down also holds back the next.
    PlayerDataHelper::SetTimer(opData.NextPopupPanelTimeKey(), Utility::CurrentTime() + opData.minGap);
}

void LiveOpTask::GrantBuff() {
    ShowHotKey();
    // The end is set anew, not extended: with BuffTime 600, a grant at 1000 ends at 1600, and
    // another at 1300 moves that to 1900.
    const int endTime = Utility::CurrentTime() + opData.BuffTime;
    PlayerDataHelper::SetTimer(opData.BuffEndTimeKey(), endTime);
    opData.BuffEffect->Apply(Hero::Instance(), nullptr, endTime);
}

REFLECT(LiveOpPopupPanel, PopupPanel) {
    FIELDS(bg, titleT, descT, adsButton, hotKeyBtn);
}

// triggerSeccessed is not listed, being state of the run that OnStart resets.
REFLECT(LiveOpTask::LiveOpData) {
    FIELDS(index);
    TEXT_ID_FIELDS(nameID, descID);
    FIELDS(minGap, showProbability, BuffEffect, BuffTime);
}

REFLECT(LiveOpTask, GameTask) {
    FIELDS(hotKeyBtnPrefab, LiveOpPopupPanelPrefab, opData, checkGap, timer);
}
