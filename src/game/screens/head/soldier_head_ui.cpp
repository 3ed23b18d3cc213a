/*
 * Shows health bars over squad units and markers over soldiers who are waiting to be revived or
 * recruited. A health bar listens to its unit's current health from Init on, whereas a marker
 * listens to resources and map level only while it is enabled. The two kinds of marker each swap
 * their normal content for a progress slider.
 */
#include "game/screens/head/soldier_head_ui.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/rpg/attribute.h"
#include "game/ui/item_cells.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

void SoldierHeadUI::Init(Ref<FightRole> owner, Vec3 _offset) {
    role = owner;
    HeadUIBase::Init(role->Node(), _offset);
    // Subscribing here and not in OnEnable lets a health change reach a bar that has switched
    // itself off, so that it can come back.
    role->roleAttributes->Item(AttributeType::CurrentHp)->ChangeCallback.Add(this, [this](float, float) {
        RefreshView();
    });
    RefreshView();
}

void SoldierHeadUI::RefreshView() {
    if (!role) return;
    const auto health = static_cast<float>(role->currentHealth());
    const float maxHealth = role->Total(AttributeType::MaxHp);
    healthContent->SetActive(maxHealth > health);
    // At full health only healthContent is hidden, and the bar's own active state is left alone.
    if (maxHealth <= health) return;

    fg->SetFillAmount(health / maxHealth);
    const Ref<Hero> hero = Hero::Instance();
    // With 80 of 100 health the fill is 0.8 and the bar shows, unless the hero is at home. At zero
    // health it hides, and having no hero counts as being away.
    SetActive(fg->FillAmount() > 0 && !(hero && hero->AtHome.Value()));
}

void SoldierMarkerUI::Init(Ref<Solider> owner) {
    soldier = owner;
    HeadUIBase::Init(soldier->Node(), offset);
    RefreshView();
}

void SoldierMarkerUI::OnEnable() {
    Team::OnResourceChange->Add(this, &SoldierMarkerUI::RefreshView);
    PlayerDatas::It().CurrentMapLevel->AddObserver(this, &SoldierMarkerUI::OnMapLevelChanged);
}

// Must undo exactly what OnEnable adds, or re-enabling would subscribe twice.
void SoldierMarkerUI::OnDisable() {
    Team::OnResourceChange->Remove(this, &SoldierMarkerUI::RefreshView);
    PlayerDatas::It().CurrentMapLevel->RemoveObserver(this, &SoldierMarkerUI::OnMapLevelChanged);
}

void SoldierDeathHeadUI::ShowRebirthSlider(float value) {
    rebirthSlider->SetActive(true);
    rebirthSlider->SetValue(value);
    content->SetActive(false);
}

void SoldierDeathHeadUI::HideRebirthSlider() {
    rebirthSlider->SetActive(false);
    content->SetActive(true);
}

// Here the value is the progress of recruiting. After this call or HideRebirthSlider, exactly one
// of the two contents is active.
void SoldierRecruitHeadUI::ShowRebirthSlider(float value) {
    NormalContent->SetActive(false);
    RecruitContent->SetActive(true);
    recruitSlider->SetValue(value);
}

void SoldierRecruitHeadUI::HideRebirthSlider() {
    NormalContent->SetActive(true);
    RecruitContent->SetActive(false);
}

REFLECT(SoldierHeadUI, HeadUIBase) {
    FIELDS(healthContent, fg);
    METHODS(OnFightModeChange);
}

REFLECT(SoldierMarkerUI, HeadUIBase) {
    FIELDS(_itemUIPrefab);
}

REFLECT(SoldierDeathHeadUI, SoldierMarkerUI) {
    FIELDS(content, rebirthSlider);
}

REFLECT(SoldierRecruitHeadUI, SoldierMarkerUI) {
    FIELDS(NormalContent, RecruitContent, recruitSlider);
}
