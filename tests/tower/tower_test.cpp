/*
 * Tests a tower run from the entrance to the end panel: draws of affixes, recruits, elites, the
 * shop, reviving, resuming and the trade in keys. Most tests write the run's record while the save
 * is prepared, enter the tower on that floor and then act through the player. They also edit the
 * loaded tower data in place, which the game then reads. The last suite walks through the tower's
 * screens once per language and checks that the texts fit.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/content/content.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/rpg/enums.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/services/reward_ads_button.h"
#include "game/tower/tower_entrance.h"
#include "game/tower/tower_panels.h"
#include "game/tower/tower_shop.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/projectile.h"
#include "game/units/soldier/soldier.h"
#include "game/world/items/items.h"
#include "game/world/squad/team.h"
#include "support/game/look.h"
#include "support/game/tower_fixture.h"
#include "support/screenshot.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// Ids of button captions in the language table.
constexpr int NoText = 327;
constexpr int ResumeText = 328;
constexpr int ExchangeText = 375;

// Indices into the tower's affixes and goods.
constexpr int HeroAttackAffix = 0;
constexpr int DiscountAffix = 11;
constexpr int FreeRefreshAffix = 12;
constexpr int BombGood = 0;
constexpr int AttackGood = 4;
constexpr int WarCryGood = 6;

// Returns the loaded object itself, so a change made here is what the game sees. It has to be made
// once the content is there, at the earliest while the save is prepared.
TowerDataObj& Tower() {
    return *Content::Load<TowerDataObj>("assets/tower/trials");
}

float HeroAttack() {
    return Hero::Instance()->Total(RPG::AttributeType::Atk);
}

void AddArcher(AttackEleType element) {
    TowerRun().soldierDatas.push_back(
        MakeShared<PlayerDatas::TowerSaveData::SoldierData>("archer_1", element));
}

// Goes past attack and defence: the health is set to 0 and the death is called directly.
void Kill(Ref<FightRole> victim) {
    victim->SetCurrentHealth(0);
    victim->Die({});
}

class TrialsTest : public TowerTest {
protected:
    /// Enters a run that has got as far as that floor.
    void EnterOnFloor(int level, const std::function<void()>& prepareRun = {}) {
        // The level is set before prepareRun, which can therefore still replace it.
        StartWithKey(20, [&] {
            TowerRun().currentLevel = level;
            if (prepareRun) prepareRun();
        });
        // Taken before the tower is entered, as the measure for what the run adds and must give
        // back.
        attackOutside = HeroAttack();
        EnterTower();
    }

    static void KillEnemies() {
        for (const Ref<Enemy>& enemy : FindObjectsOfType<Enemy>()) Kill(enemy);
    }

    template <class T>
    Ref<T> WaitForView() {
        player.WaitFor(TypeOf<T>().name, [] { return static_cast<bool>(FindObjectOfType<T>()); });
        // Gives the view time to finish opening. The wait counts real time, so it also works while
        // a panel has stopped the game's clock.
        player.Wait(0.6);
        return FindObjectOfType<T>();
    }

    void Look(const std::string& name) {
        player.Wait(0.6);
        ExpectTextsFit();
        // The language is part of the name, so the two runs of a screen do not overwrite each
        // other's picture.
        Screenshot("tower_" + name + (settings.language == SystemLanguage::English ? "_en" : "_zh"));
    }

    float attackOutside = 0;
};

TEST_F(TrialsTest, AffixDrawsSkipWhatIsExcludedOrUsedUp) {
    Start();
    Tower().CanGetAffixs.assign(6, {.weight = 1, .maxLevel = 2});
    Tower().CanGetAffixs[3].maxLevel = 0;
    // Affix 1 has been taken twice and is used up, affix 2 has one level left, and affix 3 is past
    // its limit of 0. With 0 excluded, the draw can only give 2, 4 and 5.
    TowerRun().getedAffixs = {1, 1, 2, 3};
    // Repeated because the draw is random and a single one could be right by luck.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(Tower().RandomAffixs(3, {0}), UnorderedElementsAre(2, 4, 5));
    // Only affix 5 is left, so the other two places are filled with 0, although 0 itself is
    // excluded.
    EXPECT_THAT(Tower().RandomAffixs(3, {0, 2, 4}), ElementsAre(5, 0, 0));
    // Levels already taken count against the limit without lowering it in the shared table.
    EXPECT_EQ(Tower().CanGetAffixs[1].maxLevel, 2);
}

TEST_F(TrialsTest, RecruitsTakeTheChosenElementAndEndTheFirstFloor) {
    EnterOnFloor(0);
    EXPECT_EQ(Floor()->topUI->leftCountT->GetText(), "0/3");
    ClearFloor();

    List<AttackEleType> elements;
    for (const auto& soldier : TowerRun().soldierDatas) elements.push_back(soldier->eleType);
    // AnswerPopup takes entries 0, 1 and 2 for the three recruits, so this also fixes the order in
    // which the elements are offered.
    EXPECT_THAT(elements, ElementsAre(AttackEleType::Fire, AttackEleType::Ice, AttackEleType::Thunder));
    EXPECT_EQ(TheHero()->team->roles.Count(), 3);
    EXPECT_EQ(Sent("tower_level_finish").front().IntOf("count_str"), 3);
}

TEST_F(TrialsTest, AFloorHasAtMostOneElite) {
    StartWithKey(20, [] {
        TowerRun().currentLevel = 8;
        // Raised so that elites come up readily. The test expects exactly one among six enemies,
        // so a floor without any would fail too.
        Tower().eliteData.createRadio = 2;
    });
    EnterTower();
    int elites = 0;
    for (const Ref<Enemy>& enemy : FindObjectsOfType<Enemy>()) elites += enemy->isElite;
    EXPECT_EQ(elites, 1);
    EXPECT_EQ(Floor()->topUI->leftCountT->GetText(), "0/6");
}

TEST_F(TrialsTest, ABossFloorCountsOnceAndWarnsOfRecruitsLeftBehind) {
    EnterOnFloor(4);
    KillEnemies();
    const auto pick = WaitForView<TowerAffixSelectPanel>();
    // The game stands still while the pick is open, and the floor is not counted until it has been
    // answered.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(TowerRun().currentLevel, 4);

    const List<int> first = pick->indexs;
    // The video replaces the offer: none of the first affixes may return, and the button goes
    // away, so there is one redraw.
    player.WatchVideo(pick->adsButton);
    for (const int index : first) EXPECT_THAT(pick->indexs, Not(Contains(index)));
    EXPECT_FALSE(pick->adsButton->Node().ActiveSelf());
    // Answers the open pick, after which the level becomes 5.
    ClearFloor();

    Floor()->ToNextLevel();
    // Refusing to move on has to keep the hero on this floor with both recruits.
    player.TapButton(NoText);
    player.Wait(1);
    ASSERT_EQ(Floor()->canRecruitSoldiers.Count(), 2);
    RecruitAll();
    // Long enough for a second finish to show. Recruiting after the boss must neither raise the
    // level to 6 nor bring another affix.
    player.Wait(4);
    EXPECT_EQ(TowerRun().currentLevel, 5);
    EXPECT_EQ(TowerRun().getedAffixs.Count(), 1);
}

TEST_F(TrialsTest, RecruitsLeftBehindDoNotEndAnotherFloor) {
    EnterOnFloor(4);
    KillEnemies();
    ClearFloor();
    // Presses the button to move on in the notice about the recruits, who stay behind.
    TakePortal();
    player.Wait(4);
    EXPECT_EQ(TowerRun().currentLevel, 5);
    EXPECT_THAT(TowerRun().soldierDatas, IsEmpty());
}

TEST_F(TrialsTest, ShopPricesRiseWithPurchasesAndFallWithAffixes) {
    EnterOnFloor(1, [] {
        TowerRun().getedAffixs = {DiscountAffix, FreeRefreshAffix};
        // Equal prices make the result independent of which goods the shop draws.
        for (auto& good : Tower().shopDatas) good.price = 6, good.price_add = 4;
    });
    SetItemCount("amber", 20);
    Floor()->towerShop->OpenPanel();
    const auto shop = WaitForView<TowerShopContent>();
    const int good = shop->selected[0].index;

    player.Tap(shop->buyBtn->button);
    // The second tap must buy nothing. The first takes 4 of the 20 amber, which leaves 16.
    player.Tap(shop->buyBtn->button);
    EXPECT_EQ(ItemCount("amber"), 16) << "4.5 goes to the even number, and an offer is bought once";
    // The price before the discount: 6 plus 4 for the one purchase.
    EXPECT_EQ(shop->GetPrice(), 10);
    TowerRun().shopBuyCounts[good] = 12;
    // Twelve purchases would make 54. The expected 46 is 6 + 10 × 4, so the rise ends at ten.
    EXPECT_EQ(shop->GetPrice(), 46);

    player.ClosePopup();
    Floor()->towerShop->OpenPanel();
    // Closing and reopening the shop must not renew an offer that was bought.
    EXPECT_TRUE(WaitForView<TowerShopContent>()->selected[0].isBuyed);

    // The first refresh is free through the affix, the second costs 10, and the third is refused
    // with 6 amber left. The count therefore stays at 2, and a text tells the player why.
    for (const int left : {16, 6, 6}) {
        player.Tap(shop->refreshBtn->button);
        EXPECT_EQ(ItemCount("amber"), left);
    }
    EXPECT_EQ(shop->shopRefreshCount, 2);
    EXPECT_TRUE(ScreenShows(28));
}

TEST_F(TrialsTest, GivingUpJustAfterTheLastKillLeavesNothingOfTheRun) {
    EnterOnFloor(2, [] { TowerRun().getedAffixs = {HeroAttackAffix, HeroAttackAffix}; });
    const float attackSpeed = TheHero()->Total(RPG::AttributeType::AtkSpeed);
    // Applied directly, without the shop, so neither amber nor the random offer matters.
    for (const int good : {BombGood, AttackGood, WarCryGood}) Floor()->ShopObjEffect(Tower().shopDatas[good]);
    KillEnemies();
    ClearFloor();
    EXPECT_GT(TheHero()->Total(RPG::AttributeType::AtkSpeed), attackSpeed) << "a bought buff lasts";
    EXPECT_GT(HeroAttack(), attackOutside);
    TakePortal();

    KillEnemies();
    // The last kill has started the end of the floor, but no pick has been answered yet. The 5 s
    // that follow let anything still pending come due before the record is checked.
    GiveUp();
    player.Wait(5);
    LeaveTower();

    // Compared with a tolerance, since adding and removing bonuses can leave a rounding error in
    // the float.
    EXPECT_NEAR(HeroAttack(), attackOutside, 0.01f);
    EXPECT_EQ(TowerRun().currentLevel, 0);
    // The best level outlives the run, while the level, spells, gains and amber are cleared.
    EXPECT_EQ(TowerRun().maxLevel, 3);
    EXPECT_TRUE(TowerRun().spellsCounts.empty());
    EXPECT_THAT(TowerRun().awardDataGamingStatis, IsEmpty());
    EXPECT_EQ(ItemCount("amber"), 0);
    EXPECT_FALSE(*TowerManager::affixBtn);
}

// Where a run once stood for minutes: the squad held back against a wall of the floor, beside the last
// skimmer. The skimmer must still peck it through the defence, and the order to attack must end the fight.
TEST_F(TrialsTest, AFlyerPecksASquadHoldingBackAgainstAWallUntilOrderedToAttack) {
    EnterOnFloor(2, [] {
        auto& draws = Tower().levelEnemyDatas[2].randomOne;
        // Removes the first of the possible enemy draws, so that the floor brings a skimmer. The
        // assertion below stops the test if it does not.
        draws.erase(draws.begin());
    });
    Ref<Enemy> skimmer;
    for (const Ref<Enemy>& enemy : FindObjectsOfType<Enemy>()) {
        // Keeps the first skimmer and kills the rest, so whatever hurts the hero later comes from
        // this one.
        if (!skimmer && enemy->Name() == "skimmer") {
            skimmer = enemy;
        } else {
            Kill(enemy);
        }
    }
    ASSERT_TRUE(skimmer);
    PutHeroAt({-13.6f, 0, 16.3f});
    // It starts 5.6 from the hero, at nearly the same depth, and faces him.
    skimmer->Node().SetPosition({-8, 0.1f, 16.5f});
    skimmer->Node().SetForward(Axis::Left);
    const Ref<Hero> hero = TheHero();
    const Ref<Toggle> order = UIManager::It()->GameControllPanel->OrderToggle;
    // The order can be given only while its toggle is shown, so the test waits for the fight to
    // begin.
    ASSERT_TRUE(RunUntil([&] { return hero->Fight_Mode.Value() && order->Node().ActiveInHierarchy(); }, 5));
    // A tap flips the order, so it is made only if the squad is set to attack.
    if (hero->team->order_is_attack) player.Tap(order);
    ASSERT_FALSE(hero->team->order_is_attack);

    const int health = hero->currentHealth();
    player.Wait(20);
    EXPECT_EQ(skimmer->FighterState(), FighterState::attack);
    // Heights are left out, because the skimmer flies.
    EXPECT_LT(Distance(Flat(skimmer->Position()), Flat(hero->Position())), 3);
    // In 20 s about eight pecks fit, or some 40 health. Asking for 20 leaves room for a slow
    // start.
    EXPECT_LE(hero->currentHealth(), health - 20) << "about 5 a peck, one every 2.3 s";
    // An unhurt skimmer shows that the squad really held back.
    EXPECT_EQ(skimmer->currentHealth(), ToInt(skimmer->Total(RPG::AttributeType::MaxHp)));

    player.Tap(order);
    EXPECT_TRUE(RunUntil([&] { return !skimmer || skimmer->IsDead(); }, 30));
}

TEST_F(TrialsTest, APopupDuringTheVictoryWaitStaysWithinReach) {
    EnterOnFloor(1);
    Floor()->TowerFinish(2);
    player.Wait(0.5);
    EXPECT_TRUE(UIManager::It()->GlobalMask->ActiveSelf());
    UIManager::It()->ShowPublishPanel("", "", true);
    // The popup has to come up above the mask. If the mask took the finger, this would throw.
    player.ClosePopup();
    LeaveTower();
}

TEST_F(TrialsTest, APickForOneElementSparesTheOtherArchers) {
    EnterOnFloor(1, [] {
        const auto picks = Utility::GetListElements(Tower().CanGetAffixs,
                                                    [](const auto& pick) { return pick.affix.obj->Name(); });
        // The record holds indices, so the affix is looked up by name and does not depend on its
        // place in the table.
        TowerRun().getedAffixs = {picks.IndexOf("white_heat")};
        AddArcher(AttackEleType::Fire);
        AddArcher(AttackEleType::Ice);
    });
    const auto attackOf = [](int archer) {
        return Hero::Squad()->roles[archer]->Total(RPG::AttributeType::Atk);
    };
    // Both archers are of the same kind, so the one of ice shows the attack without the pick. The
    // one of fire must have exactly twice that.
    EXPECT_EQ(attackOf(0), 2 * attackOf(1));
}

TEST_F(TrialsTest, AVideoRevivesEverybodyOnce) {
    EnterOnFloor(1, [] {
        AddArcher(AttackEleType::Fire);
        AddArcher(AttackEleType::Ice);
    });
    // The archer dies first, so the revival has to bring back a soldier as well as the hero.
    Kill(TheHero()->team->roles.front());
    Kill(TheHero());
    WaitForView<PublishPanel>();
    player.WatchVideo();
    WaitForMap();
    player.Wait(3);
    EXPECT_NE(TheHero()->FighterState(), FighterState::died);
    EXPECT_EQ(TheHero()->team->roles.Count(), 2);
    // A death or a popup must not leave the game's clock stopped.
    EXPECT_EQ(Time::Scale(), 1);

    Kill(TheHero());
    // The second death leads straight to the end panel. If a video were offered again, the wait
    // for that panel would run out.
    LeaveTower();
    player.Wait(3);
    EXPECT_GT(TheHero()->currentHealth(), 0);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(TrialsTest, ARunIsResumedOnceAndEndedByASecondInterruption) {
    EnterOnFloor(3, [] {
        TowerRun().getedAffixs = {HeroAttackAffix};
        AddArcher(AttackEleType::Thunder);
    });
    Floor()->ShopObjEffect(Tower().shopDatas[BombGood]);
    SetItemCount("amber", 7);
    // Taken with the affix in force. The resumed run must reach the same value, so the affix is
    // applied neither twice nor not at all.
    const float attackInside = HeroAttack();

    RestartPlaying();
    OpenEntrance();
    player.TapButton(ResumeText);
    BeginFloor();
    EXPECT_EQ(Floor()->currentLevel, 3);
    EXPECT_EQ(HeroAttack(), attackInside);
    EXPECT_EQ(TheHero()->team->roles.Count(), 1);
    // One purchase of the good gives two bombs, and they survive the restart.
    EXPECT_EQ(TowerRun().spellsCounts.At("spell_bomb"), 2);

    RestartPlaying();
    OpenEntrance();
    // After the second interruption the entrance shows the end of the run instead of the offer to
    // resume.
    player.Tap(WaitForView<TowerEndContent>()->OkBtn);
    player.ClosePopups();
    // One more start shows that the end was saved and not only held in memory.
    RestartPlaying();
    EXPECT_FALSE(TowerRun().running);
    EXPECT_EQ(TowerRun().maxLevel, 3);
    EXPECT_EQ(ItemCount("amber"), 0);
}

TEST_F(TrialsTest, ARunSavedPastTheLastFloorIsEndedWithItsBestGainsFirst) {
    StartWithKey(1, [] {
        TowerRun().running = true;
        TowerRun().currentLevel = 10;
        // Equal qualities for wood and food test how ties are ordered.
        Item("wood")->Quality = Item("food")->Quality = 1;
        Item("gem")->Quality = 3;
        for (const char* key : {"wood", "amber", "food", "unknown", "gem"}) {
            TowerRun().awardDataGamingStatis.push_back(
                MakeShared<PlayerDatas::TowerSaveData::GamingAwardData>(key, 1));
        }
    });
    OpenEntrance();
    List<std::string> listed;
    for (const auto& gain : WaitForView<TowerEndContent>()->ItemGrid->Datas)
        listed.push_back(gain.obj->SaveKey());
    // The gem leads with quality 3. Food comes before wood although it was added later, and amber
    // and the unknown key are left out.
    EXPECT_THAT(listed, ElementsAre("gem", "food", "wood"));
    EXPECT_EQ(TowerRun().maxLevel, 10);
}

TEST_F(TrialsTest, KeysAreTradedOnceAndWatchedForThriceADay) {
    StartWithKey(1, [] {
        SetItemCount("tower_key", 0);
        SetItemCount("mineral", 200);
        SetItemCount("dragonbone", 100);
    });
    player.Wait(4); // The day's counters are reset shortly after the start.
    OpenEntrance();
    // Without a key, this button opens the trade in keys instead of the tower.
    player.TapButton(EnterText);
    player.TapButton(ExchangeText);
    const auto entrance = FindObjectOfType<TowerSelectContent>();
    for (int i = 0; i < 3; ++i) {
        player.TapWhenReachable(entrance->statAddBtn);
        player.Wait(0.6);
        player.WatchVideo();
    }
    // One key from the trade and three from the videos. The trade took 80 of the 200 mineral,
    // once.
    EXPECT_EQ(ItemCount("tower_key"), 4);
    EXPECT_EQ(ItemCount("mineral"), 120);

    player.TapWhenReachable(entrance->statAddBtn);
    player.Wait(3);
    // Both ways are used up for the day, so both buttons are disabled.
    EXPECT_FALSE(player.FindButton(LanguageConfig::Get(ExchangeText))->Interactable());
    EXPECT_FALSE(
        GamePlayer::TopPopup()->GetComponentInChildren<RewardAdsButton>()->myButton()->Interactable());
}

TEST_F(TrialsTest, KeyCountersAtTheEndsOfTheirRangeStayThere) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    using Exchange = TowerKeyExchangeContent;
    StartWithKey(1, [] {
        SetItemCount("tower_key", 0);
        SetItemCount("mineral", 200);
        SetItemCount("dragonbone", 100);
    });
    player.Wait(4); // The day's counters are reset shortly after the start.
    // Set after the daily reset, which would otherwise replace these values.
    PlayerDataHelper::SetTimer(Exchange::LeftData::saveKey, Least);
    PlayerDataHelper::SetTimer(Exchange::RightData::saveKey, Most);
    OpenEntrance();
    player.TapButton(EnterText);
    player.Wait(0.6);
    EXPECT_TRUE(player.FindButton(LanguageConfig::Get(ExchangeText))->Interactable());
    EXPECT_FALSE(
        GamePlayer::TopPopup()->GetComponentInChildren<RewardAdsButton>()->myButton()->Interactable());
    // Called directly because the button is disabled. One more on the highest int would overflow,
    // so the counter has to stay where it is.
    FindObjectOfType<Exchange>()->right.OnBuyFunc();
    EXPECT_EQ(PlayerDataHelper::GetTimer(Exchange::RightData::saveKey), Most);

    player.TapWhenReachable(FindObjectOfType<TowerSelectContent>()->statAddBtn);
    player.TapButton(ExchangeText);
    // At the lowest value counting up works as usual, and the trade stays open.
    EXPECT_EQ(PlayerDataHelper::GetTimer(Exchange::LeftData::saveKey), Least + 1);
    // One key came from the direct call, although its counter did not move, and one from the
    // trade.
    EXPECT_EQ(ItemCount("tower_key"), 2);
}

TEST_F(TrialsTest, APurchaseOfAGoodBoughtWithoutEndStaysAtTheEndOfTheRange) {
    constexpr int Most = std::numeric_limits<int>::max();
    EnterOnFloor(1, [] {
        // All goods get the highest count, so it does not matter which of them the shop offers
        // first.
        TowerRun().shopBuyCounts.assign(Tower().shopDatas.size(), std::numeric_limits<int>::max());
    });
    SetItemCount("amber", 10000);
    Floor()->towerShop->OpenPanel();
    const auto shop = WaitForView<TowerShopContent>();
    player.Tap(shop->buyBtn->button);
    EXPECT_EQ(TowerRun().shopBuyCounts[shop->selected[0].index], Most);
    // The purchase itself goes through: amber is paid, and only the count stands still.
    EXPECT_LT(ItemCount("amber"), 10000);
}

class TowerScreens : public TrialsTest, public testing::WithParamInterface<SystemLanguage> {};

TEST_P(TowerScreens, FitTheirTexts) {
    // Set before the start, since the runtime is built from the settings.
    settings.language = GetParam();
    StartWithKey(20, [] { TowerRun().maxLevel = 3; });
    OpenEntrance();
    Look("entrance");
    player.Tap(FindObjectOfType<TowerSelectContent>()->statAddBtn);
    Look("keys");
    player.ClosePopup();
    player.TapButton(EnterText);
    WaitForMap();
    Look("intro");
    BeginFloor();
    player.WalkToward(Floor()->canRecruitSoldiers.front()->Position(), 1.5f);
    WaitForView<TowerSoldierAttrSelectPanel>();
    Look("elements");
    // The pick of an element is still open here; RecruitAll answers it and goes on to the other
    // recruits.
    ClearFloor();
    player.WalkTo({0, 0, 22});
    Look("portal");

    // Jumps to the boss floor by changing the record and loading a floor from it. Each affix is
    // held once, so their panel has its full range of texts to show.
    TowerRun().currentLevel = 4;
    for (int i = 0; i < Tower().CanGetAffixs.Count(); ++i) TowerRun().getedAffixs.push_back(i);
    TowerManager::LoadRandomFloor();
    WaitForMap();
    Look("boss_notice");
    BeginFloor();
    player.WalkTo({0, 0, 13});
    player.Wait(2);
    Look("boss");
    Floor()->towerShop->OpenPanel();
    Look("shop");
    player.ClosePopup();
    Floor()->OnAffixBtnClick();
    Look("affixes");
    player.ClosePopup();
    // Brings up the pick that follows the boss, the last screen to look at.
    KillEnemies();
    WaitForView<TowerAffixSelectPanel>();
    Look("pick");
}

INSTANTIATE_TEST_SUITE_P(, TowerScreens,
                         testing::Values(SystemLanguage::English, SystemLanguage::ChineseSimplified));

} // namespace
