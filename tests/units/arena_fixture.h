#pragma once

#include "game/rpg/attribute.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero_archer.h"
#include "support/game/game_fixture.h"

/// A unit that only notes the hits it takes.
class Puppet final : public FightRole {
public:
    struct Hit {
        Ref<FightRole> releaser;
        Vec3 direction;
        DamageData damage;
    };

    using FightRole::OnHurt;
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override {
        hits.push_back({releaser, hitDir, damage});
    }

    List<Hit> hits;
};

/// The real game, with the hero alone on a bare floor far from the map. Nobody evades or hits critically.
class ArenaTest : public GameTest {
protected:
    static constexpr Vec3 Centre{400, 0, 0};

    ArenaTest();
    void EnterArena(const std::function<void()>& prepareSave = {});

    // Places are given from the centre.

    Ref<SceneObject> Place(const std::string& path, Vec3 place, float yaw = 0);
    Ref<Puppet> AddPuppet(Vec3 place);
    /// One with 1000 health and no behaviour, whose side faces the centre.
    Ref<Enemy> AddEnemy(Vec3 place);

    static void Set(Ref<FightRole> unit, AttributeType type, float value);
    static int Lost(Ref<FightRole> unit) {
        return ToInt(unit->Total(AttributeType::MaxHp)) - unit->currentHealth();
    }
    /// Keeps the hero from shooting by itself.
    void HoldFire() { hero->attackGapTimer = 1e6f; }

    Ref<Hero_Archer> hero;
    Ref<AimTarget> marker;
};
