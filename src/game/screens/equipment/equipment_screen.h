#pragma once

#include "game/screens/equipment/equipment_cell.h"

class EquipmentAffixRefreshContent;
class EquipmentBreakdownContent;
class EquipmentDetailContent;
class ItemObj;

/// The equipment screen: the slots of what the hero wears, and a sorted bag of all other pieces. It is built
/// once and then kept up to date, also while it is hidden. The game is paused while it shows.
class EquipmentUIContent final : public UIBase {
public:
    using Cells = List<Ref<EquipmentUIItem>>;

    struct EquipmentSlot {
        /// Takes a cell from the bag, or none, sends the old one back, and has the hero follow suit.
        void Equip(Ref<EquipmentUIItem> cell, EquipmentUIContent& screen);

        EquipmentType equipmentType{};
        /// Where the worn cell sits.
        Ref<SceneObject> transform;
        Ref<EquipmentUIItem> equipmentUI;
    };

    void Init() {}
    /// Builds bag and slots from the save, from which it drops the pieces that have no definition.
    void RefreshView() override;

    /// Puts a cell for the record into the bag. False when the record has no definition.
    bool CreateItem(const EquipmentSaveData& record);
    /// Places the cell after those that it ties with, in the list and among its siblings.
    void InsertItem(Ref<EquipmentUIItem> cell, Cells& bag);
    /// Whether e1 goes first: by lock, quality, slot, being unseen and base value.
    static bool CompareItemFunc(Ref<EquipmentUIItem> e1, Ref<EquipmentUIItem> e2);
    /// The first cell of that definition in the bag, if any.
    Ref<EquipmentUIItem> GetItem(Ref<RPG::EquipmentObj> definition) const;

    /// Without a cell this empties the slot.
    void Equip(Ref<EquipmentUIItem> cell, EquipmentType type);

    // These destroy pieces of the bag and return their shards, which the caller pays out.
    int BreakdownItems(const List<int>& indexes);
    int BreakdownItem(Ref<EquipmentUIItem> cell);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    List<EquipmentSlot> Slots;
    /// Shown while the bag is empty.
    Ref<SceneObject> NullItemGo;
    Ref<EquipmentUIItem> itemPrefab;
    /// Its children are the cells of the bag, and nothing else.
    Ref<SceneObject> equipmentContent;
    Ref<Button> BreakBtn;
    /// The shards that breakdown pays and a re-roll costs.
    Ref<ItemObj> EquipmengShipObj;
    Ref<EquipmentDetailContent> EquipmentDetailContentPrefab;
    Ref<EquipmentBreakdownContent> EquipmentBreakdownContentPrefab;
    Ref<EquipmentAffixRefreshContent> EquipmentAffixRefreshContentPrefab;
    /// The bag, in the order shown.
    Cells EquipmentUIs;

private:
    void PauseGame();
    void ClearCells();
    void FillBag();
    void SortBag();
    void RestoreLoadout();
    Ref<EquipmentUIItem> CellInBag(int index) const;
    void ShowWhetherEmpty() const;
    void OpenBreakdown();
};
