#pragma once

#include "engine/camera/camera_brain.h"
#include "engine/tween/ease.h"
#include "game/prelude.h"

class EnemyBeAttackPos;

/// The player's camera: it chooses among the views of the main rig and blends between them.
class CameraRigController final : public Component {
public:
    /// The children of the mixing camera.
    enum View { OutdoorView, TurningView, HomeView, PickupView, IdleView };

    /// The rig of the loaded map; empty between maps.
    static Ref<CameraRigController> Instance();

    /// Blends to one view over `inTime` real seconds. A blend that takes time unlocks the hero's input at its
    /// end, whoever locked it.
    Task SetWeight(int index, Ease ease, float inTime, bool lockInput = false, bool bulletTime = false,
                   Action onComplete = {});
    /// Ends the idle view and casual mode at once.
    void StopCasualMode();
    /// Gives the brain back its authored blend.
    void RevertBlend();
    /// Whether the idle view may start.
    bool ValidCheck() const;
    void OnAimTargetChange(Ref<EnemyBeAttackPos> target);

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnAfterAnimation() override;
    void OnDisable() override;

    Ref<Camera> MainCamera;
    Ref<MixingCamera> mixingCamera;
    Ref<CameraBrain> brain;
    BlendDefinition brainDefaultBlend;
    /// What the views follow. Its first target is the hero.
    Ref<TargetGroup> heroMoveTargetGroup;
    /// The aim point stays on the hero instead of following the aim marker.
    bool aimTeamCenter = false;
    Ref<SceneObject> Lerp2AimTarget;
    float LerpSpeed = 2;
    Quat targetRotation;
    Quat playerrotation;

private:
    void BlendWeights(int index, Ease ease, float inTime);
    void StartIdleWait();
    Routine idleCamera();
    void OnIdleViewReached();
    void FollowAimMarker();
    void TurnGroup();
};
