/*
 * Checks how entries on an enemy's timeline are armed, fired and stopped, and what single events
 * do to the enemy and the hero. An entry pairs a trigger with an event. The fixture registers it
 * on a spawned enemy, then a test lets time pass, raises OnHited or triggers a name on the enemy's
 * proxy, and a shared tally counts the runs. Other tests execute an event directly and look at
 * positions, flags or wounds.
 */
#include "game/units/enemy/skills/attack_skills.h"
#include "game/units/enemy/skills/timeline_events.h"
#include "support/game/enemy_fixture.h"

namespace {

/// Counts its runs.
struct Tally final : EnemyEventBase {
    void Excute(Ref<Enemy>) override { ++runs; }

    int runs = 0;
};

class TimelineTest : public EnemyArenaTest {
protected:
    void SetUp() override {
        EnterAsDummy();
        enemy = Spawn("raptor", {0, 0, -30});
        RunFrames();
    }

    // Keeps a share of the entry in entries, so it lives as long as the fixture even if the test
    // drops the result.
    Shared<EnemyEData> Arm(Shared<EnemyTriggerBase> trigger, Shared<EnemyEventBase> event) {
        entries.push_back(EnemyEData::Make(std::move(trigger), std::move(event)));
        entries.back()->Rigister(enemy);
        return entries.back();
    }

    static Shared<CustomTrigger> Named(std::string name) {
        const auto trigger = MakeShared<CustomTrigger>();
        trigger->customName = std::move(name);
        return trigger;
    }

    Ref<Enemy> enemy;
    List<Shared<EnemyEData>> entries;
    Shared<Tally> tally = MakeShared<Tally>();
};

TEST_F(TimelineTest, AStopUndoesOneArmingOfEachTrigger) {
    const auto fireAll = [&] {
        RunFrames();
        enemy->OnHited.Raise();
        EnemyEventCenter::It().GetProxy(enemy)->Trigger("go");
    };
    const List<Shared<EnemyTriggerBase>> triggers{MakeShared<TimeTrigger>(), MakeShared<HitedTrigger>(),
                                                  Named("go")};
    // Arm registers once and the body twice more, so three armings less one Stop leave two runs.
    // The later three Stops are one more than needed, and the surplus must do no harm.
    for (const Shared<EnemyTriggerBase>& trigger : triggers) {
        tally->runs = 0;
        const Shared<EnemyEData> entry = Arm(trigger, tally);
        entry->Rigister(enemy);
        entry->Rigister(enemy);
        entry->Stop();
        EXPECT_EQ(tally->runs, 0);
        fireAll();
        EXPECT_EQ(tally->runs, 2);

        for (int i = 0; i < 3; ++i) entry->Stop();
        fireAll();
        EXPECT_EQ(tally->runs, 2);
    }
}

TEST_F(TimelineTest, AGoneEnemyRunsNoEventAndLosesItsTable) {
    const Ref<Enemy> other = Spawn("raptor", {5, 0, -30});
    EnemyEventCenter& center = EnemyEventCenter::It();
    const auto timer = MakeShared<TimeTrigger>();
    timer->time = 0.5;
    Arm(timer, tally);
    const Shared<EnemyEData> custom = Arm(Named("go"), tally);
    // The same name triggered on another enemy must not reach this entry.
    center.GetProxy(other)->Trigger("go");

    Destroy(enemy->Node());
    RunSeconds(1);
    custom->Stop();
    EXPECT_EQ(tally->runs, 0);
    EXPECT_EQ(Logged("its enemy is destroyed"), 1);
    // The destroyed enemy's table still counts here. Asking for a new enemy's proxy adds one table
    // and drops the dead one, so the count stays at 2.
    EXPECT_EQ(center.datas.Count(), 2);
    center.GetProxy(Spawn("raptor", {10, 0, -30}));
    EXPECT_EQ(center.datas.Count(), 2);
}

TEST_F(TimelineTest, AnEntryDoesNotFireItself) {
    const auto echo = MakeShared<TriggerCustomTrigger>();
    echo->customTriggerName = "echo";
    Arm(Named("echo"), echo);
    Arm(Named("echo"), tally);
    // This call triggers the name, which runs echo again. The inner trigger skips the entry that
    // is already firing and runs the tally once, then the outer one runs it a second time.
    echo->Excute(enemy);
    EXPECT_EQ(tally->runs, 2);

    enemy->fightAction->currentSkill = enemy->fightAction->skills.front();
    enemy->fightAction->currentSkill->attackTarget = TheHero();
    Arm(MakeShared<HitedTrigger>(), MakeShared<FixedHitData>());
    enemy->OnHited.Raise();
    EXPECT_EQ(HeroWounds(), 8);
}

TEST_F(TimelineTest, AKnockBackBendsTowardTheEnemysFacing) {
    enemy->wakeDistance = 0;
    TheHero()->Transport({2, 0, -29});
    HitBackData push;
    push.Excute(enemy);
    enemy->currentHitedRole = TheHero();
    push.Excute(enemy);
    RunSeconds(1);
    // The hero stands at (2, 0, 1) from the enemy, so a push straight away would move x twice as
    // far as z.
    const Vec3 moved = TheHero()->Position() - Vec3{2, 0, -29};
    EXPECT_GT(moved.x, 0.5f);
    EXPECT_NEAR(moved.x, moved.z, 0.05f);
}

TEST_F(TimelineTest, ADecayingMoveCoversHalfTheWayAndLeavesGravityOff) {
    const auto hop = MakeShared<SpeedDecayMove>();
    hop->xSpeed = 2;
    hop->ySpeed = 4;
    hop->zSpeed = 6;
    hop->time = 1;
    const Vec3 start = enemy->Position();
    hop->Excute(enemy);
    RunSeconds(1.5);
    // A speed that falls evenly to zero covers speed * time / 2, so 2, 4 and 6 over 1 s become 1,
    // 2 and 3.
    EXPECT_LT(Distance(enemy->Position() - start, {1, 2, 3}), 0.1f);
    EXPECT_FALSE(enemy->useGravity);
    hop->Stop();
    EXPECT_TRUE(enemy->useGravity);
}

TEST_F(TimelineTest, OnlyTheNewestWaitOfAnEventCanBeStopped) {
    const auto flight = MakeShared<FlyState>();
    flight->continueTime = 1;
    flight->Stop();
    flight->Excute(enemy);
    RunSeconds(0.5);
    flight->Excute(enemy);
    // The two waits end at 1 s and 1.5 s, and this cancels only the second. The first still clears
    // the flag before 1.1 s, while the flag set after that outlasts 1.5 s.
    flight->Stop();
    enemy->isFlying = true;
    RunSeconds(0.6);
    EXPECT_FALSE(enemy->isFlying);
    enemy->isFlying = true;
    RunSeconds(1);
    EXPECT_TRUE(enemy->isFlying);
}

TEST_F(TimelineTest, ALobbedShotHurtsWhereItLandsUnlessItsEnemyIsGone) {
    // The round with the destroyed enemy goes first, so the 12 wounds of the other round cannot
    // spoil its expected 0.
    for (const bool enemyGoes : {true, false}) {
        const Ref<Enemy> spitter = Spawn("spitter", {0, 0, -9});
        Release<EnemySkill_Attack>(spitter);
        ASSERT_TRUE(RunUntil([] { return Shows("venom"); }, 1));
        if (enemyGoes) Destroy(spitter->Node());
        const Ref<SceneObject> shot = FindObject("venom");

        ASSERT_TRUE(RunUntil([] { return Shows("venom_splash"); }, 1));
        EXPECT_LT(Magnitude(shot->Position()), 0.4f);
        RunSeconds(2.1);
        EXPECT_FALSE(shot || Shows("spit_circle") || Shows("splash_hit_box"));
        EXPECT_EQ(HeroWounds(), enemyGoes ? 0 : 12);
    }
}

} // namespace
