#pragma once

#include <vector>

namespace engine {

/// A designer's function of one variable: straight lines between keys, level beyond the ends.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
    };

    std::vector<Key> keys; ///< In order of time.

    /// A curve without keys is 0 everywhere.
    float Evaluate(float time) const;
};

} // namespace engine
