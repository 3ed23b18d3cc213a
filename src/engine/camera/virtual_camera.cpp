/*
 * Works out the views that brains show. Advance caches one view per frame and tells NextView
 * whether the frame before had one too, since damping needs a past to start from. A VirtualCamera
 * derives its view from the objects it follows and looks at, a MixingCamera from the views of its
 * children, and target groups move beforehand so that cameras can follow them in the same frame.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/scene/roster.h"

namespace engine {

namespace {

PerRun<Roster<ViewSource>> sources;
PerRun<Roster<TargetGroup>> groups;

/// The share of a lag that is left after one damping time.
constexpr float LagLeft = 0.01f;

/// The share of a lag that is made up in this frame.
float CatchUp(float damping, float deltaTime) {
    // The power makes damping independent of the frame rate. With a damping of 1 s, a frame of 0.5
    // s leaves 0.01^0.5 = 0.1 of the lag, and two of them leave 0.01, the same as one frame of 1
    // s.
    return damping > 0 ? 1 - std::pow(LagLeft, deltaTime / damping) : 1;
}

Lens Blend(const Lens& from, const Lens& to, float t) {
    const bool sameKind = from.IsOrthographic() == to.IsOrthographic();
    // A size of 0 means perspective, so a mean of 5 and 0 would be an orthographic view that
    // shrinks to nothing. Between different kinds the new size therefore applies at once.
    return {Lerp(from.fieldOfView, to.fieldOfView, t), Lerp(from.nearClip, to.nearClip, t),
            Lerp(from.farClip, to.farClip, t),
            sameKind ? Lerp(from.orthographicSize, to.orthographicSize, t) : to.orthographicSize};
}

/// Angle by angle, since the shortest arc between two level views tips the horizon.
Quat BlendLevel(Quat from, Quat to, float t) {
    const Vec3 a = EulerAngles(from);
    const Vec3 b = EulerAngles(to);
    return Euler(LerpAngle(a.x, b.x, t), LerpAngle(a.y, b.y, t), LerpAngle(a.z, b.z, t));
}

void FocusOn(CameraView& view, Vec3 point) {
    view.focus = point;
    // From the point itself there is no direction to look in, so the rotation stays as it was.
    if (!Approximately(point, view.position)) view.rotation = LookRotation(point - view.position);
}

bool IsMixed(const ViewSource& source) {
    // Only the direct parent counts; a camera deeper below a mixing camera competes by its own
    // priority.
    const Ref<SceneObject> parent = source.Node().Parent();
    return parent && parent->GetComponent<MixingCamera>();
}

} // namespace

CameraView Blend(const CameraView& from, const CameraView& to, float t) {
    // The ends return a view whole, with its focus. In between, the focus survives only if both
    // views have one.
    if (t <= 0) return from;
    if (t >= 1) return to;
    CameraView view{Lerp(from.position, to.position, t), BlendLevel(from.rotation, to.rotation, t),
                    Blend(from.lens, to.lens, t)};
    // This replaces the blended rotation: the view aims from the blended position at the blended
    // point, so the subject does not drift out of sight midway.
    if (from.focus && to.focus) FocusOn(view, Lerp(*from.focus, *to.focus, t));
    return view;
}

const CameraView& ViewSource::Advance(float deltaTime) {
    // NextView advances the damping, so a second run in one frame would damp twice. An empty
    // viewFrame equals no number, which makes the first view start without a past.
    if (viewFrame != Time::Frame()) {
        view = NextView(deltaTime, viewFrame == Time::Frame() - 1);
        viewFrame = Time::Frame();
    }
    return view;
}

Ref<ViewSource> ViewSource::Foremost() {
    Ref<ViewSource> best;
    for (const Ref<ViewSource>& source : sources->Members()) {
        // Members come oldest first, so >= lets the youngest win among equals.
        if ((!best || source->priority >= best->priority) && !IsMixed(*source)) best = source;
    }
    return best;
}

void ViewSource::OnEnable() {
    sources->Add(*this);
}

void ViewSource::OnDisable() {
    sources->Remove(*this);
}

CameraView VirtualCamera::NextView(float deltaTime, bool continues) {
    CameraView next{Position(), Rotation(), lens};
    // A change of the followed object restarts the tracking, and the camera jumps there instead of
    // gliding. The position must be set before FocusOn, which aims from it.
    if (follow) next.position = FollowPosition(deltaTime, continues && tracked == follow);
    if (lookAt) FocusOn(next, LookPoint(deltaTime, continues));
    tracked = follow;
    return next;
}

Vec3 VirtualCamera::FollowPosition(float deltaTime, bool continues) {
    const Vec3 position = follow->Position();
    const float yaw = body.turnsWithTarget ? EulerAngles(follow->Rotation()).y : 0;
    // Starting on the target itself makes the lag below 0, so the first view is undamped.
    if (!continues) {
        trackedPosition = position;
        trackedYaw = yaw;
    }

    // The remaining lag is measured the short way round. With the target at 90, the tracked yaw at
    // 80 and 0.9 made up, the new yaw is 90 - 10 * 0.1 = 89.
    trackedYaw = yaw + DeltaAngle(yaw, trackedYaw) * (1 - CatchUp(body.yawDamping, deltaTime));
    const Quat axes = AngleAxis(trackedYaw, Axis::Up);
    // The lag is turned into the offset's axes so that each axis can have its own damping, and is
    // turned back below.
    const Vec3 lag = Inverse(axes) * (position - trackedPosition);
    const Vec3 madeUp{CatchUp(body.xDamping, deltaTime), CatchUp(body.yDamping, deltaTime),
                      CatchUp(body.zDamping, deltaTime)};
    trackedPosition = position - axes * (lag * (1.f - madeUp));
    return trackedPosition + axes * body.offset;
}

Vec3 VirtualCamera::LookPoint(float deltaTime, bool continues) const {
    const Vec3 point = lookAt->Position() + lookOffset;
    // Advance stores the new view only after NextView returns, so this is still the focus of the
    // frame before.
    const std::optional<Vec3>& last = View().focus;
    return continues && last ? Lerp(*last, point, CatchUp(lookDamping, deltaTime)) : point;
}

const List<Ref<VirtualCamera>>& MixingCamera::ChildCameras() const {
    // The exchange clears the mark as it reads it, so the list is rebuilt once after each change
    // of the children. A child without a VirtualCamera takes no number.
    if (std::exchange(childrenStale, false)) {
        children.clear();
        for (const Ref<SceneObject>& child : Node().Children()) {
            if (const auto camera = child->GetComponent<VirtualCamera>()) children.push_back(camera);
        }
    }
    return children;
}

void MixingCamera::SetWeight(int index, float weight) {
    if (!ChildCameras().HasIndex(index)) ThrowBadIndex(index, children.size());
    // Children skipped by the growth get weight 0.
    if (index >= weights.Count()) weights.resize(index + 1);
    weights[index] = weight;
}

CameraView MixingCamera::NextView(float deltaTime, bool continues) {
    // If no child counts, this is the result: the last view, or at the start the object's own pose
    // with a default lens.
    CameraView mix = continues ? View() : CameraView{Position(), Rotation()};
    float total = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        const Ref<VirtualCamera> child = Child(i);
        const float weight = GetWeight(i);
        if (weight <= 0 || !child || !child->IsActiveAndEnabled()) continue;
        total += weight;
        // A running mean. The first child that counts has t = 1 and replaces the starting view.
        // Weights 1, 1 and 2 give t = 1, 1/2 and 2/4, which leaves shares of 1/4, 1/4 and 1/2.
        mix = Blend(mix, child->Advance(deltaTime), weight / total);
    }
    return mix;
}

void TargetGroup::MoveAll() {
    groups->ForEach([](const TargetGroup& group) { group.MoveToCentre(); });
}

void TargetGroup::MoveToCentre() const {
    Vec3 sum;
    float total = 0;
    for (const auto& [target, weight] : targets) {
        if (!target || weight <= 0) continue;
        sum += target->Position() * weight;
        total += weight;
    }
    // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3. A total of 0 would divide by zero.
    if (total > 0) Node().SetPosition(sum / total);
}

void TargetGroup::OnEnable() {
    groups->Add(*this);
}

void TargetGroup::OnDisable() {
    groups->Remove(*this);
}

} // namespace engine

REFLECT(engine::ViewSource, engine::Component) {
    FIELDS(priority);
}

REFLECT(engine::FollowBody) {
    FIELDS(offset, turnsWithTarget, xDamping, yDamping, zDamping, yawDamping);
}

REFLECT(engine::VirtualCamera, engine::ViewSource) {
    FIELDS(follow, lookAt, body, lookOffset, lookDamping, lens);
}

REFLECT(engine::MixingCamera, engine::ViewSource) {
    FIELDS(weights);
}

REFLECT(engine::TargetGroup::Member) {
    FIELDS(target, weight);
    type.Shorthand("target");
}

REFLECT(engine::TargetGroup, engine::Component) {
    FIELDS(targets);
}
