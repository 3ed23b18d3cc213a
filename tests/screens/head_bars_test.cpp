/*
 * Puts fighters into a running arena and reads the bars drawn for them: the one over an enemy's
 * head, the one over a squad member, and the single bar that AimTarget shares between whichever
 * enemies are aimed at. The tests change health, state or affix texts on the unit, let frames pass
 * where the widgets need them, and then compare colours, texts, fill and visibility. The last test
 * sets up a crowded scene for Review instead.
 */
#include "engine/content/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/rpg/condition_center.h"
#include "game/screens/head/enemy_bars.h"
#include "game/screens/head/soldier_head_ui.h"
#include "game/units/enemy/affix_trigger_tips.h"
#include "game/units/hero/aim_target.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"
#include "support/game/enemy_fixture.h"
#include "support/game/look.h"

namespace {

using HeadBarsTest = EnemyArenaTest;

TEST_F(HeadBarsTest, TheDangerColourFollowsTheFightValue) {
    EnterAsDummy();
    const Ref<Enemy> enemy = Spawn("raptor", {0, 0, -30});
    const float odds = TheHero()->team->ComputeFightValue(enemy);
    const std::pair<float, Color> cases[] = {
        {0.99f, Colors::Red}, {1.01f, Colors::Yellow}, {2.01f, {0.6862745f, 0.9176471f, 0.2235294f, 1}}};
    for (const auto& [value, color] : cases) {
        // Dividing by the wanted value makes odds over CPChance come to that value. With 1.01 the
        // chance lies just under the odds and the icon is yellow, with 0.99 just above them and it
        // is red.
        enemy->CPChance = odds / value;
        // Called by hand because the colour has to be worked out again after CPChance has changed.
        enemy->headUI->OnEnterScreen();
        EXPECT_EQ(enemy->headUI->icon->GetColor(), color) << value;
    }
}

TEST_F(HeadBarsTest, TheBossBarShowsItsEnemyUntilThatIsGone) {
    EnterAsDummy();
    LanguageConfig::UserSetLanguage(SystemLanguage::English);
    const Ref<Enemy> boss = Spawn("plateback", {0, 0, -30});
    const Ref<Enemy> elite = Spawn("leaper", {10, 0, -30});
    elite->headUI->ShowAffixName("Swift");
    EXPECT_FALSE(boss->headUI->Node().ActiveSelf());

    AimTarget::It()->UpdateHealth(elite);
    const Ref<BossHealthUI> bar = AimTarget::It()->healthUI;
    EXPECT_EQ(bar->lvT->GetText(), "Lv.7  <color=#32CD32>Elite</color>");
    EXPECT_EQ(bar->affixNameT->GetText(), "Swift");
    EXPECT_TRUE(bar->affixNameT->Node().ActiveSelf());

    AimTarget::It()->UpdateHealth(boss);
    EXPECT_EQ(bar->lvT->GetText(), "Lv.5  <color=#9400D3>Boss</color>");
    // The bar is shared, so the affix row that the elite switched on has to go off again for an
    // enemy without an affix name.
    EXPECT_FALSE(bar->affixNameT->Node().ActiveSelf());
    // The fill fits a boss with 1500 health: (1500 - 375) / 1500 = 0.75.
    Hurt(boss, 375);
    RunFrames();
    EXPECT_FLOAT_EQ(bar->fg->FillAmount(), 0.75f);

    Destroy(boss->Node());
    RunFrames(2);
    EXPECT_FALSE(bar->Node().ActiveSelf());
    // Nothing is expected of this call except that it copes with the enemy being gone.
    bar->ShowAffixDesc();
}

TEST_F(HeadBarsTest, ATriggeredAffixIsExplainedForAWhile) {
    EnterAsDummy();
    const Ref<Enemy> boss = Spawn("plateback", {0, 0, -30});
    AimTarget::It()->UpdateHealth(boss);
    const auto group = AimTarget::It()->healthUI->affixDescT->GetComponentInParent<CanvasGroup>();
    Enemy::AffixTriggerTipsProxy tips(boss,
                                      {.obj = Content::Load<AffixObj>("assets/rpg/affixes/last_stand")});
    // Raises the event for one role and gives the explanation 0.2 seconds to appear before its
    // alpha is read.
    const auto trigger = [&](Ref<FightRole> role) {
        ConditionCenter::It().OnConditionFinishedAct.Raise(role, {});
        RunSeconds(0.2);
        return group->Alpha();
    };

    EXPECT_EQ(trigger(boss), 0) << "there is nothing to say";
    boss->headUI->affixDesc = "Hits harder when hurt";
    EXPECT_EQ(trigger(TheHero()), 0);
    EXPECT_EQ(trigger(boss), 1);
    // Together with the 0.2 seconds inside the trigger this makes three seconds, and the text is
    // still fully shown.
    RunSeconds(2.8);
    EXPECT_EQ(group->Alpha(), 1);
    RunSeconds(1.2);
    tips.Clear();
    // Zero here needs two things: the earlier explanation has faded, and after Clear the event no
    // longer brings it back.
    EXPECT_EQ(trigger(boss), 0);
}

TEST_F(HeadBarsTest, ASoldiersBarShowsWhileHeIsHurtAwayFromHome) {
    EnterWithSquad();
    const Ref<Solider> soldier = TheHero()->team->roles.front();
    const Ref<SoldierHeadUI> bar = soldier->HeadUI;
    const int full = soldier->currentHealth();
    const auto shows = [&] { return bar->healthContent->ActiveInHierarchy(); };
    EXPECT_FALSE(shows());

    soldier->SetCurrentHealth(full / 2);
    EXPECT_TRUE(shows());
    // The division is on integers, so exactly half needs an even full health.
    EXPECT_FLOAT_EQ(bar->fg->FillAmount(), 0.5f);
    soldier->SetCurrentHealth(0);
    EXPECT_FALSE(shows());
    soldier->SetCurrentHealth(1);
    EXPECT_TRUE(shows());

    TheHero()->AtHome.SetValue(true);
    // The bar is judged after one more change of health, so being at home has to win over being
    // hurt.
    soldier->SetCurrentHealth(2);
    EXPECT_FALSE(shows());
}

TEST_F(HeadBarsTest, TheBarsAndMarkersFitTheScreen) {
    EnterWithSquad();
    const List<Ref<Solider>> soldiers = TheHero()->team->roles;
    soldiers[0]->Transport({-4, 0, -3});
    soldiers[0]->Die({});
    soldiers[1]->Transport({4, 0, -3});
    soldiers[1]->SetFighterState(FighterState::canRecruit);
    soldiers[2]->SetCurrentHealth(60);

    const Ref<Enemy> boss = Spawn("plateback", {1, 0, 6});
    boss->headUI->ShowAffixName("Attack +30% while health is below half");
    boss->headUI->affixDesc = "Attack +30% while health is below half";
    Hurt(boss, 500);
    Spawn("raptor", {-3, 0, -9})->headUI->ShowAffixName("Move speed +30%");
    RunSeconds(0.5);
    // No affix is triggered in this scene, so the description is called up directly.
    AimTarget::It()->healthUI->ShowAffixDesc();
    Review("health_bars", [&] { RunSeconds(0.3); });
}

} // namespace
