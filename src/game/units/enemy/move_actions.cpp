/*
 * Moves an enemy about when it is not attacking: round a path, to random spots nearby, through the
 * air, or home. The walking actions share one pattern, in which HeadFor sets an end point and
 * requests a path, and each update follows the path until HasArrived. The flight is instead a
 * single coroutine that waits for the take-off, runs a tween along a curve and then sets the state
 * to idle. Going home ends by setting the state to move.
 */
#include "game/units/enemy/move_actions.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/tween/tween.h"
#include "game/core/trajectories.h"
#include "game/rpg/enums.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/skills/timeline.h"
#include "game/world/paths/pathfinding_system.h"

namespace {

constexpr float ArrivalRadius = 1;
/// How many seconds a wanderer's period may differ from the authored one.
constexpr float StrollJitter = 2;
constexpr int FlightPoints = 10;
/// How far a steep flight's control point leans toward the lower end, at most.
constexpr float MaxLean = 0.25f;

} // namespace

// HasArrived measures the distance to this point, so it has to be one that can be walked to. With
// a raw point off the graph the enemy might never count as arrived.
void EnemyAction_Walk::SetEndPos(Vec3 point) {
    _endPos = PathfindingSystem::GetClosestPointOnGraph(point);
}

void EnemyAction_Walk::HeadFor(Vec3 point) {
    SetEndPos(point);
    enemy->SeekPath(_endPos);
}

bool EnemyAction_Walk::HasArrived() const {
    return IsWithinReach(Position(), _endPos, ArrivalRadius);
}

void EnemyAction_Walk::Walk(Vec3 direction, bool lerp) const {
    enemy->Move(direction, enemy->Total(AttributeType::MoveSpeed), true, lerp);
}

// Patrolling

void EnemyAction_Patrol::EnterActionFunc() {
    // Leaving the patrol stops nothing, so a SetOut from an earlier entry may still be waiting for
    // the path. Without this, two of them would run.
    settingOut.Stop();
    settingOut = StartRoutine(SetOut());
}

Routine EnemyAction_Patrol::SetOut() {
    // The first entry comes before the spawn point has handed itself over.
    while (enemy->PathPoints().empty()) co_await NextFrame();
    // The index survives an interruption, so the enemy goes on to the point it was last heading
    // for.
    HeadFor(enemy->PathPoints()[currentPathIndex]->Position());
}

void EnemyAction_Patrol::UpdateActionFunc() {
    // Until SetOut has finished, the end point is unset or left from an earlier walk, and
    // HasArrived would judge by it.
    if (settingOut.IsRunning()) return;
    if (!HasArrived()) return Walk(enemy->PathStep(endPos()), false);

    const List<Ref<SceneObject>> points = enemy->PathPoints();
    if (points.empty()) return;
    // After the last point comes the first: with four points the order is 0, 1, 2, 3, 0. The test
    // for an empty path has to come before, as a remainder by zero is undefined.
    currentPathIndex = (currentPathIndex + 1) % points.Count();
    HeadFor(points[currentPathIndex]->Position());
}

// Wandering

void EnemyAction_Patrol_Random::EnterActionFunc() {
    SeekNewTargetPos();
    // Drawn once per entry, so that enemies that start together drift apart. A SeekNewPosRate of 4
    // gives a period between 2 and 6 seconds.
    const float period = SeekNewPosRate + Random::Range(-StrollJitter, StrollJitter);
    strolling = CallRepeating(period, period, [this] { SeekNewTargetPos(); });
}

void EnemyAction_Patrol_Random::ExitActionFunc() {
    // Otherwise the calls would go on requesting paths while another action moves the enemy.
    strolling.Stop();
}

void EnemyAction_Patrol_Random::UpdateActionFunc() {
    if (HasArrived()) return enemy->StandStill();
    Walk(Normalize(enemy->PathStep(endPos())), true);
}

void EnemyAction_Patrol_Random::SeekNewTargetPos() {
    const Vec2 step = Random::InsideUnitCircle() * RandomPosRadius;
    // The circle's two axes become x and z, and the height stays. The step starts from where the
    // enemy is now, not from a home, so its strolls may lead it further and further away.
    HeadFor(Position() + Vec3{step.x, 0, step.y});
}

// Flying

void EnemyAction_Pterodactyl::EnterActionFunc() {
    const List<Ref<SceneObject>> points = enemy->PathPoints();
    if (points.empty()) return;
    // Moves on before the flight, so with the index at 0 the first goal is point 1, or point 0
    // again if that is the only one.
    currentPosIndex = (currentPosIndex + 1) % points.Count();
    FlyToPos(points[currentPosIndex]);
}

void EnemyAction_Pterodactyl::ExitActionFunc() {
    // The flight's tween is tagged with this action, so this ends the movement wherever the enemy
    // is, and gravity then takes over.
    Tweens::Kill(this);
    FoldWings();
}

void EnemyAction_Pterodactyl::FoldWings() const {
    enemy->useGravity = true;
    enemy->animator->SetBool("fly", false);
}

// Depends only on which end is lower, so the way there and the way back share one curve. From (0,
// 0, 0) to (10, 4, 0) the lean is 0.25 * 4 / 10 = 0.1, which moves the middle from x = 5 to x = 4
// and puts the height at 1.7 * 4 = 6.8.
Vec3 EnemyAction_Pterodactyl::ControlPoint(Vec3 from, Vec3 to) {
    const Vec3 low = from.y <= to.y ? from : to;
    const Vec3 high = from.y <= to.y ? to : from;
    const float climb = high.y - low.y;
    // The test for 0 avoids dividing zero by zero when both ends coincide. A vertical flight
    // divides by zero too, but gives infinity, which the clamp turns into MaxLean.
    const float lean = climb == 0 ? 0 : Clamp(MaxLean * climb / Magnitude(Flat(high - low)), 0, MaxLean);

    Vec3 control = (low + high) * 0.5f + (low - high) * lean;
    control.y = low.y + (1.5f + 2 * lean) * climb;
    return control;
}

// The enemy may die or disappear during either wait, so both are tested again before it is used.
Task EnemyAction_Pterodactyl::FlyToPos(Ref<SceneObject> pos) {
    if (enemy->IsDead()) co_return;
    Sound::PlayFollowing(FlySound, Node());
    enemy->useGravity = false;
    enemy->animator->SetTrigger("enterfly");

    const Vec3 from = Position();
    const Vec3 to = pos->Position();
    Node().SetForward(Flat(to - from));
    co_await Seconds(enterFlyTime);
    if (!enemy) co_return;
    Sound::StopOn(FlySound, Node());
    if (enemy->IsDead()) co_return;

    // A flight to the place where the enemy already is skips the curve and lands at once. The time
    // comes from the straight distance, 4 seconds for 20 m at speed 5, so along the longer curve
    // the enemy is somewhat faster than flySpeed.
    if (const float duration = Distance(from, to) / flySpeed; duration > 0) {
        enemy->animator->SetBool("fly", true);
        const List<Vec3> curve = BezierUtils::GetBeizerList(from, ControlPoint(from, to), to, FlightPoints);
        Tweens::MoveAlong(Node(), curve, duration).Eased(Ease::InOutSine).Tagged(this);
        co_await Seconds(duration);
        if (!enemy || enemy->IsDead()) co_return;
    }
    FoldWings();
    enemy->SetFighterState(FighterState::idle);
}

// Going home

void EnemyAction_Back::EnterActionFunc() {
    // Sets the end without requesting a path, so that the first update can already tell whether
    // the enemy is home.
    SetEndPos(enemy->birthPoint);
    RegisterEntries(enemyEDatas, enemy);
}

void EnemyAction_Back::ExitActionFunc() {
    enemy->StandStill();
    StopEntries(enemyEDatas);
}

void EnemyAction_Back::UpdateActionFunc() {
    seekPathTimer -= Time::Delta();
    if (HasArrived()) return enemy->SetFighterState(FighterState::move);

    if (seekPathTimer <= 0) {
        currentPathIndex = 0;
        seekPathTimer = seekPathTime;
        const List<Ref<SceneObject>> points = enemy->PathPoints();
        // Home is the first point of the path, or the birth point if there is no path.
        HeadFor(points.empty() ? enemy->birthPoint : points.front()->Position());
    }
    Walk(Normalize(enemy->PathStep(endPos())), false);
}

REFLECT(EnemyAction_Walk, EnemyAction) {}

REFLECT(EnemyAction_Patrol, EnemyAction_Walk) {
    FIELDS(currentPathIndex);
}

REFLECT(EnemyAction_Patrol_Random, EnemyAction_Walk) {
    FIELDS(RandomPosRadius, SeekNewPosRate);
    type.Check([](const EnemyAction_Patrol_Random& self, const ReportMistake& report) {
        // At 2 or below, the jitter could bring the period down to zero or less.
        if (self.SeekNewPosRate <= StrollJitter) report("SeekNewPosRate must be above 2");
    });
}

REFLECT(EnemyAction_Pterodactyl, EnemyAction) {
    MARKED_FIELDS(SoundNameMark, FlySound);
    FIELDS(flySpeed, enterFlyTime, currentPosIndex);
}

REFLECT(EnemyAction_Back, EnemyAction_Walk) {
    FIELDS(seekPathTime, enemyEDatas);
}
