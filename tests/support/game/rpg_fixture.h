#pragma once

#include "engine/content/content.h"
#include "game/rpg/attribute.h"
#include "game/rpg/equipment_obj.h"
#include "game/units/hero/hero.h"
#include "support/game/game_fixture.h"

class Enemy;
class Solider;

/// A unit of 100 health that does nothing but take hits, and never evades one.
class Dummy final : public FightRole {
public:
    static Ref<Dummy> Create();

    using FightRole::OnHurt;
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;
    void OnDestroy() override;

    DamageData lastHit;
};

/// The real game, with helpers for stats and equipment.
class RpgTest : public GameTest {
public:
    /// One of the game's conditions, affixes, buffs or packages, by its path under "assets/rpg".
    template <class T>
    static Ref<T> Asset(const std::string& path) {
        return Content::Load<T>("assets/rpg/" + path);
    }

    static Ref<EquipmentObj> Gear(const std::string& saveKey) { return EquipmentObj::Find(saveKey); }
    /// Saves a piece without announcing it. Its affixes are pairs of a name in "affixes" and a strength.
    static int OwnPiece(const std::string& saveKey, int baseValue,
                        const List<std::pair<std::string, float>>& affixes = {});
    /// Puts a piece on, or with -1 takes one off, without the screen.
    static void Wear(EquipmentType type, int index);

    static List<Ref<Solider>> Soldiers();
    /// A few steps ahead of the hero, with more health than a test can take from it.
    static Ref<Enemy> SpawnToughRaptor(bool elite);
    /// The total of every attribute that the unit has, but its current health.
    static List<float> StatsOf(Ref<FightRole> unit);
    /// What the formula makes of a plain hit of that size.
    static int Strike(Ref<FightRole> attacker, Ref<FightRole> target, int damage);
    static void Kill(Ref<FightRole> unit);
    /// The visual effects of affixes and buffs that exist.
    static int EffectCount();
};

void ExpectSameStats(const List<float>& actual, const List<float>& expected);
