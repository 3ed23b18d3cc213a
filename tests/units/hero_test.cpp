/*
 * Plays the hero through the stick, the buttons and the aim marker, against enemies placed around
 * the centre of the arena. Moving and shooting exclude each other: the stick breaks a shot off,
 * and letting go starts the next while the marker has a target. The marker, the squad's order and
 * the fight mode are shared between these parts, so several tests check that one of them follows
 * when another changes. A few tests use the real map instead, for its terrain, a change of map and
 * the feature buttons.
 */
#include "engine/animation/animator.h"
#include "engine/audio/sound.h"
#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/screens/head/enemy_bars.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/bow.h"
#include "game/units/projectile.h"
#include "game/world/items/item_base_obj.h"
#include "game/world/squad/team.h"
#include "game/world/treasure/pickup.h"
#include "units/arena_fixture.h"

using HeroTest = ArenaTest;

TEST_F(HeroTest, RunsUnderTheStickAndStopsAtOnce) {
    EnterArena();
    player.HoldStick(Axis::Right);
    RunSeconds(1.5);
    EXPECT_NEAR(hero->realVelocityPerSecond.x, 6, 0.1f);
    EXPECT_GT(hero->Forward().x, 0.99f);

    *Hero::LockInput = true;
    RunFrames();
    EXPECT_EQ(hero->inputMovePerSecond, Vec3{});
    // Input is cut within a frame, while the hero still counts as moving at this point.
    EXPECT_TRUE(hero->IsMoving());
}

TEST_F(HeroTest, WalksAwayFromTheBrinkOfThePlateau) {
    StartPlaying();
    // The hero is set down slightly above the ground at the edge and given time to settle, then
    // has to cover about 3 m without getting stuck or dropping.
    PutHeroAt({28.1f, 2.3f, 114});
    RunSeconds(0.3);
    player.Run(Axis::Right, 1);
    EXPECT_GT(TheHero()->Position().x, 31);
    EXPECT_NEAR(TheHero()->Position().y, 2, 0.05f);
}

TEST_F(HeroTest, DrawsShootsAndPutsTheBowAway) {
    EnterArena();
    const Ref<Enemy> enemy = AddEnemy({8, 0, 3});
    ASSERT_TRUE(RunUntil([&] { return Lost(enemy) > 0; }, 2));
    EXPECT_EQ(Lost(enemy), 25);
    EXPECT_TRUE(hero->Armed_Weapon->ActiveSelf());

    // One shot has already hit, and five more rounds make six. The extra half second lets the last
    // arrow arrive.
    RunSeconds(5 * (hero->attackAnimTime + hero->AttackGap) + 0.5);
    EXPECT_EQ(Lost(enemy), 6 * 25);

    Destroy(enemy->Node());
    RunSeconds(2);
    EXPECT_FALSE(hero->Armed_Weapon->ActiveSelf());
}

TEST_F(HeroTest, AStepBreaksTheShotOffAndTheNextBeginsAtOnce) {
    EnterArena();
    AddEnemy({0, 0, 8});
    ASSERT_TRUE(RunUntil([&] { return hero->attacking; }, 2));
    player.HoldStick(Axis::Left);
    RunSeconds(0.6);
    EXPECT_FALSE(hero->attacking);
    EXPECT_FALSE(hero->Armed_bow->Using);
    // The sound belongs to the release of the arrow, so a count of 0 shows that the shot was
    // broken off before it.
    EXPECT_EQ(Sound::PlayCount("Bow"), 0);

    player.ReleaseStick();
    // 0.05 s leaves no room for a wait between attacks: a broken shot must not cost the gap that
    // follows a finished one.
    EXPECT_TRUE(RunUntil([&] { return hero->attacking; }, 0.05));
}

// Holding back must not leave a fight that can never end: the same toggle sends the hero back to shooting.
TEST_F(HeroTest, HoldsFireWhileTheSquadHoldsBackAndShootsOnceOrderedToAttack) {
    EnterArena();
    const Ref<Enemy> enemy = AddEnemy({8, 0, 3});
    const Ref<Toggle> order = UIManager::It()->GameControllPanel->OrderToggle;
    ASSERT_TRUE(RunUntil([&] { return hero->Fight_Mode.Value() && order->Node().ActiveInHierarchy(); }, 1));
    player.Tap(order);
    ASSERT_FALSE(hero->team->order_is_attack);
    // Lets an arrow that is already in the air land before the count is taken.
    RunSeconds(0.5);
    const int before = Lost(enemy);

    RunSeconds(4 * (hero->attackAnimTime + hero->AttackGap));
    EXPECT_EQ(Lost(enemy), before);
    // The fight mode has to stay on, since the toggle is needed again to end the holding back.
    EXPECT_TRUE(hero->Fight_Mode.Value());

    player.Tap(order);
    EXPECT_TRUE(hero->team->order_is_attack);
    EXPECT_TRUE(RunUntil([&] { return Lost(enemy) > before; }, 2));
}

TEST_F(HeroTest, AHitShieldsForHalfASecondAndHealthComesBack) {
    EnterArena();
    DamageData miss = DamageData::EnemyDefault(100);
    miss.isMiss = true;
    const auto hurt = [&](DamageData damage) { hero->OnHurt({}, Axis::Back, Centre, damage); };

    // A miss neither hurts nor raises the shield, so the next hit lands in full. The one 0.45 s
    // later falls within the half second and is ignored.
    hurt(miss);
    hurt(DamageData::EnemyDefault(100));
    RunSeconds(0.45);
    hurt(DamageData::EnemyDefault(100));
    EXPECT_EQ(Lost(hero), 100);

    // Starts the wait for recovery afresh: nothing returns by 4.9 s, and by 5.2 s a first portion
    // of 24 is back, leaving 76 of the 100 lost. Being at home restores the rest at once.
    hero->recoveryTimer = 0;
    RunSeconds(4.9);
    EXPECT_EQ(Lost(hero), 100);
    RunSeconds(0.3);
    EXPECT_EQ(Lost(hero), 76);

    hero->AtHome.SetValue(true);
    EXPECT_EQ(Lost(hero), 0);
}

TEST_F(HeroTest, CarriesWhatLiesAtHandWhileTheStickIsHeld) {
    // With no cooldown the pebble can be taken as soon as the hero starts to move.
    AddFile("templates/pebble.json", R"({ "layer": "pushable", "SphereCollider": { "radius": 0.3 },
      "RigidBody": {}, "Pickup": { "PickupCooldown": 0 } })");
    EnterArena();
    const Ref<SceneObject> pebble = Place("templates/pebble", {0, 0.3f, 1});
    RunFrames(2);

    player.HoldStick(Axis::Right);
    RunSeconds(1);
    EXPECT_LT(Distance(pebble->Position(), hero->PickupPoint->Position()), 0.2f);
    // Layer 4 of the animator shows the carrying pose, so its weight goes up and down with the
    // load.
    EXPECT_EQ(hero->animator->GetLayerWeight(4), 1);

    player.ReleaseStick();
    RunSeconds(1.1);
    EXPECT_FALSE(hero->currentPushable);
    EXPECT_EQ(hero->animator->GetLayerWeight(4), 0);
}

TEST_F(HeroTest, TheMarkerFindsNearAndLosesFar) {
    EnterArena();
    // Arrows would hurt the enemy and disturb the count of target changes.
    HoldFire();
    const Ref<Enemy> enemy = AddEnemy({0, 0, 15});
    // Keeps the enemy at the height it is moved to, which the cases 6 m up depend on.
    enemy->useGravity = false;
    int changes = 0;
    marker->OnTargetChange.Add([&](Ref<EnemyBeAttackPos>) { ++changes; });
    const auto isAimedAt = [&](Vec3 place, FighterState state = FighterState::idle) {
        enemy->Transport(Centre + place);
        enemy->SetFighterState(state);
        RunFrames();
        return marker->TargetEnemy() == enemy;
    };

    EXPECT_FALSE(isAimedAt({0, 0, 15}));
    EXPECT_FALSE(isAimedAt({0, 6, 3}));
    EXPECT_TRUE(isAimedAt({0, 0, 12}));
    // 15 m is too far to be found but not to be kept, although the target is already outside the
    // shooting range.
    EXPECT_TRUE(isAimedAt({0, 0, 15}));
    EXPECT_FALSE(marker->TargetIsInRange(enemy));
    // An attacking enemy is kept at a height and distance that would rule out an idle one.
    EXPECT_TRUE(isAimedAt({0, 6, 25}, FighterState::attack));
    EXPECT_FALSE(isAimedAt({0, 0, 19}));
    EXPECT_TRUE(isAimedAt({0, 0, 5}));

    Destroy(enemy->Node());
    RunFrames(2);
    // The four changes are found at 12 m, lost at 19 m, found at 5 m, and lost by destruction.
    EXPECT_EQ(changes, 4) << "losing a target that is gone is a change too";
}

TEST_F(HeroTest, TheTargetStaysUntilTheHeroMovesOrTheMarkerIsDragged) {
    EnterArena();
    RunSeconds(3);
    const Ref<Enemy> left = AddEnemy({-5, 0, 5});
    RunFrames();
    const Ref<Enemy> right = AddEnemy({3, 0, 4});
    RunFrames();
    // The right one is nearer, 5 m against 7.07 m, but a standing hero keeps the target found
    // first.
    EXPECT_EQ(marker->TargetEnemy(), left);
    player.Run(Axis::Forward, 0.1);
    EXPECT_EQ(marker->TargetEnemy(), right);

    const Ref<AimController> area = UIManager::It()->GameControllPanel->aimController;
    player.Press(area);
    // Time stands still while the marker is dragged, so the choice is made without pressure, and
    // it runs again on release.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(marker->TargetEnemy(), left) << "a drag begins at the first point";
    player.DragBy({120, 0});
    EXPECT_EQ(marker->TargetEnemy(), right);
    player.Release();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(RunUntil([&] { return Lost(right) > 0; }, 3));
}

TEST_F(HeroTest, ATeleportReleasesEnemiesWhoKnowNoWayBack) {
    EnterArena();
    const Ref<Enemy> enemy = AddEnemy({0, 0, 5});
    enemy->SetFighterState(FighterState::attack);
    RunFrames();

    hero->Transport(Centre + Vec3{50, 0, 0});
    EXPECT_EQ(enemy->FighterState(), FighterState::move);
    EXPECT_FALSE(marker->target());
    // The enemy is no longer aimed at but stays in the list of available targets.
    EXPECT_EQ(marker->AvaliableTarget.Count(), 1);
}

TEST_F(HeroTest, AMapChangeInMidFightLeavesNothingBehind) {
    StartPlaying();
    player.NudgeStick();
    // The arena fixture is not entered here, so the marker has to be fetched by hand.
    marker = AimTarget::It();
    PutHeroAt({0, 0, 134});
    ASSERT_TRUE(RunUntil(
        [&] { return marker->healthUI->Node().ActiveSelf() && FindObjectOfType<ProjectileBase>(); }));
    // The change of map comes while a target is shown, an arrow flies and the hero is being thrown
    // back, so all three have to be cleared up.
    TheHero()->HitBack({0, 2, -8});

    GoToMap("2");
    RunSeconds(1);
    EXPECT_FALSE(marker->healthUI->Node().ActiveSelf());
    EXPECT_FALSE(FindObjectOfType<ProjectileBase>());
    EXPECT_EQ(Time::Scale(), 1);
    const Vec3 start = TheHero()->Position();
    player.Run(Axis::Forward, 1);
    // Running more than 4 m in a second shows that the knock-back no longer holds the hero.
    EXPECT_GT(Distance(start, TheHero()->Position()), 4);
}

TEST_F(HeroTest, FeatureButtonsFollowTheModeAndTheProgress) {
    StartPlaying();
    const Ref<GameControllPanel> panel = UIManager::It()->GameControllPanel;
    // Spells out the visible buttons in a fixed order, E, M and T, so one comparison covers all
    // three.
    const auto shown = [&] {
        return std::string(panel->EquipmentPanelBtn->Node().ActiveSelf() ? "E" : "") +
               (panel->MapBtn->Node().ActiveSelf() ? "M" : "") +
               (panel->TowerBtn->Node().ActiveSelf() ? "T" : "");
    };
    const auto gainPiece = [] { GameMamager::It()->PrefabList->GetItemObj("twig_bow")->AddCount(1); };
    EXPECT_EQ(shown(), "M");

    PlayerDatas::It().M1ToM2->SetValue({true, true, true});
    gainPiece();
    EXPECT_EQ(shown(), "EMT");

    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    // Gaining a piece refreshes the buttons, which must not bring them back while the tower is
    // being played.
    gainPiece();
    EXPECT_EQ(shown(), "");
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    EXPECT_EQ(shown(), "EMT");
}
