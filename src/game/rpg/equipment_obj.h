#pragma once

#include "game/rpg/equipment_save_data.h"
#include "game/rpg/level_up_data.h"
#include "game/world/items/item_base_obj.h"

class AffixObj;
class ProjectileBase;

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace RPG {

/// An affix that a piece may draw, and the range of its strength.
struct EquipmentAffix {
    Ref<AffixObj> affixObj;
    float Value_min = 0;
    float Value_max = 0;
    /// The strength is a fraction. Any other is drawn as a whole number.
    bool PercentShow = false;
    int weight = 0;
};

/// A kind of equipment. Each piece of it has a random base value and as many random affixes as its quality.
class EquipmentObj : public ItemObj_Reality {
public:
    /// The bus key that announces each new piece, which is then the last one saved.
    static constexpr const char* PieceAddedEvent = "add_one_equipment";

    /// The registry's definition with that key, if there is one.
    static Ref<EquipmentObj> Find(std::string_view key);

    /// Gives the player new pieces.
    void AddCount(int count) override;
    int GetSaveCount() override { return 0; }
    bool CanHeap() const override { return false; }

    /// A new piece, not yet stored.
    EquipmentSaveData CreateOne() const;
    /// Draws a replacement for the affix in one slot of the piece, and leaves the piece as it is.
    void AffixRefresh(const EquipmentSaveData& saveData, int affixIndexIndex, int& affixNewIndex,
                      float& newValue) const;
    /// The pool's entry for a slot of the piece. Logs an error and is null when the saved slot is unusable.
    const EquipmentAffix* AffixInSlot(const EquipmentSaveData& saveData, int slot) const;

    // Empty for a look that the piece lacks. A weapon's look 0 is the bow, and look 1 the quiver.
    Ref<Mesh> GetEquipMesh(int index) const;
    Ref<Material> GetEquipMat(int index) const;

    // In shards.
    int BreakdownYield() const;
    int RerollCost() const;

    static int GetAffixCount(int quality) { return quality; }
    static bool IsBaseAffix(Ref<AffixObj> affixObj);

    EquipmentType equipmentType{};
    int Level = 1;
    /// The attribute that the base value raises.
    AttributeType EFProperty{};
    float Value_min = 0;
    float Value_max = 0;
    bool PercentShow = false;
    List<Ref<Mesh>> equipMesh;
    List<Ref<Material>> equipMat;
    Ref<ProjectileBase> projectilePrefab;
    /// Saved pieces hold positions in this pool, so only ever append to it.
    List<EquipmentAffix> CanGainAffixs;
    List<LevelUpData> UpDatas;

private:
    float Worth() const;
};

} // namespace RPG

using RPG::EquipmentAffix;
using RPG::EquipmentObj;
