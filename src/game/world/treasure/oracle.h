#pragma once

#include "game/prelude.h"

namespace engine {
class Material;
}

/// A stone that trades a gift for a video. Each death of the hero makes it likelier to stand on the map.
class OracleController final : public Component {
public:
    /// Lights the stone up, and then puts the gift in its place.
    Task ObjectClaimed();

    void OnStart() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    /// The gift, inactive until it is claimed.
    List<Ref<SceneObject>> ObjectsWhenPlayerClaim;
    float SpawnChance = 1;
    float SpawnChanceMax = 1;
    float SpawnChanceAffixEachHeroDied = 0.02f;
    /// The hero's deaths at the last claim.
    int HeroDiedCountBefore = 0;
    Ref<Material> thisMat;
    bool Claimed = false;
};
