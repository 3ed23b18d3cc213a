/*
 * Draws an enemy's health, level and danger, both over its head and in the boss bar of the HUD.
 * The head bar redraws when its enemy's health changes, while the boss bar polls its target every
 * frame. The boss bar copies its level and affix texts from the target's head bar when the target
 * is set, so those must be filled in by then. Both take fill and danger colour from the same
 * helpers.
 */
#include "game/screens/head/enemy_bars.h"

#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/rpg/enums.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/world/squad/team.h"

namespace {

constexpr Color HarmlessColor{0.6862745f, 0.9176471f, 0.2235294f, 1};
constexpr float TowerHideDistance = 999;
constexpr int EliteText = 336;
constexpr int BossText = 337;
constexpr float DescLayoutTime = 0.1f;
constexpr float DescShowTime = 3;
constexpr float DescFadeTime = 1;

// Below 1 is red, from 1 up to but not including 2 is yellow, and 2 or more is harmless: odds of
// 1.5 give yellow.
Color DangerColor(Ref<Enemy> enemy) {
    const float odds = Hero::Squad()->ComputeFightValue(enemy);
    return odds < 1 ? Colors::Red : odds < 2 ? Colors::Yellow : HarmlessColor;
}

// The cast keeps the division in floating point: 30 health of 120 gives 0.25.
float HealthShare(const Enemy& enemy) {
    return static_cast<float>(enemy.currentHealth()) / enemy.Total(AttributeType::MaxHp);
}

// Any enemy that is not an elite gets the boss label, so call this for elites and bosses only.
std::string RankLabel(const Enemy& enemy) {
    return enemy.isElite ? "<color=#32CD32>" + LanguageConfig::Get(EliteText) + "</color>"
                         : "<color=#9400D3>" + LanguageConfig::Get(BossText) + "</color>";
}

} // namespace

// The head bar

void EnemyHeadUI::Init(Ref<Enemy> owner, Vec3 _offset) {
    if (GameMamager::InTower()) hideDistance_withHero = TowerHideDistance;
    enemy = owner;
    HeadUIBase::Init(enemy->Node(), _offset);
    lvT->SetText("Lv." + ToText(enemy->roleObj->WorldLevel()));
    enemy->OnHealthChanged.Add(this, &EnemyHeadUI::RefreshView);
    RefreshView();
}

void EnemyHeadUI::OnDestroy() {
    HeadUIBase::OnDestroy();
    // The enemy may be gone before its bar, and then there is nothing to unsubscribe from.
    if (enemy) enemy->OnHealthChanged.Remove(this, &EnemyHeadUI::RefreshView);
}

void EnemyHeadUI::ShowAffixName(const std::string& desc) {
    affixNameT->SetText(desc);
    affixNameT->SetActive(true);
}

void EnemyHeadUI::RefreshView() {
    HeadUIBase::RefreshView();
    if (enemy) fg->SetFillAmount(HealthShare(*enemy));
}

void EnemyHeadUI::OnEnterScreen() {
    HeadUIBase::OnEnterScreen();
    InScreenShowGo->SetActive(true);
    OutScreenShowGo->SetActive(false);
    // The danger is worked out on entering the screen, not on each health change.
    if (enemy) icon->SetColor(DangerColor(enemy));
}

void EnemyHeadUI::OnExitScreen() {
    HeadUIBase::OnExitScreen();
    InScreenShowGo->SetActive(false);
    OutScreenShowGo->SetActive(true);
}

bool EnemyHeadUI::IsClaimInScreen() const {
    return GameMamager::InTower();
}

// The boss bar

void BossHealthUI::SetTarget(Ref<Enemy> target) {
    enemy = target;
    // Without a target the old texts and fill stay as they are.
    if (!enemy) return;
    if (const Ref<EnemyHeadUI> headBar = enemy->headUI) {
        lvT->SetText(headBar->lvT->GetText() + "  " + RankLabel(*enemy));
        affixNameT->SetText(headBar->affixNameT->GetText());
        // Copies the text's own flag, which does not depend on the head bar above it being hidden.
        affixNameT->SetActive(headBar->affixNameT->Node().ActiveSelf());
    }
    RefreshView();
}

void BossHealthUI::RefreshView() {
    if (enemy) {
        fg->SetFillAmount(HealthShare(*enemy));
    } else if (enemy.IsGone()) {
        SetActive(false);
    }
}

void BossHealthUI::ComputeIconColor() {
    if (enemy) icon->SetColor(DangerColor(enemy));
}

void BossHealthUI::ShowAffixName(const std::string& desc) {
    affixNameT->SetText(desc);
    affixNameT->SetActive(true);
}

Task BossHealthUI::ShowAffixDesc() {
    if (!enemy || !enemy->headUI || enemy->headUI->affixDesc.empty()) co_return;
    affixDescT->SetText(enemy->headUI->affixDesc);
    Layout::MarkDirty(affixDescT->Node());
    // The text gets time to take its new size before the column round it is laid out again.
    co_await Seconds(DescLayoutTime);
    // The bar may have been destroyed during the wait.
    if (!IsAlive()) co_return;

    Layout::MarkDirty(*affixDescContent);
    const Ref<CanvasGroup> group = affixDescT->GetComponentInParent<CanvasGroup>();
    group->SetAlpha(1);
    // Full for 3 seconds, then faded over 1, so with the wait for the layout the text is gone
    // about 4.1 seconds after the call.
    Tweens::Sequence().ThenWait(DescShowTime).Then(Tweens::Fade(group, 0, DescFadeTime));
}

REFLECT(EnemyHeadUI, HeadUIBase) {
    FIELDS(healthContent, fg, icon, lvT, affixNameT, affixDesc, InScreenShowGo, OutScreenShowGo);
}

REFLECT(BossHealthUI, UIBase) {
    FIELDS(healthContent, fg, icon, lvT, affixNameT, affixDescContent, affixDescT);
    METHODS(ShowAffixName);
}
