#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/content/reflect.h"

namespace engine {

namespace {

float Sine(float t) {
    return 1 - std::cos(t * Pi / 2);
}

template <int Exponent>
float Power(float t) {
    return std::pow(t, float{Exponent});
}

float Expo(float t) {
    return std::exp2(10 * (t - 1));
}

float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float Elastic(float t) {
    constexpr float period = 0.3f;
    return Expo(t) * std::cos((t - 1) * 2 * Pi / period);
}

float Back(float t) {
    constexpr float tenPercentOvershoot = 1.70158f;
    return t * t * ((tenPercentOvershoot + 1) * t - tenPercentOvershoot);
}

/// A dropped ball in reverse. Time is counted in falls from the full height; each hop is half as long as the
/// last.
float Bounce(float t) {
    constexpr float allFalls = 2.75f;
    const float time = (1 - t) * allFalls;
    const auto hop = [time](float peak, float halfLength) {
        return halfLength * halfLength - (time - peak) * (time - peak);
    };
    if (time < 1) return hop(0, 1);
    if (time < 2) return hop(1.5f, 0.5f);
    if (time < 2.5f) return hop(2.25f, 0.25f);
    return hop(2.625f, 0.125f);
}

/// The In curve of each row of Ease. Out is its mirror image, and InOut is one after the other.
constexpr std::array InCurves{Sine, Power<2>, Power<3>, Power<4>, Expo, Circ, Elastic, Back, Bounce};
enum Form { In, Out, InOut, FormCount };
static_assert(InCurves.size() * FormCount == static_cast<int>(Ease::InOutBounce));

} // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0 || t >= 1 || ease == Ease::Linear) return Clamp01(t);

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto curve = InCurves.at(index / FormCount);
    switch (index % FormCount) {
        case In: return curve(t);
        case Out: return 1 - curve(1 - t);
        default: return t < 0.5f ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
    }
}

} // namespace engine

REFLECT_ENUM(engine::Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
             InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
             InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
             InOutBounce);
