/*
 * Checks what happens to the save when item definitions are granted, spent, capped or resolved.
 * AddCount acts on one definition, while PlayerDataHelper's GetAward and UseItems take lists and
 * also handle packages, people and gear. The fixture counts resource changes in one shared number,
 * which tests reset when they need a fresh start. The last test runs on the plainer RuntimeTest,
 * because there the content itself has to be refused at the start.
 */
#include "game/world/items/items.h"

#include <algorithm>
#include <limits>

#include "engine/content/content.h"
#include "engine/ui/controls.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/rpg/enums.h"
#include "game/save/player_data_helper.h"
#include "game/screens/placard_content.h"
#include "game/ui/item_cells.h"
#include "game/units/hero/hero.h"
#include "game/units/spells/spell_panels.h"
#include "game/world/items/timed_items.h"
#include "game/world/squad/team.h"
#include "support/game/game_fixture.h"

namespace {

Ref<ItemBaseObj> Definition(const std::string& name) {
    return Content::Load<ItemBaseObj>("assets/items/" + name);
}

class ItemsTest : public GameTest {
public:
    ItemsTest() {
        StartPlaying();
        // Added after StartPlaying, so the number leaves out whatever the start itself raises.
        Team::OnResourceChange->Add([this] { ++changes; });
    }

    int changes = 0;
};

TEST_F(ItemsTest, OnlyTheFirstGainOfAFlaggedItemOpensAWindow) {
    // Neither zero nor a loss is a gain, so the gem is still due its window when the real gain of
    // 3 comes. The count may go below zero.
    Item("gem")->AddCount(0);
    Item("gem")->AddCount(-2);
    Item("wood")->AddCount(500);
    EXPECT_FALSE(player.TopPopup());
    EXPECT_EQ(FindObjectOfType<PlacardContent>()->addItems.Count(), 1);
    EXPECT_EQ(ItemCount("gem"), -2);
    // The whole 500 stays: AddCount does not apply the capacity.
    EXPECT_EQ(ItemCount("wood"), 500);
    EXPECT_TRUE(PlayerDataHelper::GetItem(Item("wood")).isShowed);

    Item("gem")->AddCount(3);
    Item("gem")->AddCount(3);
    RunSeconds(0.5);
    EXPECT_EQ(FindObjectsOfType<SpellTipsPanel>().Count(), 1);
    EXPECT_TRUE(ScreenShows(LanguageConfig::Get(Item("gem")->descID)));
    EXPECT_FALSE(player.TopPopup()->ExitBtns[0]->Responds());
    player.ClosePopup();
}

TEST_F(ItemsTest, CapacityLivesInTheRecordAndAppliesOnRequest) {
    SetItemCount("wood", 260);
    // The definition of a maximum reads and changes the capacity in the wood's record: 200 + 50 =
    // 250. The count of 260 is left alone until CheckItemMax cuts it.
    Definition("wood_max")->AddCount(50);
    EXPECT_EQ(Definition("wood_max")->GetSaveCount(), 250);
    changes = 0;
    EXPECT_TRUE(PlayerDataHelper::CheckItemMax(Item("wood")));
    EXPECT_EQ(ItemCount("wood"), 250);
    // The second call finds nothing above the limit; the return value says whether something was
    // cut.
    EXPECT_FALSE(PlayerDataHelper::CheckItemMax(Item("wood")));
    EXPECT_FALSE(PlayerDataHelper::CheckItemMax(Item("gold")));
    EXPECT_EQ(changes, 2);

    PlayerDatas::It().ItemSaveDatas->Value().Remove("food");
    // Reading the capacity of an item without a record gives 0 and must not create the record.
    EXPECT_EQ(Definition("food_max")->GetSaveCount(), 0);
    EXPECT_FALSE(PlayerDatas::It().ItemSaveDatas->Contains("food"));
}

TEST_F(ItemsTest, CostsCountPlainItemsOnlyAndArePaidUnchecked) {
    const int keys = Item("tower_key")->InitCount;
    const Ref<ItemBaseObj> people = Definition("people");
    // The 99 people are passed over by the check, although far fewer are there; the single wood in
    // the next line is what fails.
    EXPECT_TRUE(PlayerDataHelper::HasEnoughItems({{Item("tower_key"), keys}, {people, 99}}));
    EXPECT_FALSE(PlayerDataHelper::HasEnoughItems({{Item("tower_key"), keys}, {Item("wood"), 1}}));

    EXPECT_TRUE(PlayerDataHelper::UseItems({{Item("tower_key"), 1}, {people, 1}, {Item("wood"), 4}}));
    // UseItems does not look at the stock first: 0 - 4 leaves -4. Callers who must not go into
    // debt have to ask HasEnoughItems before.
    EXPECT_EQ(ItemCount("wood"), -4);
    EXPECT_EQ(people->GetSaveCount(), 3);
    // The log says that types other than ItemObj cannot be consumed; the people stay at 3 and the
    // other costs are still paid.
    EXPECT_EQ(Logged("不可以消耗非ItemObj类型, 此类型 =PeopleObj"), 1);
    EXPECT_EQ(changes, 3);
}

TEST_F(ItemsTest, AGainOnAFullCountAndALossOnAnEmptyOneStopAtTheEnd) {
    constexpr int Top = std::numeric_limits<int>::max();
    constexpr int Bottom = std::numeric_limits<int>::min();
    PlayerDataHelper::SetItem(Item("wood"), {.count = Top, .maxCount = Top - 10, .isShowed = true});
    PlayerDataHelper::SetItem(Item("gem"), {.count = Bottom + 1});
    PlayerDataHelper::SetItem(Item("gold"), {.isShowed = true});
    PlayerDatas::It().PeopleCount->SetValue(Top);

    // Each sum here would leave the range of an int: Top + 500, Top - 10 + 50, Top + 1, and below
    // Bottom + 1 - 3. The results must stop at the end of the range and not wrap round.
    PlayerDataHelper::GetAward({{Item("wood"), 500}, {Definition("wood_max"), 50}, {Definition("people"), 1}},
                               false);
    PlayerDataHelper::UseItems({{Item("gem"), 3}});
    // A price as far below zero as can be is a gain, though one short of its size.
    PlayerDataHelper::UseItems({{Item("gold"), Bottom}});
    EXPECT_EQ(ItemCount("wood"), Top);
    EXPECT_EQ(Definition("wood_max")->GetSaveCount(), Top);
    EXPECT_EQ(PlayerDatas::It().PeopleCount->Value(), Top);
    EXPECT_EQ(ItemCount("gem"), Bottom);
    EXPECT_EQ(ItemCount("gold"), Top);
}

TEST_F(ItemsTest, AGrantOfPeopleIsOnePerson) {
    Definition("people")->AddCount(3);
    Definition("wanderer")->AddCount(0);
    // Three people at the start plus one for each call, whether it asks for 3 or for 0.
    EXPECT_EQ(PlayerDatas::It().PeopleCount->Value(), 5);
}

TEST_F(ItemsTest, APackageResolvesToALeafWhichGetsTheWholeCount) {
    // The inner bundle, and of that the last entry.
    Random::Force({0.6f, 0.9f});
    // Two forced rolls serve the whole award: the package is resolved once and not for each of the
    // 300 units, so one leaf gets them all in one change.
    PlayerDataHelper::GetAward({{Definition("trader_bundle"), 300}}, false);
    EXPECT_EQ(ItemCount("mineral"), 300);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(player.TopPopup());

    // AddItem does not open packages. It logs that such a type cannot be added, so packages have
    // to go through GetAward.
    PlayerDataHelper::AddItem(Definition("trader_bundle"), 1);
    EXPECT_EQ(Logged("不可以增加ItemObj_Abstract类型道具 ItemPackage"), 1);
}

TEST_F(ItemsTest, TheRewardDialogListsEachPieceAndOffersItsCloseButtonLate) {
    const Ref<ItemBaseObj> gear = Content::Load<ItemBaseObj>("assets/gear/测试装备");
    PlayerDataHelper::GetAward({{Item("wood"), 30}, {gear, 2}}, true);
    const Ref<PopupPanel> dialog = player.TopPopup();
    const Ref<ItemGridContent> grid = dialog->GetComponentInChildren<ItemGridContent>();
    // The 30 wood share one cell and each of the two pieces of gear has its own.
    EXPECT_EQ(grid->Datas.Count(), 3);
    EXPECT_EQ(PlayerDatas::It().EquipmentDatas->Value()->Datas.Count(), 2);
    EXPECT_EQ(dialog->showAnimType, PopupPanel::ShowAnimType::ScaleY);

    RunSeconds(0.4);
    EXPECT_EQ(grid->headEffectGo->Parent(), &dialog->ExitBtns[1]->Node());
    // At 0.4 s the button is still out of reach; 0.2 s later a tap on it has to close the dialog.
    EXPECT_FALSE(player.CanReach(dialog->ExitBtns[0]));
    RunSeconds(0.2);
    player.Tap(dialog->ExitBtns[0]);
    EXPECT_FALSE(player.TopPopup());

    // This one is gone before either of its delayed steps.
    PlayerDataHelper::GetAward({{Item("wood"), 30}}, true);
    GoToMap("2");
}

TEST_F(ItemsTest, TimedGrantsEachEndOnTheirOwn) {
    const auto attack = [] { return TheHero()->Total(RPG::AttributeType::Atk); };
    const auto pepper = Definition("fire_pepper").As<ItemObj_Affix>();
    pepper->duration = 4;
    const float plain = attack();
    // The count does not matter: 5 here and 1 later add the same bonus. The first grant runs from
    // 0 to 4 s and the second from 2 to 6 s, so both apply at 2 s, one at 4.1 s and none at 6.1 s.
    pepper->AddCount(5);
    const float once = attack();
    EXPECT_GT(once, plain);
    RunSeconds(2);
    pepper->AddCount(1);
    EXPECT_NEAR(attack() - once, once - plain, 0.001);
    RunSeconds(2.1);
    EXPECT_FLOAT_EQ(attack(), once);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(attack(), plain);

    const auto drum = Definition("war_drum").As<ItemObj_Buff>();
    drum->duration = 3;
    const auto pace = [] { return TheHero()->Total(RPG::AttributeType::AtkSpeed); };
    const float calm = pace();
    drum->AddCount(5);
    EXPECT_GT(pace(), calm);
    RunSeconds(4.1);
    EXPECT_FLOAT_EQ(pace(), calm);
}

TEST_F(ItemsTest, DefinitionsSortByKindDescendingAndThenByName) {
    const List<Ref<ItemBaseObj>> sorted{Definition("people"),   Definition("supply_bundle"),
                                        Definition("wood"),     Definition("food"),
                                        Definition("wood_max"), Definition("wanderer")};
    // Starts from the reverse order, so the expected one cannot come from the input.
    List<Ref<ItemBaseObj>> items(sorted.rbegin(), sorted.rend());
    std::ranges::sort(items, [](const auto& a, const auto& b) { return a->CompareTo(b) < 0; });
    EXPECT_EQ(items, sorted);
    // An item compared with itself gives 1 and not 0. Sorting still works, because the comparison
    // above only asks for results below 0.
    EXPECT_EQ(items[0]->CompareTo(items[0]), 1);
    EXPECT_EQ(items[0]->CompareTo(TheHero()), 0);
}

using PackagesTest = RuntimeTest;

TEST_F(PackagesTest, AnEmptyOrEndlessOneIsAMistakeInTheContent) {
    // The file has to be added before Start, which reads the content. "hen" and "egg" contain each
    // other and "outside" leads into that loop; of the four packages three mistakes are expected.
    AddFile("assets/p.json", R"({"bundle": {
        "empty": {"class": "ItemPackage"},
        "outside": {"class": "ItemPackage", "datas": [{"obj": "assets/p/hen"}]},
        "hen": {"class": "ItemPackage", "datas": [{"obj": "assets/p/egg"}]},
        "egg": {"class": "ItemPackage", "datas": [{"obj": "assets/p/hen"}]}}})");
    try {
        Start();
        FAIL() << "the content was accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.mistakes.Count(), 3) << error.what();
    }
}

} // namespace
