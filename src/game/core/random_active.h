#pragma once

#include "game/prelude.h"

/// Shows its object only by chance.
class RandomActive final : public Component {
public:
    /// Draws whether the object is active. With `false` it stays as it is.
    void Init(bool randomActive);

    float ActiveChance = 0.1f;
};
