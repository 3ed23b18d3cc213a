#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {

/// The sun: it shines along its object's forward axis and casts the shadows. The one enabled last counts.
class Light final : public Component {
public:
    /// Empty when there is none; a fixed afternoon sun shines then.
    static Ref<Light> Current();

    void OnEnable() override;
    void OnDisable() override;

    static constexpr Color Daylight{1.06f, 1.03f, 0.95f};

    /// What multiplies the colour of a face in full sun.
    Color color = Daylight;
    float intensity = 1;
};

/// The light of the sky, and the fog.
struct Air {
    /// The light that reaches upturned faces without the sun, and that reaches downturned ones.
    Color skyLight{0.58f, 0.64f, 0.76f};
    Color groundLight{0.50f, 0.46f, 0.44f};
    /// Multiplies both as the sun's intensity falls to 0.
    Color nightTint{0.62f, 0.68f, 0.95f};

    /// Under an Atmosphere, also what the screen shows where nothing is drawn.
    Color fogColor{0.72f, 0.85f, 0.93f};
    /// Metres from the camera.
    float fogStart = 45;
    float fogEnd = 140;
    float shadowDistance = 50;
};

/// Gives a scene its air. The one enabled last counts.
class Atmosphere final : public Component, public Air {
public:
    /// The air that is drawn now, to read or change. Without any atmosphere it is that of a fair day.
    static Air& Current();
    static bool Exists();

    void OnEnable() override;
    void OnDisable() override;
};

/// A look laid over the whole view of the world, as strongly as its weight says.
class PostVolume final : public Component {
public:
    static const List<Ref<PostVolume>>& Showing();

    void OnEnable() override;
    void OnDisable() override;

    float weight = 1;
    /// Washed over everything, as strongly as its opacity says.
    Color tint = Colors::Clear;
    /// The same, toward the edges only.
    Color vignette{0, 0, 0, 0.5f};
};

} // namespace engine
