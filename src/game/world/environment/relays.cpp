/*
 * Passes on trigger contacts, and the state of a pressure plate, as events. The three contact
 * handlers share one test, the virtual IsTarget, so a subclass narrows them all by overriding it
 * alone. The plate gets no contacts: it looks into its box on each frame and raises an event only
 * when the answer changes.
 */
#include "game/world/environment/relays.h"

#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "game/core/world_space.h"
#include "game/screens/loading_panel.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int MaxCountedColliders = 3;

} // namespace

void Kv::OnTriggerMono::OnTriggerEnter(Ref<Collider> other) {
    if (IsTarget(other)) OnEnterEvent.Raise(other);
}

void Kv::OnTriggerMono::OnTriggerStay(Ref<Collider> other) {
    if (IsTarget(other)) OnStayEvent.Raise(other);
}

void Kv::OnTriggerMono::OnTriggerExit(Ref<Collider> other) {
    if (IsTarget(other)) OnExitEvent.Raise(other);
}

bool OnTriggerMono_SelectType::IsTarget(Ref<Collider> other) const {
    return roleType == RoleType::Hero && Utility::IsHero(&other->Node());
}

void Switcher::OnFrame() {
    const SceneObject& plate = DetectedArea->Node();
    // The box is given by its half extents, hence the division: a size of 2 reaches 1 to each side
    // of the centre. Triggers are left out, so only solid colliders press the plate.
    temps = Physics::OverlapBox(plate.TransformPoint(DetectedArea->Center()), DetectedArea->Size() / 2.f,
                                plate.Rotation(), LayerMask::Everything(), Triggers::Ignore);
    // The count stops at 3, so SelfColliderCount has to stay below 3 for the plate to turn on.
    if (temps.Count() > MaxCountedColliders) temps.resize(MaxCountedColliders);
    // With SelfColliderCount at 1, the plate's own collider gives 1 > 1, which is off. One more
    // gives 2 > 1, which is on.
    SetIsOn(temps.Count() > SelfColliderCount);
}

void Switcher::SetIsOn(bool on) {
    // OnFrame calls this on every frame. Without this test the events would repeat for as long as
    // the state lasts.
    if (on == _isOn) return;
    _isOn = on;
    (on ? OnSwitcherOn : OnSwitcherOff).Raise();
}

void Switcher::ShowTips(int key) {
    UIManager& ui = *UIManager::It();
    if (!ui.LoadingPanel()->Node().ActiveSelf()) ui.ShowTips(key);
}

REFLECT(Map_Event, Component) {
    FIELDS(OnCreateEvent, OnEnableEvent, OnDisableEvent, OnStartEvent, OnFrameEvent, OnDestroyEvent);
}

REFLECT(Kv::OnTriggerMono, Component) {
    FIELDS(OnEnterEvent, OnStayEvent, OnExitEvent);
}

REFLECT_ENUM(OnTriggerMono_SelectType::RoleType, Hero);

REFLECT(OnTriggerMono_SelectType, Kv::OnTriggerMono) {
    FIELDS(roleType);
}

REFLECT(Switcher, Component) {
    FIELDS(OnSwitcherOn, OnSwitcherOff, SelfColliderCount, DetectedArea);
    METHODS(ShowTips);
}
