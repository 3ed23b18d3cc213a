/*
 * Plays through the life of the hero's squad: being hit, fighting, dying, being revived, taking
 * affixes and waiting to be recruited. StartWith takes the number of archers and then of spearmen,
 * and Squad().roles lists them in that order. The tests then let time run or call a soldier's
 * action directly, and read its state and health, the saved revival queue and the events sent. A
 * dead soldier leaves roles for deathRoles, so a test takes its Ref before the kill.
 */
#include <limits>

#include "engine/audio/sound.h"
#include "engine/content/content.h"
#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/rpg/affix.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/enums.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/screens/head/soldier_head_ui.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/projectile.h"
#include "game/units/soldier/soldier_fighting.h"
#include "game/units/soldier/soldier_revival.h"
#include "support/game/squad_fixture.h"
#include "support/screenshot.h"

namespace {

class SoldierTest : public SquadTest {
public:
    /// So that only the soldiers hurt an enemy.
    static void HoldHerosFire() { TheHero()->attackGapTimer = TheHero()->AttackGap = 1000; }
};

TEST_F(SoldierTest, AHitStaggersAndShieldsForHalfASecond) {
    StartWith(1);
    const Ref<Solider> soldier = Squad().roles[0];
    // A missed blow changes nothing, not even the soldier's state; only the hits below stagger it.
    DamageData miss = DamageData::Default(30);
    miss.isMiss = true;
    soldier->OnHurt({}, Axis::Right, {}, miss);
    EXPECT_EQ(soldier->FighterState(), FighterState::move);

    Hurt(soldier, 30);
    EXPECT_LT(Angle(soldier->Forward(), Axis::Left), 1);
    RunSeconds(0.45);
    // This hit falls within the half second after the first and is ignored: health stays at 100 -
    // 30 = 70 instead of 40. It does not prolong the stagger either, which is over 0.55 seconds
    // after the first hit.
    Hurt(soldier, 30);
    EXPECT_EQ(soldier->FighterState(), FighterState::prostrate);
    EXPECT_EQ(soldier->currentHealth(), 70);

    RunSeconds(0.1);
    EXPECT_EQ(soldier->FighterState(), FighterState::move);
    RunSeconds(5);
    EXPECT_EQ(soldier->currentHealth(), 80) << "one step of regeneration";
    // Coming home fills the health at once, without waiting for further steps of 10.
    TheHero()->AtHome.SetValue(true);
    EXPECT_EQ(soldier->currentHealth(), 100);
}

TEST_F(SoldierTest, ArchersShootFromWhereTheyStand) {
    StartWith(1);
    HoldHerosFire();
    const Ref<Solider> archer = Squad().roles[0];
    const Vec3 post = archer->Position();
    const Ref<Enemy> dummy = PlaceDummy(Clearing + Vec3{4, 0, 5});
    RunSeconds(6);
    EXPECT_LT(dummy->currentHealth(), 10000 - 25);
    EXPECT_LT(Distance(archer->Position(), post), 0.1f);
}

TEST_F(SoldierTest, AnArrowWhoseTargetIsGoneStaysInThePool) {
    StartWith(1);
    HoldHerosFire();
    const auto archery = Squad().roles[0]->GetComponent<SoldierAct_ArcherFighting>();
    const Ref<Enemy> dummy = PlaceDummy(Clearing + Vec3{0, 0, 6});
    // The archer must already be attacking when its target vanishes. The call to
    // AnmationTimeAction then plays the moment of the animation at which the arrow would leave,
    // with nobody left to shoot at.
    ASSERT_TRUE(RunUntil([&] { return archery->soldier->attacking; }));
    Destroy(dummy->Node());
    archery->AnmationTimeAction(1);
    RunFrames(4);
    // The search passes over inactive objects, so an arrow resting in the pool does not count.
    EXPECT_FALSE(FindObjectOfType<ProjectileBase>());
    EXPECT_FALSE(archery->ArrowForAttackAnimation->ActiveSelf());
}

TEST_F(SoldierTest, SpearmenCloseInAndStabButNotAtAFlyer) {
    StartWith(0, 2);
    HoldHerosFire();
    const Ref<Enemy> dummy = PlaceDummy(Clearing + Vec3{0, 0, 5});
    dummy->isFlying = true;
    RunSeconds(3);
    // Both spearmen take up the attack against the flyer, but no stab lands, hence no impact
    // sound.
    EXPECT_EQ(CountIn(FighterState::attack), 2);
    EXPECT_EQ(Sound::PlayCount("Spearman_Impact"), 0);

    dummy->isFlying = false;
    RunSeconds(6);
    EXPECT_GE(Sound::PlayCount("Spearman_Impact"), 6);
    EXPECT_LT(dummy->currentHealth(), 10000 - 50);

    const auto spear = Squad().roles[0]->GetComponent<SoldierAct_SpearFighting>();
    // The draws 0 and 1 give the two ends of the range of angles, 45 and -134, which lie 179
    // degrees apart. Whatever the draw, the distance stays half the target's body plus the spear's
    // reach.
    for (const auto [draw, angle] : {std::pair{0.f, 45}, {1.f, -134}}) {
        Random::Force({draw, draw});
        spear->getAttackPos();
        EXPECT_NEAR(SignedAngle(Axis::Forward, spear->attackPoint_offsetEnemy, Axis::Up), angle, 0.01);
        EXPECT_NEAR(Magnitude(spear->attackPoint_offsetEnemy), dummy->bodySize / 2 + spear->AttackDis, 0.001);
    }
}

// Nothing in the game sends a spearman wandering; called, it picks a point toward the target, once a second
// at most.
TEST_F(SoldierTest, AWaitingSpearmanWandersTowardTheTargetOnceASecond) {
    StartWith(0, 1);
    HoldHerosFire();
    PlaceDummy(Clearing + Vec3{0, 0, 8});
    const Ref<AimTarget> marker = AimTarget::It();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(marker->target()); }));
    const Ref<Solider> soldier = Squad().roles[0];
    const auto spear = soldier->GetComponent<SoldierAct_SpearFighting>();

    // Forces the draws for distance and angle, lets the spearman choose a point, and returns how
    // far that point lies as a share of the reach and how far it turns off the way to the target.
    const auto wanderWith = [&](float draw) {
        // EdgeWander does nothing in the attacking state, as the test shows further down, so the
        // state is set before each call.
        spear->state = SoldierAction::SildierFightingState::prepare;
        Random::Force({draw, draw});
        spear->EdgeWander();
        const Vec3 squad = soldier->team->Position();
        // The walk target lies on the ground, below the way to the target's body.
        const Vec3 toTarget = marker->target()->Position() - squad;
        const Vec3 toPoint = Flat(soldier->targetPos() - squad);
        // The fighting distance is measured along the slanted way to the target's body, so its
        // length on the ground is shorter. If the target were 4 away and 3 up, the way would be 5
        // long, and a distance of 10 would reach 8 on the ground.
        const float reach = marker->enterFightingDistance * Magnitude(Flat(toTarget)) / Magnitude(toTarget);
        return std::pair{Magnitude(toPoint) / reach, SignedAngle(Flat(toTarget), toPoint, Axis::Up)};
    };
    const auto [nearShare, leftTurn] = wanderWith(0);
    EXPECT_NEAR(nearShare, 0.65f, 0.001f);
    EXPECT_NEAR(std::abs(leftTurn), 30, 0.01);

    const Vec3 first = soldier->targetPos();
    wanderWith(1);
    EXPECT_EQ(soldier->targetPos(), first) << "again within the second";
    spear->state = SoldierAction::SildierFightingState::attacking;
    // With the timer at zero, only the attacking state can be what holds the call back.
    spear->wanderTimer = 0;
    spear->EdgeWander();
    EXPECT_EQ(soldier->targetPos(), first) << "while attacking";

    spear->wanderTimer = 0;
    const auto [farShare, rightTurn] = wanderWith(1);
    EXPECT_NEAR(farShare, 0.9f, 0.001f);
    // The turn is drawn in whole degrees and the upper end is left out, so the extreme draws give
    // 30 on one side and 29 on the other. The product of the two being negative proves that they
    // are on different sides.
    EXPECT_NEAR(std::abs(rightTurn), 29, 0.01);
    EXPECT_LT(leftTurn * rightTurn, 0);
}

TEST_F(SoldierTest, AFightSurvivesStoppedTime) {
    StartWith(3, 3);
    const Ref<Enemy> dummy = PlaceDummy(Clearing + Vec3{1, 0, 5});
    RunSeconds(3.2);
    Screenshot("squad_fight");
    Time::SetScale(0);
    RunSeconds(0.5);
    Time::SetScale(1);
    // A step with no time in it can turn a direction into zero or NaN. The length check catches
    // both, since a comparison with NaN fails.
    for (const Ref<Solider>& soldier : Squad().roles) EXPECT_NEAR(Magnitude(soldier->Forward()), 1, 0.001);

    const int health = dummy->currentHealth();
    RunSeconds(2);
    EXPECT_LT(dummy->currentHealth(), health);
}

TEST_F(SoldierTest, TheHeroRevivesOneBodyAtATime) {
    StartWith(3);
    const Ref<Solider> first = Squad().roles[0];
    const Ref<Solider> second = Squad().roles[1];
    // Read before the first death, because the queue must keep the time that this death sets: now
    // plus PeopleSpawnTime.
    const int due = Utility::CurrentTime() + ArgTable::It().PeopleSpawnTime();
    SetQueue(0, -1);
    Kill(first);
    RunSeconds(2);
    Kill(second);
    EXPECT_EQ(Allotted(Archer), 1);
    EXPECT_EQ(Queue().need_spawn_count, 2);
    EXPECT_EQ(Queue().next_spawn_time, due) << "the second death keeps the first one's time";
    EXPECT_EQ(SentTexts("soldier_death", "killer_name"), List<std::string>(2, "not is enemy"));

    RunSeconds(5.9);
    Screenshot("squad_revival");
    // 5.9 seconds after the second death the first body is still being revived and the second
    // one's timer has not moved. The revival completes within the next 0.2 seconds.
    EXPECT_EQ(Squad().roles.Count(), 1);
    EXPECT_EQ(second->GetComponent<SoldierAct_Death>()->timer, 0);
    RunSeconds(0.2);
    EXPECT_TRUE(Squad().roles.Contains(first));
    EXPECT_EQ(first->FighterState(), FighterState::died) << "still getting up";
    EXPECT_EQ(Allotted(Archer), 2);
    EXPECT_EQ(Queue().need_spawn_count, 1);
    // A revival lowers the need for new soldiers and restores the allotted count, but the total of
    // deaths stays.
    EXPECT_EQ(Queue().total_death_count, 2);

    player.WalkTo(Clearing + Vec3{0, 0, 14});
    EXPECT_EQ(first->FighterState(), FighterState::move);
    EXPECT_EQ(first->currentHealth(), 100);
    // By now the second body's revival had begun, as the last "start" below shows. Walking away
    // puts its timer back to 0 and sends no event of its own.
    EXPECT_EQ(second->GetComponent<SoldierAct_Death>()->timer, 0);
    // The texts are compared exactly, so "seccess" has to be spelled here as it is sent.
    EXPECT_EQ(SentTexts("soldier_rebirth", "state"), (List<std::string>{"start", "seccess", "start"}));
}

TEST_F(SoldierTest, FullCountsStayFullWhenASoldierFallsAndRisesAgain) {
    constexpr int Most = std::numeric_limits<int>::max();
    StartWith(2);
    const Ref<Solider> fallen = Squad().roles[0];
    // One more death would push both counts past the largest int, which is undefined in C++. They
    // have to stay at the maximum, and so does the allotted count when the revival adds its one
    // below.
    PlayerDatas::It().PeopleRespawn->SetValue({Most, 0, Most});
    Kill(fallen);
    EXPECT_EQ(Queue().need_spawn_count, Most);
    EXPECT_EQ(Queue().total_death_count, Most);

    SetKind(Archer, {1, Most});
    fallen->Rebirth();
    EXPECT_EQ(Allotted(Archer), Most);
}

TEST_F(SoldierTest, AFallAtTheTopTribeLevelWaitsUntilTheEndOfTheClock) {
    constexpr int Most = std::numeric_limits<int>::max();
    StartWith(2);
    // At this level the wait added to the present time would no longer fit an int, so the time
    // stops at the largest value instead of wrapping into the past.
    PlayerDataHelper::ChangeBuildingLevel(AllEnums::BuildID::Tribe, Most);
    Kill(Squad().roles[0]);
    EXPECT_EQ(Queue().next_spawn_time, Most);
}

TEST_F(SoldierTest, NewAndRevivedSoldiersTakeTheAffixesOfTheirKind) {
    StartWith(1, 1);
    const auto affix = [](const std::string& name) {
        return Content::Load<AffixObj>("assets/rpg/affixes/" + name);
    };
    auto& affixes = AffixHandlerCenter::It()->Proxy;
    // The amounts differ in their digits, so a sum tells which affixes arrived: 107 is 100 for the
    // team plus 7 for spearmen. The plain "defense" of 1000 must not show up in any soldier.
    affixes.Register_ByReleaser(TheHero(), affix("spearman_defense"), 7);
    affixes.Register_ByReleaser(TheHero(), affix("archer_crit"), 9);
    affixes.Register_ByReleaser(TheHero(), affix("team_defense"), 100);
    affixes.Register_ByReleaser(TheHero(), affix("defense"), 1000);
    Squad().SoldierPitchChange_ToResetTeam();
    const Ref<Solider> archer = Squad().roles[0];
    const Ref<Solider> spearman = Squad().roles[1];
    EXPECT_EQ(archer->Total(AttributeType::Defense), archer->currentLevelObj->Defense + 100);
    EXPECT_EQ(spearman->Total(AttributeType::Defense), spearman->currentLevelObj->Defense + 107);
    EXPECT_EQ(archer->Total(AttributeType::Crit), spearman->Total(AttributeType::Crit) + 9);

    Kill(spearman);
    // The affix goes while the spearman lies dead, so its rebirth has to work out the affixes
    // afresh; values kept from before its death would still give 107.
    affixes.Remove_ByReleaser(TheHero(), affix("team_defense"), 100);
    spearman->Rebirth();
    EXPECT_EQ(spearman->Total(AttributeType::Defense), spearman->currentLevelObj->Defense + 7);
}

TEST_F(SoldierTest, ABodyGoesWithItsMarkerAfterTenMinutes) {
    StartWith(1);
    const Ref<Solider> soldier = Squad().roles[0];
    Kill(soldier);
    SetQueue(1, 5000);
    const Ref<SoldierDeathHeadUI> marker = soldier->GetComponent<SoldierAct_Death>()->_DeathHeadUIPrefab;

    // 599 seconds are just short of ten minutes; the 2 that follow make 601 and pass the limit.
    Time::SkipWallClock(599);
    RunFrames(2);
    ASSERT_TRUE(soldier);
    Time::SkipWallClock(2);
    RunFrames(3);
    EXPECT_FALSE(soldier || marker);
    EXPECT_TRUE(Squad().deathRoles.empty());
    // The static rebirthingSoldier is shared by the bodies, so it has to be cleared when the one
    // it names disappears.
    EXPECT_FALSE(SoldierAct_Death::rebirthingSoldier->IsSet());
}

TEST_F(SoldierTest, TheTowerRaisesTheRunsSoldiersAndMarksTheFallenByElement) {
    using Entry = PlayerDatas::TowerSaveData::SoldierData;
    StartWith(1);
    List<Shared<Entry>>& run = PlayerDatas::It().TowerData->Value()->soldierDatas;
    // Only the second and third entries can be raised: the first is already dead and "stranger" is
    // no known kind. The dead ice archer also makes sure that a later death is not marked on the
    // wrong entry.
    for (const Entry& entry : {Entry{Archer, AttackEleType::Ice, true}, Entry{Archer, AttackEleType::Fire},
                               Entry{Archer, AttackEleType::Ice}, Entry{"stranger", AttackEleType::Fire}}) {
        run.push_back(MakeShared<Entry>(entry));
    }
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    Squad().SoldierPitchChange_ToResetTeam();
    RunSeconds(0.5);
    ASSERT_EQ(Squad().roles.Count(), 2);
    EXPECT_TRUE(ScreenShows("2/4"));
    Screenshot("squad_tower_counter");

    const Ref<Solider> icy = Squad().roles[1];
    Kill(icy);
    // The fallen soldier's entry is found by kind and element together: the living fire archer
    // stays unmarked although it comes first in the list.
    EXPECT_FALSE(run[1]->isDeath);
    EXPECT_TRUE(run[2]->isDeath);
    EXPECT_EQ(FindObjectOfType<ArcherTopUI>()->GetEleCount(AttackEleType::Ice), 0);
    // A death in the tower leaves the world's revival queue alone, and the body is gone within
    // three seconds instead of waiting for the hero.
    EXPECT_EQ(Queue().need_spawn_count, 0);
    RunSeconds(2.6);
    EXPECT_FALSE(icy);
}

TEST_F(SoldierTest, AWaitingRecruitTakesNoHitsAndStaysOnItsMap) {
    StartWith(0);
    const Ref<Solider> recruit =
        Squad().CreateSolider(GameMamager::It()->PrefabList->SoldierObjs[0], Clearing + Vec3{0, 0, 6});
    recruit->SetFighterState(FighterState::canRecruit);
    const Ref<SoldierRecruitHeadUI> marker = recruit->GetComponent<SoldierAct_CanRecruit>()->_headUIPrefab;
    Hurt(recruit, 30);
    RunSeconds(1);
    EXPECT_EQ(recruit->FighterState(), FighterState::canRecruit);
    EXPECT_EQ(recruit->currentHealth(), 100);

    GoToMap("1");
    // Both must be gone: a marker left behind would belong to a recruit that no longer exists.
    EXPECT_FALSE(recruit || marker);
}

} // namespace
