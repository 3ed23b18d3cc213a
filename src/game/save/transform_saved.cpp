/*
 * Restores an object's stored pose when it starts, then checks every 30 seconds whether the
 * current pose is worth storing. The pose last restored or stored is kept in memory and has two
 * uses: SaveData measures movement against it, and OnFrame returns the object to it after a fall.
 */
#include "game/save/transform_saved.h"

#include "engine/content/reflect.h"
#include "engine/physics/rigid_body.h"
#include "game/core/random_active.h"
#include "game/save/player_data_helper.h"

namespace {

constexpr float SaveInterval = 30;
// This is compared with a squared speed, so the limit is a speed of about 0.32.
constexpr float RestingSqrSpeed = 0.1f;
// A smaller change of pose is not worth a write.
constexpr float LeastMove = 0.1f;
constexpr float LeastTurn = 10;

} // namespace

void TransformSaved::OnStart() {
    rigid = GetComponent<RigidBody>();
    // The order matters: Restore may move the object and set BeenPicked, RememberPose then records
    // the resulting pose, and the chance below depends on the flag.
    Restore();
    RememberPose();
    if (const Ref<RandomActive> chance = GetComponent<RandomActive>()) chance->Init(!BeenPicked);
    CallRepeating(SaveInterval, SaveInterval, [this] { SaveData(); });
}

void TransformSaved::OnFrame() {
    if (Position().y < MinHeightValidation) MoveTo(lastSavedPos, lastSavedRot);
}

void TransformSaved::Restore() {
    if (Index.empty()) return;
    const PlayerDatas::MapData map = PlayerDataHelper::GetCurrentMapData(Node());
    const TransformSavedData* saved = map.TransformSaved->Find(Index);
    if (!saved) return;
    BeenPicked = saved->BeenPicked;
    const Vec3 position = saved->Position.ToVector3();
    // A stored height at or below the limit is ignored and the object stays where it is, though
    // BeenPicked has been taken over already.
    if (position.y > MinHeightValidation) MoveTo(position, Euler(saved->Rotation.ToVector3()));
}

void TransformSaved::SaveData() {
    if (rigid && SqrMagnitude(rigid->Velocity()) > RestingSqrSpeed) return;
    // Both changes must be small for the write to be skipped: an object that moved by 0.05 but
    // turned by 15 is stored.
    if (Distance(Position(), lastSavedPos) < LeastMove && Angle(Rotation(), lastSavedRot) < LeastTurn) return;
    if (Index.empty() || Position().y < MinHeightValidation) return;

    const PlayerDatas::MapData map = PlayerDataHelper::GetCurrentMapData(Node());
    map.TransformSaved->Set(Index, {.Position = CanSaveVector3(Position()),
                                    .Rotation = CanSaveVector3(EulerAngles(Rotation())),
                                    .BeenPicked = BeenPicked});
    RememberPose();
    PlayerDataHelper::SetCurrentMapData(map, Node());
}

void TransformSaved::RememberPose() {
    lastSavedPos = Position();
    lastSavedRot = Rotation();
}

void TransformSaved::MoveTo(Vec3 position, Quat rotation) {
    Node().SetPosition(position);
    Node().SetRotation(rotation);
}

REFLECT(TransformSaved, Component) {
    FIELDS(Index);
    METHODS(SaveData);
}
