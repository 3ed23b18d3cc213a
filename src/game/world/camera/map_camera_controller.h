#pragma once

#include "engine/camera/camera_brain.h"
#include "game/prelude.h"

/// Plays the scripted shots of a map, whose positions are the children of its mixing camera.
class MapCameraController final : public Component {
public:
    struct MapCameraData {
        int CameraPosIndex = 0;
        /// The number under which a once-only trigger is saved; 0 for never.
        int Index = 0;
        /// Above 0, the shot ends by itself after this many real seconds.
        float DelayTime = 0;
        /// The time scale during the shot: 0 freezes the game, and 1 leaves the scale alone.
        float BulletTime = 0;
        bool LockInput = false;
        BlendDefinition Blend;
        BlendDefinition ExitBlend;
        bool CasualMode = false;
        bool LookAtHero = false;
    };

    /// That of the loaded map; empty between maps.
    static Ref<MapCameraController> Instance();

    /// Replaces a running shot. Automatic popups are banned until the exit has finished.
    Task Shoot(MapCameraData data);
    /// Safe without a running shot.
    Task ExitShoot();

    void OnCreate() override;
    void OnDestroy() override;

    Ref<MixingCamera> mixingCamera;
    /// Empty while no shot runs.
    std::optional<MapCameraData> currentData;

private:
    void ShowView(const MapCameraData& data) const;
};

/// Starts a shot when the hero walks in.
class MapCameraTrigger final : public Component {
public:
    void OnStart() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;

    bool triggerOnce = true;
    MapCameraController::MapCameraData data;
    WiredEvent<MapCameraController::MapCameraData> _event;
    WiredEvent<> OnTriggerExitEvent;
};

/// The camera templates of the maps. Map n takes entry n - 1, or the last.
class MapCameraConfig final : public DataAsset {
public:
    List<Ref<SceneObject>> Map_Camera_Map;
};
