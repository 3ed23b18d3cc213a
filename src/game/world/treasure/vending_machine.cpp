/*
 * Runs a vending machine that is either on offer, with its renderers flickering, or cooling down,
 * dark and with a progress bar above it. The hero's touch starts a routine that locks the input,
 * plays the kick and opens the shop. The shop reports back through BuyCallback, which starts the
 * cooldown, and OnFrame ends it by the wall clock. The end time is stored, so OnStart can resume a
 * cooldown.
 */
#include "game/world/treasure/vending_machine.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls.h"
#include "game/core/world_space.h"
#include "game/save/player_data_helper.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/spells/spell_panels.h"

namespace {

constexpr float FlickerInterval = 0.1f;
constexpr float DimmestGlow = 0.3f;

constexpr float HaltTime = 0.01f;
constexpr float TurnTime = 0.4f;
constexpr float KickTime = 1;

void SetGlow(Renderer& renderer, Color color) {
    renderer.OwnMaterial()->SetColor("_EmissionColor", color);
}

} // namespace

int VendingMachineController::CoolTimeAfter(int earlierUses) const {
    // With the default list, 0 earlier uses give 300 seconds, 3 give 1800 and so do 9. A negative
    // count is read as 0.
    return CoolTimes[Clamp(earlierUses, 0, CoolTimes.Count() - 1)];
}

void VendingMachineController::OnStart() {
    rs = GetComponentsInChildren<Renderer>();
    flickering = Random::Fork();
    CallRepeating(FlickerInterval, FlickerInterval, [this] { Flicker(); });

    // The offset is read first, because the field holds the copy instead of the template from the
    // next line on.
    const Vec3 offset = HeadUIPrefab->offset;
    HeadUIPrefab = UIBase::CreateInstance(HeadUIPrefab, UIManager::It()->screenItemContent);
    HeadUIPrefab->Init(HeadUIPoint ? HeadUIPoint : Ref<SceneObject>(Node()), offset);
    HeadUIPrefab->SetActive(false);

    refreshTime = PlayerDataHelper::GetTimer(coolTimeKey);
    Used = Utility::CurrentTime() < refreshTime;
    if (Used) ShowCooldown();
}

void VendingMachineController::Flicker() {
    // Nothing is written during a cooldown, so the black set by ShowCooldown stays.
    if (Used) return;
    for (const Ref<Renderer>& renderer : rs)
        SetGlow(*renderer, Colors::White * flickering.Range(DimmestGlow, 1.f));
}

void VendingMachineController::ShowCooldown() const {
    for (const Ref<Renderer>& renderer : rs) SetGlow(*renderer, Colors::Black);
    HeadUIPrefab->SetActive(true);
}

void VendingMachineController::OnFrame() {
    if (!Used) return;
    const int secondsLeft = Utility::SecondsBetween(Utility::CurrentTime(), refreshTime);
    // At 0 seconds left the cooldown still runs and the slider stands at 1. It ends when the
    // difference turns negative.
    if (secondsLeft < 0) {
        Used = false;
        HeadUIPrefab->SetActive(false);
        return;
    }
    // The count includes the video that began this cooldown, so one is taken off. A count of 3
    // gives 1200 seconds, and with 300 left the slider shows 1 - 300 / 1200 = 0.75.
    const int cooldown = CoolTimeAfter(SaturatingAdd(PlayerDataHelper::GetTimer(adsUseCountKey), -1));
    HeadUIPrefab->slider->SetValue(1 - static_cast<float>(secondsLeft) / static_cast<float>(cooldown));
}

void VendingMachineController::OnTriggerEnter(Ref<Collider> other) {
    if (Utility::IsHero(other->Node())) StartRoutine(KickAndOpenShop());
}

// The input stays locked for 0.01 + 0.4 + 1 = 1.41 seconds, and the shop opens after that.
Routine VendingMachineController::KickAndOpenShop() {
    const Ref<Hero> hero = Hero::Instance();
    *Hero::LockInput = kicking = true;
    co_await Seconds(HaltTime);
    Tweens::TurnToward(hero->Node(), Position(), TurnTime).Tagged(this);
    co_await Seconds(TurnTime);
    hero->animator->SetTrigger("kick");
    co_await Seconds(KickTime);
    *Hero::LockInput = kicking = false;

    const Ref<SkillBuyPanel> shop = UIBase::CreateInstance(SkillBuyPanelPrefab);
    shop->machineController = this;
    shop->Init();
    shop->Open(true);
}

void VendingMachineController::BuyCallback() {
    Used = true;
    refreshTime = PlayerDataHelper::GetTimer(coolTimeKey);
    ShowCooldown();
    HeadUIPrefab->RefreshView();
    AnalyticsMgr::vending_machine();
}

void VendingMachineController::OnDestroy() {
    // A machine destroyed in the middle of the kick has not unlocked the input yet. The flag
    // limits this to a lock of its own.
    if (kicking) *Hero::LockInput = false;
    // Before OnStart the field still holds the shared template, which must survive the machine.
    if (HeadUIPrefab && !HeadUIPrefab->Node().IsTemplate()) Destroy(HeadUIPrefab->Node());
}

REFLECT(VendingMachineHeadUI, HeadUIBase) {
    FIELDS(slider);
}

REFLECT(VendingMachineController, Component) {
    FIELDS(SkillBuyPanelPrefab, HeadUIPrefab, HeadUIPoint, CoolTimes);
}
