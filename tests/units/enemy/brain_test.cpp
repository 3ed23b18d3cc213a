/*
 * Checks how an enemy's fightAction picks a target and a skill, and what it does with them. Some
 * tests line up a squad at fixed distances and step the brain by hand through Attempt; others
 * place an enemy in front of the hero and let the game run. Distances can be read from the z
 * coordinates, with the hero at 0.
 */
#include "engine/content/content.h"
#include "game/units/damagable.h"
#include "game/units/enemy/skills/blast_skills.h"
#include "game/units/hero/aim_target.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"
#include "support/game/enemy_fixture.h"

namespace {

using Rule = EnemyAction_FightWithSkills::SelectTargetType;

class BrainTest : public EnemyArenaTest {
protected:
    /// The soldiers stand 2, 4 and 6 m in front of the enemy, and the hero 20 m.
    void LineUp() {
        EnterWithSquad();
        enemy = SpawnOnPath("raptor", {0, 0, -20}, {{0, 0, -20}});
        enemy->behaviorRange = 30;
        brain = enemy->fightAction;
        for (const Ref<Solider>& soldier : TheHero()->team->roles) {
            squad.push_back(soldier);
            // The soldier is already in the list, so the first lands at -18, the second at -16 and
            // the third at -14.
            soldier->Transport({0, 0, -20 + 2.f * static_cast<float>(squad.Count())});
        }
        squad.push_back(TheHero());
        ASSERT_EQ(squad.Count(), 4);
        // The two fives make a tie that the second rule has to settle.
        const int hate[] = {1, 5, 5, 0};
        for (int i = 0; i < 4; ++i) squad[i]->HateLevel = hate[i];
    }

    /// The place in the squad of the target after one attempt.
    int Attempt() {
        // Clears what would hold back a new attempt: a running attack and the waiting time.
        // Without a target the returned index is -1.
        brain->attacking = false;
        brain->nextAttackTime = 0;
        brain->UpdateActionFunc();
        return squad.IndexOf(brain->attackTarget);
    }

    Ref<Enemy> enemy;
    Ref<EnemyAction_FightWithSkills> brain;
    List<Ref<FightRole>> squad;
};

TEST_F(BrainTest, ChoosesItsTargetByTwoRules) {
    LineUp();
    brain->skills.front()->SetEnabled(false);
    // The second rule settles ties: two soldiers share the highest hate, and nearest takes 1 while
    // random takes 2. The draw of 0.9 picks the last candidate, 3 of the four or the second of
    // two. With none as the first rule, the second, which would give 3, is not used; the nearest
    // is attacked and a message is logged.
    const struct {
        Rule first;
        Rule second;
        int target;
    } cases[] = {
        {Rule::nearest, Rule::random, 0},     {Rule::random, Rule::nearest, 3},
        {Rule::hatedFirst, Rule::nearest, 1}, {Rule::hatedFirst, Rule::random, 2},
        {Rule::hatedLast, Rule::nearest, 3},  {Rule::none, Rule::hatedLast, 0},
    };
    for (const auto& each : cases) {
        brain->FirstSelectTargetType = each.first;
        brain->SecondSelectTargetType = each.second;
        Random::Force({0, 0.9f});
        EXPECT_EQ(Attempt(), each.target) << static_cast<int>(each.first) << static_cast<int>(each.second);
    }
    EXPECT_EQ(Logged("raptor 的攻击目标选定类型不可以为 none"), 1);
}

TEST_F(BrainTest, KeepsALivingTargetAndGoesHomeWithoutOne) {
    LineUp();
    brain->skills.front()->SetEnabled(false);
    enemy->SetFighterState(FighterState::attack);
    brain->attackTarget = squad[2];
    brain->changeAttackRate = 0;
    EXPECT_EQ(Attempt(), 2);

    brain->changeAttackRate = 1;
    // The nearest soldier stands at exactly 2, so no candidate is left, and even a change rate of
    // 1 keeps the old target.
    enemy->behaviorRange = 2;
    EXPECT_EQ(Attempt(), 2) << "nobody is strictly within the range";

    squad[2]->Die({});
    EXPECT_EQ(Attempt(), -1);
    EXPECT_EQ(enemy->FighterState(), FighterState::back);
}

TEST_F(BrainTest, ASkillsOwnRuleKeepsATargetThatMeetsIt) {
    LineUp();
    brain->currentSkill = brain->skills.front();
    brain->currentSkill->OverrideSelectTargetType = Rule::hatedFirst;
    // 2 shares the highest hate and is kept, while 3 has a hate of 0 and gives way to 1.
    for (const auto [before, after] : {std::pair{2, 2}, {3, 1}}) {
        brain->attackTarget = squad[before];
        brain->OverrideSelectTargetFunc();
        EXPECT_EQ(squad.IndexOf(brain->attackTarget), after);
    }
}

TEST_F(BrainTest, TriesTheSkillsInTurnFromTheOneDrawn) {
    EnterAsDummy();
    // The bite comes first and needs 3.3 m or less, and the dash 3.5 m or more.
    for (const auto [distance, draw, skill] : {std::tuple{2.f, 0.9f, 0}, {6.f, 0.1f, 1}, {3.46f, 0.5f, -1}}) {
        enemy = Spawn("ramhead", {0, 0, -distance});
        brain = enemy->fightAction;
        brain->skills.front().As<EnemySkill_Attack>()->checkCanAttack.maxRadius = 2.5f;
        Random::Force({draw});
        brain->WantToAttack(TheHero());
        EXPECT_EQ(brain->skills.IndexOf(brain->currentSkill), skill) << distance;
        EXPECT_EQ(brain->attacking, skill >= 0);
        EXPECT_EQ(brain->nextAttackTime, Time::Game() + brain->gap);
    }
}

TEST_F(BrainTest, ClosesInAndMarksItsTargetEvenWithoutSkills) {
    EnterAsDummy();
    enemy = Spawn("raptor", {0, 0, -8});
    enemy->fightAction->skills.clear();
    // The weights belong to the skills, so both lists are emptied together.
    enemy->fightAction->weights.clear();
    RunSeconds(4);
    EXPECT_NEAR(Magnitude(Flat(enemy->Position())), enemy->bodySize + 1, 0.2f);
    EXPECT_TRUE(AimTarget::It()->AvaliableTarget.Contains(enemy->AvaliableTargets.front()));
    const Ref<SceneObject> flag = FindObject("targetFlagGo");
    EXPECT_NEAR(flag->Position().y - TheHero()->Position().y, 3.2f, 0.01f);

    Destroy(enemy->Node());
    RunFrames(2);
    EXPECT_FALSE(flag);
}

TEST_F(BrainTest, ADecoyDrawsOrdinaryEnemiesButNoBoss) {
    EnterAsDummy();
    const Ref<FightRole> decoy =
        Instantiate(Content::Load<FightRole>("templates/spells/decoy"), Vec3{0, 1, -8}, Quat{});
    // Two go for the nearest and two for the most hated, and the decoy is both.
    for (const char* kind : {"raptor", "ramhead", "plateback", "magma_rex"}) {
        enemy = Spawn(kind, {0, 0, -16});
        enemy->TryToAttack();
        RunFrames();
        EXPECT_EQ(enemy->fightAction->attackTarget == decoy, !enemy->isBoss) << kind;
        Destroy(enemy->Node());
    }

    enemy = Spawn("raptor", {0, 0, -13});
    enemy->TryToAttack();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(enemy->currentHitedRole); }));
    EXPECT_TRUE(enemy->currentHitedRole == decoy);
}

TEST_F(BrainTest, TheBossUsesOnlyItsWeaponUntilThatBreaks) {
    EnterAsDummy();
    enemy = Spawn("crystal_rex", {0, 0, -10});
    const auto boss = enemy->fightAction.As<EnemyAction_TRexFightAI>();
    // Fetched now, because the point leaves the list when the weapon breaks.
    const Ref<EnemyBeAttackPos> weaponPoint = enemy->AvaliableTargets.back();
    const auto usesOtherSkill = [&] {
        return boss->currentSkill && boss->currentSkill != boss->weaponAttack;
    };
    EXPECT_FALSE(RunUntil(usesOtherSkill, 10));
    EXPECT_GE(HeroWounds(), 80);

    // The weapon breaks at 720 in all, so this leaves it one point. That point is taken in the
    // middle of an attack, which must end there without wounding the hero again.
    boss->weaponDamagable->OnHited.Raise(-719);
    ASSERT_TRUE(RunUntil([] { return Shows("crystal_shell"); }));
    const int wounds = HeroWounds();
    boss->weaponDamagable->OnHited.Raise(-1);
    EXPECT_FALSE(boss->attacking);
    EXPECT_FALSE(AimTarget::It()->AvaliableTarget.Contains(weaponPoint));
    EXPECT_EQ(enemy->AvaliableTargets.Count(), 1);
    EXPECT_TRUE(Shows("LightningExplosionPink"));

    RunSeconds(1);
    EXPECT_FALSE(Shows("crystal_shell"));
    EXPECT_EQ(HeroWounds(), wounds);
    ASSERT_TRUE(RunUntil(usesOtherSkill));
    EXPECT_FALSE(RunUntil([&] { return !usesOtherSkill(); }, 15));
}

} // namespace
