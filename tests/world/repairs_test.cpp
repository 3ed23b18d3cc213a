/*
 * Checks the repair of ruins in the village: price, gates, what is saved, and the signs and panels
 * that go with it. Ruins are mended either by walking the hero up to them, which goes through the
 * price and the gate, or by calling Fixed directly where a test needs just the result. Several
 * tests then restart the game to see that the repair was saved. The last one walks about the
 * village in each language and measures the gaps between signs.
 */
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/core/world_space.h"
#include "game/screens/buildings/building_panel.h"
#include "game/screens/head/enemy_bars.h"
#include "game/screens/head/fixable_head_ui.h"
#include "game/screens/head/soldier_head_ui.h"
#include "game/ui/item_cells.h"
#include "game/world/buildings/building_level.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"
#include "support/game/village_fixture.h"
#include "support/screenshot.h"

namespace {

using RepairsTest = VillageTest;

// A ruin is told by the material it shares, found by its path, so this looks at what is drawn and
// not at the isFixed flag.
bool IsGhost(const FixableInMap& ruin) {
    const Ref<Material> material = ruin.GetComponentInChildren<MeshRenderer>()->SharedMaterial();
    return material->Path() == "UnFixed Mat";
}

/// The signs over things in the world that show now, by what they hang over; bars over units left out.
List<std::pair<std::string, Rect>> ShownSigns() {
    List<std::pair<std::string, Rect>> signs;
    for (const Ref<HeadUIBase>& sign : FindObjectsOfType<HeadUIBase>()) {
        if (sign.As<SoldierHeadUI>() || sign.As<SoldierMarkerUI>() || sign.As<EnemyHeadUI>()) continue;
        // Signs that are fading or hidden have an alpha below 1 and don't count.
        if (sign->CG && sign->CG->Alpha() == 1)
            signs.push_back({sign->target->Parent()->Name(), Widget::Of(sign->Node()).ScreenRect()});
    }
    return signs;
}

/// Fails for each two signs that come closer than a margin, and says how many show. The margin is for a view
/// that is still moving, which the signs lag behind by a frame or two.
int ExpectSignsApart(const std::string& when) {
    constexpr float Margin = 24;
    const List<std::pair<std::string, Rect>> signs = ShownSigns();
    for (size_t i = 0; i < signs.size(); ++i) {
        for (size_t j = i + 1; j < signs.size(); ++j) {
            const Rect& one = signs[i].second;
            const Rect& other = signs[j].second;
            // The largest of the four distances between facing edges. It is negative when the two
            // overlap, and one clear axis is enough: signs 30 apart sideways pass even if they
            // stand at the same height.
            const float gap = std::max({other.min.x - one.max.x, one.min.x - other.max.x,
                                        other.min.y - one.max.y, one.min.y - other.max.y});
            EXPECT_GE(gap, Margin) << signs[i].first << " and " << signs[j].first << " " << when;
        }
    }
    return signs.Count();
}

TEST_F(RepairsTest, TheTribeCentreIsRepairedAndUpgradedOnFootWhichUnlocksTheStorehouse) {
    StartPlaying([] { FillBag(100); });
    PutHeroAt({0, 0, 46});
    RunSeconds(6);
    Screenshot("village_in_ruins");
    EXPECT_TRUE(IsGhost(*Ruin(TribeCentre)));
    // A building that is still locked has no sign; upgrading the tribe centre below gives it one.
    EXPECT_FALSE(Ruin(Storehouse)->headUI);

    player.HoldStick(Axis::Forward);
    player.WaitFor("the panel", &PopupPanel::IsAnyOpen);
    player.ReleaseStick();
    EXPECT_EQ(Level(BuildID::Tribe), 1);
    // The repair costs 30 of the 100 wood and gives level 1; the button in the panel then raises
    // it to 2.
    EXPECT_EQ(ItemCount("wood"), 70);
    EXPECT_EQ(Sent("fix").front().IntOf("index"), TribeCentre);

    player.TapButton(55);
    player.ClosePopup();
    player.WaitFor("the toast", [] { return ScreenShows("Storehouse is unlocked"); });
    EXPECT_TRUE(Ruin(Storehouse)->headUI);
    EXPECT_EQ(Preferences::GetInt("OnUnlockAction_4"), 1);
    RunSeconds(12);
    EXPECT_FALSE(*Hero::LockInput);

    RestartPlaying();
    EXPECT_EQ(Level(BuildID::Tribe), 2);
    EXPECT_FALSE(IsGhost(*Ruin(TribeCentre)));
    EXPECT_FALSE(Ruin(TribeCentre)->headUI);
    // After a restart the saved unlock isn't announced again, and loading a repaired building
    // doesn't send another "fix" event.
    EXPECT_FALSE(ScreenShows("is unlocked"));
    EXPECT_EQ(Sent("fix").Count(), 1);
}

TEST_F(RepairsTest, ANewPlayerHasTheTribeCentreStandingWithinFiveMinutes) {
    StartPlaying();
    const auto gather = [&](const std::string& item, int count) {
        // A source counts while it has something left and its main item is the wanted one. The
        // same test picks the next source and tells when the harvest is over.
        const auto yieldsIt = [&](const Ref<InteractiveItem>& source) {
            return source->Count > 0 && source->MainItemObj() == Item(item);
        };
        // The time limit also ends the loop if the item can't be gathered, so the test fails at
        // the end instead of hanging.
        while (ItemCount(item) < count && Time::Game() < 300) {
            const auto source =
                Utility::GetClosest(FindObjectsOfType<InteractiveItem>(), TheHero()->Position(), yieldsIt);
            player.WalkTo(source->Position(), 3);
            // The source may be destroyed once it is used up, so the reference is checked before
            // it is read.
            player.WaitFor("the harvest", [&] { return !source || !yieldsIt(source); }, 40);
        }
    };
    // Pays for both repairs below: 15 wood for the barracks and 30 for the tribe centre.
    gather("wood", 45);
    gather("food", 10);
    for (const int index : {Barracks, TribeCentre}) {
        player.WalkTo(Ruin(index)->Position(), index == Barracks ? 3.5f : 4.5f);
        player.WaitFor("the repair", [&] { return Ruin(index)->isFixed; });
    }
    EXPECT_LT(Time::Game(), 300);
}

TEST_F(RepairsTest, AShortageTakesNothingAndIsRetriedEveryTwoSeconds) {
    // One short of the price of 15.
    StartPlaying([] { SetItemCount("wood", 14); });
    ApproachRuin(Barracks);
    RunSeconds(1.5);
    const Ref<FixableHeadUI> sign = Ruin(Barracks)->headUI;
    EXPECT_EQ(ItemCount("wood"), 14);
    EXPECT_EQ(sign->itemUIs.front()->countT->GetColor(), Colors::Red);
    Screenshot("barracks_ruin");

    SetItemCount("wood", 15);
    // The sign follows the bag at once, without a frame in between, while the repair waits for the
    // next try.
    EXPECT_NE(sign->itemUIs.front()->countT->GetColor(), Colors::Red);
    // The first try comes on arrival and the next 2 s later. With the 1.5 s above, this wait ends
    // at about 1.8 s, just before it, and the next one at about 2.1 s, just after.
    RunSeconds(0.3);
    EXPECT_FALSE(Ruin(Barracks)->isFixed);
    RunSeconds(0.3);
    EXPECT_TRUE(Ruin(Barracks)->isFixed);
    EXPECT_EQ(ItemCount("wood"), 0);
    // The sign is destroyed with the repair, which empties the reference held here.
    EXPECT_FALSE(sign);
}

TEST_F(RepairsTest, TheBridgeWaitsForItsGateAndForTheEndOfAFight) {
    StartPlaying([] { FillBag(200); });
    ApproachRuin(Bridge);
    EXPECT_TRUE(ScreenShows(BuildingLevel::Describe(BuildID::Tribe, 3)));
    player.Run(Axis::Forward, 2);
    // The broken bridge blocks the way, however long the hero runs at it.
    EXPECT_LT(TheHero()->Position().z, 84);
    Screenshot("bridge_ruin");

    const Ref<FixableInMap> bridge = Ruin(Bridge);
    // Touch is called by hand while the fight mode is on, and no frame runs before it is turned
    // off again, so the refusal comes from this one call.
    TheHero()->Fight_Mode.SetValue(true);
    bridge->Touch(TheHero()->GetComponent<Collider>());
    TheHero()->Fight_Mode.SetValue(false);
    EXPECT_TRUE(ScreenShows(109));
    EXPECT_FALSE(bridge->isFixed);

    // Opens the gate without raising the tribe's level. The restart at the end therefore shows
    // that a saved repair stands even where the gate would refuse a new one.
    bridge->SetCanFix(true);
    player.WaitFor("the repair", [&] { return bridge->isFixed; }, 3);
    player.WalkTo({0, 0, 90});
    RunSeconds(3);
    Screenshot("bridge");
    player.WalkTo({0, 0, 95});

    // The tribe is still below the gate.
    RestartPlaying();
    EXPECT_TRUE(Ruin(Bridge)->isFixed);
}

TEST_F(RepairsTest, EachIsKeptInItsOwnRecord) {
    StartPlaying();
    Ruin(Waygate)->Fixed();
    // The current map's name changes before the old map goes.
    Startup::StartGame("2", 0);
    // The map being left is still loaded here, so the repair has to go to the record of map 1
    // although the current name is already 2. The waygate's goes to the global record instead.
    Ruin(Barracks)->Fixed();
    WaitForMap();

    EXPECT_EQ(*PlayerDatas::It().GlobalMapData->Value().MapFixableIndexs, List<int>{Waygate});
    EXPECT_EQ(*PlayerDataHelper::GetMapData("1").MapFixableIndexs, List<int>{Barracks});
    EXPECT_TRUE(PlayerDataHelper::GetMapData("2").MapFixableIndexs->empty());
    // The old map's buildings must leave the register with it, or a search would find one that is
    // gone.
    EXPECT_FALSE(BuildingModel::Find(BuildID::Tribe));

    RestartPlaying();
    EXPECT_TRUE(Ruin(Waygate)->isFixed);
    EXPECT_TRUE(Ruin(Barracks)->isFixed);
}

TEST_F(RepairsTest, ARuinOpensNoPanelAndItsRepairNeverLowersALevel) {
    StartPlaying();
    EXPECT_FALSE(Visit<TribeCenterPanel>(BuildID::Tribe));

    SetLevel(BuildID::Tribe, 3);
    Ruin(TribeCentre)->Fixed();
    // A first repair gives level 1, but a higher level already saved is kept.
    EXPECT_EQ(Level(BuildID::Tribe), 3);
}

TEST_F(RepairsTest, EveryBuildingStandsAndOpensItsOwnPanel) {
    StartPlaying([] {
        SaveAsRepaired({Barracks, TribeCentre, Storehouse, HeroHall, 11, 12, 13, 14});
        PlayerDataHelper::SetTimer("UnlineResourceLastAwardTime", Utility::CurrentTime());
    });
    // Repaired after the start, because its repair is kept in the global record and not with the
    // map's.
    Ruin(Waygate)->Fixed();
    for (const auto& [name, place] : List<std::pair<std::string, Vec3>>{{"tribe", {0, 0, 50}},
                                                                        {"storehouse", {-9, 0, 46}},
                                                                        {"hero_hall", {9, 0, 46}},
                                                                        {"barracks", {-5, 0, 16}},
                                                                        {"waygate", {6, 0, 18}},
                                                                        {"lumber_camp", {-31, 0, 54}},
                                                                        {"quarry", {28, 0, 49}}}) {
        PutHeroAt(place);
        RunSeconds(5);
        Screenshot("building_" + name);
    }

    List<Ref<PopupPanel>> panels;
    for (const auto& [kind, model] : *BuildingModel::RModels) {
        Approach(model, 5.5f);
        player.HoldStick(Axis::Forward);
        player.WaitFor("the panel", &PopupPanel::IsAnyOpen, 2);
        player.ReleaseStick();
        // Two buildings that opened the same panel would be caught here.
        EXPECT_FALSE(panels.Contains(GamePlayer::TopPopup()));
        panels.push_back(GamePlayer::TopPopup());
        player.ClosePopups();
    }
    // Guards against a loop that passes because it met too few buildings.
    EXPECT_EQ(panels.Count(), 5);
}

// Late in the game only the traps by the road still ask for a repair, and the walk about the village shows
// both.
TEST_F(RepairsTest, NoSignCoversAnotherOnAWalkAboutTheVillage) {
    StartPlaying([] {
        SaveAsRepaired({Barracks, TribeCentre, Storehouse, HeroHall, Bridge, LumberCamp, 13});
        SetLevel(BuildID::Tribe, 5);
        SetLevel(BuildID::StoreHouse, 3);
        FillBag(1500);
    });
    Ruin(Waygate)->Fixed();
    player.ClosePopups();
    // Back from the river into the village, along its edge, and out again.
    const List<std::pair<Vec3, double>> walk{
        {Axis::Back, 1.8}, {Axis::Right, 2.2}, {Axis::Forward, 0.6}, {Axis::Left, 2.2}, {Axis::Back, 0.6}};
    for (const SystemLanguage language : LanguageConfig::usedLanguages) {
        LanguageConfig::UserSetLanguage(language);
        // Signs that already exist are redrawn by hand so that their texts, and with them their
        // sizes, are in the new language.
        for (const Ref<FixableHeadUI>& sign : FindObjectsOfType<FixableHeadUI>()) sign->RefreshView();
        PutHeroAt({-3, 0, 72});
        RunSeconds(3);
        int mostShown = 0;
        for (const auto& [direction, seconds] : walk) {
            player.HoldStick(direction);
            // Signs are measured every 0.1 s on the way, since two may meet for a moment between
            // the ends of a stretch.
            for (double time = 0; time < seconds; time += 0.1) {
                RunSeconds(0.1);
                mostShown = std::max(mostShown, ExpectSignsApart("by x " + ToText(TheHero()->Position().x) +
                                                                 ", z " + ToText(TheHero()->Position().z)));
            }
        }
        // Then the view drifts to where it rests while nobody plays.
        player.ReleaseStick();
        for (double time = 0; time < 25; time += 0.5) {
            RunSeconds(0.5);
            mostShown = std::max(mostShown, ExpectSignsApart("at rest after " + ToText(time) + " s"));
        }
        // With fewer than two signs in view there would be no pair to compare, and the walk would
        // pass without checking anything. The count starts anew for each language.
        EXPECT_GE(mostShown, 2);
    }
    PutHeroAt({3, 0, 60});
    RunSeconds(2);
    Review("village_signs", [&] {
        for (const Ref<FixableHeadUI>& sign : FindObjectsOfType<FixableHeadUI>()) sign->RefreshView();
        RunFrames(3);
    });
}

} // namespace
