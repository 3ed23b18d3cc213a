/*
 * Plays short scenes with the hero's squad and checks how it lines up, follows, gathers, fights,
 * refills at home and is rated against an enemy. A test begins with StartWith, which takes the
 * number of archers and then of spearmen, and goes on by steering the hero or by changing game
 * objects directly. Orders and arrivals take effect as the game runs, so frames or seconds usually
 * pass before a result is read from Squad(), Queue() or the screen. The order of roles matters to
 * several tests, because archers stand before spearmen in it.
 */
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/controls.h"
#include "game/core/arg_table.h"
#include "game/core/utility.h"
#include "game/rpg/attribute.h"
#include "game/units/enemy/enemy.h"
#include "game/units/soldier/soldier_actions.h"
#include "game/world/gathering/interactive_item.h"
#include "support/game/squad_fixture.h"

namespace {

using TeamTest = SquadTest;

// Reads the fraction added to the role's move speed: -0.1 is the slowdown of a fight, 0 is none.
// The FightRole parameter lets one helper serve the hero and the soldiers.
float SpeedBonus(Ref<FightRole> role) {
    return role->roleAttributes->Item(AttributeType::MoveSpeed)->AddPrecent();
}

TEST_F(TeamTest, FormationFansOutBehindTheHeroInWholeDegrees) {
    StartWith(1);
    const List<Vec3>& places = Squad().soliderStandPoints;
    ASSERT_EQ(places.Count(), 53);

    const struct {
        int index, ring, angle;
    } expected[] = {{0, 1, 0},    {1, 1, -50}, {2, 1, 50},  {7, 2, 60},
                    {17, 3, -75}, {32, 4, 70}, {51, 5, 63}, {52, 5, -70}};
    // Angles are measured from straight behind the hero, so place 0 is at 0 degrees and places 1
    // and 2 lie 50 degrees to either side. The distance is divided by the gap between rings; a
    // tolerance of 0.201 is less than half a ring, so a place cannot pass for one of the next
    // ring.
    for (const auto [index, ring, angle] : expected) {
        EXPECT_NEAR(SignedAngle(Axis::Back, places[index], Axis::Up), angle, 0.05) << index;
        EXPECT_NEAR(Magnitude(places[index]) / Squad().waveGap, ring, 0.201) << index;
    }
}

TEST_F(TeamTest, NobodyIsLeftOutOfAnOverfullFormation) {
    StartWith(55);
    ASSERT_EQ(Squad().roles.Count(), 55);
    // There are 53 places for 55 soldiers, so the last one shares a place: index 54 - 53 = 1.
    EXPECT_EQ(Squad().roles[54]->teamOffsetPos, Squad().soliderStandPoints[1]);
}

TEST_F(TeamTest, SoldiersFollowToTheirPlacesAndFaceTheHerosWay) {
    StartWith(3, 2);
    player.WalkTo({0, 0, 26});
    RunSeconds(3);
    for (const Ref<Solider>& soldier : Squad().roles) {
        // The offset is local to the squad's node, so it has to be turned into a world position
        // before comparing. Flat drops the height, which the ground may change.
        EXPECT_LT(
            Magnitude(Flat(soldier->Position() - Squad().Node().TransformPoint(soldier->teamOffsetPos))),
            0.3f);
        EXPECT_LT(Angle(soldier->Forward(), TheHero()->Forward()), 5);
    }
}

TEST_F(TeamTest, OneHandOutFillsHalfTheFreePlaces) {
    StartWith(5);
    const Ref<InteractiveItem> tree = PlaceGatherable("wood", Clearing + Vec3{0, 0, 3});
    tree->maxSoldierCount = 3;
    // Three places are free at first, and half of them rounded up is 2. The next frame fills the
    // one left, and the third shows that the limit of 3 holds although two of the five soldiers
    // are still idle.
    for (const int working : {2, 3, 3}) {
        RunFrames();
        EXPECT_EQ(tree->interactingSoldiers.Count(), working);
    }

    player.HoldStick(Axis::Back);
    RunFrames(2);
    EXPECT_TRUE(tree->interactingSoldiers.empty()) << "the hero's first step calls them off";
}

TEST_F(TeamTest, EveryKindOfWorkYieldsAndEndsWithTheItem) {
    StartWith(1, 1);
    for (const std::string resource : {"wood", "food", "mineral"}) {
        SCOPED_TRACE(resource);
        // Starting from zero makes the later check prove that this item gave something.
        SetItemCount(resource, 0);
        const Ref<InteractiveItem> item = PlaceGatherable(resource, Clearing + Vec3{3, 0, 1});
        RunSeconds(0.2);
        EXPECT_EQ(Squad().act_Interacts[0]->Axe->ActiveSelf(), resource != "food");

        // Waits for both soldiers to be back in the squad, not just for the item to run out, since
        // the axe is put away at the end of the work.
        ASSERT_TRUE(RunUntil([&] { return item->Count == 0 && CountIn(FighterState::move) == 2; }, 30));
        EXPECT_GT(ItemCount(resource), 0);
        EXPECT_FALSE(Squad().act_Interacts[0]->Axe->ActiveSelf());
        // The spent item must be out of the way before the next round places another at the same
        // spot.
        item->Node().SetPosition({-40, 0, 0});
    }
}

TEST_F(TeamTest, AGathererWhoseItemGoesComesBack) {
    StartWith(1);
    const Ref<InteractiveItem> tree = PlaceGatherable("wood", Clearing + Vec3{0, 0, 4});
    RunFrames(2);
    ASSERT_EQ(CountIn(FighterState::interacting), 1);
    Destroy(tree->Node());
    RunFrames(2);
    EXPECT_EQ(CountIn(FighterState::move), 1);
}

TEST_F(TeamTest, AGathererWhoGetsNowhereGivesUpAfterTwoSeconds) {
    StartWith(1);
    // Without speed the soldier keeps his task but never reaches the tree, which is the case that
    // the time limit is for.
    Squad().act_Interacts[0]->moveSpeed = 0;
    PlaceGatherable("wood", Clearing + Vec3{0, 0, 4});
    RunFrames(2);
    // Or the squad would send it again at once.
    Squad().SetEnabled(false);
    // 1.9 and then 0.2 more seconds lie on either side of the limit of two.
    RunSeconds(1.9);
    EXPECT_EQ(CountIn(FighterState::interacting), 1);
    RunSeconds(0.2);
    EXPECT_EQ(CountIn(FighterState::move), 1);
}

TEST_F(TeamTest, TheAttackOrderFollowsTheFightAndSlowsEverybody) {
    StartWith(2);
    const Ref<Toggle> order = Squad().orderToggle();
    EXPECT_FALSE(order->Node().ActiveSelf());

    const Ref<Enemy> dummy = PlaceDummy(Clearing + Vec3{0, 0, 6});
    ASSERT_TRUE(RunUntil([] { return CountIn(FighterState::attack) == 2; }));
    EXPECT_FALSE(Squad().TipsCircle->Node().ActiveSelf());
    EXPECT_FLOAT_EQ(SpeedBonus(TheHero()), -0.1f);

    // Keeps hold of this soldier himself, as the squad's list can change when he dies.
    const Ref<Solider> fallen = Squad().roles[0];
    Kill(fallen);
    EXPECT_FLOAT_EQ(SpeedBonus(fallen), 0);
    fallen->Rebirth();
    // The penalty went with his death, and one who returns during the fight has to take it on
    // again, once and not twice.
    EXPECT_FLOAT_EQ(SpeedBonus(fallen), -0.1f);

    player.Tap(order);
    RunSeconds(2.5);
    EXPECT_EQ(CountIn(FighterState::move), 2);
    for (const Ref<Solider>& soldier : Squad().roles) EXPECT_FLOAT_EQ(SpeedBonus(soldier), 0);

    Destroy(dummy->Node());
    RunSeconds(0.5);
    EXPECT_FALSE(order->Node().ActiveSelf());
    EXPECT_TRUE(Squad().TipsCircle->Node().ActiveSelf());
    const List<SentEvent> clicks = Sent("order_toggle_click");
    // There was one tap, which switched the order off. The first event, with true, therefore comes
    // from the fight switching it on, and the second is the tap.
    ASSERT_EQ(clicks.Count(), 2) << "the end of the fight found the toggle off already";
    EXPECT_TRUE(clicks[0].BoolOf("value"));
    EXPECT_FALSE(clicks[1].BoolOf("value"));
}

TEST_F(TeamTest, FightValueWeighsArchersSpearmenAndTheHero) {
    StartWith(2, 3);
    const Ref<Enemy> dummy = PlaceDummy({40, 0, 0});
    const auto setUp = [](Ref<FightRole> role, float attack, float health) {
        role->roleAttributes->Item(AttributeType::Atk)->SetBase(attack);
        role->roleAttributes->Item(AttributeType::MaxHp)->SetBase(health);
    };
    // Index 0 is the first of two archers and index 2 the first of three spearmen.
    setUp(Squad().roles[0], 12, 100);
    setUp(Squad().roles[2], 20, 200);
    setUp(TheHero(), 30, 300);
    setUp(dummy, 10, 1000);
    dummy->CPChance = 2;

    // (10 * 3 + 2 * 3 * 20 + 2 * 30) * 100, (20 * 6 + 3 * 30) * 200 and 300 * 30, over 20 * 1000.
    EXPECT_FLOAT_EQ(Squad().ComputeFightValue(dummy), 3.6f);
    Squad().ResetTeamSoldiers();
    // Without soldiers just the hero's 300 * 30 = 9000 is left over 20000, which is 0.45. Before,
    // the sum was 21000 + 42000 + 9000 = 72000.
    EXPECT_FLOAT_EQ(Squad().ComputeFightValue(dummy), 0.45f);
}

TEST_F(TeamTest, FightValueOfTheLargestDamageIsTheLargest) {
    StartWith(2, 3);
    const Ref<Enemy> dummy = PlaceDummy({40, 0, 0});
    dummy->roleAttributes->Item(AttributeType::Atk)->SetBase(10);
    dummy->roleAttributes->Item(AttributeType::MaxHp)->SetBase(1000);
    dummy->CPChance = 2;
    const float usual = Squad().ComputeFightValue(dummy);

    // As from a level saved at the top of its range: each blow is as large as a whole number can hold.
    for (const Ref<FightRole>& role : Squad().GetAttackableTargets(true)) {
        role->roleAttributes->Item(AttributeType::Atk)->SetBase(1e12f);
    }
    TheHero()->roleAttributes->Item(AttributeType::Atk)->SetBase(1e12f);
    const float strongest = Squad().ComputeFightValue(dummy);
    // Being finite is not enough: a whole number that wrapped round would be finite too, but small
    // or negative, which the comparison with the usual value catches.
    EXPECT_TRUE(std::isfinite(strongest));
    EXPECT_GT(strongest, usual * 1e6f);
}

TEST_F(TeamTest, OverduePeopleReturnTogetherAndTheOldestBodiesGo) {
    StartWith(3);
    const List<Ref<Solider>> soldiers = Squad().roles;
    for (const Ref<Solider>& soldier : soldiers) Kill(soldier);

    const int interval = ArgTable::It().PeopleSpawnTime();
    // The three returns fall at 20 - 2 * interval, 20 - interval and 20 seconds from now. With an
    // interval of more than 20 seconds the first two are overdue, so one frame settles both and
    // leaves one waiting.
    SetQueue(3, 20 - 2 * interval);
    const int due = Utility::CurrentTime() + 20;
    RunFrames();
    EXPECT_EQ(Queue().need_spawn_count, 1);
    EXPECT_EQ(Queue().next_spawn_time, due);
    EXPECT_FALSE(soldiers[0] || soldiers[1]);
    EXPECT_EQ(Squad().deathRoles, List<Ref<Solider>>{soldiers[2]});

    // The queue goes by the wall clock, so it is moved directly instead of playing 20 seconds.
    Time::SkipWallClock(20);
    RunFrames(2);
    EXPECT_EQ(Queue().need_spawn_count, 0);
    EXPECT_EQ(Queue().next_spawn_time, due);
    EXPECT_TRUE(Squad().deathRoles.empty());
    EXPECT_TRUE(Squad().roles.empty()) << "those who return are not allotted by that";
}

TEST_F(TeamTest, ArrivingHomeMakesAnArcherOfEverybodyWhoIsNoSpearman) {
    StartWith(3, 1);
    Kill(Squad().roles[0]);
    player.WalkTo({0, 0, 38});

    EXPECT_EQ(Queue().need_spawn_count, 0);
    EXPECT_EQ(Queue().total_death_count, 1);
    // Four people less one spearman leave three archers, the revived one among them.
    EXPECT_EQ(Allotted(Archer), 3);
    EXPECT_EQ(Allotted(Spearman), 1);
    EXPECT_EQ(Squad().roles.Count(), 4);
    EXPECT_TRUE(ScreenShows("4/4"));
}

TEST_F(TeamTest, ArrivingHomeMendsASquadLargerThanTheTribe) {
    // As saved by a version that gave the archers everybody on top of the spearmen.
    StartWith(0, 0);
    PlayerDatas::It().PeopleCount->SetValue(9);
    SetKind(Archer, {1, 9});
    SetKind(Spearman, {1, 4});
    // Makes the squad take on the faulty numbers, 9 + 4 = 13, so that there is something to mend.
    Squad().SoldierPitchChange_ToResetTeam();
    ASSERT_EQ(Squad().roles.Count(), 13);

    player.WalkTo({0, 0, 38});
    // The spearmen keep their 4 and the archers get the rest of the tribe, 9 - 4 = 5.
    EXPECT_EQ(Allotted(Archer), 5);
    EXPECT_EQ(Allotted(Spearman), 4);
    EXPECT_EQ(Squad().roles.Count(), 9);
    EXPECT_TRUE(ScreenShows("9/9"));

    // More spearmen than people leave no archer, and nobody is taken from the spearmen.
    TheHero()->AtHome.SetValue(false);
    SetKind(Spearman, {1, 11});
    // Switching the flag off and on again counts as an arrival without the walk. Here 9 - 11 would
    // be -2, so the archers' share has to stop at 0.
    TheHero()->AtHome.SetValue(true);
    EXPECT_EQ(Allotted(Archer), 0);
    EXPECT_EQ(Allotted(Spearman), 11);
}

} // namespace
