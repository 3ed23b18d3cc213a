/*
 * Reflects the component whose delay, lifeTime, starts counting at its creation.
 */
#include "game/core/self_destruct.h"

#include "engine/content/reflect.h"

REFLECT(SelfDestruct, Component) {
    FIELDS(lifeTime);
}
