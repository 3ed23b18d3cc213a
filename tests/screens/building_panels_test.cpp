/*
 * Visits the tribe centre, storehouse and hero hall in a running village and checks what their
 * panels show, charge, save and leave behind in the world. StartWithTribeAt prepares a save with
 * the ruins repaired and 200 of each thing in the bag, Visit opens a building's panel and returns
 * it typed, and the tests then tap buttons by the number of their text. Results are read from the
 * widgets, the item counts, the events sent and the guide line's end point. Panels lock the hero's
 * input, so effects on movement and on the hero's totals are checked after closing.
 */
#include "engine/audio/sound.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/guide/guide_control.h"
#include "game/rpg/attribute.h"
#include "game/screens/buildings/hero_panel.h"
#include "game/screens/buildings/property_list.h"
#include "game/screens/buildings/storehouse_panel.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/screens/hud/building_btn.h"
#include "game/ui/item_cells.h"
#include "game/ui/ui_manager.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/buildings/building_level.h"
#include "game/world/camera/hero_avatar_camera_controller.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"
#include "support/game/village_fixture.h"

namespace {

constexpr int UpgradeText = 55;
constexpr int PromoteText = 125;
constexpr int GoText = 21;

class BuildingPanelsTest : public VillageTest {
public:
    /// The tribe's ruins are repaired, and the bag is full.
    void StartWithTribeAt(int level) {
        // The callback edits the save before play begins. The tribe's level is set after the
        // repairs, so that the level asked for is the one that stands. The ten seconds afterwards
        // let the village settle before a test measures anything.
        StartPlaying([level] {
            SaveAsRepaired({Barracks, TribeCentre, Storehouse, HeroHall});
            SetLevel(BuildID::Tribe, level);
            FillBag(200);
        });
        RunSeconds(10);
    }

    void ReviewPanel(const std::string& name, BuildID building) {
        Review(name, [&] { Visit<PopupPanel>(building); });
    }

    // Reads the label as shown, colour tags and gain included, so callers compare against the full
    // markup. The panel must have at least one property row.
    static std::string FirstProperty(const BuildingPanel& panel) {
        return panel.PropsContent->items.front()->countT->GetText();
    }
};

TEST_F(BuildingPanelsTest, ATribeUpgradePaysAwardsAndRaisesTheWholePopulation) {
    StartWithTribeAt(2);
    // Taken before the upgrade, as the base for both later checks: the label shows this number
    // with a gain of 1, and the squad must then count one more than it.
    const int people = PlayerDatas::It().PeopleCount->Value();
    ReviewPanel("tribe_centre", BuildID::Tribe);
    const auto panel = Visit<TribeCenterPanel>(BuildID::Tribe);
    EXPECT_TRUE(*Hero::LockInput);
    EXPECT_EQ(FirstProperty(*panel), ToText(people) + "(<color=#ffb828>+1</color>)");

    player.TapButton(UpgradeText);
    EXPECT_EQ(panel->titleT->GetText(), "Tribe centre(Lv3)");
    // The step from level 2 to 3 costs 110 wood, taken from the 200 in the bag.
    EXPECT_EQ(ItemCount("wood"), 90);
    EXPECT_EQ(TheHero()->team->roles.Count(), people + 1);
    // The event reports the level before the upgrade, 2, while the title already shows 3.
    EXPECT_EQ(Sent("building_upgrade").front().IntOf("lv"), 2);
    EXPECT_EQ(Sent("building_upgrade").front().TextOf("save_key"), "tribe");

    player.ClosePopup();
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(BuildingPanelsTest, AnUnmetRequirementTakesThePlaceOfTheCostsAndLeadsToItsBuilding) {
    StartWithTribeAt(2);
    // Takes the storehouse back below the level 1 that the tribe's next step asks for. The other
    // requirement stays met, so one row of each sort appears: the met one in white without a jump
    // button, the unmet one with it.
    SetLevel(BuildID::StoreHouse, 0);
    ReviewPanel("tribe_centre_requirements", BuildID::Tribe);
    const Ref<UpgradeContent> widget = Visit<TribeCenterPanel>(BuildID::Tribe)->UpgradeContent;
    const auto rows = widget->GetComponentsInChildren<ConditionUI_BuildLevel>();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows[0]->levelT->GetText(), "<color=white>Level 1 </color>");
    EXPECT_FALSE(rows[0]->jumpBtn->Node().ActiveSelf());
    // Costs are not listed while a requirement is unmet, and the tap below answers with the
    // missing building instead of taking wood.
    EXPECT_EQ(widget->ExpendsContent->ChildCount(), 0);
    EXPECT_FALSE(widget->CanUpgrade());

    player.TapButton(UpgradeText);
    EXPECT_TRUE(ScreenShows(BuildingLevel::Describe(BuildID::StoreHouse, 1)));
    EXPECT_EQ(ItemCount("wood"), 200);

    // The jump closes the panel and points the guide line at the storehouse. The widget is held by
    // reference, so it can still be asked about an upgrade after it is hidden.
    player.Tap(rows[1]->jumpBtn);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
    EXPECT_EQ(PathUIMgr::It()->endPos, BuildingModel::Find(BuildID::StoreHouse)->Position());
    EXPECT_TRUE(widget->CanUpgrade()) << "a hidden widget objects to nothing";
}

TEST_F(BuildingPanelsTest, AShortCostIsRedAndNothingIsPaid) {
    StartWithTribeAt(1);
    // One short of the price in food, with plenty of wood. Only the second cell turns red, and the
    // wood staying at 200 shows that the costs are checked together before the first is paid.
    SetItemCount("food", 19);
    const Ref<UpgradeContent> widget = Visit<TribeCenterPanel>(BuildID::Tribe)->UpgradeContent;
    const auto cells = widget->GetComponentsInChildren<ItemUI_mini>();
    EXPECT_NE(cells[0]->countT->GetColor(), Colors::Red);
    EXPECT_EQ(cells[1]->countT->GetColor(), Colors::Red);

    player.TapButton(UpgradeText);
    EXPECT_TRUE(ScreenShows(28));
    EXPECT_EQ(ItemCount("wood"), 200);
    EXPECT_EQ(Level(BuildID::Tribe), 1);
    EXPECT_EQ(Sound::PlayCount("Build_Upgrade"), 0);
}

TEST_F(BuildingPanelsTest, TheStorehouseRaisesCapacitiesAndOffersNothingOutsideItsSteps) {
    StartWithTribeAt(2);
    ReviewPanel("storehouse", BuildID::StoreHouse);
    const auto panel = Visit<GameStoreHousePanel>(BuildID::StoreHouse);
    player.TapButton(UpgradeText);
    // One upgrade has raised the capacity to 300, and the next would add 150. The bag's 200 pieces
    // now read against the new limit.
    EXPECT_EQ(FirstProperty(*panel), "300(<color=#ffb828>+150</color>)");
    EXPECT_TRUE(ScreenShows("200/300"));

    // Levels 0 and 5 have no step to offer, so the gain disappears from the label and the upgrade
    // widget is hidden. The capacity stays at 300, because setting the level directly does not
    // change it.
    for (const int level : {0, 5}) {
        SetLevel(BuildID::StoreHouse, level);
        panel->RefreshView();
        EXPECT_EQ(FirstProperty(*panel), "300");
        EXPECT_FALSE(panel->UpgradeContent->Node().ActiveSelf());
    }
}

TEST_F(BuildingPanelsTest, OnlyLevelTwoMarksTheSpecialChest) {
    StartWithTribeAt(1);
    // Level 2 comes last on purpose. Levels 1 and 3 are seen to leave the flag unset, and the flag
    // that level 2 sets is then still in the save for the restart to read.
    for (const int level : {1, 3, 2}) {
        SetLevel(BuildID::Tribe, level);
        Visit<TribeCenterPanel>(BuildID::Tribe)->Close();
        EXPECT_EQ(AutoSaveData<bool>("MapData/1/Map_Chest/-999_IsShow", false).Value(), level == 2);
    }
    RestartPlaying();
    EXPECT_TRUE(*TribeCenterPanel::chestExist);
}

TEST_F(BuildingPanelsTest, AGrownTribeIsToldOfItsNewcomerOnceThePanelCloses) {
    StartWithTribeAt(4);
    const auto panel = Visit<TribeCenterPanel>(BuildID::Tribe);
    // Two upgrades in one visit. The message about the newcomer must not cover the open panel, so
    // it is looked for again some seconds after closing.
    player.TapButton(UpgradeText);
    player.TapButton(UpgradeText);
    EXPECT_FALSE(ScreenShows(486));
    player.Tap(panel->ExitBtns.front());
    RunSeconds(4);
    EXPECT_TRUE(ScreenShows(486));
    Review("newcomer");

    player.TapButton(GoText);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
    EXPECT_EQ(PathUIMgr::It()->endPos, BuildingModel::Find(BuildID::Barrack)->Position());
}

TEST_F(BuildingPanelsTest, TheUpgradeTipShowsOnceInASaveAndOnlyWhenAffordable) {
    StartWithTribeAt(1);
    // The boundary of the price: 39 wood keeps the tip away and 40 brings it up. The two frames
    // give a tip the chance to open before its absence is checked.
    SetItemCount("wood", 39);
    TheHero()->team->CanUpgradeTribeTipsCheck();
    RunFrames(2);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());

    SetItemCount("wood", 40);
    TheHero()->team->CanUpgradeTribeTipsCheck();
    player.TapButton(GoText);
    EXPECT_EQ(PathUIMgr::It()->hideDistanceToEndPos, 0);

    // Nothing was spent, so the upgrade is still affordable after the restart. The silence
    // therefore comes from what the save remembers, not from a lack of wood.
    RestartPlaying(3600);
    TheHero()->team->CanUpgradeTribeTipsCheck();
    RunFrames(2);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(BuildingPanelsTest, TheHeroCrossesATierAndIsStrongerAfterClosing) {
    StartWithTribeAt(5);
    PlayerDatas::It().SoldierDatas->Set("hero", {.level = 8});
    ReviewPanel("hero_hall", BuildID::Hero);
    const Ref<HeroUpgradeContent> page = Visit<HeroPanel>(BuildID::Hero)->HeroUpgradeContent;
    const Ref<FightRoleObj> first = page->headUIs.front()->initObj;
    const Ref<FightRoleObj> second = first->NextQualityObj;
    // Level 8 is seven steps above the first, hence seven times HpAdd. The next level starts a new
    // tier, so the gain on the card is the distance to the second tier's own base health, not
    // another HpAdd.
    const int health = first->Hp + 7 * first->HpAdd;
    EXPECT_EQ(page->headUIs.front()->gameObject->SiblingIndex(), 1);
    EXPECT_EQ(page->prop_Content.healthT->GetText(), WithGain(health, second->Hp - health));

    const SceneObject& portrait = HeroAvatarCameraController::instance()->Node();
    const Quat before = portrait.Rotation();
    player.Swipe(FindObjectOfType<HeroAvatarUI>(), {60, 0});
    EXPECT_GT(Angle(before, portrait.Rotation()), 10);

    player.TapButton(PromoteText);
    EXPECT_TRUE(ContainsText(page->prop_Content.nameT->GetText(), ">T2</color>"));
    EXPECT_EQ(page->prop_Content.levelT->GetText(), "LV9");
    // The price of crossing a tier is the last entry of the first tier's level costs, taken from
    // the 200 food in the bag.
    EXPECT_EQ(ItemCount("food"), 200 - first->LevelUpDatas.back().expends.front().count);
    EXPECT_EQ(Sent("soldier_upgrade").front().IntOf("lv"), 8);

    player.ClosePopup();
    // Level 9 is the first of the second tier, so the hero's totals equal that tier's plain base
    // values with no growth added.
    EXPECT_EQ(TheHero()->Total(RPG::AttributeType::MaxHp), second->Hp);
    EXPECT_EQ(TheHero()->Total(RPG::AttributeType::Atk), second->Attack);
}

TEST_F(BuildingPanelsTest, TheLockedHeadOnlySaysThatItIsNotOpenYet) {
    StartWithTribeAt(1);
    Visit<HeroPanel>(BuildID::Hero);
    player.Tap(Named<Building_NoFinish>("NextHero"));
    EXPECT_TRUE(ScreenShows(43));
}

TEST_F(BuildingPanelsTest, APanelReachedAsTheViewTurnsHomewardHoldsTheHeroUntilItCloses) {
    StartWithTribeAt(2);
    // Outside the north gate, on a line that meets the walls aslant, so that the hero would slide round them.
    // The panel opens a moment after the hero comes home, while the view still turns.
    const Vec3 centre = BuildingModel::Find(BuildID::Tribe)->Position();
    PutHeroAt(centre + Vec3{1.5f, 0, 14});
    RunSeconds(1.5);
    // The stick is held from here to the end of the test. The hero standing still under the panel,
    // and walking off once it closes, are thus due to the input lock alone.
    player.HoldStick(Axis::Back);
    player.WaitFor("the panel", [] { return GamePlayer::TopPopup().As<TribeCenterPanel>().IsSet(); });
    const Vec3 halt = TheHero()->Position();
    player.Wait(1.5);
    EXPECT_LT(Distance(TheHero()->Position(), halt), 0.2f);

    player.ClosePopup();
    EXPECT_FALSE(*Hero::LockInput);
    player.Wait(0.5);
    EXPECT_GT(Distance(TheHero()->Position(), halt), 1);
}

TEST_F(BuildingPanelsTest, TwoStepsOfTheFirstRunHoldThePanelsShut) {
    StartWithTribeAt(1);
    // Step 3 is last because it opens a panel, which would still be open for any step tried after
    // it.
    for (const int step : {2, 6, 3}) {
        UIManager::It()->GuideControl()->CurrentGuideStep = step;
        Approach(BuildingModel::Find(BuildID::Barrack), 2.4f);
        EXPECT_EQ(PopupPanel::IsAnyOpen(), step == 3) << step;
    }
}

TEST_F(BuildingPanelsTest, TheAttributeListExplainsDefenceCritAndPace) {
    using enum RPG::AttributeType;
    StartWithTribeAt(1);
    const Ref<HeroUpgradeContent> page = Visit<HeroPanel>(BuildID::Hero)->HeroUpgradeContent;
    // The callback closes a list left open by an earlier run and sets the values again, so it can
    // be repeated from the start. The values go in before the list opens, so that its rows are
    // built from them; a pace of 2 a second is 1 / 0.5.
    Review("attributes", [&] {
        if (FindObjectOfType<PropertyListUIContent>()) player.ClosePopup();
        TheHero()->Level = 3;
        TheHero()->attackAnimTime = 0.5f;
        TheHero()->roleAttributes->Item(Defense)->SetBase(100);
        TheHero()->roleAttributes->Item(Crit)->SetBase(168);
        player.TapWhenReachable(page->prop_Content.detailBtn);
        RunSeconds(0.5);
    });
    for (const char* row : {"(25.0% blocked) 100", "(10.0% chance) 168", "2 a second", "150.0%", "6.0"}) {
        EXPECT_TRUE(ScreenShows(row)) << row;
    }

    player.ClosePopup();
    // The list is closed and opened again so that its rows are built anew. 0.7 has no short
    // reciprocal, so a rounded pace would not match.
    TheHero()->attackAnimTime = 0.7f;
    player.TapWhenReachable(page->prop_Content.detailBtn);
    RunSeconds(0.5);
    EXPECT_TRUE(ScreenShows(ToText(1 / 0.7f) + " a second")) << "the pace is the plain quotient";
}

TEST_F(BuildingPanelsTest, TheHerosAttributeListShowsALevelJustBought) {
    StartWithTribeAt(1);
    const Ref<HeroUpgradeContent> page = Visit<HeroPanel>(BuildID::Hero)->HeroUpgradeContent;
    player.TapWhenReachable(page->UpgradeContent->upgradeBtn);
    RunSeconds(0.5);
    const std::string card = page->prop_Content.healthT->GetText();
    // Cuts the gain off the card, so that "115(...)" would leave "115". A label without a bracket
    // is kept whole, because find then returns npos.
    const std::string health = card.substr(0, card.find('('));
    player.TapWhenReachable(page->prop_Content.detailBtn);
    RunSeconds(0.5);

    List<std::string> rows;
    for (const Ref<Text>& text :
         FindObjectOfType<PropertyListUIContent>()->content->GetComponentsInChildren<Text>())
        rows.push_back(text->GetText());
    EXPECT_TRUE(rows.Contains(health)) << "the health of level 2, " << health;
}

TEST_F(BuildingPanelsTest, ASoldiersAttributeListLeavesNobodyBehind) {
    StartWithTribeAt(1);
    // Counted before the list exists, because Init creates a soldier of its own to read the
    // attributes from. That soldier must stay out of the team and go when the list is destroyed;
    // the two frames below allow for the removal.
    const int soldiers = FindObjectsOfType<Solider>().Count();
    const auto list = UIBase::CreateInstance(
        GameMamager::It()->PrefabList->Get("PropertyListUIContent")->GetComponent<PropertyListUIContent>());
    list->Init(GameMamager::It()->PrefabList->SoldierObjs.front());
    RunSeconds(1);
    EXPECT_EQ(list->content->ChildCount(), list->showTypes.Count() - 1) << "a soldier has no gathering bonus";
    EXPECT_FALSE(TheHero()->team->roles.Contains(list->role));

    Destroy(list->Node());
    RunFrames(2);
    EXPECT_EQ(FindObjectsOfType<Solider>().Count(), soldiers);
}

} // namespace
