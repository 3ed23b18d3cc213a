#include "support/game/restless_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/platform/local_ads.h"
#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/startup.h"
#include "game/core/world_space.h"
#include "game/guide/goal_steps.h"
#include "game/guide/guide_control.h"
#include "game/guide/guide_overlay.h"
#include "game/net/panels/room_panels.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/minimap/minimap_panel.h"
#include "game/tower/tower_entrance.h"
#include "game/tower/tower_manager.h"
#include "game/tower/tower_shop.h"
#include "game/ui/popup_panel.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/environment/relays.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"

namespace {

constexpr int Fingers = 10;
constexpr double LongestWalk = 12;
constexpr double LongestJourney = 40;
constexpr float ShootingDistance = 7;
constexpr float GatheringDistance = 3;
/// A marked place counts as reached within this distance, and what lies this close to it is what it marks.
constexpr float MarkedPlaceRadius = 12;
/// How long the player keeps running into an enemy that is far too strong for the hero, at most.
constexpr double LongestDare = 45;
/// How long the player stays with a fight that the card asks for, at most.
constexpr double LongestFight = 150;
/// How often the player follows the way to a building that an upgrade waits for, before it asks the card
/// again.
constexpr int DetourWalks = 3;
/// The text on the button that ends a run of the tower.
constexpr int GiveUpText = 293;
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

/// The one that hits hardest.
Ref<Enemy> MostDangerous(const List<Ref<Enemy>>& enemies) {
    const auto blow = [](const Ref<Enemy>& enemy) { return enemy->Total(RPG::AttributeType::Atk); };
    const auto most = std::ranges::max_element(enemies, {}, blow);
    return most == enemies.end() ? Ref<Enemy>{} : *most;
}

/// The ground under the ring that the tutorial blinks on the open minimap; none when there is no ring.
std::optional<Vec3> MarkedPlace() {
    const std::string& ring = Registry().Get("MinimapGuideImage")->Name();
    for (const Ref<MinimapPanel>& minimap : FindObjectsOfType<MinimapPanel>()) {
        if (!minimap->Node().ActiveSelf()) continue;
        for (const Ref<SceneObject>& child : minimap->Node().Children()) {
            if (child->Name() == ring) return PlaceMarkedOnMinimap(child->LocalPosition());
        }
    }
    return std::nullopt;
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
    ReadTheSign();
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
    } else if (const Ref<Control> asked = WhatTheCardAsksOnScreen(); asked && Chance(0.5f)) {
        Tell("does as the card says, and taps " + asked->Path());
        Tap(asked);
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

/// What one who reads the card would press in the open panel for a level it asks for: the upgrade tab, the
/// head of the kind that it names, the upgrade while it can be paid, or else the way to the building that the
/// level waits for, or the way out to gather what it costs. Empty when the panel has nothing to do with it.
Ref<Control> RestlessPlayer::WhatTheCardAsksOnScreen() {
    const Shared<GuidePitchBase> step = UIManager::It()->guideControl->currentGuide;
    if (!step || step->IsFinished()) return {};
    const auto role = step.As<GuideTarget_RoleLevel>();
    const auto building = step.As<GuideTarget_BuildingLevel>();
    const Ref<PopupPanel> popup = TopPopup();
    if ((!role && !building) || !popup) return {};
    const auto reachable = [this](Ref<Control> control) {
        return control && control->Responds() && CanReach(control) ? control : Ref<Control>{};
    };

    Ref<UpgradeContent> page;
    if (role) {
        const auto barracks = popup.As<SoldierUpgradePanel>();
        if (barracks && !barracks->toggles.back()->IsOn()) return reachable(barracks->toggles.back());
        const auto fighters = popup->GetComponentInChildren<FighterUpgradeContent>();
        if (!fighters) return {};
        if (!fighters->currentSoldier || fighters->currentSoldier->initObj != role->roleObj) {
            for (const auto& head : fighters->headUIs) {
                if (head->initObj == role->roleObj) return reachable(head->button);
            }
            return {};
        }
        page = fighters->UpgradeContent;
    } else {
        const Ref<BuildingModel> model = BuildingModel::Find(building->buildID);
        if (detour == 0 && (!model || model->popupPanel != popup)) return {};
        page = popup->GetComponentInChildren<UpgradeContent>();
    }
    if (!page || !page->upgradeData || !page->Node().ActiveInHierarchy()) return {};
    if (page->CanUpgrade()) {
        detour = 0;
        return reachable(page->upgradeBtn);
    }
    for (const Ref<ConditionUI_BuildLevel>& condition :
         page->GetComponentsInChildren<ConditionUI_BuildLevel>()) {
        if (const Ref<Control> jump = reachable(condition->jumpBtn)) {
            detour = DetourWalks;
            return jump;
        }
    }
    NoteCosts(page->upgradeData->expends);
    return popup->ExitBtns.empty() ? Ref<Control>{} : reachable(popup->ExitBtns.front());
}

/// Remembers what of these the bag lacks, once each.
void RestlessPlayer::NoteCosts(const List<PlayerDatas::ItemCountData>& costs) {
    for (const PlayerDatas::ItemCountData& cost : costs) {
        std::erase_if(wanted, [&cost](const auto& noted) { return noted.obj == cost.obj; });
        if (!PlayerDataHelper::HasEnoughItems({cost})) wanted.push_back(cost);
    }
}

/// The cost of the repair that the card asks for stands above the ruin, for one who comes close.
void RestlessPlayer::ReadTheSign() {
    if (!Startup::CurrentGameScene()) return;
    const auto repair = UIManager::It()->guideControl->currentGuide.As<Guide_FixableInMap>();
    if (!repair || !repair->obj || repair->obj->isFixed || !repair->obj->canFix) return;
    if (Distance(Flat(repair->obj->Position()), Flat(Hero::GetHeroPosition())) < MarkedPlaceRadius)
        NoteCosts(repair->obj->fixNeedDatas);
}

/// The less worn of two, so that what is seldom on the screen gets its turn. Rows of a list share a path, so
/// the place among its siblings tells them apart.
Ref<SceneObject> RestlessPlayer::ChooseWidget() {
    const List<Ref<SceneObject>> widgets = WidgetsInReach();
    if (widgets.empty()) return {};
    const auto wear = [this](const Ref<SceneObject>& widget) -> int& {
        return touches[widget->Path() + "#" + ToText(widget->SiblingIndex())];
    };
    const Ref<SceneObject> one = OneOf(widgets);
    const Ref<SceneObject> other = OneOf(widgets);
    const Ref<SceneObject> chosen = wear(one) <= wear(other) ? one : other;
    ++wear(chosen);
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
    if (whim < 0.60f) return Tease();
    if (whim < 0.62f) return Travel();
    if (whim < 0.75f && UIManager::It()->guideControl->InGuide())
        return detour > 0 ? FollowTheLine() : AskTheCard();
    const List<Ref<SceneObject>> sights = Sights();
    if (sights.empty()) return;
    const List<Ref<SceneObject>> few{OneOf(sights), OneOf(sights), OneOf(sights)};
    Visit(Utility::GetClosest(few, Hero::GetHeroPosition()));
}

/// Goes where the card points: along the guide line, or to the place that it rings on the minimap, and does
/// what it asks there. One who has seen that the goal costs more than the bag holds gathers that first.
void RestlessPlayer::AskTheCard() {
    if (Chance(0.6f) && GatherWhatIsWanted()) return;
    const Ref<Button> card = UIManager::It()->guideControl->headUI->button;
    Tell("asks the task card");
    TapWhenReachable(card, 0);
    Wait(0.5);
    if (const std::optional<Vec3> marked = MarkedPlace()) {
        Tell(fmt::format("reads the ring on the minimap at ({:.1f}, {:.1f})", marked->x, marked->z));
        ClosePopups();
        return Seek(*marked);
    }
    const Vec3 end = PathUIMgr::It()->endPos;
    // A building answers when the hero walks up to it, so one who stands there already steps back first.
    if (Distance(Flat(Hero::GetHeroPosition()), Flat(end)) < 6) Run(Flat(Hero::GetHeroPosition() - end), 0.8);
    Approach("the end of the guide line", end, 2, LongestJourney);
    const Shared<GuidePitchBase> step = UIManager::It()->guideControl->currentGuide;
    if (!step || !Hindrance().empty()) return;
    if (const auto gathering = step.As<GuideTarget_Interact>()) {
        const Ref<InteractiveItem> source = Utility::GetClosest(
            FindObjectsOfType<InteractiveItem>(), end, [&](const Ref<InteractiveItem>& each) {
                return each->MainItemObj() == gathering->itemObj && each->Count > 0;
            });
        if (source && Distance(source->Position(), end) < MarkedPlaceRadius) return Gather(source, 25);
    }
    Idle(random.Range(0.f, 8.f));
}

/// Walks to a marked place, and takes up what is there: the enemy that the card names, or another to fight,
/// or else something to gather.
void RestlessPlayer::Seek(Vec3 place) {
    Approach("the ringed place", place, MarkedPlaceRadius / 2, LongestJourney);
    if (Distance(Flat(Hero::GetHeroPosition()), Flat(place)) > MarkedPlaceRadius || !Hindrance().empty())
        return;
    const auto hunt = UIManager::It()->guideControl->currentGuide.As<GuideTarget_KillEnemy>();
    if (hunt) {
        const Ref<Enemy> named = Utility::GetClosest(LivingEnemies(), place, [&](const Ref<Enemy>& enemy) {
            return enemy->roleObj == hunt->enemyObj;
        });
        if (named && Distance(named->Position(), place) < 2 * MarkedPlaceRadius) return Fight(named);
    }
    const Ref<Enemy> enemy = Utility::GetClosest(LivingEnemies(), place);
    if (enemy && Distance(enemy->Position(), place) < MarkedPlaceRadius) return Hunt(enemy);
    List<Ref<SceneObject>> sources;
    AddObjectsOf<InteractiveItem>(sources);
    std::erase_if(sources, [](const Ref<SceneObject>& source) {
        return source->GetComponent<InteractiveItem>()->Count <= 0;
    });
    const Ref<SceneObject> source = Utility::GetClosest(sources, place);
    if (source && Distance(source->Position(), place) < MarkedPlaceRadius) Visit(source);
}

/// Stands by a source until it is spent, a panel opens or the time is up.
void RestlessPlayer::Gather(Ref<InteractiveItem> source, double seconds) {
    Approach(source->Path(), source->Position(), GatheringDistance, LongestJourney);
    Tell("gathers");
    std::ignore =
        test.RunUntil([&] { return !source || source->Count <= 0 || !Hindrance().empty(); }, seconds);
}

/// Goes to the nearest source of something that the card's goal was seen to cost; false when nothing
/// is wanted, or nothing of it grows on this map.
bool RestlessPlayer::GatherWhatIsWanted() {
    std::erase_if(wanted, [](const PlayerDatas::ItemCountData& cost) {
        return PlayerDataHelper::HasEnoughItems({cost});
    });
    while (!wanted.empty()) {
        const Ref<ItemBaseObj> item = wanted.front().obj;
        const Ref<InteractiveItem> source = Utility::GetClosest(
            FindObjectsOfType<InteractiveItem>(), Hero::GetHeroPosition(),
            [&](const Ref<InteractiveItem>& each) { return each->MainItemObj() == item && each->Count > 0; });
        if (source) {
            Tell("goes for what the card's goal costs");
            Gather(source, 25);
            return true;
        }
        wanted.erase(wanted.begin());
    }
    return false;
}

/// Follows a line that a panel drew, without asking the card, which would draw its own.
void RestlessPlayer::FollowTheLine() {
    --detour;
    Approach("the end of the guide line", PathUIMgr::It()->endPos, 2, LongestJourney);
    Idle(random.Range(0.f, 3.f));
}

void RestlessPlayer::Travel() {
    const List<Ref<OnTriggerMono_SelectType>> gates = FindObjectsOfType<OnTriggerMono_SelectType>();
    if (gates.empty()) return;
    const auto gate = OneOf(gates);
    Approach(gate->Path(), gate->Position(), 0.5f, LongestJourney);
}

/// Keeps running at an enemy, so that the hero never shoots back. That may well be fatal, and at the
/// strongest enemy around, which the player goes a long way to find, it is meant to be.
void RestlessPlayer::Tease() {
    const List<Ref<Enemy>> enemies = LivingEnemies();
    const bool dares = Chance(0.5f);
    const Ref<Enemy> enemy =
        dares ? MostDangerous(enemies) : Utility::GetClosest(enemies, Hero::GetHeroPosition());
    if (!enemy) return;
    Approach(enemy->Path(), enemy->Position(), ShootingDistance, dares ? LongestJourney : LongestWalk);
    Tell(dares ? "dares it" : "teases it");
    const double deadline = Time::RealExact() + (dares ? LongestDare : random.Range(1.f, 25.f));
    while (enemy && !enemy->IsDead() && Hindrance().empty() && Time::RealExact() < deadline) {
        HoldStick(Flat(enemy->Position() - Hero::GetHeroPosition()));
        Wait(0.2);
    }
}

/// Does what a floor of the tower asks for, unless the card waits outside: the card is hidden in the tower,
/// so one who has climbed as far as it asked gives up the run.
void RestlessPlayer::Climb() {
    const Shared<GuidePitchBase> step = UIManager::It()->guideControl->currentGuide;
    if (step && (!step.As<GuideTarget_TowerLevel>() || step->IsFinished()) && Chance(0.05f))
        return LeaveTower();
    const Ref<TowerManager> floor = FindObjectOfType<TowerManager>();
    if (!LivingEnemies().empty()) return Hunt();
    if (!floor->canRecruitSoldiers.empty() && Chance(0.8f)) {
        return Visit(&OneOf(floor->canRecruitSoldiers)->Node());
    }
    const bool shops = floor->towerShop->Node().ActiveSelf() && Chance(0.5f);
    Visit(shops ? &floor->towerShop->Node() : &floor->Transport->Node());
}

void RestlessPlayer::LeaveTower() {
    Tell("gives up the tower, as the card waits outside");
    TapWhenReachable((*TowerManager::affixBtn)->button, 5);
    TapButton(GiveUpText, 5);
    std::ignore = test.RunUntil([] { return static_cast<bool>(FindObjectOfType<TowerEndContent>()); }, 10);
    ClosePopups();
    if (const Ref<TowerEndContent> end = FindObjectOfType<TowerEndContent>()) TapWhenReachable(end->OkBtn, 5);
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
    Hunt(Chance(0.7f) ? Utility::GetClosest(enemies, Hero::GetHeroPosition()) : OneOf(enemies));
}

void RestlessPlayer::Hunt(Ref<Enemy> prey) {
    Approach(prey->Path(), prey->Position(), ShootingDistance, LongestWalk);
    OrderTheAttack();
    Tell("fights");
    std::ignore = test.RunUntil([prey] { return !prey || prey->IsDead() || PopupPanel::IsAnyOpen(); },
                                random.Range(1.f, 10.f));
}

/// Keeps after an enemy and stands to shoot while it is near, until one of them falls. A big one is never
/// reached closer than its bulk, so only one that has drawn well away is followed.
void RestlessPlayer::Fight(Ref<Enemy> prey) {
    Tell("fights " + prey->Path() + " to the end");
    const double deadline = Time::RealExact() + LongestFight;
    const auto over = [prey] { return !prey || prey->IsDead() || PopupPanel::IsAnyOpen(); };
    while (!over() && Hindrance().empty() && Time::RealExact() < deadline) {
        if (Distance(Flat(prey->Position()), Flat(Hero::GetHeroPosition())) > MarkedPlaceRadius) {
            Approach(prey->Path(), prey->Position(), ShootingDistance, LongestWalk);
        } else {
            OrderTheAttack();
            std::ignore = test.RunUntil(over, 2);
        }
    }
}

/// A squad told to hold back neither shoots nor strikes, which one who came to fight sees at once.
void RestlessPlayer::OrderTheAttack() {
    const Ref<Hero> hero = Hero::Instance();
    if (!hero || !hero->Fight_Mode.Value() || hero->team->order_is_attack) return;
    Tell("orders the attack");
    TapWhenReachable(UIManager::It()->GameControllPanel->OrderToggle, 1);
}
