#include "support/game/restless_player.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/platform/local_ads.h"
#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/startup.h"
#include "game/core/world_space.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_overlay.h"
#include "game/net/panels/room_panels.h"
#include "game/tower/tower_manager.h"
#include "game/tower/tower_shop.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/environment/relays.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/paths/guide_line.h"

namespace {

constexpr int Fingers = 10;
constexpr double LongestWalk = 12;
constexpr double LongestJourney = 40;
constexpr float ShootingDistance = 7;
constexpr float GatheringDistance = 3;
/// After this many whims behind panels the player has seen enough, and looks for the way out.
constexpr int Curiosity = 25;

template <class T>
void AddObjectsOf(List<Ref<SceneObject>>& objects) {
    for (const Ref<T>& each : FindObjectsOfType<T>())
        objects.push_back(&dynamic_cast<Component&>(*each).Node());
}

List<Ref<Enemy>> LivingEnemies() {
    List<Ref<Enemy>> enemies = FindObjectsOfType<Enemy>();
    std::erase_if(enemies, [](const Ref<Enemy>& enemy) { return enemy->IsDead(); });
    return enemies;
}

} // namespace

void RestlessPlayer::Act() {
    try {
        if (!Hindrance().empty()) {
            UseScreen();
        } else {
            whimsOnScreen = 0;
            GameMamager::InTower() && Chance(0.8f) ? Climb() : Roam();
        }
    } catch (const std::exception& obstacle) {
        Tell(std::string("drops it: ") + obstacle.what());
    }
    for (int finger = 0; finger < Fingers; ++finger) {
        if (IsDown(finger)) Release(finger);
    }
    test.RunFrames();
}

std::string RestlessPlayer::Hindrance() const {
    if (!Startup::CurrentGameScene()) return "there is no map";
    if (PopupPanel::IsAnyOpen()) return TopPopup() ? TopPopup()->Path() + " is open" : "a lost popup is open";
    if (UIManager::It()->GlobalMask->ActiveSelf()) return "the mask is up";
    if (*Hero::LockInput) return "the input is locked";
    if (Time::Scale() != 1) return "the time scale is " + ToText(Time::Scale());
    return StickObstacle();
}

Vec2 RestlessPlayer::AnyScreenPoint() {
    return Vec2{random.Value(), random.Value()} * Application::ScreenSize();
}

void RestlessPlayer::Tell(const std::string& whim) const {
    if (onWhim) onWhim(whim);
}

void RestlessPlayer::UseScreen() {
    ++whimsOnScreen;
    const Ref<PopupPanel> popup = TopPopup();
    if (LocalAds::IsPlaying() && Chance(0.6f)) {
        Tell("watches the video");
        std::ignore = test.RunUntil([] { return !LocalAds::IsPlaying(); });
    } else if (whimsOnScreen > Curiosity && popup && !popup->ExitBtns.empty() && Chance(0.5f)) {
        const Ref<Button> exit = OneOf(popup->ExitBtns);
        Tell("leaves by " + exit->Path());
        Tap(exit);
    } else {
        Fiddle();
    }
    // Often too hasty for a panel to finish moving.
    Wait(Chance(0.3f) ? 0 : random.Range(0.1f, 0.7f));
}

bool RestlessPlayer::Shuns(Ref<SceneObject> widget) const {
    const auto rooms = widget ? widget->GetComponentInParent<Varn::Net::Room::GameStartPanel>() : nullptr;
    if (usesLanRooms || !rooms) return false;
    return widget == &rooms->CreateRoomBtn->Node() || widget == &rooms->SeachRoomBtn->Node();
}

List<Ref<SceneObject>> RestlessPlayer::WidgetsInReach() const {
    List<Ref<SceneObject>> widgets;
    AddObjectsOf<PressListener>(widgets);
    AddObjectsOf<DragListener>(widgets);
    std::erase_if(widgets, [this](const Ref<SceneObject>& widget) {
        const Ref<Control> control = widget->GetComponent<Control>();
        if (control && !control->Responds()) return true;
        return Shuns(widget) || !CanReach(widget);
    });
    return widgets;
}

/// The less worn of two, so that what is seldom on the screen gets its turn.
Ref<SceneObject> RestlessPlayer::ChooseWidget() {
    const List<Ref<SceneObject>> widgets = WidgetsInReach();
    if (widgets.empty()) return {};
    const Ref<SceneObject> one = OneOf(widgets);
    const Ref<SceneObject> other = OneOf(widgets);
    const int wear = touches[one->Path()];
    const Ref<SceneObject> chosen = wear <= touches[other->Path()] ? one : other;
    ++touches[chosen->Path()];
    return chosen;
}

void RestlessPlayer::Fiddle() {
    const Ref<SceneObject> widget = ChooseWidget();
    if (!widget || Chance(0.05f)) {
        Tell("taps anywhere");
        if (const Vec2 point = AnyScreenPoint(); !Shuns(Pointers::PressTargetAt(point))) TapAt(point);
    } else if (Chance(widget->GetComponent<Button>() || widget->GetComponent<Toggle>() ? 0.05f : 0.6f)) {
        Drag(widget);
    } else if (Chance(0.08f)) {
        TapTogether(widget, ChooseWidget());
    } else {
        const int taps = Chance(0.2f) ? 2 : 1;
        Tell((taps == 2 ? "double-taps " : "taps ") + widget->Path());
        const Vec2 point = PointOn(widget);
        for (int i = 0; i < taps; ++i) TapAt(point);
    }
}

void RestlessPlayer::TapTogether(Ref<SceneObject> one, Ref<SceneObject> other) {
    Tell("presses both " + one->Path() + " and " + other->Path());
    const Vec2 second = PointOn(other);
    Press(one, 0);
    PressAt(second, 1);
    Release(0);
    Release(1);
}

void RestlessPlayer::Drag(Ref<SceneObject> widget) {
    Tell("drags " + widget->Path());
    const Vec2 stroke = AnyScreenPoint() - PointOn(widget);
    Swipe(widget, stroke, random.Range(0.05f, 0.8f));
}

void RestlessPlayer::Idle(double seconds) {
    Tell("stands still");
    std::ignore = test.RunUntil([] { return PopupPanel::IsAnyOpen(); }, seconds);
}

void RestlessPlayer::Roam() {
    const float whim = random.Value();
    if (whim < 0.33f) return Fiddle();
    if (whim < 0.41f) return Dash();
    if (whim < 0.44f) return Idle(random.Range(0.5f, 8.f));
    if (whim < 0.54f) return Hunt();
    if (whim < 0.58f) return Tease();
    if (whim < 0.60f) return Travel();
    if (whim < 0.75f && UIManager::It()->guideControl->InGuide()) {
        const Ref<Button> card = UIManager::It()->guideControl->headUI->button;
        Tell("asks the task card");
        TapWhenReachable(card, 0);
        Wait(0.5);
        Approach("the end of the guide line", PathUIMgr::It()->endPos, 2, LongestJourney);
        return Idle(random.Range(0.f, 8.f));
    }
    const List<Ref<SceneObject>> sights = Sights();
    if (sights.empty()) return;
    const List<Ref<SceneObject>> few{OneOf(sights), OneOf(sights), OneOf(sights)};
    Visit(Utility::GetClosest(few, Hero::GetHeroPosition()));
}

void RestlessPlayer::Travel() {
    const List<Ref<OnTriggerMono_SelectType>> gates = FindObjectsOfType<OnTriggerMono_SelectType>();
    if (gates.empty()) return;
    const auto gate = OneOf(gates);
    Approach(gate->Path(), gate->Position(), 0.5f, LongestJourney);
}

/// Keeps running at an enemy, so that the hero never shoots back. That may well be fatal.
void RestlessPlayer::Tease() {
    const Ref<Enemy> enemy = Utility::GetClosest(LivingEnemies(), Hero::GetHeroPosition());
    if (!enemy) return;
    Approach(enemy->Path(), enemy->Position(), ShootingDistance, LongestWalk);
    Tell("teases it");
    const double deadline = Time::RealExact() + random.Range(1.f, 25.f);
    while (enemy && !enemy->IsDead() && Hindrance().empty() && Time::RealExact() < deadline) {
        HoldStick(Flat(enemy->Position() - Hero::GetHeroPosition()));
        Wait(0.2);
    }
}

/// Does what a floor of the tower asks for.
void RestlessPlayer::Climb() {
    const Ref<TowerManager> floor = FindObjectOfType<TowerManager>();
    if (!LivingEnemies().empty()) return Hunt();
    if (!floor->canRecruitSoldiers.empty() && Chance(0.8f)) {
        return Visit(&OneOf(floor->canRecruitSoldiers)->Node());
    }
    const bool shops = floor->towerShop->Node().ActiveSelf() && Chance(0.5f);
    Visit(shops ? &floor->towerShop->Node() : &floor->Transport->Node());
}

/// Runs blindly, into walls and over edges, and may use the other hand meanwhile.
void RestlessPlayer::Dash() {
    Tell("dashes off");
    HoldStick(Vec3{random.Range(-1.f, 1.f), 0, random.Range(-1.f, 1.f)});
    Wait(random.Range(0.1f, 4.f));
    if (Chance(0.3f)) Fiddle();
    Wait(random.Range(0.f, 2.f));
}

/// Whatever on the map answers to the hero. Buildings and ruins are listed thrice, as they are so few.
List<Ref<SceneObject>> RestlessPlayer::Sights() const {
    List<Ref<SceneObject>> sights;
    for (const Ref<Collider>& collider : FindObjectsOfType<Collider>()) {
        SceneObject& object = collider->Node();
        if (!collider->IsTrigger() || object.GetScene() != Startup::CurrentGameScene()) continue;
        if (object.GetComponentInParent<RoleBase>() || object.GetComponentInParent<InteractiveItem>())
            continue;
        const bool built = object.GetComponent<BuildingModel>() || object.GetComponent<FixableInMap>();
        sights.insert(sights.end(), built ? 3 : 1, &object);
    }
    List<Ref<SceneObject>> sources;
    AddObjectsOf<InteractiveItem>(sources);
    const Vec3 hero = Hero::GetHeroPosition();
    std::erase_if(sources, [hero](const auto& source) { return Distance(source->Position(), hero) > 15; });
    sights.insert(sights.end(), sources.begin(), sources.end());
    return sights;
}

void RestlessPlayer::Visit(Ref<SceneObject> sight) {
    const bool gathers = static_cast<bool>(sight->GetComponent<InteractiveItem>());
    Approach(sight->Path(), sight->Position(), gathers ? GatheringDistance : 1, LongestWalk);
    if (!TopPopup()) Idle(random.Range(0.f, gathers ? 12.f : 2.f));
}

void RestlessPlayer::Approach(const std::string& what, Vec3 place, float within, double seconds) {
    Tell("walks to " + what);
    const double deadline = Time::RealExact() + seconds;
    WalkToward(place, within, [deadline] { return Time::RealExact() > deadline; });
}

void RestlessPlayer::Hunt() {
    const List<Ref<Enemy>> enemies = LivingEnemies();
    if (enemies.empty()) return;
    const Ref<Enemy> prey =
        Chance(0.7f) ? Utility::GetClosest(enemies, Hero::GetHeroPosition()) : OneOf(enemies);
    Approach(prey->Path(), prey->Position(), ShootingDistance, LongestWalk);
    Tell("fights");
    std::ignore = test.RunUntil([prey] { return !prey || prey->IsDead() || PopupPanel::IsAnyOpen(); },
                                random.Range(1.f, 10.f));
}
