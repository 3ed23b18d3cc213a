#include "game/world/items/item_base_obj.h"

#include "engine/content/reflect.h"

REFLECT(ItemBaseObj, DataAsset) {
    FIELDS(saveKey);
}
