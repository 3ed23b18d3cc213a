/*
 * Number helpers that turn doubles into ints, wrap values and angles, and step toward a target;
 * the int conversions all end in ToInt, and the angle ones in Repeat.
 */
#include "engine/base/numbers.h"

#include <algorithm>
#include <limits>

namespace engine {

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Clamp lets NaN through, as both its comparisons are false, so NaN is tested before the cast.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

float Round(float value) {
    return std::nearbyint(value);
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can land on the excluded end: -1e-9 with a length of 360 comes out as 360, which
    // gives 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // From 10 to 350 the wrapped turn is 340, which becomes -20.
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

} // namespace engine
