#pragma once

#include "game/rpg/attribute.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/fight_action.h"
#include "game/units/enemy/spawners.h"
#include "game/units/hero/hero.h"
#include "support/game/game_fixture.h"

/// The real game on a bare floor in place of the first map.
class EnemyArenaTest : public GameTest {
public:
    static constexpr int HeroHealth = 10000;

    EnemyArenaTest();

    /// The hero stands alone at the origin. He neither attacks, evades, defends nor heals, so each point of
    /// health that he loses is an enemy's.
    void EnterAsDummy();
    /// The hero comes with three archers, and all of them fight.
    void EnterWithSquad();
    static int HeroWounds() { return HeroHealth - TheHero()->currentHealth(); }

    /// An enemy of assets/enemies without a spawn point, which faces the origin and evades nothing.
    Ref<Enemy> Spawn(const std::string& kind, Vec3 position);
    /// A spawn point for that kind, without a path yet and with the default band.
    static Ref<FightRoleSpawnPoint> MakeSpawnPoint(const std::string& kind, Vec3 position);
    /// An enemy whose spawn point is where it stands, with these places as its path.
    Ref<Enemy> SpawnOnPath(const std::string& kind, Vec3 position, const List<Vec3>& path);

    /// Makes the enemy fight with that skill alone, and returns in the frame of the release. The enemy then
    /// makes no second attempt.
    template <class Skill>
    Ref<Skill> Release(Ref<Enemy> enemy) {
        const Ref<Skill> skill = enemy->GetComponent<Skill>();
        ReleaseOnly(enemy, skill);
        return skill;
    }
    /// Waits until the skill has told the brain that it is over.
    [[nodiscard]] bool RunUntilFinished(Ref<Enemy> enemy, double timeLimit = 10);

    /// A hit from nobody.
    static void Hurt(Ref<Enemy> enemy, int damage);
    static void Kill(Ref<Enemy> enemy) { Hurt(enemy, enemy->currentHealth()); }
    /// Whether an object of that name is active in the loaded scenes.
    static bool Shows(std::string_view name) { return static_cast<bool>(FindObject(name)); }

private:
    void ReleaseOnly(Ref<Enemy> enemy, Ref<EnemySkill> skill);
};
