/*
 * Defines the sort order of item definitions, lets abstract items refuse a direct addition, and
 * registers the fields that the kinds share.
 */
#include "game/world/items/item_base_obj.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"

int ItemBaseObj::CompareTo(Ref<Object> other) const {
    const Ref<ItemBaseObj> item = other.As<ItemBaseObj>();
    if (!item) return 0;
    // Within one class, nameIDs 3 and 5 give -1 when asked of the first and 1 when asked of the
    // second.
    if (ClassName() == item->ClassName()) return nameID < item->nameID ? -1 : 1;
    return Utility::DefaultCompareTo(*this, item.Get());
}

void ItemObj_Abstract::AddCount(int) {
    Log::Error("不可以增加ItemObj_Abstract类型道具 " + ClassName());
}

REFLECT(ItemBaseObj, DataAsset) {
    FIELDS(saveKey, Icon);
    TEXT_ID_FIELDS(nameID);
    FIELDS(Quality, OverrideDropEffectPrefab);
}

REFLECT(ItemObj_Reality, ItemBaseObj) {}
REFLECT(ItemObj_Abstract, ItemBaseObj) {}
