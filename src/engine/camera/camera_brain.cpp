/*
 * Chooses the foremost view source each camera step and lays the shots over one another, oldest
 * first, each with the weight its blend has reached. The result goes to the brain's object and to
 * the lens of the Camera on it. A change of source adds a shot, and shots that are fully covered
 * are dropped, so a settled brain holds just one.
 */
#include "engine/camera/camera_brain.h"

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/scene/roster.h"

namespace engine {

namespace {

PerRun<Roster<CameraBrain>> brains;

/// The cubic from (0, 0) to (1, 1) that leaves and arrives at the given paces.
float Ease(float t, float leaving, float arriving) {
    // The first term is flat at both ends. The second is 0 at both ends and adds only the slopes
    // there. Halfway, paces 0 and 0 give 0.5, while 0 and 1 give 0.375.
    return t * t * (3 - 2 * t) + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

} // namespace

float BlendDefinition::WeightAfter(float elapsed) const {
    // A duration of 0 ends here, before the division below.
    if (elapsed >= Duration()) return 1;
    const float t = elapsed / Duration();
    switch (style) {
        case Style::EaseInOut: return Ease(t, 0, 0);
        case Style::EaseIn: return Ease(t, 1, 0);
        case Style::EaseOut: return Ease(t, 0, 1);
        case Style::HardIn: return Ease(t, 0, 3);
        case Style::HardOut: return Ease(t, 3, 0);
        case Style::Custom: return customCurve.keys.empty() ? t : Clamp01(customCurve.Evaluate(t));
        default: return t;
    }
}

void CameraBrain::OnEnable() {
    brains->Add(*this);
}

void CameraBrain::OnDisable() {
    brains->Remove(*this);
    // With no shots left, the first view after enabling again cuts in instead of blending from an
    // old one.
    shots.clear();
}

void CameraBrain::Step(float deltaTime) {
    const Ref<ViewSource> foremost = ViewSource::Foremost();
    if (!foremost) {
        shots.clear();
        return;
    }
    // The first shot has nothing to blend from. Later ones are laid over whatever blend is still running.
    if (foremost != ActiveCamera()) {
        // A source that comes back during a blend gets a second shot. Advance then hands both
        // shots the same view, as it works once a frame.
        shots.push_back({.source = foremost, .blend = shots.empty() ? BlendDefinition() : defaultBlend});
    }

    CameraView view;
    int hiddenShots = 0;
    for (int i = 0; i < shots.Count(); ++i) {
        Shot& shot = shots[i];
        // A source that is gone or disabled leaves its last view in the shot, and the blend goes
        // on from that.
        if (shot.source && shot.source->IsActiveAndEnabled()) shot.view = shot.source->Advance(deltaTime);
        shot.elapsed += deltaTime;
        // A finished shot has weight 1 and hides all before it. The last finished one stays as the
        // base for those still blending in, so the empty view at the start does not show through.
        if (shot.elapsed >= shot.blend.Duration()) hiddenShots = i;
        view = Blend(view, shot.view, shot.blend.WeightAfter(shot.elapsed));
    }
    shots.erase(shots.begin(), shots.begin() + hiddenShots);
    Show(view);
}

void CameraBrain::Show(const CameraView& view) const {
    Node().SetPosition(view.position);
    Node().SetRotation(view.rotation);
    if (const Ref<Camera> camera = GetComponent<Camera>()) camera->lens = view.lens;
}

void StepCameras() {
    TargetGroup::MoveAll();
    brains->ForEach([](CameraBrain& brain) { brain.Step(Time::RealDelta()); });
}

} // namespace engine

REFLECT_ENUM(engine::BlendDefinition::Style, Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear,
             Custom);

REFLECT(engine::BlendDefinition) {
    FIELDS(style, time, customCurve);
    type.Shorthand("style");
}

REFLECT(engine::CameraBrain, engine::Component) {
    FIELDS(defaultBlend);
}
