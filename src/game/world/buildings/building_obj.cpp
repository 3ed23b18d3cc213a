#include "game/world/buildings/building_obj.h"

#include "engine/content/reflect.h"

REFLECT(BuildingObj, DataAsset) {
    FIELDS(saveKey);
}
