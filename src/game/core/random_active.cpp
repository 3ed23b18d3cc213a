/*
 * Activates an object when a random draw falls below its chance, and deactivates it otherwise.
 */
#include "game/core/random_active.h"

#include "engine/content/reflect.h"

void RandomActive::Init(bool randomActive) {
    if (randomActive) SetActive(Random::Value() < ActiveChance);
}

REFLECT(RandomActive, Component) {
    FIELDS(ActiveChance);
    METHODS(Init);
}
