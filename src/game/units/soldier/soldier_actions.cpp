/*
 * Gives a soldier its behaviour while following and while gathering. Both actions set a target on
 * the soldier, whose own timer requests the path, and then steer along that path each frame.
 * Gathering has two phases: the frame update walks the soldier to the item, then animation events
 * take over, one landing the stroke and one deciding at its end whether to start another. Leaving
 * the state undoes what entering it set up.
 */
#include "game/units/soldier/soldier_actions.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "game/core/world_space.h"
#include "game/rpg/enums.h"
#include "game/units/soldier/soldier.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"
#include "game/world/paths/pathfinding_system.h"
#include "game/world/squad/team.h"

namespace {

/// A soldier whose path is longer than this hurries.
constexpr float LagDistance = 2;
constexpr float HurryPerMetre = 0.5f;

/// How far from the item's surface a gatherer aims to stand, and from how far it can work.
constexpr float StandOff = 0.7f;
// A little more than the stand-off, so a gatherer who stops at 0.7 from the surface counts as
// arrived.
constexpr float WorkReach = 0.8f;
/// A gatherer who gets no further than this in that time gives up.
constexpr float LeastProgress = 0.05f;
constexpr float Patience = 2;

} // namespace

void SoldierAction::Init() {
    RoleAction::Init();
    soldier = GetComponent<Solider>();
}

bool SoldierAction::IsWithin(float distance, Vec3 point) const {
    constexpr float sameLevel = 3;
    return Utility::IsNear(Position(), point, distance, sameLevel);
}

bool SoldierAction::IsAtTarget() const {
    return IsWithin(0.2f, soldier->targetPos());
}

bool SoldierAction::IsWithSquad() const {
    return IsWithin(soldier->team->canInteractRadius, soldier->team->Position());
}

void SoldierAction::HeadForFormation() const {
    // The offset is in the squad's space, so the place turns and moves with the squad and must be
    // worked out again each frame.
    soldier->SetTargetPos(soldier->team->Node().TransformPoint(soldier->teamOffsetPos));
}

void SoldierAction::StandStill() const {
    soldier->Move({}, 0, false, false);
}

void SoldierAction::WalkToTarget(float speed) const {
    // The path is looked up by the same instance id under which the soldier's SeekPath asks for
    // it.
    const auto path = PathfindingSystem::Steer(Node().InstanceId(), Position(), soldier->targetPos());
    soldier->Move(path.current_direction_unnormalized, speed, true, true);
}

void SoldierAct_Move::UpdateActionFunc() {
    HeadForFormation();
    if (IsAtTarget()) {
        // Speed 0 with rotation on: the soldier stops at once and turns to face the squad's way.
        soldier->Move(soldier->team->Forward(), 0, true, false);
        return;
    }

    const auto path = PathfindingSystem::Steer(Node().InstanceId(), Position(), soldier->targetPos());
    float speed = soldier->Total(AttributeType::MoveSpeed);
    if (soldier->team->CanFight()) speed *= 2;
    if (path.path_length > LagDistance) {
        // From a speed of 5, a path of 6 gives (6 - 2) * 0.5 + 5 = 7, and a path of 20 is held at
        // 10. The doubling for a fight comes first, so it raises this limit too.
        speed = Clamp((path.path_length - LagDistance) * HurryPerMetre + speed, speed, 2 * speed);
    }
    soldier->Move(path.current_direction_unnormalized, speed, true, true);
}

void SoldierAct_Interact::Init() {
    SoldierAction::Init();
    soldier->AnimationTimeActionAct.Add(this, &SoldierAct_Interact::OnStrokeLands);
    soldier->AnimationCompleteAct.Add(this, &SoldierAct_Interact::OnStrokeEnds);
}

void SoldierAct_Interact::EnterActionFunc() {
    interacting = false;
    timer = 0;
    interactiveItem->interactingSoldiers.push_back(soldier);
    // StandPoint counts the soldier itself, so it must already be in the item's list.
    soldier->SetTargetPos(StandPoint());
    if (interactiveItem->MainItemObj()->saveKey != "food") Axe->SetActive(true);
}

// The first gatherer stays on its own side of the item, and later ones fan out to either hand.
Vec3 SoldierAct_Interact::StandPoint() const {
    const int place = interactiveItem->interactingSoldiers.Count();
    const int step = 360 / (interactiveItem->maxSoldierCount + 1);
    // With room for 5 the step is 60 degrees, and places 1 to 5 get 0, 60, -60, 120 and -120. The
    // extra share in the step keeps the last place from falling on the first.
    const int angle = (place % 2 == 1 ? -1 : 1) * step * (place / 2);

    const Vec3 center = interactiveItem->Position();
    const Vec3 offset = AngleAxis(static_cast<float>(angle), Axis::Up) * Flat(Position() - center);
    return interactiveItem->coll->ClosestPoint(center + offset) + Normalize(offset) * StandOff;
}

void SoldierAct_Interact::UpdateActionFunc() {
    // Once at work, the end of a stroke decides what comes next, so a squad that moves off does
    // not cut the stroke short here.
    if (interacting) return;
    // The item is checked first because the next branch reads its collider.
    if (!interactiveItem || IsStuck()) {
        soldier->SetFighterState(FighterState::move);
    } else if (IsWithin(WorkReach, interactiveItem->coll->ClosestPoint(Position()))) {
        // Keeps the timed path requests from leading the soldier on to the old stand point.
        soldier->SetTargetPos(Position());
        Interact(interactiveItem);
        StandStill();
        interacting = true;
    } else if (!IsWithSquad()) {
        soldier->SetFighterState(FighterState::move);
    } else {
        WalkToTarget(moveSpeed);
    }
}

bool SoldierAct_Interact::IsStuck() {
    // Measured from the last point where progress was made, not from the last frame, so a slow but
    // steady walker still resets the timer.
    if (IsWithin(LeastProgress, lastPosition)) {
        timer += Time::Delta();
        return timer > Patience;
    }
    lastPosition = Position();
    timer = 0;
    return false;
}

void SoldierAct_Interact::Interact(Ref<InteractiveItem> item) {
    Node().SetForward(Flat(item->Position() - Position()));

    const std::string& resource = item->MainItemObj()->saveKey;
    if (resource == "wood") {
        soldier->animator->SetTrigger("interact_wood");
    } else if (resource == "food") {
        soldier->animator->SetTrigger("interact_food");
    } else {
        soldier->animator->SetTrigger("interact_mineral");
    }
}

bool SoldierAct_Interact::ItemHasCharges() const {
    return interactiveItem && interactiveItem->Count > 0;
}

void SoldierAct_Interact::OnStrokeLands(AnimEventType eventType, int) {
    if (eventType == AnimEventType::interact && ItemHasCharges()) interactiveItem->Interact();
}

void SoldierAct_Interact::OnStrokeEnds(AnimEventType eventType, int) {
    // The subscription lasts beyond this state, so a stroke that ends after the soldier has left,
    // or before it arrives, must be ignored.
    if (eventType != AnimEventType::interact || !interacting) return;
    if (!soldier->team->ResourceIsFulled() && ItemHasCharges() && IsWithSquad()) {
        Interact(interactiveItem);
    } else {
        soldier->SetFighterState(soldier->team->CanFight() ? FighterState::attack : FighterState::move);
    }
}

void SoldierAct_Interact::ExitActionFunc() {
    // Done while the reference still stands, since it is emptied below. The item itself may
    // already be gone.
    if (interactiveItem) interactiveItem->interactingSoldiers.Remove(soldier);
    interacting = false;
    Axe->SetActive(false);
    interactiveItem = {};
    if (soldier->team) soldier->team->ResetSoliderStandPoint();
    soldier->animator->SetTrigger("stop_interact");
}

REFLECT(SoldierAction, RoleAction) {}
REFLECT(SoldierAct_Move, SoldierAction) {}
REFLECT(SoldierAct_Interact, SoldierAction) {
    FIELDS(Axe, moveSpeed);
}
