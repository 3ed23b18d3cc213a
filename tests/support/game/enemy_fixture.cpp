/*
 * Builds a small arena scene and puts enemies into it under controlled conditions. The constructor
 * registers the scene, one of the Enter methods then starts the game on it, and only after that
 * can enemies be spawned. The tests change live game objects directly: they zero random
 * attributes, switch skills on or off and stretch timers, so that what remains is the behaviour
 * under test.
 */
#include "support/game/enemy_fixture.h"

#include "engine/content/content.h"
#include "game/core/game_manager.h"
#include "game/units/enemy/skills/enemy_skill.h"
#include "game/units/hero/aim_target.h"
#include "game/world/squad/team.h"

namespace {

// Longer than a test runs, so a wait of this length does not end within it.
constexpr float Never = 1e6f;

void AllotArchers(int count) {
    // The entry is copied, changed and set back, so its other fields keep their values.
    PlayerDatas::SoldierData archers = PlayerDatas::It().SoldierDatas->Get("archer_1");
    archers.pitch_count = count;
    PlayerDatas::It().SoldierDatas->Set("archer_1", archers);
}

} // namespace

EnemyArenaTest::EnemyArenaTest() {
    AddFile("scenes/1.json", R"({ "children": {
        "Map": { "MapCommonIni": { "mapTitleID": 2600 }, "NavigationMesh": { "bake": { "cellSize": 1 } } },
        "Floor": {
            "from": "templates/maps/common/floor", "position": [0, 0, -30], "scale": [90, 1, 80],
            "MeshRenderer": { "shape": "Plane", "color": "#7FC24E" }
        },
        "Sun": { "rotation": [52, -35, 0], "Light": {} },
        "Landing": { "TransportPoint": {} }
    } })");
}

void EnemyArenaTest::EnterAsDummy() {
    StartPlaying([] { AllotArchers(0); });
    PutHeroAt({});
    AimTarget::It()->SetEnabled(false);

    const RoleAttributes& attributes = *TheHero()->roleAttributes;
    // HeroWounds subtracts the current health from HeroHealth, so maximum and current health must
    // both start there: 9940 left then reads as 60 lost.
    attributes[AttributeType::MaxHp]->SetBase(HeroHealth);
    attributes[AttributeType::Miss]->SetBase(0);
    attributes[AttributeType::Defense]->SetBase(0);
    TheHero()->SetCurrentHealth(HeroHealth);
    TheHero()->recoveryTimer = -Never;
}

void EnemyArenaTest::EnterWithSquad() {
    StartPlaying([] { AllotArchers(3); });
    PutHeroAt({});
}

Ref<Enemy> EnemyArenaTest::Spawn(const std::string& kind, Vec3 position) {
    // The negated position points back at the origin: from (0, 0, 8) the enemy looks along (0, 0,
    // -8). A position at the origin itself would give no direction.
    const Ref<Enemy> enemy = PlaceEnemy(kind, position, LookRotation(-Flat(position)));
    enemy->roleAttributes->Item(AttributeType::Miss)->SetBase(0);
    enemy->roleAttributes->Item(AttributeType::Crit)->SetBase(0);
    return enemy;
}

Ref<FightRoleSpawnPoint> EnemyArenaTest::MakeSpawnPoint(const std::string& kind, Vec3 position) {
    const Ref<SceneObject> place = SceneObject::Create("SpawnPoint");
    place->SetPosition(position);
    const auto point = place->AddComponent<FightRoleSpawnPoint>();
    point->enemyObj = Content::Load<EnemyObj>("assets/enemies/" + kind);
    return point;
}

Ref<Enemy> EnemyArenaTest::SpawnOnPath(const std::string& kind, Vec3 position, const List<Vec3>& path) {
    const Ref<FightRoleSpawnPoint> point = MakeSpawnPoint(kind, position);
    point->paths.clear();
    for (const Vec3 stop : path) {
        point->paths.push_back(SceneObject::Create("Stop", point->Node()));
        point->paths.back()->SetPosition(stop);
    }
    // The path has to be complete before this call, which makes the enemy that is read from
    // Spawned below.
    point->Create();
    return point->Spawned.As<Enemy>();
}

void EnemyArenaTest::ReleaseOnly(Ref<Enemy> enemy, Ref<EnemySkill> skill) {
    // Disabling the other skills leaves the brain just this one to choose.
    for (const Ref<EnemySkill>& each : enemy->fightAction->skills) each->SetEnabled(each == skill);
    enemy->wakeDistance = 0;
    enemy->fightAction->gap = Never;
    enemy->SetFighterState(FighterState::attack);
    RunFrames();
    // A fatal assertion needs a function that returns void, which is why this check is not in the
    // Release template. It leaves only this method, so Release still returns the skill.
    ASSERT_TRUE(enemy->fightAction->currentSkill == skill) << "the skill refused";
}

bool EnemyArenaTest::RunUntilFinished(Ref<Enemy> enemy, double timeLimit) {
    return RunUntil([enemy] { return !enemy->fightAction->attacking; }, timeLimit);
}

void EnemyArenaTest::Hurt(Ref<Enemy> enemy, int damage) {
    enemy->OnHurt(Ref<FightRole>(), Vec3{}, enemy->Position(), DamageData::Default(damage));
}
