#pragma once

#include "game/prelude.h"

class ItemDropEffect_3D;

namespace engine {
class Sprite;
}

/// A definition under whose key the save keeps something.
class IHasSaveKey {
public:
    virtual ~IHasSaveKey() = default;

    virtual std::string SaveKey() const = 0;
};

/// The definition of anything that the player can gain, hold or spend. A grant resolves the definition,
/// splits the amount into units unless it heaps, and then adds it.
class ItemBaseObj : public DataAsset, public IHasSaveKey {
public:
    std::string SaveKey() const override { return saveKey; }
    /// Kinds come in descending order of class name, and within a kind by `nameID`. Equal items give 1 both
    /// ways, so sort by `CompareTo(b) < 0` only. What is no item gives 0.
    virtual int CompareTo(Ref<Object> other) const;

    /// A grant, or with a negative count a payment.
    virtual void AddCount(int count) = 0;
    /// How many the player holds.
    virtual int GetSaveCount() = 0;
    /// The definition that a grant of this one really gives.
    virtual Ref<ItemBaseObj> ResultInstance() = 0;
    /// Whether several may be added at once.
    virtual bool CanHeap() const { return true; }

    /// The item's identity, in the save and in the registry.
    std::string saveKey;
    Ref<Sprite> Icon;
    int nameID = 0;
    int Quality = 1;
    /// Takes the place of the squad's usual drop.
    Ref<ItemDropEffect_3D> OverrideDropEffectPrefab;
};

/// The base of the kinds that are held or applied as they are.
class ItemObj_Reality : public ItemBaseObj {
public:
    Ref<ItemBaseObj> ResultInstance() override { return this; }
};

/// The base of the kinds that are never held, and turn into another item when granted.
class ItemObj_Abstract : public ItemBaseObj {
public:
    /// Only logs an error.
    void AddCount(int count) override;
    int GetSaveCount() override { return 0; }
};
