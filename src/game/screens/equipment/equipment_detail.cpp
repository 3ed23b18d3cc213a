/*
 * Fills the dialog of one piece and runs the re-roll of its affixes. Both views work on the cell
 * passed to their Init and change the record held in it. OpenReroll sets up a second dialog for
 * one slot; there, each paid roll draws a candidate into newAffixIndex and newValue and shows it
 * next to the present affix. Only ReplaceAffix writes the candidate into the record and saves it.
 * A player who closes the dialog without replacing has still spent the items.
 */
#include "game/screens/equipment/equipment_detail.h"

#include "engine/content/reflect.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/language_config.h"
#include "game/core/world_space.h"
#include "game/rpg/affix.h"
#include "game/rpg/armoury.h"
#include "game/rpg/equipment_obj.h"
#include "game/rpg/rpg_helper.h"
#include "game/save/player_data_helper.h"
#include "game/screens/equipment/equipment_screen.h"
#include "game/screens/hud/top_bar.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero_equipment.h"
#include "game/world/items/items.h"

namespace {

constexpr int RerollText = 233;
constexpr int ReplaceText = 236;

// Longer than the reveal of a roll, which takes 0.8 seconds of delay and 0.5 of fading, 1.3 in
// all. Keep it so if either changes.
constexpr float RerollPauseSeconds = 1.5f;
constexpr float RevealDelay = 0.8f;
constexpr float RevealSeconds = 0.5f;
constexpr int SparkleMilliseconds = 2100;
constexpr float SparkleScale = 50;

constexpr int GradeCount = 5;

/// A description whose colour stands out less than this from the ground of its row shows the rim that its
/// template gives it. The quality colours run from a light grey to a dark purple, so no one ground suits them
/// all.
constexpr float LeastContrast = 4.5f;

/// The fifth of its range that a value lies in, from 0 to 4; -1 below the range.
int GradeOf(float value, float min, float max) {
    const float step = (max - min) / GradeCount;
    // Counts the steps down from max until the value is reached. In a range of 0 to 100 a step is
    // 20: 75 is below 80 but not below 60, so steps ends at 2 and the grade is 3. The value 80
    // already has grade 4, 0 has grade 0, and -5 runs through to 6 steps, hence -1. If min equals
    // max, that one value gets grade 4.
    int steps = 1;
    while (steps <= GradeCount && value < max - static_cast<float>(steps) * step) ++steps;
    return GradeCount - steps;
}

// A true result means that the items are spent. When they are short, the player gets a tip and
// nothing is taken.
bool TryPay(Ref<ItemObj> item, int count) {
    if (PlayerDataHelper::HasEnoughItem(item, count)) return PlayerDataHelper::UseItems({{item, count}});
    UIManager::It()->ShowTips(CommonText::NotEnough);
    return false;
}

} // namespace

void EquipmentDetailContent::Init(Ref<EquipmentUIItem> cell) {
    // Comes first, because the calls below read the piece through it.
    equipmentUI = cell;
    ShowPiece();

    const int affixCount = cell->equipmentSaveData.affixIndexs.Count();
    for (int slot = 0; slot < affixCount; ++slot) AddAffixRow(slot);
    if (affixCount == 0) affixItemContent->SetActive(false);

    lockBtn->onClick.Add(this, &EquipmentDetailContent::ToggleLock);
    ShowLock();
}

void EquipmentDetailContent::ShowPiece() const {
    const EquipmentObj& kind = *equipmentUI->equipmentObj;
    titleT->SetText(LanguageConfig::Get(kind.nameID));
    qualityT->SetText(RPGHelper::QualityToString(kind.Quality));
    qualityT->SetColor(RPGHelper::QualityTint(kind.Quality));
    levelT->SetText("Lv " + ToText(kind.Level));
    iconImg->sprite = kind.Icon;
    iconImg->Node().Parent()->GetComponent<Image>()->SetColor(RPGHelper::QualityTint(kind.Quality));

    const auto baseValue = static_cast<float>(equipmentUI->equipmentSaveData.baseValue);
    baseAttributeImg->sprite = RPGHelper::GetAttributeIcon(kind.EFProperty);
    baseAttributeValueT->SetText(RPGHelper::ValueToString(baseValue, kind.PercentShow, true));
    // The colour tells how good the rolled value is and not the quality of the piece: 19 in a
    // range of 10 to 20 has grade 4, whatever the piece's own quality.
    baseAttributeValueT->SetColor(RPGHelper::QualityTint(GradeOf(baseValue, kind.Value_min, kind.Value_max)));
}

void EquipmentDetailContent::AddAffixRow(int slot) {
    const Ref<SceneObject> go = Instantiate(affixItemPrefab, affixItemContent);
    // Relies on the template's order of children: the icon first, the description second. The
    // button is also found while it is inactive.
    const AffixContent row{go, go->Child(0)->GetComponent<Image>(), go->Child(1)->GetComponent<Text>(),
                           go->GetComponentInChildren<Button>(Search::IncludeInactive)};
    // Every slot gets a row, even one that ShowSlot then hides, so that a slot's number is also
    // its place in affixContents. OpenReroll depends on this.
    affixContents.push_back(row);
    ShowSlot(row, *equipmentUI, slot);
    row.affixBtn->onClick.Add(this, [this, slot] { OpenReroll(slot); });
}

void EquipmentDetailContent::ShowAffix(const AffixContent& row, const EquipmentAffix& entry, float value) {
    row.go->SetActive(true);
    row.icon->sprite = entry.affixObj->Icon;
    row.descT->SetText(entry.affixObj->ShowDesc(RPGHelper::ValueToString(value, entry.PercentShow, false)));
    // A value below the range has grade -1, which is raised to 0 to pick a tint.
    const Color tint = RPGHelper::QualityTint(std::max(GradeOf(value, entry.Value_min, entry.Value_max), 0));
    row.descT->SetColor(tint);
    const Ref<Image> ground = row.go->GetComponent<Image>();
    // Without an image behind the row there is nothing to compare with, and the rim stays off.
    // Otherwise a ratio of 3 shows it and a ratio of 6 does not.
    const bool standsOut = !ground || ContrastRatio(tint, ground->GetColor()) >= LeastContrast;
    const Color rim = row.descT->OutlineColor();
    // Only the alpha changes. The width and hue from the template are kept, so a later call can
    // bring the rim back for another tint.
    row.descT->SetOutline(row.descT->Outline(), rim.WithAlpha(standsOut ? 0 : 1));
}

// Serves the rows of the piece and the present affix in the re-roll dialog alike. A slot for which
// the definition has no affix hides its row.
void EquipmentDetailContent::ShowSlot(const AffixContent& row, const EquipmentUIItem& cell, int slot) {
    if (const EquipmentAffix* entry = cell.equipmentObj->AffixInSlot(cell.equipmentSaveData, slot)) {
        ShowAffix(row, *entry, cell.equipmentSaveData.GetAffixValue(slot));
    } else {
        row.go->SetActive(false);
    }
}

void EquipmentDetailContent::OpenReroll(int slot) {
    const Ref<EquipmentUIContent> screen = equipmentUI->Screen();
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(LanguageConfig::Get(RerollText));
    const auto roller =
        dialog->AddCustomChild(screen->EquipmentAffixRefreshContentPrefab, dialog->itemContent);
    roller->Init(screen, equipmentUI, slot);
    roller->SetActive(true);

    // The row is redrawn after ReplaceAffix, since ShowSlot reads the affix from the record that
    // it has just changed.
    const Action replace(this, [this, roller, dialog, slot] {
        roller->ReplaceAffix();
        ShowSlot(affixContents[slot], *equipmentUI, slot);
        dialog->Close();
    });
    const Ref<FuncButton> replaceBtn = dialog->AddFuncBtn(LanguageConfig::Get(ReplaceText), replace);
    replaceBtn->bgImg->sprite = replaceBtn->yellowSprite;
    // Stays hidden until a roll is paid for, because before that there is no candidate for
    // ReplaceAffix to write.
    replaceBtn->SetActive(false);

    const Ref<ItemObj> shard = screen->EquipmengShipObj;
    const int cost = equipmentUI->equipmentObj->RerollCost();
    // Made without an action, as the handler needs the button itself for the pause and can only be
    // set once that exists.
    const Ref<FuncButton> rollBtn = dialog->AddFuncBtn(LanguageConfig::Get(RerollText), {});
    rollBtn->ShowItemExpend(shard, cost);
    rollBtn->SetClickFunc([=] {
        if (TryPay(shard, cost)) {
            roller->AffixRefresh();
            replaceBtn->SetActive(true);
        }
        // The pause follows every press, also one for which the items were short.
        rollBtn->SetInnerCD(RerollPauseSeconds);
    });
    // Keeps a tap beside the dialog from closing it and losing a roll that has been paid for.
    dialog->SetBgExitBtn(false);
}

void EquipmentDetailContent::ToggleLock() {
    // A reference into the cell's copy, so the change is in place when SaveData writes that copy
    // back.
    bool& isLock = equipmentUI->equipmentSaveData.isLock;
    isLock = !isLock;
    equipmentUI->SaveData();
    ShowLock();
    AnalyticsMgr::click_button(isLock ? "equipment_lock" : "equipment_unlock", true);
}

void EquipmentDetailContent::ShowLock() const {
    // The button shows what a tap will do.
    lockBtnImg->sprite = equipmentUI->equipmentSaveData.isLock ? unlockIcon : lockIcon;
    equipmentUI->ShowLock();
}

// The re-roll

void EquipmentAffixRefreshContent::Init(Ref<EquipmentUIContent> screen, Ref<EquipmentUIItem> cell, int slot) {
    equipmentUI = cell;
    saveIndex = slot;
    statsItem->Init(screen->EquipmengShipObj);
    statsItem->UpdateShow(false);
    EquipmentDetailContent::ShowSlot(originalContent, *cell, slot);
}

void EquipmentAffixRefreshContent::AffixRefresh() {
    const EquipmentObj& kind = *equipmentUI->equipmentObj;
    // Fills newAffixIndex and newValue, and so replaces the candidate of the roll before. The
    // index counts within CanGainAffixs of the piece's definition.
    kind.AffixRefresh(equipmentUI->equipmentSaveData, saveIndex, newAffixIndex, newValue);
    EquipmentDetailContent::ShowAffix(newContent, kind.CanGainAffixs[newAffixIndex], newValue);
    RevealRoll();
    // The caller has just taken the payment, so the amount on display has to be brought up to
    // date.
    statsItem->UpdateShow(false);
}

void EquipmentAffixRefreshContent::RevealRoll() {
    SceneObject& area = *newContent.go->Parent();
    area.SetActive(true);
    // Laid out at once, since the icon's position is read below to place the sparkle.
    Layout::RebuildNow(area);

    // A fade left from an earlier roll would go on changing the alpha of the new text.
    Tweens::Kill(newContent.descT);
    // Must come after ShowAffix, which sets the whole colour and would make the text visible
    // again.
    newContent.descT->SetColor(newContent.descT->GetColor().WithAlpha(0));
    Tweens::Fade(newContent.descT, 1, RevealSeconds).Delayed(RevealDelay).InRealTime();

    SceneObject& icon = newContent.icon->Node();
    const Ref<SceneObject> sparkle = Utility::PoolSpawn_AutoRecycle("affix_refresh", icon.Position(),
                                                                    Axis::Forward, SparkleMilliseconds, true);
    // The sparkle is only decoration; the roll is complete without it.
    if (!sparkle) return;
    sparkle->SetParent(icon);
    sparkle->SetLocalScale(Vec3(SparkleScale));
}

void EquipmentAffixRefreshContent::ReplaceAffix() {
    EquipmentSaveData& piece = equipmentUI->equipmentSaveData;
    const std::optional<EquipSaveData::EquipData> worn = Armoury::EntryWearing(piece.index);
    // If the hero wears the piece, its attributes are taken off while the record still holds the
    // old affix, and put back once the new one is saved. With the record changed first, the old
    // bonus could no longer be worked out from it.
    if (worn) Hero::Instance()->equipments->ClearEquipAttribute(*worn);

    piece.affixIndexs[saveIndex] = newAffixIndex;
    piece.SetAffixValue(saveIndex, newValue);
    equipmentUI->SaveData();

    if (worn) Hero::Instance()->equipments->UpdateEquipAttribute(*worn);
    AnalyticsMgr::click_button("equipment_refresh_affix", false);
}

REFLECT(EquipmentDetailContent::AffixContent) {
    FIELDS(go, icon, descT, affixBtn);
}

REFLECT(EquipmentDetailContent, UIBase) {
    FIELDS(titleT, qualityT, levelT, baseAttributeValueT, iconImg, baseAttributeImg, affixItemContent,
           affixItemPrefab, lockBtn, lockBtnImg, lockIcon, unlockIcon);
}

REFLECT(EquipmentAffixRefreshContent, UIBase) {
    FIELDS(statsItem, originalContent, newContent);
}
