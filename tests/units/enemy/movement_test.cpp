/*
 * Checks how enemies move when they are not fighting, and when spawn points and spawners create
 * them. Movement tests give an enemy a path or none, let time run and compare its place on the
 * ground; spawn tests vary the hero's distance, the cooldowns and the deaths. The fighter state
 * steers both the patrol and the way home, so several tests set it by hand. Time limits and waits
 * are tuned to the speeds and pauses of the enemies they use.
 */
#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "game/units/enemy/move_actions.h"
#include "support/game/enemy_fixture.h"

namespace {

using MovementTest = EnemyArenaTest;
using SpawnTest = EnemyArenaTest;

// Compares places on the ground only, so height does not matter. The tolerance of 1.1 allows for
// an enemy that turns to its next stop a little before it reaches this one.
bool IsAt(Ref<Enemy> enemy, Vec3 place) {
    return Magnitude(Flat(enemy->Position() - place)) < 1.1f;
}

TEST_F(MovementTest, APatrolGoesRoundItsPathAndStandsStillWithoutOne) {
    EnterAsDummy();
    const List<Vec3> path{{5, 0, -30}, {0, 0, -36}, {-5, 0, -30}};
    const Ref<Enemy> enemy = SpawnOnPath("raptor", {0, 0, -30}, path);
    const Ref<Enemy> stray = Spawn("raptor", {20, 0, -30});
    // The final 0 proves that the path closes on itself: after the third stop the enemy crosses 10
    // units back to the first, the longest leg that has to fit into 6 seconds.
    for (const int stop : {0, 1, 2, 0}) {
        ASSERT_TRUE(RunUntil([&] { return IsAt(enemy, path[stop]); }, 6)) << stop;
    }
    EXPECT_TRUE(IsAt(stray, {20, 0, -30}));
}

TEST_F(MovementTest, AWandererStrollsUntilItsStateEnds) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("spitter", {0, 0, -40});
    const auto wander = enemy->GetComponent<EnemyAction_Patrol_Random>();
    EXPECT_TRUE(RunUntil([&] { return !IsAt(enemy, {0, 0, -40}); }, 30));

    enemy->SetFighterState(FighterState::idle);
    // The goal is taken after the state has ended. A wanderer that kept choosing new goals in the
    // idle state would change it within the 8 seconds.
    const Vec3 goal = wander->endPos();
    RunSeconds(8);
    EXPECT_EQ(wander->endPos(), goal);
}

TEST_F(MovementTest, TheLeashSendsAnEnemyToItsFirstPathPointAndAStrayToItsBirthPlace) {
    EnterAsDummy();
    const Ref<Enemy> enemy = SpawnOnPath("raptor", {0, 0, -40}, {{6, 0, -40}, {0, 0, -46}});
    const Ref<Enemy> stray = Spawn("raptor", {20, 0, -30});
    RunFrames();
    // This lies 21 units from the birth place, which is beyond the leash. The stray is moved by
    // only 6 units, so it has to be sent back by hand.
    enemy->Transport({0, 0, -19});
    stray->Transport({20, 0, -24});
    stray->SetFighterState(FighterState::back);
    RunFrames();
    EXPECT_EQ(enemy->FighterState(), FighterState::back);
    // An attempt to attack must not break off the way home.
    enemy->TryToAttack();

    ASSERT_TRUE(RunUntil([&] { return enemy->FighterState() != FighterState::back; }, 20));
    EXPECT_EQ(enemy->FighterState(), FighterState::move);
    // The first path point is 6 units from the birth place, far more than IsAt() tolerates, so the
    // two destinations cannot be confused.
    EXPECT_TRUE(IsAt(enemy, {6, 0, -40}));
    EXPECT_TRUE(IsAt(stray, {20, 0, -30}));
}

TEST(FlightCurve, LeansTowardTheLowerEnd) {
    const auto control = EnemyAction_Pterodactyl::ControlPoint;
    // The middle between the ends is at x = 10; the control point lies 2.5 closer to the lower
    // end. Swapping the ends gives the same point, so a flight up and a flight down share one
    // curve.
    EXPECT_EQ(control({0, 0, 0}, {20, 10, 0}), Vec3(7.5f, 17.5f, 0));
    EXPECT_EQ(control({20, 10, 0}, {0, 0, 0}), Vec3(7.5f, 17.5f, 0));
    // A vertical flight has no side to lean to and only rises. One without length returns its own
    // point, so no division by zero may spoil the result.
    EXPECT_EQ(control({1, 0, 1}, {1, 4, 1}), Vec3(1, 8, 1));
    EXPECT_EQ(control({1, 2, 3}, {1, 2, 3}), Vec3(1, 2, 3));
}

TEST_F(MovementTest, AFlyerHopsToItsNextPointWhenTheHeroIsAbout) {
    EnterAsDummy();
    const Ref<Enemy> enemy = SpawnOnPath("skimmer", {0, 0, -25}, {{0, 0, -25}, {0, 0, -37}});
    RunSeconds(1);
    EXPECT_EQ(enemy->FighterState(), FighterState::idle);

    // The hero comes from 25 units away to 13, which starts the hop. After 0.9 seconds the enemy
    // has not left its place, after 2.5 it is halfway along the 12 units, and after 4.1 it has
    // landed.
    PutHeroAt({0, 0, -12});
    RunSeconds(0.9);
    EXPECT_TRUE(IsAt(enemy, {0, 0, -25})) << "still taking off";
    RunSeconds(1.6);
    EXPECT_TRUE(IsAt(enemy, {0, 0, -31}));
    EXPECT_TRUE(enemy->animator->GetBool("fly"));
    RunSeconds(1.6);
    EXPECT_TRUE(IsAt(enemy, {0, 0, -37}));
    EXPECT_EQ(enemy->FighterState(), FighterState::idle);
    EXPECT_TRUE(enemy->useGravity);

    // Flying to its own place covers no distance, yet the flight still has to end and give gravity
    // back.
    enemy->GetComponent<EnemyAction_Pterodactyl>()->FlyToPos(enemy->Node());
    RunSeconds(1.2);
    EXPECT_TRUE(enemy->useGravity) << "a flight of no length";
    EXPECT_TRUE(IsAt(enemy, {0, 0, -37}));
}

TEST_F(SpawnTest, APointCreatesWithinItsBandBothEndsIncluded) {
    EnterAsDummy();
    for (const auto [distance, creates] : {std::pair{29.9f, false}, {30, true}, {60, true}, {60.1f, false}}) {
        // The hero returns to the origin so that the z of the point is exactly their distance. The
        // point's frame is then called directly, before anyone can move.
        TheHero()->Transport({});
        const auto point = MakeSpawnPoint("raptor", {0, 0, -distance});
        point->OnFrame();
        EXPECT_EQ(static_cast<bool>(point->Spawned), creates) << distance;
    }
}

TEST_F(SpawnTest, APointCreatesAgainAfterItsCooldownOrARemoval) {
    EnterAsDummy();
    const auto once = MakeSpawnPoint("raptor", {-5, 0, -40});
    const auto again = MakeSpawnPoint("raptor", {5, 0, -40});
    again->RespawnWhenLastOneDied = true;
    again->RespawnCooldown = 2;
    const auto tidy = MakeSpawnPoint("raptor", {0, 0, -35});
    tidy->DestroyWhenPlayerFaraway = true;
    RunFrames(2);

    Kill(once->Spawned.As<Enemy>());
    Kill(again->Spawned.As<Enemy>());
    // At 35 units the hero is now too far for this point, which removes its living enemy. Once the
    // limit is back at 60, a new one comes within 0.2 seconds, while the killed enemy of the other
    // point has to wait out its 2 seconds.
    tidy->spawnDis_Max = 24;
    RunSeconds(1.9);
    EXPECT_FALSE(again->Spawned);
    EXPECT_FALSE(tidy->Spawned);
    tidy->spawnDis_Max = 60;
    RunSeconds(0.2);
    EXPECT_TRUE(again->Spawned);
    EXPECT_TRUE(tidy->Spawned);
    EXPECT_FALSE(once->Spawned);
}

TEST_F(SpawnTest, AGuardiansDeathIsSaved) {
    EnterAsDummy();
    // These four deaths together must set the flags of enemies 2 and 3 and leave 1 and 4 alone.
    for (const int id : {0, 4, 5, 3}) {
        const Ref<Enemy> enemy = SpawnOnPath("raptor", {static_cast<float>(id), 0, -40}, {});
        enemy->ID = id;
        Kill(enemy);
    }
    RunFrames();
    // The flags are read after a restart, since values kept only in the running game would prove
    // nothing about the save.
    RestartPlaying();
    const PlayerDatas::M1ToM2Data progress = PlayerDatas::It().M1ToM2->Value();
    EXPECT_FALSE(progress.isKilledEnemy1 || progress.isKilledEnemy4);
    EXPECT_TRUE(progress.isKilledEnemy2 && progress.isKilledEnemy3);
}

TEST_F(SpawnTest, ASpawnerRefillsOneAtATime) {
    EnterAsDummy();
    const auto prefab = Content::Load<SceneObject>("templates/enemies/places/nest");
    const auto nest = Instantiate(prefab, {0, 0, -40}, Quat{})->GetComponent<EnemySpawner>();
    nest->maxCount = 2;
    nest->spawnGap = 1;
    RunSeconds(1.5);
    EXPECT_EQ(nest->currentEnemys.Count(), 1);
    // After 4.5 seconds the gap has passed several times, but maxCount holds the number at 2.
    RunSeconds(3);
    ASSERT_EQ(nest->currentEnemys.Count(), 2);

    Kill(nest->currentEnemys.front());
    // The gap counts from the death and not from the last creation; otherwise the replacement
    // would already be there after 0.9 seconds.
    RunSeconds(0.9);
    EXPECT_EQ(nest->currentEnemys.Count(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(nest->currentEnemys.Count(), 2);
}

} // namespace
