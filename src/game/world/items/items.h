#pragma once

#include "game/world/items/item_base_obj.h"

/// A plain resource, of which the player holds a number.
class ItemObj final : public ItemObj_Reality {
public:
    /// Opens the window that introduces an item.
    static void ShowItemGetUI(Ref<ItemObj> obj);

    /// Neither stops at the capacity nor at 0.
    void AddCount(int count) override;
    int GetSaveCount() override;

    int descID = 0;
    int InitCount = 0;
    /// Contains the names of the maps whose top bar shows the item.
    std::string showInMapNames;
    /// Whether the first gain opens the window.
    bool FirstGetSperShow = false;
    /// The capacity at first; 0 or less for none.
    int maxCount = 0;
};

/// Raises the capacity for another item.
class ItemMaxObj final : public ItemObj_Reality {
public:
    void AddCount(int count) override;
    /// The capacity; 0 while the target has no record.
    int GetSaveCount() override;

    Ref<ItemObj> target;
};

/// Adds one person to the tribe with each grant, whatever its count.
class PeopleObj final : public ItemObj_Reality {
public:
    void AddCount(int count) override;
    int GetSaveCount() override;
};

/// Behaves like PeopleObj, without counting as one.
class CurrencyObj final : public ItemObj_Reality {
public:
    void AddCount(int count) override;
    int GetSaveCount() override;
};

/// Turns into one of its entries, drawn by weight.
class ItemPackage final : public ItemObj_Abstract {
public:
    struct Data {
        Ref<ItemBaseObj> obj;
        int weight = 0;
    };

    /// Never a package.
    Ref<ItemBaseObj> ResultInstance() override;
    bool CanHeap() const override { return false; }

    int descID = 0;
    int outCount = 1;
    List<Data> datas;
};
