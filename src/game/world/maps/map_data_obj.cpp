/*
 * Registers the scene name and building counts of a map description.
 */
#include "game/world/maps/map_data_obj.h"

#include "engine/content/reflect.h"

REFLECT(MapDataObj, DataAsset) {
    FIELDS(mapName, resourceBuildingCounts);
}
