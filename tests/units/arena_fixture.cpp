/*
 * Sets the stage for the unit tests: it writes templates for a floor, a wall, a puppet and an
 * enemy, starts the game with a small save, and puts the hero on the floor at Centre. The
 * templates are added on construction, before EnterArena starts the game, and the tests place
 * their units after it.
 */
#include "units/arena_fixture.h"

#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "game/save/player_datas.h"

ArenaTest::ArenaTest() {
    AddFile("templates/arena.json", R"({ "bundle": {
      "floor": { "layer": "map_static", "BoxCollider": { "size": [200, 2, 200], "center": [0, -1, 0] },
                 "MeshRenderer": { "shape": "Plane", "size": 200, "color": "#7fbf50" } },
      "wall": { "layer": "map_static", "BoxCollider": { "size": [10, 6, 1] } },
      "unit": {
        "abstract": true, "CharacterController": { "center": [0, 1.08, 0] }, "ActionFSM": {},
        "children": {
          "Body": { "layer": "enemy_body", "position": [0, 1.2, 0], "SphereCollider": { "radius": 0.7 }, "Damagable": {} }
        }
      },
      "puppet": { "from": "templates/arena/unit", "Puppet": {} },
      "enemy": {
        "from": "templates/arena/unit", "layer": "enemy",
        "Enemy": { "AvaliableTargets": ["./Aim"], "wakeDistance": 0, "autoAddHealthSpeed": 0, "bodySize": 1 },
        "children": { "Aim": { "position": [0, 1.2, 0], "EnemyBeAttackPos": {} } }
      }
    } })");
}

void ArenaTest::EnterArena(const std::function<void()>& prepareSave) {
    // The caller's prepareSave runs last, so a test can override the two records set here.
    StartPlaying([&] {
        PlayerDatas::It().PeopleCount->SetValue(0);
        PlayerDatas::It().SoldierDatas->Set("archer_1", {.level = 1, .pitch_count = 0});
        if (prepareSave) prepareSave();
    });
    player.NudgeStick();
    hero = TheHero().As<Hero_Archer>();
    marker = AimTarget::It();
    Set(hero, AttributeType::Miss, 0);
    Set(hero, AttributeType::Crit, 0);
    Set(hero, AttributeType::BackDamageRadio, 1);

    // The floor comes before the hero, who needs it to stand on. Its box is 2 high around -1, so
    // the top lies at height 0.
    Place("templates/arena/floor", {});
    PutHeroAt(Centre);
    hero->Node().SetRotation({});
}

Ref<SceneObject> ArenaTest::Place(const std::string& path, Vec3 place, float yaw) {
    return Instantiate(Content::Load<SceneObject>(path), Centre + place, Euler(0, yaw, 0));
}

Ref<Puppet> ArenaTest::AddPuppet(Vec3 place) {
    const Ref<Puppet> puppet = Place("templates/arena/puppet", place)->GetComponent<Puppet>();
    Set(puppet, AttributeType::Miss, 0);
    return puppet;
}

Ref<Enemy> ArenaTest::AddEnemy(Vec3 place) {
    const Ref<Enemy> enemy = Place("templates/arena/enemy", place, 90)->GetComponent<Enemy>();
    Set(enemy, AttributeType::Miss, 0);
    // Sets only the maximum. Tests rely on the current health following it, as a first loss of 20
    // leaves 980.
    Set(enemy, AttributeType::MaxHp, 1000);
    return enemy;
}

void ArenaTest::Set(Ref<FightRole> unit, AttributeType type, float value) {
    unit->roleAttributes->Item(type)->SetBase(value);
}

// Lets a template create a Puppet by its name.
REFLECT(Puppet, FightRole) {}
