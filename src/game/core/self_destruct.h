#pragma once

#include "game/prelude.h"

/// Destroys its object some game time after its creation: for an effect that is instantiated and forgotten.
class SelfDestruct final : public Component {
public:
    void OnCreate() override { Destroy(Node(), lifeTime); }

    float lifeTime = 2;
};
