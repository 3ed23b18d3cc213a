#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace engine {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;

/// Truncates toward zero. NaN gives 0, and a value beyond the range gives the nearest limit.
int ToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// Halves go to the even neighbour.
float Round(float value);
int RoundToInt(double value);

/// Unlike std::clamp this accepts crossed limits: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// The sum, held at the type's nearest limit where it would pass one. Counts that come from a save may stand
/// anywhere in their range, and a gain on a full one must not wrap round.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// The product, held at the type's nearest limit where it would pass one.
template <std::integral T>
constexpr T SaturatingMultiply(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// Zero counts as positive.
constexpr float Sign(float value) {
    return value < 0 ? -1.f : 1.f;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to [0, 1].
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the ends, clamped to [0, 1]; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxStep);

/// Wraps into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);

/// The shortest turn between two angles, in degrees within (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

/// A critically damped spring that arrives in about `smoothTime` and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

bool Approximately(float a, float b);

} // namespace engine
