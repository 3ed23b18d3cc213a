/*
 * Takes the game from launch to a playable map and carries later map changes through StartGame.
 * The static methods share one MapState per run, which holds the current map's name, scene, load
 * clock and events. RunStartSequence loads the UI scene, then creates the hero, and only then
 * calls StartGame, because SceneInit moves an existing hero and does not make one. StartGame opens
 * the loading panel, swaps the scenes through LoadMap, places the hero and closes the panel again.
 * Meanwhile OnFrame raises the game tick, saves, and warns the player while saving fails.
 */
#include "game/core/startup.h"

#include <algorithm>
#include <optional>

#include "engine/base/application.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "engine/platform/remote_content.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/remote_maps.h"
#include "game/core/time_mgr.h"
#include "game/core/wait_time.h"
#include "game/guide/guide_control.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/intro.h"
#include "game/screens/loading_panel.h"
#include "game/screens/settings.h"
#include "game/ui/joystick.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/world/buildings/building_model.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/camera/map_camera_controller.h"
#include "game/world/maps/transport_point.h"
#include "game/world/paths/guide_line.h"
#include "game/world/paths/pathfinding_system.h"
#include "game/world/squad/team.h"

namespace {

constexpr std::string_view UISceneName = "UIScene";
constexpr int FirstMapBuildIndex = 1;

// The pace of the loading panel, in seconds.
constexpr float FirstShowTime = 0.1f;
constexpr float BarRiseTime = 2;
constexpr float SettleTime = 0.5f;
constexpr float FullBarTime = 1;

/// How far from a transport point the hero lands after travelling within a map.
constexpr float ArrivalDistance = 2;

/// Says that the progress cannot be saved. Shown when saving starts to fail, and again after this many
/// seconds of real time while it goes on.
constexpr int SavingFailsText = 1600;
constexpr double SavingWarningInterval = 60;

struct MapState {
    std::string name = "null";
    Ref<Scene> scene;
    float realTimeSinceLoad = 0;
    // Cleared by StartGame and set again by OnFrame once the hero moves with no popup open. For
    // the first map RunStartSequence sets it without waiting for a move.
    bool playBegun = false;
    Event<> changeBegan;
    Event<> changeFinished;
};

PerRun<MapState> map;
/// When the player was last told that saving fails, in real time; empty before the first time.
PerRun<std::optional<double>> savingWarnedAt;

Ref<MapCameraConfig> CameraConfigOf(const PrefabList& registry) {
    return registry.Get_ScriptableObject("CameraConfig").As<MapCameraConfig>();
}

/// Each map has the rig of its number, and those beyond the list share the last.
Ref<SceneObject> CameraRigFor(std::string_view mapName) {
    const List<Ref<SceneObject>>& rigs = CameraConfigOf(Registry())->Map_Camera_Map;
    const int number = ParseInt(mapName).value_or(0);
    // With four rigs, map "2" gets rigs[1] and map "7" gets the last. A name that is not a number
    // counts as 0 and gets the last too. The list must not be empty, which CheckRegistry reports.
    return number >= 1 && number <= rigs.Count() ? rigs[number - 1] : rigs.back();
}

// If two points share an index, the first one found wins. A miss is logged as an error even when
// ArrivalPoint then falls back to another point.
Ref<TransportPoint> FindTransportPoint(int index) {
    for (const Ref<TransportPoint>& point : FindObjectsOfType<TransportPoint>()) {
        if (point->index == index) return point;
    }
    Log::Error(FormatText("map \"{0}\" has no transport point {1}", map->name, index));
    return {};
}

/// The point of that index, or else the map's lowest; empty on a map without any.
Ref<TransportPoint> ArrivalPoint(int index) {
    if (const Ref<TransportPoint> point = FindTransportPoint(index)) return point;
    const List<Ref<TransportPoint>> points = FindObjectsOfType<TransportPoint>();
    // std::ranges::min must not be given an empty range, so a map without points is dealt with
    // first.
    return points.empty() ? nullptr
                          : std::ranges::min(points, {}, [](const auto& each) { return each->index; });
}

Task PlayIntroIfUnseen() {
    const Ref<UIManager> ui = UIManager::It();
    const Ref<FirstStartLoadingManager> intro = ui->GuideControl()->StartLoadingManager;
    // The saved index reaching the number of contents means that the intro has been seen. With 5
    // contents, a saved 5 skips it and a saved 2 plays it.
    if (!intro || PlayerDatas::It().guideSaveData->Value().openingIndex >= intro->contents.Count()) co_return;

    ui->LoadingPanel()->Close();
    // The UI stays hidden until the intro deactivates its own object, which is what the wait below
    // looks for.
    ui->SetActive(false);
    intro->Init();
    co_await While([intro] { return intro->Node().ActiveSelf(); });
    ui->SetActive(true);
}

/// Start-up cannot do without these, so their absence is a mistake in the content.
void CheckRegistry(const Startup& startup, const ReportMistake& report) {
    const Ref<GameMamager> manager = startup.Node().Root()->GetComponentInChildren<GameMamager>();
    // The checks below all read the registry, so without one there is nothing more to look at. The
    // later mistakes do not stop the check, so one run can report several.
    if (!manager || !manager->PrefabList) return report("the scene needs a GameMamager with a registry");

    const PrefabList& registry = *manager->PrefabList;
    const Ref<MapCameraConfig> cameras = CameraConfigOf(registry);
    if (!cameras || cameras->Map_Camera_Map.empty()) {
        report("the registry needs a \"CameraConfig\" with at least one camera");
    }
    // RunStartSequence instantiates "Sound" and CreateHero instantiates "team", so a name changed
    // there has to change here as well.
    for (const char* name : {"Sound", "team"}) {
        if (!registry.Get(name)) report(FormatText("the registry needs the template \"{0}\"", name));
    }
    if (registry.HeroObjs.empty()) report("the registry needs a hero");
}

void WarnWhileSavingFails() {
    std::optional<double>& warnedAt = *savingWarnedAt;
    // A disk at the edge of full may fail and recover by turns; the player hears of it once a minute at most.
    if (Preferences::FlushFailure().empty()) return;
    const double now = Time::RealExact();
    // After a warning at 100 seconds the next can come at 160. A recovery in between does not
    // reset this.
    if (warnedAt && now < *warnedAt + SavingWarningInterval) return;
    // Behind the intro or the loading panel it would go unseen.
    const Ref<UIManager> ui = UIManager::It();
    // Leaving here does not touch warnedAt, so the warning is tried again on the next frame and
    // appears once the UI is visible.
    if (!ui || !ui->Node().ActiveInHierarchy() || ui->LoadingPanel()->Node().ActiveSelf()) return;
    warnedAt = now;
    ui->ShowTips(SavingFailsText, -1);
}

} // namespace

const std::string& Startup::CurrentMapName() {
    return map->name;
}

Ref<Scene> Startup::CurrentGameScene() {
    return map->scene;
}

float Startup::TimeSinceCurrentMapLoaded() {
    return map->realTimeSinceLoad;
}

bool Startup::inited() {
    return map->playBegun;
}

Event<>& Startup::OnMapChangeBegan() {
    return map->changeBegan;
}

Event<>& Startup::OnMapChangeFinish() {
    return map->changeFinished;
}

void Startup::OnCreate() {
    RemoteContent::SetCatalogueAddress(std::string(ContentDeliveryConfig::cds_url));
    // The handler captures nothing, so it does not depend on this component still existing at
    // quit. Flush comes last in order to cover what TrySave has just stored.
    Application::OnQuit().Add([] {
        SaveDataManager::It().TrySave();
        Preferences::Flush();
    });
}

void Startup::OnStart() {
    RunStartSequence();
}

void Startup::OnFrame() {
    // Counted in real time, so pauses and slow motion do not hold it back. LoadMap by name sets it
    // to 0.
    map->realTimeSinceLoad += Time::RealDelta();
    // A handler that keeps failing must not put an end to saving.
    Guard(Ref(this), [this] { GameTickAct.Raise(); });
    SaveDataManager::It().TrySave();
    WarnWhileSavingFails();

    const Ref<Hero> hero = Hero::Instance();
    if (hero && !map->playBegun && !PopupPanel::IsAnyOpen() && hero->IsMoving()) map->playBegun = true;
}

Task Startup::RunStartSequence() {
    Log::SetFilter(Application::IsDebugBuild() ? LogLevel::Warning : LogLevel::Error);
    // UIManager is first asked for after this load, and the loading panel that covers the rest of
    // the start comes from it.
    co_await Scenes::Load(UISceneName);
    UIManager::It()->LoadingPanel()->Open(false);
    co_await WaitTime(FirstShowTime, false);
    Scenes::SetActive(Scenes::Find(UISceneName));
    co_await PlayIntroIfUnseen();

    // Map changes unload scenes, so the sound object, like the hero's root in CreateHero, is kept
    // across loads.
    Scenes::KeepAcrossLoads(Instantiate(Registry().Get("Sound")));
    SettingContent::InitSettings();
    CreateHero();
    UIManager::It()->Init();
    // Not awaited, so the launch count below does not wait for the map to open. StartGame clears
    // playBegun, which is why it is set to true only after this call.
    StartGame(std::string(scene1Name), 0);

    AutoSaveData<int>& launches = *PlayerDatas::It().OpenGameCount;
    launches.SetValue(SaturatingAdd(launches.Value(), 1));
    map->playBegun = true;
}

// Builds the hero once per start. Hero, squad and aim target share one root that survives map
// changes, so SceneInit only has to move them.
void Startup::CreateHero() {
    const Ref<SceneObject> root = SceneObject::Create("TeamContent");
    Scenes::KeepAcrossLoads(root);
    const Ref<HeroObj> definition = Registry().HeroObjs[0];
    const Ref<Hero> hero = Instantiate(definition->prefab, root)->GetComponent<Hero>();
    hero->team = Instantiate(Registry().Get("team"), root)->GetComponent<Team>();
    // The field is replaced by a copy of what it referred to, placed under the shared root so that
    // it lasts as long as the hero.
    hero->AimTargetTrans = Instantiate(hero->AimTargetTrans, root);
    // Init comes last, when the squad and the aim target are already in place.
    hero->Init(definition);
}

// The name is taken by value because this coroutine goes on after its caller has returned, when a
// reference to the caller's string could dangle.
Task Startup::StartGame(std::string sceneName, int transportIndex, Vec3 Position, Quat Rotation) {
    const Ref<UIManager> ui = UIManager::It();
    map->playBegun = false;
    PathUIMgr::It()->DestroyPath();
    // A map change can be asked for during a pause or slow motion. This ends either before the
    // load starts, and the call at the end does so again for whatever happened meanwhile.
    TimeMgr::SetTimeScale(1);
    GameControllPanel::Stick()->ForceStop();
    ui->GameStartEvent();
    ui->LoadingPanel()->Open(false);
    PlayerDataHelper::GetMapData(sceneName);
    map->changeBegan.Raise();

    co_await LoadMap(sceneName);
    SceneInit(transportIndex, Position, Rotation);

    // Passing true makes this wait run in real time, as TimeMgr::PauseTime needs at a scale of 0.
    // The time scale therefore cannot stretch it.
    co_await WaitTime(SettleTime, true);
    ui->LoadingPanel()->SetProgress(1);
    co_await WaitTime(FullBarTime, true);
    map->changeFinished.Raise();
    ui->LoadingPanel()->Close();
    TimeMgr::SetTimeScale(1);
}

Task Startup::LoadMap(std::string sceneName) {
    // Set before the old map is unloaded, so CurrentMapName already gives the new name while the
    // old scene goes away.
    map->name = sceneName;
    if (map->scene) co_await ClearGame();

    if (sceneName.empty()) {
        RemoteMapLoad load(sceneName, UIManager::It()->LoadingPanel());
        co_await load.Run();
        // After a failed load this is empty, so the nested LoadMap finds no old map to clear.
        map->scene = load.LoadedScene();
        // The map that was left is gone by now, so a failed download leads home.
        if (!map->scene) co_await LoadMap(std::string(scene1Name));
    } else {
        // The load is started first and awaited later, so that the progress bar rises alongside
        // it.
        const Task load = Scenes::Load(sceneName);
        UIManager::It()->LoadingPanel()->AutoAddProgress(BarRiseTime, false);
        co_await load;
        map->scene = Scenes::Find(sceneName);
    }
    Scenes::SetActive(map->scene);
    map->realTimeSinceLoad = 0;
}

Task Startup::LoadMap(int index) {
    map->name = ToText(index);
    co_await Scenes::Load(index);
    Scenes::SetActive(Scenes::Find(index));
}

Task Startup::ClearGame() {
    PathfindingSystem::Clear();
    // RModels is static and outlives the scene, so unloading alone would leave the old map's
    // entries in it.
    BuildingModel::RModels->clear();
    co_await Scenes::Unload(map->scene);
}

void Startup::SceneInit(int transportIndex, Vec3 heroPos, Quat heroRot) {
    // The rig has to exist before the last step of this method, which gives its controller the
    // hero to follow.
    Instantiate(CameraRigFor(map->name));

    // A position at the origin counts as not given. The transport point then supplies the rotation
    // too, and a rotation passed by the caller is dropped.
    if (Approximately(heroPos, Vec3())) {
        const Ref<TransportPoint> point = ArrivalPoint(transportIndex);
        heroPos = point ? point->Position() : Vec3();
        heroRot = point ? point->Rotation() : Quat();
    }
    const Ref<Hero> hero = Hero::Instance();
    hero->Transport(heroPos);
    hero->Node().SetRotation(Normalize(heroRot));
    hero->team->Transport();
    // A squad that cannot be raised is a fault of its own, and the map still opens.
    if (!GameMamager::InTower()) Guard(hero->team, [&] { hero->team->SoldierPitchChange_ToResetTeam(); });

    // The hero outlives each map's rig, so every new rig has to be pointed at the hero again.
    CameraRigController::Instance()->heroMoveTargetGroup->targets[0].target =
        hero->CameraCenter ? hero->CameraCenter : Ref(&hero->Node());
}

void Startup::TeamTransport(int transportIndex) {
    const Ref<TransportPoint> point = FindTransportPoint(transportIndex);
    if (!point) return;
    const Vec2 drawn = Random::InsideUnitCircle();
    // Normalizing moves the drawn point out to the circle's edge, so the distance is fixed and
    // only the direction is random. For a point at (10, 0, 5) and a direction of (1, 0, 0), the
    // hero lands at (12, 0, 5) and faces back towards the point.
    const Vec3 direction = Normalize(Vec3(drawn.x, 0, drawn.y));

    const Ref<Hero> hero = Hero::Instance();
    hero->Transport(point->Position() + ArrivalDistance * direction);
    hero->Node().SetForward(-direction);
    hero->team->Transport();
}

void Startup::ToMainScene() {
    UIManager::It()->GameBackEvent();
    // The UI scene becomes the active one first, so that the scene being unloaded is not the
    // active one.
    Scenes::SetActive(Scenes::Find(UISceneName));
    if (const Ref<Scene> firstMap = Scenes::Find(FirstMapBuildIndex)) Scenes::Unload(firstMap);
}

void Startup::ToTestScene() const {
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    StartGame(testToSceneName, 0);
}

REFLECT(Startup, Component) {
    FIELDS(testToSceneName);
    METHODS(TeamTransport, ToMainScene, ToTestScene);
    // The wrapper leaves out position and rotation, so a map change wired in content lands at a
    // transport point.
    type.Method(
        "StartGame",
        +[](std::string name, int transportIndex) { Startup::StartGame(std::move(name), transportIndex); });
    type.Check(&CheckRegistry);
}

REFLECT(MapCommonIni, Component) {
    TEXT_ID_FIELDS(mapTitleID);
}
