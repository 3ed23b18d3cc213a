#pragma once

#include "game/core/singleton.h"

/// Starts the game, carries out every map change, and drives the game tick and the saving of each frame.
class Startup final : public SingleTonMono<Startup> {
public:
    static constexpr std::string_view scene1Name = "1";

    /// The map being loaded or played; "null" before the first.
    static const std::string& CurrentMapName();
    /// Empty until the first map has loaded.
    static Ref<Scene> CurrentGameScene();
    /// In real seconds.
    static float TimeSinceCurrentMapLoaded();
    /// Whether play has begun on this map. After a map change that waits for the joystick.
    static bool inited();

    /// Raised before anything is unloaded.
    static Event<>& OnMapChangeBegan();
    /// Raised just before the loading panel closes.
    static Event<>& OnMapChangeFinish();

    /// Goes to a map. The hero lands at the transport point of that index, unless a position is given.
    /// Content can wire this with a name and an index.
    static Task StartGame(std::string sceneName, int transportIndex, Vec3 Position = {}, Quat Rotation = {});
    /// Puts the hero and the squad beside a transport point of the current map.
    static void TeamTransport(int transportIndex);

    /// Adds the scene of that build index, without taking the previous map away.
    static Task LoadMap(int index);
    /// Shows the start panel and unloads the first map.
    static void ToMainScene();
    void ToTestScene() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// Set during scripted camera shots, to hold back the tutorial's popups.
    bool BanPopupUI = false;
    std::string testToSceneName;
    /// Raised every frame, just before the save is flushed.
    Event<> GameTickAct;

private:
    static Task RunStartSequence();
    static void CreateHero();
    static Task LoadMap(std::string sceneName);
    static Task ClearGame();
    static void SceneInit(int transportIndex, Vec3 heroPos, Quat heroRot);
};

/// What each map says about itself. A map holds one.
class MapCommonIni final : public Component {
public:
    int mapTitleID = 0;
};
