/*
 * Follows pieces of equipment from the save or the moment they are found through the bag, the
 * detail dialog, rerolling, breaking down and a restart. Pieces are numbered from 1 in the order
 * they are added, and the tests name them by that number wherever they look. The usual path is
 * StartPlaying with a prepared save, OpenScreen, OpenPiece, then a button in the dialog that
 * InDialog finds in the top popup. Forced random numbers make rolls exact, so attack totals and
 * shard counts can be compared to the unit.
 */
#include "game/screens/equipment/equipment_screen.h"

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/rpg/armoury.h"
#include "game/rpg/rpg_helper.h"
#include "game/screens/equipment/equipment_breakdown.h"
#include "game/screens/equipment/equipment_detail.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/indicators.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "support/game/look.h"
#include "support/game/rpg_fixture.h"

namespace {

constexpr int BreakDownText = 197;
constexpr int EquipText = 199;
constexpr int TakeOffText = 200;
constexpr int RerollText = 233;
constexpr int ReplaceText = 236;
constexpr const char* Shard = "equipment_ship";

class EquipmentScreenTest : public RpgTest {
public:
    static Ref<BuildingBtn> HudButton() { return UIManager::It()->GameControllPanel->EquipmentPanelBtn; }
    static Ref<EquipmentUIContent> Screen() {
        // Inactive objects are included because the bag is also read while the screen is closed,
        // as in the sorting test, which never opens it.
        return HudButton()->FuncPanel()->GetComponentInChildren<EquipmentUIContent>(Search::IncludeInactive);
    }

    template <class T>
    static Ref<T> InDialog() {
        // Looks only in the topmost popup, so the dialog must have opened before the call and
        // nothing may lie over it.
        return GamePlayer::TopPopup()->GetComponentInChildren<T>();
    }

    static List<int> IndexesOf(const EquipmentUIContent::Cells& cells) {
        List<int> indexes;
        for (const Ref<EquipmentUIItem>& cell : cells) indexes.push_back(cell->equipmentSaveData.index);
        return indexes;
    }

    /// The pieces in the order in which the player sees them.
    static List<int> Bag() {
        const List<int> shown = IndexesOf(
            Screen()->equipmentContent->GetComponentsInChildren<EquipmentUIItem>(Search::IncludeInactive));
        // The order of the cells in the scene must agree with the screen's own list. If a sort
        // rearranged one without the other, the player would see a different order from the one
        // the code works with.
        EXPECT_EQ(shown, IndexesOf(Screen()->EquipmentUIs));
        return shown;
    }

    void TapAndWait(Player::Target widget) {
        player.TapWhenReachable(widget);
        // Gives the dialog time to open or close before the next step looks for the top popup.
        player.Wait(0.6);
    }
    void OpenScreen() { TapAndWait(HudButton()->button); }
    void OpenPiece(int index) {
        TapAndWait(EquipmentUIItem::FindIn(Screen()->GetComponentsInChildren<EquipmentUIItem>(), index));
    }
    void Press(int textId) {
        player.TapButton(textId);
        player.Wait(0.6);
    }
};

TEST_F(EquipmentScreenTest, TheBagIsSortedAndTiesAreReversedOnlyAtTheStart) {
    StartPlaying([] {
        for (const char* key : {"grass_ring", "twig_bow", "twig_bow", "twig_bow", "ember_bow", "leaf_wrap"})
            OwnPiece(key, 3);
        OwnPiece("twig_bow", 4);
        OwnPiece("twig_bow", 5);
        Armoury::FindPiece(6)->isLock = true;
        Armoury::FindPiece(8)->isLook = true;
    });
    // Among the twig bows, piece 7 leads with a value of 4, and the equal ones follow as 4, 3, 2,
    // the newest first. Piece 8 has the highest value, 5, but comes after them because it has
    // already been looked at.
    EXPECT_EQ(Bag(), (List<int>{6, 5, 7, 4, 3, 2, 8, 1}));

    Random::Force({0.5f});
    // Piece 9 arrives during play and lands behind 4, 3 and 2, not in front of them as the start
    // would have placed it. It still precedes piece 8, which has been looked at.
    Gear("twig_bow")->AddCount(1);
    EXPECT_EQ(Bag(), (List<int>{6, 5, 7, 4, 3, 2, 9, 8, 1}));
}

TEST_F(EquipmentScreenTest, APieceIsFoundWornRerolledAndStillWornAfterARestart) {
    StartPlaying([] { SetItemCount(Shard, 2); });
    const auto attack = [] { return TheHero()->Total(AttributeType::Atk); };
    const float bare = attack();
    // The least base value, 5, with the least of the first affix, 2.
    Random::Force({0, 0, 0});
    Gear("hunter_bow")->AddCount(1);
    player.Wait(0.1);
    EXPECT_EQ(HudButton()->redPoint->count, 1);

    OpenScreen();
    OpenPiece(1);
    // Opening the piece is what counts as looking at it, and clears the mark on the button.
    EXPECT_EQ(HudButton()->redPoint->count, 0);
    Press(EquipText);
    EXPECT_EQ(attack(), bare + 5 + 2);
    EXPECT_EQ(Time::Scale(), 0) << "the dialog has closed, but the screen has not";
    // A worn piece leaves the bag, so the sign for an empty bag appears although the player owns
    // one. OpenPiece still finds it, since it searches the whole screen.
    EXPECT_TRUE(Screen()->NullItemGo->ActiveSelf());

    OpenPiece(1);
    TapAndWait(InDialog<EquipmentDetailContent>()->affixContents[0].affixBtn);
    // Two shards pay for two rolls. The second gives the top of the affix, 8. The third is set to
    // the lowest so that, if it went through unpaid, the replacement would bring 2 and the check
    // for 5 + 8 would fail.
    for (const float strength : {0.5f, 1.f, 0.f}) {
        Random::Force({0, strength});
        player.TapButton(RerollText);
        player.Wait(1.6);
    }
    EXPECT_EQ(ItemCount(Shard), 0) << "the third roll could not be paid";
    // A roll is only an offer: attack stays at 5 + 2 until the replace button is pressed.
    EXPECT_EQ(attack(), bare + 5 + 2);
    Press(ReplaceText);
    EXPECT_EQ(attack(), bare + 5 + 8);
    EXPECT_EQ(InDialog<EquipmentDetailContent>()->affixContents[0].descT->GetColor(),
              ToColor(RPGHelper::QualityToColor(4)));
    player.ClosePopups();
    EXPECT_EQ(Time::Scale(), 1);

    RestartPlaying();
    EXPECT_EQ(attack(), bare + 5 + 8);
    EXPECT_EQ(HudButton()->redPoint->count, 0);
    OpenScreen();
    OpenPiece(1);
    Press(TakeOffText);
    EXPECT_EQ(attack(), bare);
    // -1 in the loadout means that nothing is worn in that slot.
    EXPECT_EQ(Armoury::Loadout()[0].equipmentSaveIndex, -1);
}

TEST_F(EquipmentScreenTest, ARollThatIsNotTakenStaysPaidEvenIfItsDialogClosesAtOnce) {
    StartPlaying([] {
        SetItemCount(Shard, 10);
        OwnPiece("hunter_bow", 5, {{"crit", 20}});
    });
    OpenScreen();
    OpenPiece(1);
    // Each visit taps twice and pays once, so ten shards become eight. The dialog closes straight
    // after the taps, and the wait gives a roll still under way the time to change the piece,
    // which it must not do.
    for (int visit = 0; visit < 2; ++visit) {
        TapAndWait(InDialog<EquipmentDetailContent>()->affixContents[0].affixBtn);
        player.TapButton(RerollText);
        player.TapButton(RerollText);
        player.ClosePopup();
        player.Wait(2.5);
    }

    EXPECT_EQ(ItemCount(Shard), 8) << "a second tap in a row is refused";
    // Affix values are stored in thousandths, so a crit of 20 is saved as 20000.
    EXPECT_EQ(Armoury::Pieces()[0].affixValues, List<int>{20'000});
}

TEST_F(EquipmentScreenTest, BreakdownSparesWhatIsWornOrLocked) {
    StartPlaying([] {
        for (const char* key : {"twig_bow", "twig_bow", "twig_bow", "twig_bow", "hunter_bow", "ember_bow"})
            OwnPiece(key, 3);
        Armoury::Loadout() = {{EquipmentType::Weapon, 1}};
    });
    OpenScreen();
    OpenPiece(2);
    TapAndWait(InDialog<EquipmentDetailContent>()->lockBtn);
    player.ClosePopup();
    TapAndWait(Screen()->BreakBtn);
    const auto list = InDialog<EquipmentBreakdownContent>();
    // Piece 1 is worn and piece 2 was just locked, so neither is listed. The two remaining twig
    // bows are selected from the start.
    EXPECT_EQ(IndexesOf(list->items), (List<int>{6, 5, 3, 4}));
    EXPECT_EQ(list->SelectedIndex, (List<int>{3, 4}));

    player.Tap(list->qualitySelectToggs[4]);
    // The fourth cell is piece 4, and tapping it takes it out of the selection. Together with the
    // quality toggle before it, this leaves pieces 6 and 3 to be broken down.
    player.Tap(list->items[3]);
    Press(BreakDownText);

    EXPECT_EQ(ItemCount(Shard), 160 + 2);
    EXPECT_EQ(Bag(), (List<int>{5, 4, 2}));
    EXPECT_EQ(Armoury::Pieces().Count(), 4);
    EXPECT_EQ(IndexesOf(list->items), (List<int>{5, 4}));
    // Four pieces remain and only piece 2 has been opened, so three are still new; the worn piece
    // 1 is counted among them.
    EXPECT_EQ(HudButton()->redPoint->count, 3);

    player.Tap(list->qualitySelectToggs[0]);
    player.ClosePopup();
    // The dialog is opened afresh to show that the chosen qualities outlast it.
    TapAndWait(Screen()->BreakBtn);
    const auto& toggles = InDialog<EquipmentBreakdownContent>()->qualitySelectToggs;
    EXPECT_TRUE(toggles[0]->IsOn() && !toggles[1]->IsOn() && toggles[4]->IsOn());
}

TEST_F(EquipmentScreenTest, ASaveFromOtherContentIsMadeSafe) {
    StartPlaying([] {
        OwnPiece("hide_tunic", 0, {{"defense", 10}, {"health", 0.1f}});
        // Puts an index into the second affix that leads to no affix. The two pieces added next
        // have keys without content, and the loadout names one of them as well as a piece 7 that
        // does not exist.
        Armoury::Pieces()[0].affixIndexs[1] = 99;
        Armoury::Pieces().push_back({2, "lost_bow", 50});
        Armoury::Pieces().push_back({3, "lost_ring", 50});
        Armoury::Loadout() = {
            {EquipmentType::Weapon, 2}, {EquipmentType::Cloth, 1}, {EquipmentType::Totem, 7}};
    });
    EXPECT_EQ(Armoury::Pieces().Count(), 1);
    EXPECT_FALSE(Armoury::EntryWearing(2) || Armoury::EntryWearing(7));
    // The sound affix of the same piece still counts in full, although its neighbour cannot be
    // resolved.
    EXPECT_EQ(TheHero()->roleAttributes->Item(AttributeType::Defense)->AddFix(), 10);

    OpenScreen();
    OpenPiece(1);
    const auto detail = InDialog<EquipmentDetailContent>();
    EXPECT_TRUE(detail->affixContents[0].go->ActiveSelf());
    EXPECT_FALSE(detail->affixContents[1].go->ActiveSelf());
    EXPECT_EQ(detail->baseAttributeValueT->GetColor(), Colors::White) << "it lies below its range";
    // The unresolvable affix is hidden and ignored, but its saved index is left as it was.
    EXPECT_EQ(Armoury::Pieces()[0].affixIndexs[1], 99);
}

TEST_F(EquipmentScreenTest, AnAffixOfEveryGradeKeepsItsColourAndReadsOnItsRow) {
    StartPlaying([] {
        SetItemCount(Shard, 100);
        OwnPiece("hunter_bow", 5, {{"crit", 20}});
    });
    OpenScreen();
    OpenPiece(1);
    const auto detail = InDialog<EquipmentDetailContent>();
    TapAndWait(detail->affixContents[0].affixBtn);
    const auto reroll = InDialog<EquipmentAffixRefreshContent>();
    const EquipmentUIItem& cell = *reroll->equipmentUI;
    const EquipmentAffix& entry = *cell.equipmentObj->AffixInSlot(cell.equipmentSaveData, 0);

    for (const auto& row : {detail->affixContents[0], reroll->originalContent, reroll->newContent}) {
        for (int grade = 0; grade < 5; ++grade) {
            const float fifth = (entry.Value_max - entry.Value_min) / 5;
            // Uses the middle of each fifth, so that rounding at a border cannot tip the value
            // into the next grade. For a range of 0 to 100 the values would be 10, 30, 50, 70 and
            // 90.
            EquipmentDetailContent::ShowAffix(row, entry,
                                              entry.Value_min + (static_cast<float>(grade) + 0.5f) * fifth);
            const Text& words = *row.descT;
            ASSERT_EQ(words.GetColor(), RPGHelper::QualityTint(grade));
            // An outline counts only if it has both width and some opacity. The letters are then
            // seen against that rim; otherwise they are compared with the colour of the row's own
            // image.
            const bool wearsRim = words.Outline() > 0 && words.OutlineColor().a > 0;
            const Color around = wearsRim ? words.OutlineColor() : row.go->GetComponent<Image>()->GetColor();
            EXPECT_GE(ContrastRatio(words.GetColor(), around), 4.5f)
                << "grade " << grade << " in " << row.go->Path() << (wearsRim ? ", on its rim" : "");
        }
    }
}

TEST_F(EquipmentScreenTest, EveryViewFitsInBothLanguages) {
    StartPlaying([] {
        SetItemCount(Shard, 1000);
        OwnPiece(
            "tyrant_totem", 100,
            {{"vengeance", 0.35f}, {"close_ranks", 0.19f}, {"momentum", 3}, {"soldier_attack_speed", 0.08f}});
        // The only piece is worn, so both the bag and the breakdown list are empty for the first
        // two views. Its four affixes fill the detail dialog later on.
        Armoury::Loadout() = {{EquipmentType::Totem, 1}};
    });
    const auto reopen = [&] {
        // Closing everything first lets a view be set up from any state, so the callbacks can be
        // repeated and do not depend on the view before them.
        player.ClosePopups();
        OpenScreen();
    };
    const auto showBreakdown = [&] {
        reopen();
        TapAndWait(Screen()->BreakBtn);
    };
    Review("gear_empty", reopen);
    Review("gear_breakdown_empty", showBreakdown);

    const List<Ref<EquipmentObj>> kinds = GameMamager::It()->PrefabList->EquipmentObjs;
    player.ClosePopups();
    // Goes round the list of kinds until 32 pieces are added, so the bag holds a mixture. This
    // comes after the empty views, which would otherwise have pieces to show.
    for (int i = 0; i < 32; ++i) kinds[i % kinds.Count()]->AddCount(1);
    Review("gear_bag", reopen);
    Review("gear_breakdown", showBreakdown);
    Review("gear_detail", [&] {
        reopen();
        OpenPiece(1);
    });
    Review("gear_reroll", [&] {
        reopen();
        OpenPiece(1);
        TapAndWait(InDialog<EquipmentDetailContent>()->affixContents[0].affixBtn);
        player.TapButton(RerollText);
        player.Wait(1.6);
    });
}

} // namespace
