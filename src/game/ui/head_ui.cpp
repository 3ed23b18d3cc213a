/*
 * Keeps widgets on the screen over objects of the world. HeadUIBase::Init registers a widget with
 * UIFollowSystem, whose OnFrame projects the followed point and then shows, hides or edge-clamps
 * the widget. The enter and exit hooks run when visibility changes, not in each frame. OnDestroy
 * takes the record out again.
 */
#include "game/ui/head_ui.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "game/core/layer_mgr.h"
#include "game/core/world_space.h"
#include "game/units/hero/hero.h"

namespace {

using Record = UIFollowSystem::Data;

/// In pixels: how far beyond the screen a point still counts as on it, and how far inside a clamped one is.
constexpr Vec2 ScreenMargin(100, 0);
constexpr float EdgeInset = 35;

/// The cheapest tests come first, so that only what is near and on the screen costs a line cast.
bool CanBeSeen(const Record& record, const Camera& camera, Vec3 worldPoint, Vec3 screenPoint) {
    const Ref<Hero> hero = Hero::Instance();
    // A negative z means that the point lies behind the camera. Without a hero nothing counts as
    // seen.
    return screenPoint.z >= 0 && hero &&
           Distance(record.follow->Position(), hero->Position()) < record.maxHideDistance &&
           Utility::ScreenPosInScreen(screenPoint, ScreenMargin) &&
           (record.canNotBeenBlock ||
            !Physics::Linecast(camera.Position(), worldPoint, LayerMgr::Combine({LayerMgr::map_static()}),
                               Triggers::Ignore));
}

void KeepAtEdge(SceneObject& object, Vec3 screenPoint) {
    Vec3 edgePoint;
    Quat pointing;
    Utility::ClaimPosInScreen_Safe(screenPoint, EdgeInset, edgePoint, pointing);
    object.SetPosition(edgePoint);
}

void Place(Record& record, const Camera& camera) {
    // Either object can be gone while the record remains.
    if (!record.follow || !record.ui) return;
    const Ref<CanvasGroup> group = record.ui->canvasGroup();
    if (!group) return;

    const Vec3 worldPoint = record.follow->Position() + record.offset;
    const Vec3 screenPoint = camera.WorldToScreenPoint(worldPoint);
    const bool visible = CanBeSeen(record, camera, worldPoint, screenPoint);
    // Compares with the last placement and stores the new state in one step, so a hook runs once
    // per transition.
    if (std::exchange(record.inScreen, visible) != visible) {
        visible ? record.ui->OnEnterScreen() : record.ui->OnExitScreen();
    }

    if (visible) {
        group->SetAlpha(1);
        group->Node().SetPosition(screenPoint);
    } else if (!record.clampInScreen) {
        // What follows for clamped widgets also covers a target that is too far away or hidden by
        // the map. With the point behind the camera, the widget stays where it was.
        group->SetAlpha(0);
    } else if (screenPoint.z >= 0) {
        KeepAtEdge(group->Node(), screenPoint);
    }
}

} // namespace

void HeadUIBase::Init(Ref<SceneObject> _target, Vec3 _offset) {
    target = _target;
    offset = _offset;
    if (!CG) return;
    // The record holds copies of these settings, so a later change to a field takes effect with
    // the next Init.
    UIFollowSystem::It()->Rigeter(this, target, offset, hideDistance_withHero, IsClaimInScreen(),
                                  CanNotBeenBlock);
}

void HeadUIBase::OnDestroy() {
    if (CG) UIFollowSystem::It()->UnRigester(this);
}

void UIFollowSystem::Rigeter(Ref<IFollowUI> ui, Ref<SceneObject> follow, Vec3 offset, float maxHideDistance,
                             bool clampInScreen, bool canNotBeenBlock) {
    const Data record{.ui = ui,
                      .follow = follow,
                      .offset = offset,
                      .clampInScreen = clampInScreen,
                      .maxHideDistance = maxHideDistance,
                      .canNotBeenBlock = canNotBeenBlock};
    // Matches the record's initial inScreen of false, so the first visible placement calls
    // OnEnterScreen.
    ui->OnExitScreen();
    followDatas.Set(ui, MakeShared<Data>(record));
}

void UIFollowSystem::UnRigester(Ref<IFollowUI> ui) {
    followDatas.Remove(ui);
}

void UIFollowSystem::OnFrame() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;

    // The hooks may add and remove records.
    for (const Ref<IFollowUI>& ui : followDatas.Keys()) {
        if (!ui) {
            // One that was never active goes without an OnDestroy.
            UnRigester(ui);
        } else if (const Shared<Data>* found = followDatas.Find(ui)) {
            // A copy of the shared pointer keeps the record alive if a hook unregisters it during
            // Place.
            const Shared<Data> record = *found;
            Place(*record, *camera);
        }
    }
}

REFLECT(HeadUIBase, UIBase) {
    FIELDS(CG, target, hideDistance_withHero, offset, CanNotBeenBlock);
}

REFLECT(UIFollowSystem, Component) {}
