/*
 * Interpolates between the keys on either side of a time and holds the end values outside them.
 */
#include "engine/base/curve.h"

#include <algorithm>

#include "engine/base/numbers.h"

namespace engine {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Strictly later, so the two keys used below never share a time.
    const auto next =
        std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    if (next == keys.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == keys.end()) return last.value;
    return Lerp(last.value, next->value, InverseLerp(last.time, next->time, time));
}

} // namespace engine
