/*
 * Plays a running game and checks what the UI manager puts on screen: dialogs, toasts, notices,
 * the radial menu, reward cells and developer keys. Tests ask the manager for a piece of
 * interface, act through the simulated player, and look at the widgets or the save. Open dialogs
 * pause the game, so waits there pass in real time. A reference to a closed dialog or an expired
 * toast turns false, which is how the tests see that it is gone.
 */
#include <gmock/gmock.h>

#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/time_mgr.h"
#include "game/rpg/equipment_obj.h"
#include "game/save/player_data_helper.h"
#include "game/screens/loading_panel.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/func_button_panel.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/tips.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/items/items.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

namespace {

using testing::ElementsAre;

class UIRootTest : public GameTest {
protected:
    void SetUp() override {
        StartPlaying();
        ui = UIManager::It();
    }

    Ref<UIManager> ui;
};

TEST_F(UIRootTest, DialogsPauseTheGameUntilTheLastIsClosed) {
    int clicks = 0;
    const Ref<PublishPanel> lower = ui->ShowPublishPanel("Title", "Some words.", "Go", [&] { ++clicks; });
    // The tap runs the callback but leaves the dialog open, as the later checks on it need.
    player.TapButton("Go");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(
        lower->funcBtnPrefab->Node().Parent()->Child(2)->GetComponent<FuncButton>()->mainText->GetText(),
        "Go");

    const Ref<PublishPanel> upper = ui->ShowPublishPanel("Above")->SetBgExitBtn(false);
    player.Wait(0.3);
    // A tap in the corner lands outside the dialog. It may not close the upper one, whose
    // background exit is off, but it does close the lower one further down.
    player.TapAt({5, 5});
    ASSERT_TRUE(upper);
    player.Tap(upper->ExitBtns[0]);
    EXPECT_FALSE(upper);
    // The lower dialog is still open, so the pause must outlast the upper one.
    EXPECT_EQ(Time::Scale(), 0);

    player.TapAt({5, 5});
    EXPECT_FALSE(lower);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(UIRootTest, ADialogHoldsACostAndAVideoAndItsButtonCanBeLocked) {
    List<std::string> done;
    const Ref<PublishPanel> dialog = ui->ShowPublishPanel("Revive", "Two of your people have fallen.", true);
    dialog->AddMultiLineDesc(
        "They come back by themselves in a while. Food, or a video, brings them back at once.");
    const Ref<FuncButton> pay = dialog->AddFuncBtn("Feed", [&] { done.push_back("replaced"); });
    // This replaces the action given on creation, so "replaced" must never be recorded.
    pay->SetClickFunc([&] { done.push_back("paid"); });
    pay->ShowItemExpend(Item("food"), 12);
    pay->ShowTips("You have 30");
    // Locks the button for a second. The tap after half a second is only logged, and the one after
    // a full second pays.
    pay->SetInnerCD(1);
    const Ref<RewardAdsButton> video =
        dialog->AddAdsBtn("Free", "revive", [&] { done.push_back("watched"); });
    EXPECT_EQ(pay->itemUI->countT->GetText(), "-12");

    player.Wait(0.5);
    player.Tap(pay);
    EXPECT_EQ(Logged("FuncBtn 内置CD中"), 1);
    player.Wait(0.5);
    player.Tap(pay);
    // Paying left the dialog open, so the video button can still be used.
    player.WatchVideo(video);
    EXPECT_THAT(done, ElementsAre("paid", "watched"));
    EXPECT_EQ(video->buttonName, "revive");
    Review("dialog");
}

TEST_F(UIRootTest, AToastLivesInRealTimeButFadesInGameTime) {
    EXPECT_EQ(TipsContent::DurationOf("", -1), 2);
    // The eight Chinese characters and the emoji take 28 bytes in UTF-8, nearly as many as the 30
    // letters below, yet get 3 seconds instead of 8. The length is therefore not counted in bytes.
    EXPECT_FLOAT_EQ(TipsContent::DurationOf("一二三四五六七八😀", -1), 3);
    EXPECT_EQ(TipsContent::DurationOf(std::string(30, 'x'), -1), 8);

    // The same toast runs once paused and once at normal speed.
    for (const float scale : {0.f, 1.f}) {
        TimeMgr::SetTimeScale(scale);
        const Ref<TipsContent> toast = ui->ShowTips("The storehouse is full.", 3);
        player.Wait(1.9);
        EXPECT_EQ(toast->Node().LocalPosition(), Vec3(0, 600, 0));
        EXPECT_EQ(toast->CG->Alpha(), 1);
        player.Wait(1.05);
        // 2.95 of its 3 seconds have passed. At scale 1 the fade is almost done, so alpha is near
        // 0; at scale 0 it has not moved from 1.
        EXPECT_NEAR(toast->CG->Alpha(), 1 - scale, 0.02f);
        player.Wait(0.15);
        // At 3.1 seconds it is gone either way, even if it never faded.
        EXPECT_FALSE(toast);
    }
}

TEST_F(UIRootTest, ANoticeClosesOnlyItselfByItsButton) {
    ui->CommonEvent->ShowTipsPanel_DescID(Item("wood")->descID);
    // With the exit button inactive, the notice has to be left through its own button.
    EXPECT_FALSE(player.TopPopup()->ExitBtns[0]->Node().ActiveSelf());
    player.TapButton(139);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(UIRootTest, AWiredToastIsDroppedDuringAMapChange) {
    const int words = Item("wood")->descID;
    ui->LoadingPanel()->Open(false);
    ui->CommonEvent->ShowTips(words);
    ui->LoadingPanel()->Close();
    // Checked after the loading panel has closed, which shows that the toast was dropped and not
    // merely postponed.
    EXPECT_FALSE(ScreenShows(LanguageConfig::Get(words)));
    ui->CommonEvent->ShowTips(words);
    EXPECT_TRUE(ScreenShows(LanguageConfig::Get(words)));
}

TEST_F(UIRootTest, TheRadialMenuSpreadsItsButtonsBelowItsObject) {
    int chosen = 0;
    FuncButtonPanel::FuncData entry{.icon = Item("wood")->Icon};
    entry.btnAction.Add([&] { ++chosen; });
    const Ref<FuncButtonPanel> menu = ui->ModelPopupPanel();
    const auto anglesFor = [&](int count) {
        // The menu is reopened with new entries, and its list must then hold only the new buttons.
        menu->Open(TheHero()->Node(), "", List<FuncButtonPanel::FuncData>(count, entry));
        player.Wait(0.3);
        List<int> angles;
        for (const Ref<Button>& button : menu->allBtn) {
            const Vec3 place = button->Node().LocalPosition();
            EXPECT_NEAR(Magnitude(place), 200, 0.01f);
            // Turns a position into degrees from straight down, positive to the right: (0, -200)
            // gives 0.
            angles.push_back(RoundToInt(std::atan2(place.x, -place.y) * RadToDeg));
        }
        return angles;
    };
    EXPECT_THAT(anglesFor(3), ElementsAre(-45, 0, 45));
    // Two buttons 45 degrees apart sit at -22.5 and 22.5, which come out as whole numbers -22 and
    // 23.
    EXPECT_THAT(anglesFor(2), ElementsAre(-22, 23));
    const Vec2 hero = Camera::Main()->WorldToScreenPoint(TheHero()->Position());
    EXPECT_LT(Distance(Vec2(menu->Position()), hero), 2);

    // Choosing an entry runs its action once and also closes the menu.
    player.Tap(menu->allBtn[0]);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(UIRootTest, ARewardsCellsShowCountsAndTellWhatTheirItemsAre) {
    const Ref<RPG::EquipmentObj> piece = GameMamager::It()->PrefabList->EquipmentObjs[0];
    ui->ShowItemObjDetailContent(piece);
    EXPECT_FALSE(PopupPanel::IsAnyOpen()) << "a piece that is not in the bag has no detail";

    SetItemCount("wood", 0);
    SetItemCount("food", 0);
    PlayerDataHelper::GetAward({{Item("wood"), 1}, {Item("food"), 12}, {piece, 1}}, true);
    player.Wait(1);
    Review("reward");
    const Ref<ItemGridContent> grid = player.TopPopup()->GetComponentInChildren<ItemGridContent>();
    ASSERT_EQ(grid->ItemUIs.Count(), 3);
    // A count of 1 is not shown, while the 12 beside it is.
    EXPECT_FALSE(grid->ItemUIs[0]->Child(2)->ActiveSelf());
    EXPECT_EQ(grid->ItemUIs[1]->Child(2)->GetComponent<Text>()->GetText(), "12");

    player.Tap(grid->ItemUIs[1]);
    player.Wait(0.3);
    EXPECT_TRUE(ScreenShows(LanguageConfig::Get(Item("food")->descID)));
    // The detail popup has to go first, so that the next tap reaches the reward's cells.
    player.ClosePopup();

    // The piece has been awarded by now, so the detail that was refused at the start opens.
    player.Tap(grid->ItemUIs[2]);
    player.Wait(0.3);
    EXPECT_EQ(player.TopPopup().As<PublishPanel>()->titleT->GetText(), LanguageConfig::Get(piece->nameID));
    Review("reward_equipment");

    // An empty list clears the earlier cells and shows the placeholder in their stead.
    grid->Show({});
    EXPECT_TRUE(grid->ItemUIs.empty() && grid->NullTipsGO->ActiveSelf());
}

TEST_F(UIRootTest, AnItemCellReadsTheSaveWithoutAddingToIt) {
    const auto cell = UIBase::CreateInstance(Content::Load<ItemUI_mini>("templates/ui/item_cell"));
    SetItemCount("wood", 5);
    cell->Init(Item("wood"));
    cell->Init(Item("wood"), "");
    EXPECT_EQ(cell->countT->GetText(), "5/" + ToText(PlayerDataHelper::GetItem(Item("wood")).maxCount));

    const Ref<ItemObj> unknown = CreateAsset<ItemObj>();
    // The save holds no entry under this key. Showing the cell has to give 0 without creating one.
    unknown->saveKey = "flint";
    cell->Init(unknown);
    EXPECT_EQ(cell->countT->GetText(), "0");
    EXPECT_FALSE(PlayerDatas::It().ItemSaveDatas->Contains("flint"));
}

TEST_F(UIRootTest, DeveloperKeysSwitchTheLanguageAndGrantEquipment) {
    const SystemLanguage before = LanguageConfig::CurrentLanguage();
    player.Type(KeyCode::LeftAlt);
    EXPECT_NE(LanguageConfig::CurrentLanguage(), before);
    player.Type(KeyCode::L);
    EXPECT_TRUE(ScreenShows("增加一件装备 "));

    // Counted after the first key, so that only the second one's effect is measured.
    const int pieces = PlayerDatas::It().EquipmentDatas->Value()->Datas.Count();
    player.Type(KeyCode::K);
    EXPECT_EQ(PlayerDatas::It().EquipmentDatas->Value()->Datas.Count(), pieces + 1);
}

TEST_F(UIRootTest, DigitsTypedWhileAKeyIsHeldMakeANumber) {
    List<int> numbers;
    const auto push = [&](KeyCode key, bool down) {
        Input::PushKey(key, down);
        RunFrames();
        // Polled after each key event, as the game would while running. A number is taken only
        // when the call returns true, so a result reported while digits are still being typed
        // would show up as an extra 4.
        if (int number = 0; ui->InputUpdate(KeyCode::N, number)) numbers.push_back(number);
    };
    for (const std::string_view digits : {"42", "", "7"}) {
        push(KeyCode::N, true);
        // The cast works because digit key codes equal their character codes.
        for (const char digit : digits) push(static_cast<KeyCode>(digit), true);
        push(KeyCode::N, false);
    }
    // The hold without digits gives nothing, and 7 must not carry over the earlier 42.
    EXPECT_THAT(numbers, ElementsAre(42, 7));
}

} // namespace
