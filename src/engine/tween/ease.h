#pragma once

namespace engine {

/// The standard easing curves.
enum class Ease {
    Linear,
    // clang-format off
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack,    OutBack,    InOutBack,
    InBounce,  OutBounce,  InOutBounce,
    // clang-format on
};

/// Exactly 0 up to `t` = 0 and exactly 1 from `t` = 1 on. In between, Elastic and Back leave that range.
float ApplyEase(Ease ease, float t);

} // namespace engine
