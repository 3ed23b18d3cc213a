#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/json_fwd.h"

namespace engine {

/// A designer's run of colours: even blends between keys, level beyond the ends.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys; ///< In order of time.

    /// A gradient without keys is white everywhere.
    Color Evaluate(float time) const;
};

/// One colour, a list of colours spread evenly from 0 to 1, or a list of [time, colour] pairs.
void ReadLiteral(const Json& json, Gradient& value);

} // namespace engine
