#pragma once

#include "game/ui/ui_base.h"

class EquipmentUIContent;
class EquipmentUIItem;
class StatsItem;

namespace RPG {
struct EquipmentSaveData;
}

/// Lets the player choose pieces to break down, singly or by quality. Worn and locked ones are not listed.
class EquipmentBreakdownContent final : public UIBase {
public:
    void Init(Ref<EquipmentUIContent> screen);
    /// Takes the selected cells off the list, once their pieces are broken down.
    void DeleteSelectedItems();

    /// By quality.
    List<Ref<Toggle>> qualitySelectToggs;
    Ref<StatsItem> statsItem;
    Ref<SceneObject> itemContent;
    /// Must have no badge, or unseen pieces would count twice.
    Ref<EquipmentUIItem> itemPrefab;
    Ref<SceneObject> SelectItemMaskPrefab;
    Ref<SceneObject> NoEquipmentTipsGo;
    List<Ref<EquipmentUIItem>> items;
    /// The `index` of each selected piece.
    List<int> SelectedIndex;

private:
    void SetUpToggle(int quality);
    void SelectQuality(int quality, bool selected);
    void Offer(const RPG::EquipmentSaveData& record, EquipmentUIContent& screen);
    bool IsSelected(const EquipmentUIItem& cell) const;
    void SetSelected(const EquipmentUIItem& cell, bool selected);
};
