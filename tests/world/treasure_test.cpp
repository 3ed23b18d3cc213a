/*
 * Plays the hero's meetings with chests, the altar, the vending machine, the oracle, idols and a
 * rock, and checks what they give and what outlasts a restart or a map change. The tests on the
 * fixture begin with StartPlaying, some with a callback that sets up stored values, and then bring
 * the hero close enough to set a thing off. Many of these meetings hold Hero::LockInput for a
 * while, so the tests check again and again that it is released, also when a map change cuts the
 * scene short. Chance is fixed with Random::Force, and the date comparison is tested without a
 * running game.
 */
#include <limits>

#include "engine/audio/sound.h"
#include "engine/content/content.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preferences.h"
#include "engine/ui/controls.h"
#include "game/core/startup.h"
#include "game/rpg/enums.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/enemy_obj.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/gathering/wild_resource_mgr.h"
#include "game/world/treasure/daily_refresh.h"
#include "game/world/treasure/map_chest.h"
#include "game/world/treasure/oracle.h"
#include "game/world/treasure/pickup.h"
#include "game/world/treasure/vending_machine.h"
#include "support/game/village_fixture.h"
#include "support/screenshot.h"

namespace {

// How near Approach brings the hero, which must be close enough for him to touch the thing's
// trigger.
constexpr float AtAChest = 1.2f;
constexpr float AtTheMachine = 1.5f;
// In seconds, like the times that refreshTime and RestartPlaying work with.
constexpr int Day = 24 * 3600;

class TreasureTest : public VillageTest {
public:
    // Searches anew on each call, so that it also finds the right machine after a restart or a map
    // change.
    static Ref<VendingMachineController> Machine() { return FindObjectOfType<VendingMachineController>(); }

    /// Gives the length of the cooldown that the video starts.
    int BuySpells() {
        Approach(Machine(), AtTheMachine);
        player.WaitFor("the shop", &PopupPanel::IsAnyOpen);
        player.WatchVideo();
        player.ClosePopups();
        // refreshTime is a point in time, so the present is taken off to get a length. A little of
        // it may have run by now, which is why callers allow 2 seconds.
        return Machine()->refreshTime - Utility::CurrentTime();
    }

    /// A new oracle in the clearing, whose presence is decided by that draw.
    Ref<OracleController> PlaceOracle(float draw) {
        const auto place =
            Instantiate(Content::Load<SceneObject>("templates/props/curios/oracle"), {0, 0, 30}, {});
        const auto stone = place->GetComponentInChildren<OracleController>();
        // Disabled first, so that the engine does not start it and the forced draw is used by the
        // OnStart call below. An oracle that the draw turns away is gone after the frames that
        // follow, and the returned reference then tests false. A caller who wants to use the
        // oracle must enable it.
        stone->SetEnabled(false);
        Random::Force({draw});
        stone->OnStart();
        RunFrames();
        return stone;
    }
};

TEST_F(TreasureTest, AVideoChestPaysFivefoldOnce) {
    StartPlaying();
    const auto chest = Named<Map_Chest>("RiversideChest");
    Review("chest_offer", [&] {
        player.ClosePopups();
        Approach(chest, AtAChest);
        RunSeconds(0.5);
    });
    EXPECT_TRUE(ScreenShows("+25"));
    player.WatchVideo();
    // The video only leads to the kick. The hero stays locked until the chest is claimed, so the
    // lock is checked both before and after.
    EXPECT_TRUE(*Hero::LockInput);
    player.WaitFor("the claim", [&] { return chest->claimed; });
    EXPECT_FALSE(*Hero::LockInput);
    // Five times the 25 that the offer showed.
    EXPECT_EQ(ItemCount("wood"), 125);
    EXPECT_TRUE(Sent("map_chest_claim").front().BoolOf("by_ads"));

    // Such a load brings up the advice on storage, which is no part of the popup stack.
    RunSeconds(0.3);
    EXPECT_TRUE(ScreenShows(2316));
    Review("storage_tip");
    player.TapButton(139);
    RunSeconds(2);
    EXPECT_FALSE(ScreenShows(2316));
    Review("storage_banner");
    player.TapButton(2310);
    EXPECT_TRUE(ScreenShows(116));
    RunSeconds(8);
    EXPECT_FALSE(ScreenShows(2310));
    EXPECT_FALSE(chest->Node().ActiveSelf());

    // The chest's absence has to come from the save here, not from the scene that has just hidden
    // it.
    RestartPlaying();
    EXPECT_FALSE(Named<Map_Chest>("RiversideChest")->Node().ActiveSelf());
}

TEST_F(TreasureTest, ASecondTouchDuringTheSwingPaysNothingMore) {
    StartPlaying();
    const auto chest = Named<Map_Chest>("WaysideChest");
    Approach(chest, AtAChest);
    // Comes while the first touch is still being played out, before the reward is paid. One
    // payment of 20 and one event show that it started no second claim.
    Approach(chest, AtAChest);
    RunSeconds(1);
    Screenshot("chest_open");
    EXPECT_EQ(ItemCount("wood"), 20);
    EXPECT_EQ(Sent("map_chest_claim").Count(), 1);
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(TreasureTest, AMapChangeEndsAKick) {
    StartPlaying();
    Approach(Named<Map_Chest>("WaysideChest"), AtAChest);
    // Without the lock at this point the map change would interrupt nothing, and the checks after
    // it would prove nothing.
    ASSERT_TRUE(*Hero::LockInput);
    GoToMap("1");
    EXPECT_FALSE(*Hero::LockInput);
    // The reward comes at the end of the kick, so an interrupted one pays nothing and must not use
    // up the chest either.
    EXPECT_EQ(ItemCount("wood"), 0);
    EXPECT_TRUE(Named<Map_Chest>("WaysideChest")->Node().ActiveSelf());

    Approach(Machine(), AtTheMachine);
    ASSERT_TRUE(*Hero::LockInput);
    GoToMap("2");
    EXPECT_FALSE(*Hero::LockInput);
    // The shop opens after a delay, and must not do so once the hero has left for another map.
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(TreasureTest, TheAltarOpensALockedChestWhichThenNeedsNoKick) {
    StartPlaying([] { SetItemCount("food", 30); });
    const auto chest = Named<Map_Chest>("AltarChest");
    Approach(chest, AtAChest);
    EXPECT_EQ(Sound::PlayCount("Chest_locked"), 1);
    EXPECT_FALSE(chest->opened);
    RunSeconds(2);
    Screenshot("altar");

    Approach(Named<FixableInMap>("Altar"), 1.3f);
    RunSeconds(3);
    // The game stands still while the opened chest is shown. RunSeconds goes on regardless of the
    // time scale, so the next 3.5 seconds are enough to bring it back to 1.
    EXPECT_EQ(Time::Scale(), 0);
    RunSeconds(3.5);
    EXPECT_EQ(Time::Scale(), 1);
    // The altar opens the chest but does not claim it; that takes another touch, which pays at
    // once and without a lock.
    EXPECT_FALSE(chest->claimed);

    Approach(chest, AtAChest);
    EXPECT_TRUE(chest->claimed);
    EXPECT_FALSE(*Hero::LockInput);

    GoToMap("1");
    // Neither the repair nor the claim carries over to the map entered here.
    EXPECT_FALSE(Named<FixableInMap>("Altar")->isFixed);
    EXPECT_TRUE(Named<Map_Chest>("AltarChest")->Node().ActiveSelf());
}

// A hero who stands against a chest, on whatever side, touches that chest's trigger and no other that opens
// something: otherwise a building's panel can open and lock the hero out of the chest.
TEST_F(TreasureTest, EveryChestCanBeReachedFromAnySideWithoutTouchingAnotherTrigger) {
    StartPlaying();
    const float reach = TheHero()->GetComponent<CharacterController>()->Radius();
    const auto opensSomething = [](const Collider& trigger) {
        return trigger.GetComponent<Map_Chest>() || trigger.GetComponent<FixableInMap>() ||
               trigger.GetComponent<BuildingModel>() || trigger.GetComponent<OracleController>() ||
               trigger.GetComponent<VendingMachineController>();
    };
    // Inactive ones count too, since a building or chest that is hidden now can appear later in
    // the game.
    const List<Ref<Collider>> triggers = FindObjectsOfType<Collider>(Search::IncludeInactive);
    int chests = 0;
    for (const Ref<Map_Chest>& chest : FindObjectsOfType<Map_Chest>(Search::IncludeInactive)) {
        const auto own = chest->GetComponent<SphereCollider>();
        ASSERT_TRUE(own && own->IsTrigger()) << chest->Name();
        const Vec3 centre = own->WorldBounds().Center();
        ++chests;
        for (int step = 0; step < 24; ++step) {
            const float angle = Pi * 2 * step / 24;
            // The hero's middle is 0.8 of his radius outside the chest's trigger, so his body
            // overlaps it by the remaining 0.2. The 24 steps go round the chest 15 degrees at a
            // time.
            const Vec3 side =
                centre + Vec3{std::cos(angle), 0, std::sin(angle)} * (own->Radius() + reach * 0.8f);
            for (const Ref<Collider>& other : triggers) {
                if (other == own || !other->IsTrigger() || !opensSomething(*other)) continue;
                // The hero's body is upright and reaches every trigger's middle height.
                const Vec3 hero{side.x, other->WorldBounds().Center().y, side.z};
                // With the heights made equal, the distance to a trigger whose closest point is at
                // that height is measured on the ground. More than the hero's radius means that
                // his body does not touch it.
                EXPECT_GT(Distance(other->ClosestPoint(hero), hero), reach)
                    << chest->Name() << " shares its side at " << step * 15 << " degrees with "
                    << other->Node().Parent()->Name() << "/" << other->Name();
            }
        }
    }
    // Keeps the test from passing because the search found no chests to check.
    EXPECT_GE(chests, 5);
}

TEST_F(TreasureTest, APoolChestGivesTheScarcestResourceAndBringsBackAnother) {
    StartPlaying([] {
        FillBag(5);
        // One more wood than food, so that wood cannot be the scarcest.
        SetItemCount("wood", 6);
        PlayerDatas::It().CurrentMapLevel->SetValue(2);
    });
    const List<Ref<Map_Chest>> pool = WildResourceMgr::It()->mapChestConfigs.front()->chestItems;
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_TRUE(pool[0]->Node().ActiveSelf() && pool[1]->Node().ActiveSelf() &&
                !pool[2]->Node().ActiveSelf());

    // With this one hidden by hand, both of the other chests are absent when pool[0] is claimed.
    // Exactly one of them must then come back, which the comparison at the end checks without
    // caring which.
    pool[1]->SetActive(false);
    Approach(pool[0], AtAChest);
    RunSeconds(3);
    // The 5 from the bag plus the chest's drop, doubled by the map level of 2.
    EXPECT_EQ(ItemCount("food"), 5 + 2 * pool[0]->dropCount);
    EXPECT_EQ(Sent("map_chest_claim").front().TextOf("itemType"), "food");
    EXPECT_FALSE(pool[0]->Node().ActiveSelf());
    EXPECT_NE(pool[1]->Node().ActiveSelf(), pool[2]->Node().ActiveSelf());
}

TEST_F(TreasureTest, TheMachinesCooldownGrowsSurvivesARestartAndBeginsAnewEachDay) {
    StartPlaying();
    RunSeconds(4);
    EXPECT_NEAR(BuySpells(), 300, 2);
    EXPECT_EQ(Sent("vending_machine").Count(), 1);

    RestartPlaying(150);
    EXPECT_TRUE(Machine()->Used);
    // 150 of the 300 seconds passed between the two runs, so the slider stands halfway. The next
    // restart adds another 150 and ends the cooldown, and the use after it costs 600.
    EXPECT_NEAR(Machine()->HeadUIPrefab->slider->Value(), 0.5, 0.02);
    PutHeroAt({7, 0, 39});
    RunSeconds(6);
    Screenshot("machine");

    RestartPlaying(150);
    RunSeconds(4);
    EXPECT_FALSE(Machine()->Used);
    EXPECT_NEAR(BuySpells(), 600, 2);

    RestartPlaying(Day);
    RunSeconds(4);
    // Back to the length of a first use, because a day has passed and the count starts over.
    EXPECT_NEAR(BuySpells(), 300, 2);
}

TEST_F(TreasureTest, AUseCountFarBelowZeroIsNoUseYet) {
    StartPlaying([] {
        // The lowest int is the value at which negating or subtracting from it would overflow. A
        // slider at 150 / 300 = 0.5 shows that the length is that of a first use.
        PlayerDataHelper::SetTimer(VendingMachineController::adsUseCountKey, std::numeric_limits<int>::min());
        PlayerDataHelper::SetTimer(VendingMachineController::coolTimeKey, Utility::CurrentTime() + 150);
    });
    EXPECT_TRUE(Machine()->Used);
    // Half of the first cooldown.
    EXPECT_NEAR(Machine()->HeadUIPrefab->slider->Value(), 0.5, 0.02);
}

TEST(DailyRefresh, OnlyALaterDateIsANewDay) {
    const DateTime now{.year = 2026, .month = 3, .day = 10, .hour = 12};
    EXPECT_TRUE(DayUpLineRefreshTask::IsCommonDay(now, {2026, 3, 10, 0}));
    // A later stored date, as after the clock was set back, does not count as a new day.
    EXPECT_TRUE(DayUpLineRefreshTask::IsCommonDay(now, {2026, 4, 1}));
    // The calendar date decides, not the hours: 23:00 on the day before is just 13 hours back and
    // still a new day.
    EXPECT_FALSE(DayUpLineRefreshTask::IsCommonDay(now, {2026, 3, 9, 23}));
    // Month and day are both higher than now, so the year has to be compared first.
    EXPECT_FALSE(DayUpLineRefreshTask::IsCommonDay(now, {2025, 12, 31}));
}

TEST_F(TreasureTest, DeathsMakeTheOracleLikelierUntilItsGiftIsClaimed) {
    StartPlaying([] { PlayerDatas::It().HeroDiedCount->SetValue(2); });
    // Two deaths put the chance between 0.79 and 0.81. After the claim a draw of 0.61 already
    // fails, so the deaths no longer add to it.
    EXPECT_FALSE(PlaceOracle(0.81f));
    const auto stone = PlaceOracle(0.79f);
    ASSERT_TRUE(stone);

    // Taken before the claim, because the oracle itself is gone by the time the chest is checked.
    const auto gift = stone->ObjectsWhenPlayerClaim.front()->GetComponent<ChestSpawner>();
    // Set before enabling, so that a draw made on starting cannot send the oracle away.
    Random::Force({0});
    stone->SetEnabled(true);
    Review("oracle_offer", [&] {
        player.ClosePopups();
        Approach(stone, 1.5f);
        RunSeconds(0.5);
    });
    player.WatchVideo();
    RunSeconds(1.5);
    Screenshot("oracle");
    RunSeconds(1);
    EXPECT_FALSE(stone);
    EXPECT_EQ(gift->chest->dropCount, 75);

    EXPECT_FALSE(PlaceOracle(0.61f));
}

TEST_F(TreasureTest, AtTheEndsOfTheirRangeDeathsAndMapLevelsGiveTheLikeliestOracleAndTheLargestChest) {
    constexpr int Top = std::numeric_limits<int>::max();
    StartPlaying([] {
        PlayerDatas::It().HeroDiedCount->SetValue(Top);
        // The deaths since then would be Top + 1, one more than an int can hold. A difference that
        // wrapped round would be negative and lower the chance.
        Preferences::SetInt("HeroDiedCountBefore", -1);
        PlayerDatas::It().CurrentMapLevel->SetValue(Top);
    });
    const auto stone = PlaceOracle(0.79f);
    ASSERT_TRUE(stone);
    const auto gift = stone->ObjectsWhenPlayerClaim.front()->GetComponent<ChestSpawner>();
    gift->CreateChest();
    // The drop grows with the map level, so it has to stop at the largest int instead of wrapping
    // round.
    EXPECT_EQ(gift->chest->dropCount, Top);
}

TEST_F(TreasureTest, ACarriedIdolStaysWhereItWasThrown) {
    StartPlaying();
    const auto idol = Named<Pickup>("Idol");
    const Vec3 home = idol->Position();
    Approach(idol, 0.95f);
    player.HoldStick(Axis::Right);
    RunSeconds(0.5);
    ASSERT_TRUE(idol->IsPickup);
    Screenshot("carrying");
    player.ReleaseStick();
    // The hero still stands beside the idol he has let go, and would otherwise pick it up again at
    // once.
    EXPECT_FALSE(idol->CanBePickUp());
    RunSeconds(5);
    const Vec3 landed = idol->Position();
    // Makes sure that the idol was really moved, or the check after the restart would also pass
    // for one put back at its start.
    EXPECT_GT(Distance(landed, home), 3);

    RestartPlaying();
    EXPECT_LT(Distance(Named<Pickup>("Idol")->Position(), landed), 0.3);
}

TEST_F(TreasureTest, TheCloseUpAtTheLostIdolGivesTheHeroBackAlsoAcrossAMapChange) {
    StartPlaying();
    Approach(Named<Pickup>("LostIdol"), 1.2f);
    EXPECT_TRUE(*Hero::LockInput);
    RunSeconds(6);
    EXPECT_FALSE(*Hero::LockInput);

    // Starts the close-up directly and leaves the map at once. The 3 seconds on the new map give a
    // late step of it the chance to lock the hero again.
    Named<Pickup>("LostIdol")->PickupCamera();
    GoToMap("2");
    RunSeconds(3);
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(TreasureTest, OnlyAFastRockHurts) {
    StartPlaying();
    const auto kind = Content::Load<EnemyObj>("assets/enemies/raptor");
    const auto rock = Named<InteractiveRock>("Rock");
    // The list is built before the first round changes ReleaseSpeed, so the second pair still
    // holds the rock's own speed. Slow at 3 leaves the raptor its 120 health, while the usual
    // throw leaves 120 - 48 = 72.
    for (const auto& [speed, damage] : {std::pair{3.f, 0}, {rock->ReleaseSpeed, 48}}) {
        PutHeroAt(Clearing);
        rock->Pick(TheHero()->PickupPoint);
        RunSeconds(1.5);
        const Vec3 ahead = Flat(rock->Position()) + TheHero()->Forward() * 1.6f;
        const auto raptor = Instantiate(kind->prefab, ahead, {})->GetComponent<Enemy>();
        raptor->Init(kind, false);
        rock->ReleaseSpeed = speed;
        rock->Release();
        RunSeconds(0.3);
        EXPECT_EQ(raptor->currentHealth(), 120 - damage) << speed;
        // Each round needs a fresh raptor, or the next one would have two in the rock's way.
        Destroy(raptor->Node());
    }
}

} // namespace
