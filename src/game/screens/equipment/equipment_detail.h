#pragma once

#include "game/ui/ui_base.h"

class EquipmentUIContent;
class EquipmentUIItem;
class StatsItem;

namespace RPG {
struct EquipmentAffix;
}

/// All about one piece: its base value and its affixes, each coloured by how well it was rolled.
class EquipmentDetailContent final : public UIBase {
public:
    /// The row of one affix.
    struct AffixContent {
        Ref<SceneObject> go;
        Ref<Image> icon;
        Ref<Text> descT;
        Ref<Button> affixBtn;
    };

    void Init(Ref<EquipmentUIItem> cell);

    static void ShowAffix(const AffixContent& row, const RPG::EquipmentAffix& entry, float value);
    /// Shows the affix in a slot of the cell's piece. The row of an unusable slot is hidden.
    static void ShowSlot(const AffixContent& row, const EquipmentUIItem& cell, int slot);

    Ref<Text> titleT;
    Ref<Text> qualityT;
    Ref<Text> levelT;
    Ref<Text> baseAttributeValueT;
    /// Its parent is the quality frame.
    Ref<Image> iconImg;
    Ref<Image> baseAttributeImg;
    /// The tutorial expects two children here before the rows.
    Ref<SceneObject> affixItemContent;
    /// Its children are the icon and the description, and it has a button somewhere.
    Ref<SceneObject> affixItemPrefab;
    Ref<Button> lockBtn;
    Ref<Image> lockBtnImg;
    Ref<Sprite> lockIcon;
    Ref<Sprite> unlockIcon;
    /// A row for each affix slot.
    List<AffixContent> affixContents;

private:
    void ShowPiece() const;
    void AddAffixRow(int slot);
    void OpenReroll(int slot);
    void ToggleLock();
    void ShowLock() const;

    Ref<EquipmentUIItem> equipmentUI;
};

/// Sets a newly rolled affix beside the one that a piece has. Only ReplaceAffix changes the piece.
class EquipmentAffixRefreshContent final : public UIBase {
public:
    void Init(Ref<EquipmentUIContent> screen, Ref<EquipmentUIItem> cell, int slot);
    /// Rolls, free of charge. The last roll is the one that counts.
    void AffixRefresh();
    void ReplaceAffix();

    Ref<StatsItem> statsItem;
    EquipmentDetailContent::AffixContent originalContent;
    /// The row's parent is hidden until the first roll.
    EquipmentDetailContent::AffixContent newContent;
    Ref<EquipmentUIItem> equipmentUI;
    /// The affix slot.
    int saveIndex = 0;
    int newAffixIndex = 0;
    float newValue = 0;

private:
    void RevealRoll();
};
