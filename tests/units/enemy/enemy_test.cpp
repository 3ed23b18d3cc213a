/*
 * Puts enemies into an arena with the hero and checks how they take their stats, notice the hero,
 * wake, heal, answer hits and die. A test enters through the fixture, spawns enemies by name, then
 * sets states by hand or lets game time run before it compares. The map level and tower floor in
 * PlayerDatas are shared input that counts at the spawn, so they are set first. Many distances lie
 * just inside or outside a limit, and moving a spawn by half a unit can change what a test proves.
 */
#include <limits>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/screens/head/enemy_bars.h"
#include "game/units/enemy/bomb_enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/world/items/items.h"
#include "support/game/enemy_fixture.h"

namespace {

using EnemyTest = EnemyArenaTest;

TEST_F(EnemyTest, TakesTheRowOfTheMapLevelOrTheTowerFloor) {
    EnterAsDummy();
    const Ref<Enemy> first = Spawn("raptor", {0, 0, -30});
    PlayerDatas::It().CurrentMapLevel->SetValue(2);
    PlayerDatas::It().TowerData->Value()->currentLevel = 2;
    const Ref<Enemy> second = Spawn("raptor", {5, 0, -30});
    const Ref<Enemy> climber = Spawn("tower/raptor", {10, 0, -30});

    // The first raptor was spawned before the map level changed and keeps its 120 health; a later
    // change does not reach enemies that already exist.
    EXPECT_EQ(first->currentHealth(), 120);
    EXPECT_EQ(second->currentHealth(), 360);
    EXPECT_EQ(second->Level, 11);
    // Floors count from 0 and rows from 1, so currentLevel 2 selects the row with index 3. The
    // label still shows 11, the level that map level 2 gives, although the climber's own Level is
    // 1.
    EXPECT_EQ(climber->PropertyData.index, 3);
    EXPECT_EQ(climber->Level, 1);
    EXPECT_EQ(climber->headUI->lvT->GetText(), "Lv.11");
}

TEST_F(EnemyTest, AMapLevelOrFloorAtTheEndOfItsRangeHasNoRowAndALevelAtTheEnd) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    EnterAsDummy();
    const Ref<EnemyObj> raptor = Content::Load<EnemyObj>("assets/enemies/raptor");
    const Ref<EnemyObj> climber = Content::Load<EnemyObj>("assets/enemies/tower/raptor");
    // The upper end stays at Most instead of wrapping round, while the lower end stops one above
    // Least. A row lookup has no such fallback and throws for both values.
    for (const auto [saved, level] : {std::pair{Most, Most}, {Least, Least + 1}}) {
        PlayerDatas::It().CurrentMapLevel->SetValue(saved);
        PlayerDatas::It().TowerData->Value()->currentLevel = saved;
        EXPECT_EQ(raptor->WorldLevel(), level);
        EXPECT_THROW(raptor->CurrentRow(), std::out_of_range);
        EXPECT_THROW(climber->CurrentRow(), std::out_of_range);
    }
}

TEST_F(EnemyTest, SeesAheadAndHearsARunningHero) {
    EnterAsDummy();
    // With lookAway 0 the enemy faces the hero. The pairs bracket the limits: sight reaches just
    // under 9 units and between 44 and 46 degrees to a side, and a hero at pace 0.5 is heard from
    // 4.4 units behind but not from 4.6. In the last case the hero is near and straight ahead, yet
    // 3.5 units lower.
    const struct {
        const char* name;
        Vec3 position;
        float lookAway;
        float pace;
        bool wakes;
    } cases[] = {
        {"in view", {0, 0, -8.9f}, 44, 0, true},
        {"at the limit", {0, 0, -9}, 0, 1, false},
        {"beside a still hero", {0, 0, -2}, 46, 0, false},
        {"a slow hero far behind", {0, 0, -4.6f}, 180, 0.5f, false},
        {"a slow hero close behind", {0, 0, -4.4f}, 180, 0.5f, true},
        {"too far below", {0, 3.5f, -2}, 0, 1, false},
    };
    for (const auto& each : cases) {
        const Ref<Enemy> enemy = Spawn("raptor", each.position);
        enemy->Node().SetRotation(Euler(0, each.lookAway, 0));
        TheHero()->InputMove = {each.pace, 0};
        enemy->OnFrame();
        EXPECT_EQ(enemy->FighterState() == FighterState::attack, each.wakes) << each.name;
        // The old enemy has to be gone before the next case spawns its own near the same hero.
        Destroy(enemy->Node());
        RunFrames();
    }
}

TEST_F(EnemyTest, IgnoresAHeroOutsideItsTerritory) {
    EnterAsDummy();
    const Ref<Enemy> enemy = SpawnOnPath("raptor", {0, 0, -21}, {{0, 0, -4}});
    // The path leads to within 4 units of the hero, well inside the sight range, but the hero is
    // 21 units from the enemy's birth place. Staying in the move state shows that the territory
    // outweighs sight.
    ASSERT_TRUE(RunUntil([&] { return enemy->Position().z > -5.5f; }, 15));
    RunSeconds(1);
    EXPECT_EQ(enemy->FighterState(), FighterState::move);
}

TEST_F(EnemyTest, ASleeperWakesThroughItsAnimationEveryTime) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("greymane", {0, 0, -5});
    for (int time = 0; time < 2; ++time) {
        RunSeconds(0.6);
        EXPECT_NE(enemy->FighterState(), FighterState::attack);
        ASSERT_TRUE(RunUntil([&] { return enemy->FighterState() == FighterState::attack; }, 4));
        // Sent back by hand, the enemy has to pass through the waking again, so the second round
        // also finds it not attacking after 0.6 seconds.
        enemy->SetFighterState(FighterState::back);
    }
}

// The enemy asks for the waking in every frame until it attacks, and a second one would cut that attack
// short.
TEST_F(EnemyTest, ASleeperWakesOnlyOnce) {
    EnterAsDummy();
    for (const char* kind : {"greymane", "clubtail"}) {
        const Ref<Enemy> enemy = Spawn(kind, {0, 0, -3});
        // The listener holds its own share of the counter, so the count does not depend on how
        // long the enemy or its listeners live.
        const auto wakings = MakeShared<int>(0);
        enemy->AnimationCompleteAct.Add(enemy, [wakings](AnimEventType type, int) {
            if (type == AnimEventType::wake) ++*wakings;
        });
        RunSeconds(4);
        EXPECT_EQ(*wakings, 1) << kind;
        Destroy(enemy->Node());
    }
}

TEST_F(EnemyTest, RegeneratesOnlyWhileItWalks) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("raptor", {0, 0, -30});
    Hurt(enemy, 60);
    RunSeconds(2.1);
    // From 60 of 120 health, 2.1 seconds of walking bring two points. The extra tenth keeps the
    // check clear of the moment of the second one.
    EXPECT_EQ(enemy->currentHealth(), 62);
    EXPECT_FLOAT_EQ(enemy->headUI->fg->FillAmount(), 62.f / 120);

    enemy->SetFighterState(FighterState::idle);
    RunSeconds(2);
    EXPECT_EQ(enemy->currentHealth(), 62);
}

TEST_F(EnemyTest, AnswersHits) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("raptor", {0, 0, -20.5f});
    const Ref<FightRole> hero = TheHero();
    hero->roleAttributes->Item(AttributeType::BackDamageRadio)->SetBase(1.5f);
    DamageData hit = DamageData::Default(11);

    // A hit along Axis::Back meets the front and costs the plain 11, so 120 becomes 109. At 20.5
    // units the hero is still out of range, and the enemy does not turn on it.
    enemy->OnHurt(hero, Axis::Back, {}, hit);
    EXPECT_EQ(enemy->currentHealth(), 109);
    EXPECT_EQ(enemy->FighterState(), FighterState::move) << "the hero is beyond its range";

    // The range now covers the hero, so the next two hits fail to wake the enemy for their own
    // reasons: one is a miss, the other comes from the surroundings with a level below
    // AvoidHurtingLevel.
    enemy->behaviorRange = 21;
    hit.isMiss = true;
    enemy->OnHurt(hero, Axis::Forward, {}, hit);
    hit.isMiss = false;
    enemy->OnHurt_FromEnvir(enemy->AvoidHurtingLevel - 1, {}, {}, hit);
    EXPECT_EQ(enemy->currentHealth(), 109);
    EXPECT_EQ(enemy->FighterState(), FighterState::move);

    enemy->OnHurt(hero, Axis::Forward, {}, hit);
    // The back factor of 1.5 makes 16.5 of the 11, of which 16 are taken: 109 - 16 = 93.
    EXPECT_EQ(enemy->currentHealth(), 93) << "from behind";
    EXPECT_TRUE(Shows("backhitvfx"));
    EXPECT_EQ(enemy->FighterState(), FighterState::attack);
    EXPECT_EQ(enemy->GetDamage(hero).Damage, 0) << "it has released no skill yet";
}

TEST_F(EnemyTest, DropsFromASecondAfterItsDeathEvenIfTheBodyGoesMeanwhile) {
    EnterAsDummy();
    for (const char* item : {"wood", "food", "mineral", "dragonbone"}) SetItemCount(item, 0);
    const Ref<Enemy> enemy = Spawn("raptor", {0, 0, -30});
    enemy->isElite = true;
    enemy->PropertyData.DropDatas = {{Item("dragonbone"), 9}};
    // An elite uses this list in place of DropDatas, so the dragonbone must not appear. The 0
    // makes the mineral entry fail each time.
    enemy->PropertyData.DropDatas_IsElite = {{Item("wood"), 3}, {Item("mineral"), 5, 0}, {Item("food"), 4}};

    Kill(enemy);
    // A blow to the dead body must not report a second kill.
    Hurt(enemy, 1);
    EXPECT_FALSE(enemy->headUI);
    EXPECT_EQ(Sent("killed").Count(), 1);
    RunSeconds(0.95);
    EXPECT_EQ(ItemCount("wood"), 0);
    // The wood arrives between 0.95 and 1.1 seconds after the death, the food between 1.1 and
    // 1.25. The body is destroyed between the two, so the remaining drops cannot depend on it.
    RunSeconds(0.15);
    EXPECT_EQ(ItemCount("wood"), 3);
    EXPECT_EQ(ItemCount("food"), 0);

    Destroy(enemy->Node());
    RunSeconds(0.15);
    EXPECT_EQ(ItemCount("food"), 4) << "a failed entry costs no wait";
    EXPECT_EQ(ItemCount("mineral") + ItemCount("dragonbone"), 0);
}

TEST_F(EnemyTest, OneWithoutAnAssetDiesQuietly) {
    EnterWithSquad();
    const auto prefab = Content::Load<SceneObject>("templates/enemies/bosses/plateback");
    // Instantiating the template directly bypasses Spawn(), which leaves the enemy without its
    // asset. The test deals no blow itself; the squad has 20 seconds to bring it down.
    const auto enemy = Instantiate(prefab, {0, 0, -8}, Quat{})->GetComponent<Enemy>();
    ASSERT_TRUE(RunUntil([&] { return enemy->IsDead(); }, 20));
    RunSeconds(2);
    EXPECT_TRUE(Sent("killed").empty());
}

TEST_F(EnemyTest, TheBombBlowsUpTheSquadUnlessItIsKilled) {
    EnterAsDummy();
    const auto defused = Spawn("fire_cone", {3, 0, -30}).As<Affix_火锥>();
    const auto bomb = Spawn("fire_cone", {0, 0, -30}).As<Affix_火锥>();
    RunSeconds(1);
    EXPECT_TRUE(AimTarget::It()->TargetEnemy() == bomb);
    EXPECT_TRUE(bomb->headUI->lvT->GetText().starts_with("爆炸倒计时:"));

    // Even a miss defuses this enemy, provided its damage covers the whole health.
    DamageData miss = DamageData::Default(defused->currentHealth());
    miss.isMiss = true;
    defused->OnHurt(TheHero(), {}, {}, miss);
    // One second has already passed, so this stops 0.1 seconds before the end of lifeTime, and the
    // next run goes 0.1 seconds beyond it.
    RunSeconds(bomb->lifeTime - 1.1);
    EXPECT_FALSE(defused);
    EXPECT_EQ(HeroWounds(), 0);

    RunSeconds(0.2);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(HeroWounds(), 3000);
    // Both enemies are gone, but only one kill is reported: blowing up does not count as being
    // killed.
    EXPECT_EQ(Sent("killed").Count(), 1);
}

} // namespace
