/*
 * Lets the hero pay to repair something on the map. Setup shows the object as a ghost, then
 * replays a saved repair or puts up the cost display. Contacts lead to Touch, which asks at
 * intervals and either pays, refuses or shows the shortage. Paid and replayed repairs both go
 * through Fixed, which restores the look, switches the colliders, saves the index and raises
 * OnFixedAction. While canFix is off, Tick waits for the required building level.
 */
#include "game/world/buildings/fixable_in_map.h"

#include "engine/audio/sound.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/world_space.h"
#include "game/save/player_data_helper.h"
#include "game/screens/head/fixable_head_ui.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_level.h"
#include "game/world/buildings/building_obj.h"

namespace {

constexpr int NotInAFightText = 109;

constexpr Shake RefusalShake{.duration = 0.5f, .strength = 5, .vibrato = 1, .randomness = 5};
constexpr Shake CostListShake{.duration = 0.5f, .strength = 50, .vibrato = 10, .randomness = 10};

} // namespace

// A shake that is still playing is returned as it is, so repeated refusals do not pile up. The
// caller must keep the result and pass it in the next time.
Tween ShakeInRefusal(Ref<SceneObject> object, const Tween& last) {
    return last.IsPlaying() ? last : Tweens::ShakeRotation(object, RefusalShake);
}

void FixableInMap::Setup() {
    if (!UIPoint) UIPoint = Node();
    OnStartAction.Raise();
    if (!*TransparentMat) *TransparentMat = Content::Load<Material>("UnFixed Mat");
    // The renderers must be collected before the ghost look, and the ghost look applied before
    // Fixed, which restores the materials saved there.
    allchildR = GetComponentsInChildren<MeshRenderer>();
    if (TransparentBeforeFix) ShowAsGhost();

    // A saved repair raises OnFixedAction again on each load, but costs nothing and does not raise
    // OnFixedTouchAction. Listeners must bear the repetition. An Index of 0 means that the repair
    // is not saved.
    if (Index != 0 && Record().MapFixableIndexs->Contains(Index)) Fixed();
    if (!isFixed && canFix) InitFixUI();
}

void FixableInMap::ShowAsGhost() {
    for (const Ref<MeshRenderer>& renderer : allchildR) {
        // The saved materials share their index with allchildR, and ShowAsBuilt relies on that
        // order.
        allchildMat.push_back(renderer->SharedMaterials());
        // Each material slot gets the ghost material, so a renderer with three slots receives
        // three.
        renderer->SetSharedMaterials(List<Ref<Material>>(allchildMat.back().size(), *TransparentMat));
    }
}

void FixableInMap::ShowAsBuilt() const {
    for (int i = 0; i < allchildR.Count(); ++i) {
        // A renderer may have been destroyed since Setup; its index is skipped so that the others
        // still match.
        if (allchildR[i]) allchildR[i]->SetSharedMaterials(allchildMat[i]);
    }
}

void FixableInMap::InitFixUI() {
    const auto prefab = Registry().Get("FixableHeadUI")->GetComponent<FixableHeadUI>();
    headUI = UIBase::CreateInstance(prefab, UIManager::It()->screenItemContent);
    headUI->Init(this, prefab->offset);
}

void FixableInMap::Tick() {
    if (!isFixed) _askingCooldown -= Time::Delta();
    // With a required level of 3, the first tick that finds level 3 or more unlocks the repair.
    // SetCanFix then sets canFix, so this happens once unless it is locked again.
    if (!canFix && PlayerDataHelper::GetBuildingLevel(buildIDCondition) >= buildIDLevelCondition)
        SetCanFix(true);
}

void FixableInMap::SetCanFix(bool flag) {
    if (!flag) {
        Utility::DestroyObjectOf(headUI);
    } else if (!canFix && !isFixed) {
        // The test on the old canFix keeps a repeated call from making a second display. For the
        // same reason canFix is written last, and listeners to OnUnlockAction still see it as
        // false.
        InitFixUI();
        OnUnlockAction.Raise();
    }
    canFix = flag;
}

void FixableInMap::OnHeroContact(Ref<Collider> other) {
    const bool isHero = Utility::IsHero(other->Node());
    if (!canFix && isHero) {
        // Without a definition there is no building to name, so the hero gets no message.
        if (!BuildingObj::Of(buildIDCondition)) return;
        UIManager::It()->ShowTips(BuildingLevel::Describe(buildIDCondition, buildIDLevelCondition));
    } else if (!isFixed) {
        Touch(other);
    } else if (isHero) {
        OnFixedTouchAction.Raise();
    }
}

void FixableInMap::OnHeroStay(Ref<Collider> other) {
    // A hero who stays in place is asked again whenever the cooldown in Touch has run out.
    if (canFix && !isFixed) Touch(other);
}

void FixableInMap::Touch(Ref<Collider> other) {
    if (!Utility::IsHero(other->Node()) || _askingCooldown > 0) return;
    // Starts with each attempt, refused or not, so that contact in every frame does not repeat the
    // tips and shakes.
    _askingCooldown = AskingCooldown;

    const bool affordable = PlayerDataHelper::HasEnoughItems(fixNeedDatas);
    if (Hero::Instance()->Fight_Mode.Value() && !fightingCanFix) {
        // In a fight the hero hears of the obstacle only when the fight is all that stands in the
        // way. A hero who also lacks the items gets no reaction.
        if (affordable) UIManager::It()->ShowTips(NotInAFightText);
    } else if (affordable) {
        PayAndRepair();
    } else {
        ShowShortage();
    }
}

void FixableInMap::PayAndRepair() {
    // Touch has already checked that the items are there.
    PlayerDataHelper::UseItems(fixNeedDatas);
    Sound::PlayAt("Map_BuildingUnlock", Position());
    AnalyticsMgr::fix(Name(), Index);
    if (FixableVFX) Instantiate(FixableVFX, Position(), Rotation());
    Fixed();
    OnFixedTouchAction.Raise();
}

void FixableInMap::ShowShortage() {
    if (DoShakeWhenNeedNoEnough) shakeTweener = ShakeInRefusal(Node(), shakeTweener);
    if (headUI) Tweens::ShakeRotation(headUI->Node(), CostListShake);
}

void FixableInMap::Fixed() {
    // Set before the events, so that their listeners already see a repaired object.
    isFixed = true;
    if (TransparentBeforeFix) ShowAsBuilt();
    for (const Ref<Collider>& collider : deactive_after_fixed) collider->SetEnabled(false);
    for (const Ref<Collider>& collider : active_after_fixed) collider->SetEnabled(true);
    if (Index != 0) RecordRepair();
    OnFixedAction.Raise();
}

PlayerDatas::MapData FixableInMap::Record() const {
    return IsGlobalSave ? PlayerDatas::It().GlobalMapData->Value()
                        : PlayerDataHelper::GetCurrentMapData(Node());
}

void FixableInMap::RecordRepair() const {
    const PlayerDatas::MapData record = Record();
    // On a replay the index is already in the record, so nothing is added twice or saved again.
    if (record.MapFixableIndexs->Contains(Index)) return;
    record.MapFixableIndexs->push_back(Index);
    if (IsGlobalSave) {
        PlayerDatas::It().GlobalMapData->Save();
    } else {
        // The map's record is handed back whole, under the map that this node belongs to.
        PlayerDataHelper::SetCurrentMapData(record, Node());
    }
}

REFLECT(FixableInMap, Component) {
    FIELDS(IsGlobalSave, Index, fixNeedDatas, deactive_after_fixed, active_after_fixed, fightingCanFix,
           TransparentBeforeFix, AskingCooldown, canFix, buildIDCondition, buildIDLevelCondition, isFixed,
           FixableVFX, OnUnlockAction, OnFixedAction, OnStartAction, OnFixedTouchAction,
           DoShakeWhenNeedNoEnough, UIPoint);
    METHODS(Fixed, SetCanFix);
}

// Adds no fields to those of FixableInMap.
REFLECT(BridgeController, FixableInMap) {}
