/*
 * Casts the hero's spells through their buttons and checks targets, cooldowns, charges and aiming,
 * and the shop that gives charges for videos. EnterWith enters the arena, adds charges and waits
 * until the spell can be cast. A tap then casts at once, while a press and a drag stop time and
 * draw the aim until the release. World and tower keep separate charges, and the button shows
 * those of the current mode. The shop tests open the panel through OpenShop or by walking the hero
 * into the machine.
 */
#include <limits>

#include "engine/content/content.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/widget.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/hud/spell_bar.h"
#include "game/services/reward_ads_button.h"
#include "game/tower/tower_data.h"
#include "game/ui/joystick.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy_obj.h"
#include "game/units/enemy/fight_action.h"
#include "game/units/spells/skill_obj.h"
#include "game/units/spells/spell_items.h"
#include "game/units/spells/spell_panels.h"
#include "game/units/spells/spells.h"
#include "game/world/squad/team.h"
#include "game/world/treasure/vending_machine.h"
#include "support/game/look.h"
#include "units/arena_fixture.h"

class SpellTest : public ArenaTest {
protected:
    /// The deflection of a spell's stick, in pixels: its radius on this screen.
    static float FullDrag(const Spell_UIDrag_Base& spell) {
        return spell.joystickButton->background->ScreenRect().Size().y / 2;
    }

    static Ref<GamingSpellContent> Bar() { return UIManager::It()->GameControllPanel->gamingSpellContent; }

    /// Enters the arena with that many charges of the spell, ready to be cast.
    template <class Spell>
    Ref<Spell> EnterWith(int charges) {
        EnterArena();
        HoldFire();
        // A spell without charges has its button switched off, so the search has to include
        // inactive nodes.
        const Ref<Spell> spell = Bar()->GetComponentInChildren<Spell>(Search::IncludeInactive);
        EXPECT_FALSE(spell->Node().ActiveSelf());
        spell->skillObj->AddCount(charges);
        // Without this wait the first cast could still be refused as cooling down.
        RunSeconds(spell->CD + 0.1);
        return spell;
    }

    Ref<SkillBuyPanel> OpenShop() {
        const auto shop =
            UIBase::CreateInstance(Content::Load<SkillBuyPanel>("templates/screens/spell_shop"));
        // The panel gets its machine before Init, since here no machine has opened it.
        shop->machineController = FindObjectOfType<VendingMachineController>(Search::IncludeInactive);
        shop->Init();
        shop->Open(true);
        RunSeconds(0.6);
        return shop;
    }
};

TEST_F(SpellTest, ACastNeedsATargetAndAFinishedCooldown) {
    const Ref<Spell_1> horn = EnterWith<Spell_1>(2);
    // Scales the cooldown: at 0.5 the cast below starts one of half the spell's CD.
    Set(hero, AttributeType::SpellCoolScale, 0.5f);
    player.Tap(horn);
    RunSeconds(0.5);
    EXPECT_TRUE(ScreenShows("No target"));

    AddEnemy({0, 0, 8});
    // The hero needs a frame to notice the new enemy; until then the tap would again find no
    // target.
    RunFrames();
    player.Tap(horn);
    EXPECT_FLOAT_EQ(hero->Total(AttributeType::AtkSpeed), 1.8f);
    EXPECT_EQ(horn->realityCD, horn->CD / 2);

    player.Tap(horn);
    RunSeconds(0.5);
    EXPECT_TRUE(ScreenShows("Cooldown..."));
    // Of three taps only the second casts: the first has no target and the third comes during the
    // cooldown. So one of two charges is left and a single event is sent, which shows that a
    // refused cast costs nothing.
    EXPECT_EQ(horn->skillObj->GetSaveCount(), 1);
    EXPECT_EQ(SentTexts("use_spell", "save_key"), List<std::string>{"spell_frenzy"});
}

TEST_F(SpellTest, TheTowerHasChargesOfItsOwn) {
    const Ref<Spell_1> horn = EnterWith<Spell_1>(2);
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    EXPECT_FALSE(horn->Node().ActiveSelf());
    // The five go to the tower's count, which begins at zero and hides the button. Back in the
    // world the two charges are as they were.
    horn->AddCount(5);
    EXPECT_EQ(horn->leftCount, 5);
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    EXPECT_EQ(horn->leftCount, 2);
}

TEST_F(SpellTest, FullChargesStayFullInTheWorldAndInTheTower) {
    constexpr int Most = std::numeric_limits<int>::max();
    const Ref<Spell_1> horn = EnterWith<Spell_1>(2);
    PlayerDatas::It().SpellCounts->Set(horn->skillObj->saveKey, Most);
    horn->AddCount(1);
    EXPECT_EQ(horn->leftCount, Most);

    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    // The tower's charges live in the run's own data, not in SpellCounts, so the limit is checked
    // again for this second store. In either one, adding to the largest int must not wrap round to
    // a negative count.
    TowerRun().spellsCounts[horn->skillObj->saveKey] = Most;
    horn->AddCount(3);
    EXPECT_EQ(horn->leftCount, Most);
}

TEST_F(SpellTest, TheShopsCountOfVideosStopsAtTheEndOfItsRange) {
    constexpr int Most = std::numeric_limits<int>::max();
    StartPlaying();
    player.Wait(4); // The day's counters are reset shortly after the start.
    // The video would add one to a counter that is already at the largest int.
    PlayerDataHelper::SetTimer(VendingMachineController::adsUseCountKey, Most);
    player.WatchVideo(OpenShop()->awardAdsBtn);
    EXPECT_EQ(PlayerDataHelper::GetTimer(VendingMachineController::adsUseCountKey), Most);
}

/// The stick grows with the screen, and half its radius is half the range on any of them.
class SpellOnScreen : public SpellTest, public testing::WithParamInterface<Vec2> {
protected:
    // The constructor runs before the test's body, so the size is in place when the arena is
    // entered.
    SpellOnScreen() { settings.screenSize = GetParam(); }
};

TEST_P(SpellOnScreen, ADraggedBombLandsWhereItWasAimedAndHurtsEachOnce) {
    const Ref<Spell_3> spell = EnterWith<Spell_3>(2);
    // The bomb comes down at x = 0 between these two, each 2 away and inside the blast; the
    // bystander at 5 is outside it.
    const List<Ref<Enemy>> pack{AddEnemy({-2, 0, 7.5f}), AddEnemy({2, 0, 7.5f})};
    const Ref<Enemy> bystander = AddEnemy({5, 0, 7.5f});

    player.Press(spell);
    // Half the stick's deflection gives half the throwing range, so the mark stands at 7.5 of 15
    // whatever the screen's size.
    player.DragBy({0, FullDrag(*spell) / 2});
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_NEAR(Bar()->ItemEffectRangeUI->Position().z, 7.5f, 0.1f);
    EXPECT_EQ(Bar()->ParabolicLine->positions.Count(), 11);
    // The runs would share one picture name, so only the one at the default size takes it.
    if (GetParam() == RunSettings{}.screenSize) Review("bomb_aim");
    player.Release();
    EXPECT_FALSE(Bar()->ItemEffectRangeUI->ActiveSelf());

    // The bomb lies on the ground unexploded at 4.8 seconds and has gone off by 5.2. A loss of 125
    // means one blow each; a second would make it 250.
    RunSeconds(4.8);
    EXPECT_NEAR(FindObjectOfType<Spell_3_item>()->Position().z, 7.5f, 0.5f);
    EXPECT_EQ(Lost(pack[0]), 0);
    RunSeconds(0.4);
    for (const Ref<Enemy>& enemy : pack) EXPECT_EQ(Lost(enemy), 125);
    EXPECT_EQ(Lost(bystander), 0);
}

INSTANTIATE_TEST_SUITE_P(, SpellOnScreen, testing::Values(Vec2(540, 960), Vec2(800, 600), Vec2(1080, 1920)),
                         [](const auto& each) { return ToText(each.param.x) + "x" + ToText(each.param.y); });

TEST_F(SpellTest, ATapThrowsTheLastBombAheadAndTimeGoesOn) {
    const Ref<Spell_3> spell = EnterWith<Spell_3>(1);
    const Ref<Enemy> enemy = AddEnemy({0, 0, 15});
    player.Tap(spell);
    // Using up the last charge switches the button off in the middle of the cast. Time must still
    // run on, or the game would stay frozen with no button left to release.
    EXPECT_FALSE(spell->Node().ActiveSelf());
    EXPECT_EQ(Time::Scale(), 1);
    // The enemy stands where the throw comes down and is hurt within 2.5 seconds, much sooner than
    // the five or so a bomb takes when it lies clear of enemies.
    RunSeconds(2.5);
    EXPECT_EQ(Lost(enemy), 125);
    EXPECT_EQ(spell->skillObj->GetSaveCount(), 0);
}

TEST_F(SpellTest, ADragThatEndsWhereItBeganDropsTheBombAtTheHerosFeet) {
    // A zero drag has no direction to normalize, so the throw needs an answer of its own: the bomb
    // drops within 1 of the hero.
    EnterWith<Spell_3>(1)->CastSpell({});
    RunSeconds(2);
    EXPECT_LT(Distance(FindObjectOfType<Spell_3_item>()->Position(), hero->Position()), 1);
}

TEST_F(SpellTest, TheSpearsStripEndsAtAWall) {
    const Ref<Spell_4> spell = EnterWith<Spell_4>(1);
    const Ref<Enemy> enemy = AddEnemy({0, 0, 5});
    Place("templates/arena/wall", {0, 0, 9.5f});

    player.Press(spell);
    player.DragBy({0, FullDrag(*spell) / 2});
    // For the spear the drag sets only the direction: at half the stick the first strip still has
    // its full length of 15. The second one stops at the near side of the wall, at about 9.
    EXPECT_EQ(Bar()->directionUI->LocalScale().z, 15);
    EXPECT_NEAR(Bar()->directionUI2->LocalScale().z, 9, 0.1f);
    Review("spear_aim");
    player.Release();
    RunSeconds(1);
    EXPECT_EQ(Lost(enemy), 100);
    EXPECT_TRUE(Sent("use_spell").empty());
}

TEST_F(SpellTest, ADecoyIsKnockedAboutLeftBehindAndThrownAgain) {
    const Ref<Spell_2> spell = EnterWith<Spell_2>(2);
    const Ref<Enemy> enemy = AddEnemy({0, 0, 10});
    RunFrames();
    player.Tap(spell);
    RunSeconds(3);
    const Ref<Spell_2_item> toy = FindObjectOfType<Spell_2_item>();
    EXPECT_EQ(hero->team->puppet, List<Ref<FightRole>>{toy});
    EXPECT_LT(Distance(toy->Position(), enemy->Position()), 8);

    // A blow of 500 costs the decoy no health and only sends it off at a speed of 4.
    toy->OnHurt(enemy, {}, {}, DamageData::EnemyDefault(500));
    EXPECT_NEAR(Magnitude(toy->rigidbody->Velocity()), 4, 1e-3f);
    EXPECT_EQ(Lost(toy), 0);

    // Once the hero is far off for about a second, the decoy drops out of the team's list, though
    // its object remains.
    PutHeroAt(Centre + Vec3{50, 0, 0});
    RunSeconds(1.1);
    EXPECT_TRUE(hero->team->puppet.empty());

    // The second cast brings the same toy back into motion and starts its stay anew: 19 seconds
    // later, over 23 after the first cast, it still has its full size.
    spell->CastSpell({});
    EXPECT_EQ(toy->FighterState(), FighterState::move);
    RunSeconds(19);
    EXPECT_EQ(toy->ActiveToy->LocalScale(), Vec3{1});
    RunSeconds(2.1);
    EXPECT_FALSE(toy->Node().ActiveSelf());
}

TEST_F(SpellTest, ADecoyDrawsARaptorAwayButNotABoss) {
    const Ref<Spell_2> spell = EnterWith<Spell_2>(1);
    // Enough health for the hero to outlive the raptor and the boss while their targets are
    // watched.
    Set(hero, AttributeType::MaxHp, 1e5f);
    const auto release = [&](const std::string& kind, Vec3 place) {
        const auto asset = Content::Load<EnemyObj>("assets/enemies/" + kind);
        const auto enemy =
            Instantiate(asset->prefab, Centre + place, Euler(0, 180, 0))->GetComponent<Enemy>();
        enemy->Init(asset, false);
        return enemy->GetComponent<EnemyAction_FightWithSkills>();
    };
    const auto raptor = release("raptor", {0, 0, 8});
    ASSERT_TRUE(RunUntil([&] { return raptor->attackTarget == hero; }, 2));

    player.Tap(spell);
    const Ref<Spell_2_item> toy = FindObjectOfType<Spell_2_item>();
    EXPECT_TRUE(RunUntil([&] { return raptor->attackTarget == toy; }, 8));

    const auto boss = release("magma_rex", {5, 0, 8});
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(boss->attackTarget); }, 4));
    EXPECT_EQ(boss->attackTarget, hero);
    // The decoy is hated more than the hero, so it must have been left out of the boss's choice;
    // otherwise it would have been the target.
    EXPECT_GT(toy->HateLevel, hero->HateLevel) << "this boss goes for whoever it hates most";
}

TEST_F(SpellTest, ADecoyFreezesOnlyOnceItHasLanded) {
    EnterArena();
    const auto toy = Place("templates/spells/decoy", {5, 4, 0})->GetComponent<Spell_2_item>();
    // The call comes while the toy is 4 up in the air. Freezing it at once would leave it hanging
    // there, so it turns kinematic only near the ground.
    toy->BeStatic();
    ASSERT_TRUE(RunUntil([&] { return toy->rigidbody->IsKinematic(); }, 3));
    EXPECT_NEAR(toy->Position().y, 0.55f, 0.1f);
}

TEST_F(SpellTest, TheHeroKicksTheMachineToOpenTheShop) {
    StartPlaying();
    const Vec3 machine = FindObjectOfType<VendingMachineController>()->Position();
    PutHeroAt(machine - Vec3{0, 0, 4});
    player.Run(Axis::Forward, 0.6);

    const Ref<SceneObject> leg = TheHero()->Node().Find("Body/Hips/LegR");
    // A dot product above 0.95 means within about 18 degrees of straight up. The kick passes
    // quickly, so the pose is polled for instead of being read at a fixed time.
    EXPECT_TRUE(RunUntil([&] { return Dot(leg->Forward(), Axis::Up) > 0.95f; }, 2));
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(player.TopPopup().As<SkillBuyPanel>()); }, 2));
}

TEST_F(SpellTest, TheShopGivesTwoSpellsForAVideoAndThenCoolsDown) {
    StartPlaying();
    Ref<SkillBuyPanel> shop = OpenShop();
    Review("spell_shop");
    Review("spell_tips", [&] {
        // Closing whatever lies over the shop first lets these steps be repeated from either
        // screen.
        if (player.TopPopup() != shop) player.ClosePopup();
        RunSeconds(0.6);
        player.Tap(shop->itemContent->Child(1));
        RunSeconds(0.6);
    });
    EXPECT_TRUE(ScreenShows("Decoy"));
    player.ClosePopup();
    EXPECT_EQ(Time::Scale(), 0);

    player.WatchVideo(shop->awardAdsBtn);
    List<int> counts;
    for (const Ref<SkillObj>& spell : GameMamager::It()->PrefabList->SkillObjs) {
        if (spell->GetSaveCount() != 0) counts.push_back(spell->GetSaveCount());
    }
    ASSERT_EQ(counts.Count(), 2);
    for (const int count : counts) EXPECT_TRUE(count == 2 || count == 3);
    EXPECT_NEAR(PlayerDataHelper::GetTimer("VendingMachineRefreshTime") - Utility::CurrentTime(), 300, 1);
    player.ClosePopups();

    shop = OpenShop();
    RunSeconds(2);
    // Two of the 300 seconds have passed, leaving about 04:58. The shortened text matches anything
    // from 04:50 to 04:59, so a second more or less does not matter.
    EXPECT_TRUE(ScreenShows("04:5"));
    EXPECT_FALSE(shop->awardAdsBtn->Enabled());
    Time::SkipWallClock(301);
    RunFrames(2);

    // A lone spell is all there is to give.
    List<Ref<SkillObj>>& spells = GameMamager::It()->PrefabList->SkillObjs;
    // With one spell in the list there is no second, different one to pick. The video must still
    // give at least 2 charges of it, and the next wait grows from 300 to 600 seconds.
    spells.resize(1);
    const int before = spells[0]->GetSaveCount();
    player.WatchVideo(shop->awardAdsBtn);
    EXPECT_GE(spells[0]->GetSaveCount(), before + 2);
    EXPECT_NEAR(PlayerDataHelper::GetTimer("VendingMachineRefreshTime") - Utility::CurrentTime(), 600, 1);
}
