/*
 * Follows the hero's death from the fall to the return home: the delayed game over dialog, the
 * loss of stocks, and then one of two follow-ups, an offer of a buff for watching a video or
 * advice to look after the hero's hall. The tests steer which one appears through the hero's offer
 * probability, the stocks, the saved data and forced random draws. Stocks are set before the
 * death, because the loss is taken from what the player owns at that time.
 */
#include <limits>

#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/rpg/buff.h"
#include "game/save/player_data_helper.h"
#include "game/screens/be_stronger_content.h"
#include "game/screens/hud/buff_strip.h"
#include "game/ui/item_cells.h"
#include "game/ui/popup_panel.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/fixable_in_map.h"
#include "support/game/look.h"
#include "support/game/rpg_fixture.h"

namespace {

constexpr int ShowMeText = 21;
constexpr int BackHomeText = 33;

class GameOverTest : public RpgTest {
public:
    static void SetStocks(int count) {
        for (const char* key : {"wood", "food", "mineral", "dragonbone"}) SetItemCount(key, count);
    }
    static List<int> Stocks() {
        return {ItemCount("wood"), ItemCount("food"), ItemCount("mineral"), ItemCount("dragonbone")};
    }

    // Goes through the whole way home, so the loss of stocks applies here too. The last wait gives
    // a follow-up panel time to open and take taps.
    void DieAndGoHome() {
        Kill(TheHero());
        player.TapButton(BackHomeText);
        WaitForMap();
        player.Wait(0.6);
    }

    static Ref<HeroDeathBeStrongerContent> Offer() { return FindObjectOfType<HeroDeathBeStrongerContent>(); }
};

TEST_F(GameOverTest, TheHeroFallsFarFromHomeAndComesBackStronger) {
    StartPlaying([] { SetStocks(100); });
    GoToMap("2");
    Kill(TheHero());
    // A second death during the first must not count, so there is still one panel and one recorded
    // death below.
    TheHero()->Die({});
    RunSeconds(2.9);
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_TRUE(*Hero::LockInput);
    // The dialog opens between 2.9 and 3.7 s after the death. Until then the game runs at half
    // speed with the input locked.
    EXPECT_FALSE(PopupPanel::IsAnyOpen());

    RunSeconds(0.8);
    EXPECT_EQ(PopupPanel::StackPanels->Count(), 1);
    EXPECT_EQ(PlayerDatas::It().HeroDiedCount->Value(), 1);
    EXPECT_NE(Stocks(), List<int>(4, 100));
    // The exit buttons are dead here, which leaves the button for going home as the way out.
    for (const Ref<Button>& exit : player.TopPopup()->ExitBtns) EXPECT_FALSE(exit->Responds());

    player.TapButton(BackHomeText);
    WaitForMap();
    player.WaitFor("the offer", [] { return static_cast<bool>(Offer()); });
    EXPECT_EQ(Startup::CurrentMapName(), "1");
    EXPECT_LT(Distance(TheHero()->Position(), {0, 0, 42}), 6);

    player.Wait(0.6);
    // The first package is chosen from the start, shown by its green count. Tapping another moves
    // the choice and turns the first white again.
    EXPECT_EQ(Offer()->items[0]->countT->GetColor(), Colors::Green);
    player.Tap(Offer()->items[2]);
    EXPECT_EQ(Offer()->items[0]->countT->GetColor(), Colors::White);
    // Read before the video, because the offer is used up once the reward is given.
    const Ref<BuffEffectDataObj> chosen = Offer()->canSelectBuffs[2];
    const List<float> before = StatsOf(TheHero());
    player.WatchVideo();

    const Ref<BuffItemUI> icon = BuffContent::OfHud()->buffItems[0];
    EXPECT_EQ(icon->desc, chosen->ShowDesc());
    // The buff runs for 300 s, with a second of tolerance for the time the steps in between take.
    EXPECT_NEAR(icon->endTime - Utility::CurrentTime(), 300, 1);
    EXPECT_NE(StatsOf(TheHero()), before);
    RunSeconds(2.1);
    EXPECT_FALSE(*Hero::LockInput);
    EXPECT_EQ(TheHero()->FighterState(), FighterState::move);
}

TEST_F(GameOverTest, OneOrTwoStocksLoseLessThanAFifth) {
    StartPlaying();
    const auto stocksAfter = [&](int count, std::initializer_list<float> draws) {
        SetStocks(count);
        Random::Force(draws);
        TheHero()->GameFailed();
        const List<int> left = Stocks();
        // The hero is alive, so the button only closes the dialog.
        player.TapButton(BackHomeText);
        EXPECT_FALSE(PopupPanel::IsAnyOpen());
        return left;
    };

    // How many stocks; then for each of them which, and how much.
    EXPECT_EQ(stocksAfter(100, {0.6f, 0, 1}), (List<int>{81, 100, 100, 100}));
    // Wood loses the least, 1. It is then out of the choice, so the second draw of 0 picks food,
    // which loses 19.
    EXPECT_EQ(stocksAfter(100, {0.61f, 0, 0, 0, 1}), (List<int>{99, 81, 100, 100}));
    // A draw of 0 means one stock and 1 picks the last. A fifth of 4 is less than 1, yet one piece
    // is lost, and no draw is forced for the amount.
    EXPECT_EQ(stocksAfter(4, {0, 1}), (List<int>{4, 4, 4, 3}));
    // With nothing to lose, the dialog still opens and the counts do not go below zero.
    EXPECT_EQ(stocksAfter(0, {1}), (List<int>{0, 0, 0, 0}));
}

TEST_F(GameOverTest, WithoutAnOfferTheRuinedHallIsRecommendedOnlyIfThePlayerCanPay) {
    StartPlaying([] { SetStocks(0); });
    // Rules out the buff offer, so that only the advice can open a panel.
    TheHero()->DeathPopupAdsPanelProbability = 0;
    DieAndGoHome();
    EXPECT_FALSE(PopupPanel::IsAnyOpen());

    RunSeconds(2);
    // Dying costs less than a fifth of a stock, so enough of the 200 is left to pay for the
    // repair.
    SetStocks(200);
    DieAndGoHome();
    ASSERT_TRUE(PopupPanel::IsAnyOpen());
    const Ref<Button> close = player.TopPopup()->ExitBtns[0];
    // The close button wakes up only after a moment, so the advice cannot be tapped away by
    // accident.
    EXPECT_FALSE(close->Responds());
    player.Wait(2);
    EXPECT_TRUE(close->Responds());
    player.TapButton(ShowMeText);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(GameOverTest, AnOfferLastShownAtTheStartOfTimeIsDue) {
    StartPlaying([] {
        SetStocks(0);
        // Subtracting this from the present time does not fit in an int: even 0 + 2147483648 is
        // one above the largest value. A wrapped, negative span would make the offer look far from
        // due.
        PlayerDataHelper::SetTimer("WantBeStrongerPanelLastShowTime", std::numeric_limits<int>::min());
    });
    TheHero()->DeathPopupAdsPanelProbability = 1;
    DieAndGoHome();
    player.WaitFor("the offer", [] { return static_cast<bool>(Offer()); });
}

// The upgrade widget of a closed panel never objects.
TEST_F(GameOverTest, ARepairedHallIsRecommendedWhateverThePlayerOwns) {
    StartPlaying([] {
        SetStocks(0);
        PlayerDataHelper::ChangeBuildingLevel(AllEnums::BuildID::Tribe, 1);
    });
    TheHero()->DeathPopupAdsPanelProbability = 0;
    const auto ruin = BuildingModel::Find(AllEnums::BuildID::Hero)->GetComponentInParent<FixableInMap>();
    PlayerDatas::MapData valley = PlayerDataHelper::GetCurrentMapData();
    // Listing the index marks the ruin as repaired, and the changed record has to be handed back
    // to take effect.
    valley.MapFixableIndexs->push_back(ruin->Index);
    PlayerDataHelper::SetCurrentMapData(valley);
    DieAndGoHome();
    EXPECT_TRUE(player.FindButton(LanguageConfig::Get(ShowMeText)));
}

TEST_F(GameOverTest, ADeathInARunThatEndsMeanwhileCostsNothing) {
    StartPlaying([] { SetStocks(100); });
    // The hero dies in the tower and the run is over a second later. The 4 s in all go beyond the
    // moment when a death in the world would open its dialog.
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    Kill(TheHero());
    RunSeconds(1);
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    RunSeconds(3);

    EXPECT_FALSE(PopupPanel::IsAnyOpen());
    EXPECT_EQ(Stocks(), List<int>(4, 100));
}

TEST_F(GameOverTest, PackagesThatBeginAlikeMakeOneOfferAndSpareTabsAreHidden) {
    StartPlaying();
    const auto prefab = GameMamager::It()->PrefabList->Get("HeroDeathBeStrongerContent");
    // A reference into the prefab, so shortening this list changes the offers made afterwards.
    List<Ref<BuffEffectDataObj>>& candidates = prefab->GetComponent<HeroDeathBeStrongerContent>()->buffs;
    const auto offer = [&] {
        TheHero()->TryShowWantBeStrongerPanel();
        player.Wait(0.6);
    };

    candidates.resize(3);
    offer();
    // Two of the three packages begin alike and share one place, so two choices and two tabs
    // remain.
    EXPECT_EQ(Offer()->canSelectBuffs.Count(), 2);
    EXPECT_EQ(Offer()->tabControl->TabCount(), 2);
    player.ClosePopup();

    candidates.clear();
    offer();
    // Without any package the video still closes the panel, but no buff is handed out.
    player.WatchVideo();
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
    EXPECT_TRUE(BuffContent::OfHud()->buffItems.empty());
}

TEST_F(GameOverTest, EveryViewFitsInBothLanguages) {
    StartPlaying();
    const auto review = [&](const std::string& name, const std::function<void()>& open) {
        Review(name, [&] {
            // Each view starts with no panels open, so none of them is looked at through the one
            // before.
            PopupPanel::CloseAllStackPanels();
            open();
            player.Wait(0.8);
        });
    };

    review("game_over", [] { TheHero()->OpenOverPanel({}); });
    review("buff_offer", [] { TheHero()->TryShowWantBeStrongerPanel(); });
    review("hall_advice", [] { TheHero()->TryShowGuideToHeroPanel(); });
    review("buff_strip", [&] {
        // Clearing first makes sure that index 2 below is the third package applied here and not
        // an icon left from before.
        BuffContent::OfHud()->Clear();
        for (const char* name : {"packages/wild_heart", "packages/war_cry", "packages/live_op"}) {
            Asset<BuffEffectDataObj>(name)->Apply(TheHero(), {}, Utility::CurrentTime() + 300);
        }
        player.Wait(0.1);
        player.TapWhenReachable(BuffContent::OfHud()->buffItems[2]);
    });
}

} // namespace
