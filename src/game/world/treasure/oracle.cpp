/*
 * Decides once, at its start, whether the stone stays on the map, and then leads from the hero's
 * touch to the gift. The chance grows with the deaths since the last claim. A claim stores the
 * present total in the preferences, so the next stone counts from there. The touch opens a panel
 * whose button runs ObjectClaimed, which glows, waits, activates the gift objects and removes the
 * stone.
 */
#include "game/world/treasure/oracle.h"

#include <cstdint>

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_text.h"
#include "game/core/language_config.h"
#include "game/core/world_space.h"
#include "game/save/player_datas.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int TitleText = 175;
constexpr int OfferText = 176;

constexpr const char* DeathsAtClaimKey = "HeroDiedCountBefore";
constexpr const char* Emission = "_EmissionColor";
constexpr Color ClaimGlow{2, 0, 0, 1};
constexpr float GlowTime = 2;

int HeroDeaths() {
    return PlayerDatas::It().HeroDiedCount->Value();
}

} // namespace

void OracleController::OnStart() {
    HeroDiedCountBefore = Preferences::GetInt(DeathsAtClaimKey);
    // The subtraction runs in 64 bits, so that no pair of totals can overflow it.
    const auto deathsSince = static_cast<float>(std::int64_t{HeroDeaths()} - HeroDiedCountBefore);
    // With a base of 0.1, 0.02 for each death and 5 deaths since the claim, the chance is 0.2,
    // unless SpawnChanceMax is lower.
    const float chance = Clamp(SpawnChance + SpawnChanceAffixEachHeroDied * deathsSince, 0, SpawnChanceMax);
    thisMat = GetComponentInChildren<Renderer>()->OwnMaterial();
    if (Random::Value() > chance) Destroy(Node());
}

void OracleController::OnTriggerEnter(Ref<Collider> other) {
    if (Claimed || !Utility::IsHero(other->Node())) return;
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(LanguageConfig::Get(TitleText),
                                                                       LanguageConfig::Get(OfferText), false);
    // The panel or the stone may be gone when the button is pressed, so the handler holds
    // references and tests each one.
    dialog->AddAdsBtn(LanguageConfig::Get(CommonText::Claim), "oracle_show",
                      [stone = Ref<OracleController>(this), dialog] {
                          if (dialog) dialog->Close();
                          if (stone) stone->ObjectClaimed();
                          Log::Error("玩家触碰石碑 应该显示UI 领取神的馈赠");
                      });
}

Task OracleController::ObjectClaimed() {
    Preferences::SetInt(DeathsAtClaimKey, HeroDeaths());
    Sound::PlayAt("AlienStone_Effect", Position());
    Claimed = true;
    Tweens::Value(thisMat, thisMat->GetColor(Emission, Colors::White), ClaimGlow, GlowTime,
                  [material = thisMat](Color glow) { material->SetColor(Emission, glow); });
    co_await Seconds(GlowTime);
    // The stone may have been destroyed during the wait, and then its gift list must not be read.
    if (!IsAlive()) co_return;

    for (const Ref<SceneObject>& gift : ObjectsWhenPlayerClaim) {
        if (gift) gift->SetActive(true);
    }
    Destroy(Node());
}

REFLECT(OracleController, Component) {
    FIELDS(ObjectsWhenPlayerClaim, SpawnChance, SpawnChanceMax, SpawnChanceAffixEachHeroDied);
    METHODS(ObjectClaimed);
}
