#pragma once

#include "engine/base/curve.h"
#include "engine/camera/virtual_camera.h"

namespace engine {

/// How a brain passes from one view to the next. "In" is the arrival at the new view, "out" the departure.
struct BlendDefinition {
    enum class Style {
        Cut,
        EaseInOut,
        EaseIn,  ///< Leaves at an even pace and arrives gently.
        EaseOut, ///< Leaves gently and arrives at an even pace.
        HardIn,  ///< Leaves gently and arrives at speed.
        HardOut, ///< Leaves at speed and arrives gently.
        Linear,
        Custom
    };

    Style style = Style::Cut;
    /// Seconds of real time. A cut ignores it.
    float time = 0;
    /// For Custom: the share of the new view, over the share of the time.
    Curve customCurve;

    float Duration() const { return style == Style::Cut ? 0 : time; }
    /// The share of the new view after `elapsed` seconds.
    float WeightAfter(float elapsed) const;
};

/// Puts its object, and the Camera on it, at the view of highest priority, and blends when that changes.
class CameraBrain : public Component {
public:
    /// The source shown or being blended to, as of the last camera step.
    Ref<ViewSource> ActiveCamera() const { return shots.empty() ? Ref<ViewSource>() : shots.back().source; }
    bool IsBlending() const { return shots.Count() > 1; }

    void OnEnable() override;
    void OnDisable() override;

    /// Read when a blend begins; changing it leaves a running blend alone.
    BlendDefinition defaultBlend{BlendDefinition::Style::EaseInOut, 2};

private:
    friend void StepCameras();

    /// A source with the blend that brings it in over the shots before it.
    struct Shot {
        Ref<ViewSource> source;
        /// Outlasts the source, so that a blend can still leave from there.
        CameraView view;
        BlendDefinition blend;
        float elapsed = 0;
    };

    void Step(float deltaTime);
    void Show(const CameraView& view) const;

    List<Shot> shots;
};

/// The frame's camera step: target groups, then views, then brains, all on real time.
void StepCameras();

} // namespace engine
