/*
 * Releases enemy skills one at a time and checks their timing, damage, warnings and what they
 * leave behind. Release() starts a skill through the enemy's brain, whose attacking flag stays set
 * until the skill reports its end; RunUntilFinished() waits for that. Interruptions are tested as
 * closely as full runs, because a skill that never reports back would block its enemy for good.
 * Wounds, durations and distances are exact results of the enemies' data, so a change of that data
 * shows up here.
 */
#include "engine/animation/animator.h"
#include "engine/audio/sound.h"
#include "engine/physics/character_controller.h"
#include "game/core/game_manager.h"
#include "game/units/damagable.h"
#include "game/units/enemy/skills/blast_skills.h"
#include "game/units/enemy/skills/dash_skill.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"
#include "support/game/enemy_fixture.h"

namespace {

using SkillTest = EnemyArenaTest;

float GroundDistance(Vec3 a, Vec3 b) {
    return Magnitude(Flat(a - b));
}

// A plain function without captures, so it can be handed to RunUntil() as the condition to wait
// for.
bool HeroIsDown() {
    return GameTest::TheHero()->FighterState() == FighterState::prostrate;
}

// The plain attack

TEST_F(RuntimeTest, SectorsLeaveOutTheirBorders) {
    Start();
    const Ref<SceneObject> enemy = SceneObject::Create("Enemy");
    // The enemy stands at the origin and looks along z. With forward and right switched on, the
    // covered area runs between two diagonals, and the back and left quarters stay out.
    const EnemySkill_Attack::CheckCanAttack sectors{.forwardHas = true, .rightHas = true, .minRadius = 1};
    // The point (2, 0, 2) lies exactly on the diagonal between both sectors and belongs to
    // neither, while (0, 0, 1) at exactly minRadius counts. Height is ignored: (1.9, 5, 2) is
    // covered, and (0, 3, 0.9) is too near although it is more than 3 units away in space.
    const std::pair<Vec3, bool> cases[] = {
        {{1.9f, 5, 2}, true}, {{2, 0, 1.9f}, true}, {{2, 0, 2}, false}, {{2, 0, -2}, false},
        {{-3, 0, 0}, false},  {{0, 0, -3}, false},  {{0, 0, 1}, true},  {{0, 3, 0.9f}, false},
    };
    for (const auto& [point, covered] : cases) {
        EXPECT_EQ(sectors.Covers(*enemy, point), covered) << point.x << ", " << point.z;
    }
}

TEST_F(SkillTest, AnAttackTakesAnotherVictimWhenItsTargetStandsWrong) {
    EnterWithSquad();
    const Ref<FightRole> soldier = TheHero()->team->roles.front();
    const auto bite = Spawn("raptor", {0, 0, -20})->GetComponent<EnemySkill_Attack>();
    // This puts the hero 2 units behind the raptor. The attack is refused, but victim is filled in
    // all the same, so callers must go by the returned value.
    TheHero()->Transport({0, 0, -22});
    Ref<FightRole> victim;
    EXPECT_FALSE(bite->CanRelease({}, TheHero(), victim));
    EXPECT_TRUE(victim == TheHero());

    // The soldier now stands 2 units in front. The hero is still the wanted target, yet the attack
    // chooses the one it can reach.
    soldier->Transport({0, 0, -18});
    EXPECT_TRUE(bite->CanRelease({}, TheHero(), victim));
    EXPECT_TRUE(victim == soldier);
}

TEST_F(SkillTest, ABiteLandsOnceAndEndsWithItsAnimation) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("raptor", {0, 0, -2.5f});
    // The ratio is changed after the release and still counts, because the damage is worked out
    // when the bite lands, more than 0.4 seconds later.
    Release<EnemySkill_Attack>(enemy)->atkRatio = 1.2f;
    RunSeconds(0.4);
    EXPECT_EQ(HeroWounds(), 0);
    ASSERT_TRUE(RunUntilFinished(enemy, 1));
    EXPECT_EQ(HeroWounds(), 9);
    EXPECT_EQ(Sound::PlayCount("Bite"), 1);
}

TEST_F(SkillTest, AWarnedSweepHitsThroughItsHitBox) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("clubtail", {0, 0, -2.8f});
    const auto sweep = Release<EnemySkill_Attack>(enemy);
    RunSeconds(0.8);
    EXPECT_TRUE(sweep->warning.warningGo->ActiveSelf());
    EXPECT_EQ(Sound::PlayCount("Swing"), 0);

    ASSERT_TRUE(RunUntil(HeroIsDown, 2));
    ASSERT_TRUE(RunUntilFinished(enemy));
    EXPECT_EQ(HeroWounds(), 18);
    EXPECT_FALSE(sweep->warning.warningGo->ActiveSelf());
    // A hit box that stayed active would go on hurting whoever touches it after the sweep.
    for (const Ref<Damagable>& box : enemy->attackColls) EXPECT_FALSE(box->canAttack);
}

TEST_F(SkillTest, AnAttackStoppedDuringItsFirstWarningFreesTheBrain) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("clubtail", {0, 0, -2.8f});
    const auto sweep = Release<EnemySkill_Attack>(enemy);
    // The brain must be free at once, with no frame in between. The wait afterwards is long enough
    // for the sweep to have landed, so a hit that was still pending would show as wounds.
    enemy->SetFighterState(FighterState::back);
    EXPECT_FALSE(enemy->fightAction->attacking);
    EXPECT_FALSE(sweep->warning.warningGo->ActiveSelf());
    RunSeconds(2.5);
    EXPECT_EQ(HeroWounds(), 0);
}

TEST_F(SkillTest, ALoopRepeatsItsEntriesAndThenEnds) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("plateback", {0, 0, -4.5f});
    List<float> hits;
    enemy->OnHited.Add([&] { hits.push_back(Time::Game()); });
    Release<EnemySkill_LoopAttack>(enemy);
    ASSERT_TRUE(RunUntilFinished(enemy, 4.2));
    ASSERT_EQ(hits.Count(), 3);
    // Three hits make two gaps, so the entries follow each other every 1.2 seconds.
    EXPECT_NEAR(hits[2] - hits[0], 2.4f, 0.06f);
    EXPECT_EQ(enemy->animator->GetInteger("attackIndex"), 0);
}

TEST_F(SkillTest, ARoarBlowsAwayWithoutHurting) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("leaper", {0, 0, -5});
    Release<EnemySkill_Hou>(enemy);
    ASSERT_TRUE(RunUntilFinished(enemy));
    // The hero stood at the origin, so being beyond z = 2 is the work of the roar alone.
    EXPECT_GT(TheHero()->Position().z, 2);
    EXPECT_EQ(HeroWounds(), 0);
    EXPECT_EQ(Logged("怪物吼  攻击  "), 1);
}

// Charges

TEST_F(SkillTest, AChargeBowlsOverWhoeverIsInItsWay) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("hornface", {0, 0, -10});
    // With a stop distance of 0 the charge does not arrive before it runs into the hero. The 20
    // wounds therefore come from the run, and the sound of the attack is still missing.
    Release<EnemySkill_RunToAttack>(enemy)->StopRunDistance = 0;
    ASSERT_TRUE(RunUntil(HeroIsDown, 3));
    EXPECT_EQ(HeroWounds(), 20);
    EXPECT_EQ(Sound::PlayCount("Growl"), 0) << "the attack itself is not released yet";
}

TEST_F(SkillTest, AChargeAttacksOnArrivalAndGivesUpInTime) {
    EnterAsDummy();
    const Ref<Enemy> near = Spawn("hornface", {0, 0, -10});
    // From 60 units away this one cannot reach the hero in time. It is still running when the near
    // one has finished, gives up within 2 more seconds, and the single growl shows that it ended
    // without an attack.
    const Ref<Enemy> far = Spawn("hornface", {0, 0, -60});
    Release<EnemySkill_RunToAttack>(near);
    Release<EnemySkill_RunToAttack>(far);
    ASSERT_TRUE(RunUntilFinished(near, 3.5));
    EXPECT_EQ(HeroWounds(), 20);
    EXPECT_TRUE(far->fightAction->attacking);
    EXPECT_TRUE(RunUntilFinished(far, 2));
    EXPECT_EQ(Sound::PlayCount("Growl"), 1);
}

TEST_F(SkillTest, AGrabCarriesAndThrows) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("leaper", {0, 0, -8});
    const auto grab = Release<EnemySkill_Grab>(enemy);
    ASSERT_TRUE(RunUntil(HeroIsDown, 3));
    RunSeconds(0.6);
    EXPECT_TRUE(TheHero()->animator->GetBool("been_grab"));
    // The hero is held at the point that the enemy carries along. The damage comes with the throw,
    // so there are no wounds yet.
    EXPECT_LT(Distance(TheHero()->Position(), grab->followT->Position()), 0.5f);
    EXPECT_EQ(HeroWounds(), 0);

    RunSeconds(3);
    EXPECT_EQ(HeroWounds(), 45);
    EXPECT_FALSE(TheHero()->animator->GetBool("been_grab"));
    EXPECT_FALSE(HeroIsDown());
    // After the throw the hero has to be back on the ground, not left at the height where it was
    // let go.
    EXPECT_LT(TheHero()->Position().y, 0.2f);
}

TEST_F(SkillTest, AGrabLeavesAWaitingRecruitAlone) {
    EnterWithSquad();
    const Ref<FightRole> recruit = TheHero()->team->roles.front();
    recruit->SetFighterState(FighterState::canRecruit);
    const auto grab = Spawn("leaper", {0, 0, -30})->GetComponent<EnemySkill_Grab>();
    RunFrames();
    // The grab is started directly, without a brain or a callback, because normal targeting might
    // pass over the recruit. A recruit that was seized would be carried towards z = -30.
    grab->StartRelease_Real({}, recruit, {});
    RunFrames(2);
    EXPECT_EQ(recruit->FighterState(), FighterState::canRecruit);
    EXPECT_GT(recruit->Position().z, -10);
}

TEST_F(SkillTest, LeavingTheMapDuringAGrabAndALobFreesTheHeroUnhurt) {
    EnterAsDummy();
    Release<EnemySkill_Grab>(Spawn("leaper", {0, 0, -6}));
    ASSERT_TRUE(RunUntil(HeroIsDown, 3));
    Release<EnemySkill_Attack>(Spawn("spitter", {8, 0, 0}));
    // The circle shows that the lob is under way, so the map changes with the hero held and a shot
    // in the air.
    ASSERT_TRUE(RunUntil([] { return Shows("spit_circle"); }, 1));

    GoToMap("2");
    RunSeconds(2);
    EXPECT_FALSE(HeroIsDown());
    EXPECT_FALSE(TheHero()->animator->GetBool("been_grab"));
    // Full health proves that neither the throw nor the lob caught up with the hero on the new
    // map.
    EXPECT_EQ(TheHero()->currentHealth(), ToInt(TheHero()->Total(AttributeType::MaxHp)));
    EXPECT_FALSE(Shows("venom") || Shows("spit_circle"));
}

// Dashes

TEST_F(SkillTest, AnAnimatedDashWindsUpAndSlowsWithTheEnemy) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("ramhead", {0, 0, -30});
    const Ref<Enemy> slowed = Spawn("ramhead", {30, 0, 0});
    // Half the speed must shorten the dash and not lengthen it: both lengths are measured when the
    // slowed enemy is done, and it has covered about 4.65 of the 9.3 units. It started at x = 30
    // and runs towards the origin, hence the subtraction.
    slowed->roleAttributes->Item(AttributeType::MoveSpeed)->SetAddPrecent(-0.5f);
    Release<EnemySkill_Dash>(enemy);
    Release<EnemySkill_Dash>(slowed);
    RunSeconds(0.8);
    EXPECT_TRUE(Shows("warning_lane"));
    EXPECT_NEAR(enemy->Position().z, -30, 0.1f);

    ASSERT_TRUE(RunUntilFinished(slowed, 1));
    const float length = enemy->Position().z + 30;
    EXPECT_NEAR(length, 9.3f, 0.3f);
    EXPECT_NEAR(30 - slowed->Position().x, length / 2, 0.2f);
}

TEST_F(SkillTest, AnEnemyKilledInItsWindUpDoesNotDash) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("ramhead", {0, 0, -6});
    const auto dash = Release<EnemySkill_Dash>(enemy);
    Kill(enemy);
    // RunUntil() returns false only after the full 2 seconds, so a dash that starts late is caught
    // as well.
    EXPECT_FALSE(RunUntil([&] { return dash->running; }, 2));
}

TEST_F(SkillTest, AFlyingDashPassesThroughItsTarget) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("skimmer", {0, 0, -6});
    const auto dash = Release<EnemySkill_Dash>(enemy);
    const float start = Time::Game();
    RunFrames(2);
    EXPECT_TRUE(enemy->isFlying);
    EXPECT_FALSE(enemy->useGravity);

    ASSERT_TRUE(RunUntilFinished(enemy));
    // The flight from z = -6 to 2.5 is about 8.5 units long, and its duration is that length
    // divided by the speed. The end lies behind the hero, so the hit did not stop the dash.
    EXPECT_NEAR(Time::Game() - start, 8.52f / (2.6f * dash->dashSpeedP), 0.04f);
    EXPECT_NEAR(enemy->Position().z, 2.5f, 0.1f);
    EXPECT_EQ(HeroWounds(), 16);
    EXPECT_TRUE(enemy->useGravity && !enemy->isFlying);
}

// Recruits made together, as on a tower floor, are named after the same roster size: a trace by name shows
// one soldier hit three times.
TEST_F(SkillTest, ASwoopThroughASquadHitsEachSoldierOnceThoughTheyShareAName) {
    EnterAsDummy();
    const Ref<Team> squad = TheHero()->team;
    List<Ref<Solider>> recruits;
    for (const float x : {-0.6f, 0.f, 0.6f}) {
        // All three are created before the first one joins. Adding each right after its creation
        // would change the roster size and with it the next name.
        recruits.push_back(squad->CreateSolider(GameMamager::It()->PrefabList->SoldierObjs[0], {x, 0, -3}));
    }
    // The list gets its full size before the listeners refer to it, and each listener keeps its
    // own copy of the index.
    List<int> hits(recruits.Count(), 0);
    for (int i = 0; i < recruits.Count(); ++i) {
        squad->AddSolider(recruits[i]);
        recruits[i]->GetComponent<Damagable>()->OnHited.Add([&hits, i](int) { ++hits[i]; });
    }
    const Ref<Enemy> enemy = Spawn("skimmer", {0, 0, -8});
    const auto dash = enemy->GetComponent<EnemySkill_Dash>();
    const Ref<EnemyAction_FightWithSkills> brain = enemy->fightAction;
    // With the other skills switched off, the brain cannot choose another one in the frame before
    // the dash is released by hand.
    for (const Ref<EnemySkill>& skill : brain->skills) skill->SetEnabled(skill == dash);
    brain->currentSkill = dash;
    brain->attacking = true;
    RunFrames();
    dash->StartRelease(brain, TheHero(), [brain] { brain->attacking = false; });

    ASSERT_TRUE(RunUntilFinished(enemy));
    for (int i = 0; i < recruits.Count(); ++i) {
        EXPECT_EQ(recruits[i]->Name(), "soldier_0");
        EXPECT_EQ(hits[i], 1) << "recruit " << i;
        EXPECT_LT(recruits[i]->currentHealth(), ToInt(recruits[i]->Total(AttributeType::MaxHp)));
    }
    EXPECT_EQ(HeroWounds(), 16);
}

TEST_F(SkillTest, ARandomDashRunsToItsPoint) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("nipper", {0, 0, -30});
    // The radius must be set before the release, which picks the point.
    enemy->GetComponent<EnemySkill_Dash>()->RandomTargetPosRadius = 8;
    const auto dash = Release<EnemySkill_Dash>(enemy);
    // A point that is already within StopDistance would let the dash end without moving, and the
    // test would prove nothing.
    ASSERT_GT(GroundDistance(enemy->Position(), dash->TargetPos), dash->StopDistance + 0.5f);
    ASSERT_TRUE(RunUntilFinished(enemy));
    EXPECT_LT(Distance(enemy->Position(), dash->TargetPos), dash->StopDistance);
}

// The jump

TEST_F(SkillTest, AJumpSlamsWhereTheTargetStood) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("leaper", {0, 0, -10});
    Release<EnemySkill_JumpAndDrop>(enemy);
    EXPECT_FLOAT_EQ(FindObject("warning_circle")->LocalScale().x, 6.4f);
    // Moving the hero after the release separates its old place from its new one. The slam must
    // come down at the origin and still reach the hero 3 units away.
    TheHero()->Node().SetPosition({3, 0.1f, 0});
    RunSeconds(1.62);
    // After 1.62 seconds the enemy is at the top of its arc, 7 units up and halfway between z =
    // -10 and 0. It cannot be aimed at until it lands.
    EXPECT_NEAR(enemy->Position().y, 7, 0.2f);
    EXPECT_NEAR(enemy->Position().z, -5, 0.2f);
    EXPECT_FALSE(enemy->CanAim);

    ASSERT_TRUE(RunUntilFinished(enemy, 1));
    EXPECT_LT(GroundDistance(enemy->Position(), {}), 0.1f);
    EXPECT_EQ(HeroWounds(), 39);
    EXPECT_TRUE(enemy->CanAim && enemy->CC->Enabled());
    EXPECT_FALSE(Shows("warning_circle"));
}

TEST_F(SkillTest, AJumpStoppedBeforeItsTakeOffSlamsOnlyIfItsCircleComesLater) {
    EnterAsDummy();
    // The case that expects no wounds comes first, so those of the slam in the second case cannot
    // disturb it.
    for (const bool earlyCircle : {true, false}) {
        const Ref<Enemy> enemy = Spawn("leaper", {0, 0, -10});
        enemy->GetComponent<EnemySkill_JumpAndDrop>()->warningOnPreRelease = earlyCircle;
        TheHero()->Transport({});
        Release<EnemySkill_JumpAndDrop>(enemy);
        // The stop comes right after the release. With the early circle it cancels the jump; with
        // the later one the slam still happens, but the enemy must be open to aiming again in
        // both.
        enemy->SetFighterState(FighterState::idle);
        RunSeconds(3);
        EXPECT_TRUE(enemy->CanAim);
        EXPECT_EQ(HeroWounds() > 0, !earlyCircle);
        Destroy(enemy->Node());
    }
}

// Anything may vanish at any moment

TEST_F(SkillTest, EverySkillOutlastsItsVictimAndItsEnemy) {
    EnterAsDummy();
    for (const char* kind : {"nipper", "spitter", "ramhead", "hornface", "clubtail", "skimmer", "plateback",
                             "leaper", "crystal_rex", "magma_rex"}) {
        for (const bool victimGoes : {true, false}) {
            // The number of skills is known only once an enemy has been spawned, so the loop has
            // no bound of its own and ends through isLast.
            for (int index = 0;; ++index) {
                const Ref<Enemy> enemy = Spawn(kind, {0, 0, -40});
                const Ref<Enemy> victim = Spawn("raptor", {0, 0, -37});
                const Ref<EnemyAction_FightWithSkills> brain = enemy->fightAction;
                // Worked out now, because the brain may no longer exist at the end of the round.
                const bool isLast = index == brain->skills.Count() - 1;
                brain->currentSkill = brain->skills[index];
                brain->currentSkill->SetEnabled(true);
                brain->attacking = true;
                RunFrames();
                brain->currentSkill->StartRelease(brain, victim, [brain] { brain->attacking = false; });
                RunSeconds(0.2);

                // After 0.2 seconds the skill is under way, and either its victim or its enemy
                // vanishes. The time that follows must let it finish without touching what is
                // gone.
                Destroy((victimGoes ? victim : enemy)->Node());
                RunSeconds(victimGoes ? 4.5 : 2.5);
                // When the enemy was destroyed the brain is gone too and must not be asked; when
                // the victim was, the brain has to be free again.
                EXPECT_TRUE(!brain || !brain->attacking) << kind << " " << index;
                Destroy((victimGoes ? enemy : victim)->Node());
                RunFrames();
                if (isLast) break;
            }
        }
    }
    // Circles lie in the world apart from their enemies, so they are checked after all the enemies
    // have been removed.
    EXPECT_FALSE(Shows("warning_circle") || Shows("spit_circle"));
}

} // namespace
