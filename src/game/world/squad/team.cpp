#include "game/world/squad/team.h"

#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/layer_mgr.h"
#include "game/core/startup.h"
#include "game/core/world_space.h"
#include "game/rpg/attribute.h"
#include "game/screens/hud/control_panel.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/joystick.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/units/soldier/soldier_fighting.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/paths/pathfinding_system.h"
#include "game/world/squad/item_drops.h"

namespace {

/// The share of their speed that everybody loses under the attack order.
constexpr float AttackSlowdown = 0.1f;

/// The degrees that a ring of the formation spans, and the share of the gap by which a place may stray.
constexpr int RingArc = 150;
constexpr float RingJitter = 0.2f;
/// Soldiers arrive this far above their places, so that none lands inside a slope.
constexpr float ArrivalHeight = 2;

/// Of the ground circle at scale 1.
constexpr float CircleDiameter = 10.24f;
constexpr Color CircleColor{0, 1, 0, 0.4f};

void AddSpeedBonus(FightRole& role, float share) {
    Attribute& speed = *role.roleAttributes->Item(AttributeType::MoveSpeed);
    speed.SetAddPrecent(speed.AddPrecent() + share);
}

bool IsOnHerosLevel(const Component& thing) {
    return std::abs(thing.Position().y - Hero::GetHeroPosition().y) <= 3;
}

int FreePlaces(const InteractiveItem& item) {
    return item.maxSoldierCount - item.interactingSoldiers.Count();
}

/// The gatherables around the hero that have room for a worker, nearest first.
List<Ref<InteractiveItem>> FindWork(float radius) {
    const Vec3 hero = Hero::GetHeroPosition();
    List<Ref<InteractiveItem>> found;
    for (const Ref<Collider>& collider :
         Physics::OverlapSphere(hero, radius, LayerMask::Of(LayerMgr::interactiveItem()))) {
        const Ref<InteractiveItem> item = collider->GetComponentInParent<InteractiveItem>();
        if (!IsOnHerosLevel(*collider) || !item || FreePlaces(*item) <= 0) continue;

        const float distance = Distance(item->Position(), hero);
        int place = 0;
        while (place < found.Count() && Distance(found[place]->Position(), hero) <= distance) ++place;
        found.Insert(place, item);
    }
    return found;
}

/// Some fighters of one kind, all taken to be like the first. The whole numbers are wide, since a saved level
/// may give a damage at the end of an int's range, and the estimate is only a colour on screen.
struct Company {
    void Add(FightRole& fighter, Ref<FightRole> enemy) {
        if (++size > 1) return;
        damage = std::abs(std::int64_t{fighter.GetDamage(enemy).Damage});
        health = fighter.Total(AttributeType::MaxHp);
    }
    /// The turns that they get in all while they fall one by one.
    std::int64_t Turns() const { return size * (size + 1) / 2; }

    std::int64_t size = 0;
    std::int64_t damage = 0;
    float health = 0;
};

} // namespace

void Team::OnCreate() {
    PathfindingSystem::It();
}

void Team::OnStart() {
    Hero& hero = *Hero::Instance();
    hero.Fight_Mode.Subscribe(this, &Team::OnFightModeChanged);
    orderToggle()->onValueChanged.Add(this, &Team::OnOrderChanged);
    UpdateTipsCircle();
    ComputeCanStandPoints();
    Startup::It()->GameTickAct.Add(this, &Team::OnGameTick);
    OnResourceChange->Raise();
    GameMamager::It()->OnStartGame.Add(this, &Team::RemoveBodies);
    hero.AtHome.Subscribe(this, [this](bool atHome) {
        if (atHome) SoldierCountUpdate();
    });
}

void Team::OnFrame() {
    Reactive<bool>& fightMode = Hero::Instance()->Fight_Mode;
    if (!AimTarget::It()->target()) {
        fightMode.SetValue(false);
    } else if (!GameControllPanel::Stick()->IsPressed()) {
        fightMode.SetValue(true);
    }
}

void Team::OnAfterAnimation() {
    const Ref<Hero> hero = Hero::Instance();
    if (!hero) return;
    Node().SetPosition(hero->Position());
    Node().SetRotation(hero->Rotation());
    if (hero->FighterState() != FighterState::died && !hero->Fight_Mode.Value() && !hero->IsMoving())
        HandOutWork();
}

// Joining and leaving

void Team::AddSolider(Ref<Solider> role) {
    roles.push_back(role);
    if (const auto gathering = role->GetComponent<SoldierAct_Interact>()) act_Interacts.push_back(gathering);
    if (order_is_attack) AddSpeedBonus(*role, -AttackSlowdown);
    OnTeamCountChange.Raise();
}

void Team::SoldierDeath(Ref<Solider> solider) {
    if (roles.Remove(solider) && order_is_attack) AddSpeedBonus(*solider, AttackSlowdown);
    act_Interacts.Remove(solider->GetComponent<SoldierAct_Interact>());
    OnTeamCountChange.Raise();
}

// The formation

void Team::ComputeCanStandPoints() {
    soliderStandPoints.clear();
    for (std::size_t ring = 1; ring < waveCounts.size(); ++ring) {
        const int step = RingArc / waveCounts[ring];
        for (int place = 0; place < waveCounts[ring]; ++place) {
            const int angle = (place % 2 == 0 ? 1 : -1) * step * ((place + 1) / 2);
            const float stray = Random::Range(-RingJitter * waveGap, RingJitter * waveGap);
            const Vec3 direction = AngleAxis(static_cast<float>(angle), Axis::Up) * -Forward();
            soliderStandPoints.push_back(direction * (waveGap * static_cast<float>(ring) + stray));
        }
    }
}

Vec3 Team::StandPoint(int index) const {
    return soliderStandPoints[index % std::max(1, soliderStandPoints.Count())];
}

void Team::ResetSoliderStandPoint() {
    currentUsedIndex = 0;
    for (const Ref<Solider>& role : roles) {
        if (!role) continue;
        const FighterState state = role->FighterState();
        if (state == FighterState::move || state == FighterState::interacting)
            role->SetTeamOffset(UseStandPoint());
    }
}

void Team::Transport() {
    Node().SetPosition(Hero::GetHeroPosition());
    for (const Ref<Solider>& role : roles) {
        role->SetActive(false);
        role->Transport(Node().TransformPoint(role->teamOffsetPos) + Axis::Up * ArrivalHeight);
        role->SetActive(true);
    }
}

// Work

void Team::UpdateTipsCircle() {
    const bool peaceful = !Hero::Instance()->Fight_Mode.Value();
    if (peaceful) TipsCircle->Node().SetLocalScale(Vec3(canInteractRadius / CircleDiameter * 2));
    TipsCircle->SetActive(peaceful);
    TipsCircle->OwnMaterial()->SetColor("_Color0", CircleColor);
}

void Team::HandOutWork() {
    for (const Ref<InteractiveItem>& item : FindWork(canInteractRadius)) {
        if (FreePlaces(*item) > 0) Interact(item);
    }
}

void Team::Interact(Ref<InteractiveItem> item) {
    if (!IsOnHerosLevel(*item) || !Utility::PosInScreen(item->Position()) || item->Count <= 0) return;

    const auto isIdle = [](const Ref<SoldierAct_Interact>& gathering) {
        return gathering->soldier->FighterState() == FighterState::move && !gathering->interactiveItem;
    };
    // Each soldier who is sent takes a place, so the attempts and the places meet halfway.
    for (int attempt = 0; attempt < FreePlaces(*item); ++attempt) {
        const auto gathering = Utility::GetClosest(act_Interacts, item->Position(), isIdle);
        if (!gathering || item->interactingSoldiers.Contains(gathering->soldier)) continue;
        gathering->interactiveItem = item;
        gathering->soldier->SetFighterState(FighterState::interacting);
        ResetSoliderStandPoint();
    }
}

// Fights

Ref<Toggle> Team::orderToggle() const {
    return UIManager::It()->GameControllPanel->OrderToggle;
}

bool Team::CanFight() const {
    return Hero::Instance()->Fight_Mode.Value() && order_is_attack;
}

void Team::OnFightModeChanged(bool fighting) {
    orderToggle()->SetActive(fighting);
    orderToggle()->SetOn(fighting);
    UpdateTipsCircle();
}

void Team::OnOrderChanged(bool attack) {
    if (std::exchange(order_is_attack, attack) != attack) {
        const float change = attack ? -AttackSlowdown : AttackSlowdown;
        for (const Ref<Solider>& role : roles) AddSpeedBonus(*role, change);
        AddSpeedBonus(*Hero::Instance(), change);
    }
    AnalyticsMgr::DesignEvent("order_toggle_click", {{"value", order_is_attack}});
}

List<Ref<FightRole>> Team::GetAttackableTargets(bool excludePuppet) const {
    List<Ref<FightRole>> targets;
    if (!excludePuppet) targets = puppet;
    targets.insert(targets.end(), roles.begin(), roles.end());
    return targets;
}

// The enemy is taken to kill the archers first, then the spearmen and last the hero. Each term is the damage
// that the squad deals while one of those falls.
float Team::ComputeFightValue(Ref<Enemy> target) const {
    Company archers;
    Company melee;
    Company hero;
    for (const Ref<Solider>& role : roles) {
        (role->GetComponent<SoldierAct_ArcherFighting>() ? archers : melee).Add(*role, target);
    }
    hero.Add(*Hero::Instance(), target);

    const float threat = target->GetFightComputeVlaue();
    const auto real = [](std::int64_t whole) { return static_cast<float>(whole); };
    float dealt = 0;
    if (archers.size > 0) {
        dealt = (real(archers.damage) / 1.2f * real(archers.Turns()) +
                 real(archers.size * melee.size * melee.damage) + real(archers.size * hero.damage)) *
                archers.health / threat;
    }
    if (melee.size > 0) {
        dealt +=
            (real(melee.damage * melee.Turns()) + real(melee.size * hero.damage)) * melee.health / threat;
    }
    dealt += hero.health * real(hero.damage) / threat;
    return dealt / target->Total(AttributeType::MaxHp);
}

REFLECT(Team, Component) {
    FIELDS(canInteractRadius, TipsCircle, waveGap, ItemDropEffect_3DPrefab);
    METHODS(ResetTeamSoldiers);
    // The squad lies in no map, so a map's events reach these without a target.
    type.Method("CanUpgradeTribeTipsCheck", +[] { Hero::Squad()->CanUpgradeTribeTipsCheck(); });
    type.Method("FulledTipsCheck", +[] { Hero::Squad()->FulledTipsCheck(); });
}
