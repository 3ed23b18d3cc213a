/*
 * Narrows the doubles of saved vectors and rotations back to engine floats, and lists the member
 * names under which both records are stored.
 */
#include "game/save/auto_save.h"

#include "engine/content/reflect.h"

Vec3 CanSaveVector3::ToVector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Quat CanSaveQuaternion::ToQuaternion() const {
    // The constructor takes w first.
    return {static_cast<float>(w), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

REFLECT(CanSaveVector3) {
    FIELDS(x, y, z);
}

REFLECT(CanSaveQuaternion) {
    FIELDS(x, y, z, w);
}
