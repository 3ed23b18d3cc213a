/*
 * Tests the row of counters at the top of the screen in the village. A gain goes through the team
 * and travels as sprites, so a counter follows it with a delay, whereas amounts set during the
 * start are there from the beginning. Other tests follow the guide line from a full counter to the
 * storehouse and the life of a counter that comes up just because its item was gained. The
 * parameterised test brings up as many counters as it can and compares their rectangles at several
 * screen sizes and in each language.
 */
#include "game/screens/hud/top_bar.h"

#include <algorithm>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/screens/barracks/squad_counters.h"
#include "game/ui/ui_manager.h"
#include "game/world/items/items.h"
#include "game/world/maps/map_title_ui.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"
#include "support/game/look.h"
#include "support/game/village_fixture.h"

namespace {

class TopBarTest : public VillageTest {
public:
    static StartTopContent& Bar() { return *UIManager::It()->StartTopContent; }
    // Empty when the item has no counter at the moment, which one test relies on.
    static Ref<StatsItem> Counter(const std::string& item) { return Bar().GetItem(Item(item)); }
    static void Gain(const std::string& item, int count) {
        TheHero()->team->GetResource(TheHero()->Position(), Item(item), count, {}, 3);
    }
};

TEST_F(TopBarTest, AGainCountsUpOnceItsSpritesArrive) {
    StartPlaying();
    const Ref<StatsItem> wood = Counter("wood");
    Gain("wood", 60);
    // The gain is already made, but the shown number has to wait for the sprites.
    EXPECT_EQ(wood->countT->GetText(), "0/200");
    player.WaitFor("the first sprite", [&] { return wood->currentCount > 0; });
    // The first sprite brings just a part of the 60, so the number climbs in steps.
    EXPECT_LT(wood->currentCount, 60);
    RunSeconds(3);
    EXPECT_EQ(wood->countT->GetText(), "60/200");
}

TEST_F(TopBarTest, AFullCounterShakesAndLeadsToTheStorehouseUntilSomeIsPaid) {
    // 200 is the limit shown behind the slash in the test above, so wood starts out full.
    StartPlaying([] { SetItemCount("wood", 200); });
    const Ref<StatsItem> wood = Counter("wood");
    const auto tilted = [&] { return Angle(wood->icon->Node().LocalRotation(), Quat()) > 1; };
    const auto leads = [] {
        return PathUIMgr::It()->endPos == BuildingModel::Find(BuildID::StoreHouse)->Position();
    };
    // Food isn't full, so tapping its counter must not draw a line. It goes first because the line
    // to the storehouse stays once wood has been tapped.
    player.Tap(Counter("food"));
    EXPECT_FALSE(leads());
    player.Tap(wood);
    EXPECT_TRUE(leads());

    // An assertion, because the payment has to fall in the middle of a shake. Otherwise the next
    // check would pass on an icon that happened to be at rest.
    ASSERT_TRUE(RunUntil(tilted, 2));
    PlayerDataHelper::UseItems({{Item("wood"), 1}});
    // No frame runs after the payment, so the icon has to be straightened at once and not when the
    // shake would have ended.
    EXPECT_FALSE(tilted());
    // Watches for longer than the 2 seconds within which a shake was sure to be seen.
    EXPECT_FALSE(RunUntil(tilted, 3));
}

TEST_F(TopBarTest, TheLineToTheStorehouseBendsRoundThePalisade) {
    StartPlaying([] { SetItemCount("wood", 200); });
    PutHeroAt({-10, 0, 31});
    player.Tap(Counter("wood"));
    RunSeconds(3);
    const List<Vec3>& line = PathUIMgr::It()->PathVectors1;
    // Adding 10 measures the sideways distance from the hero's starting x of -10. One point beyond
    // -13 or -7 is enough.
    EXPECT_TRUE(std::ranges::any_of(line, [](Vec3 point) { return std::abs(point.x + 10) > 3; }));
}

TEST_F(TopBarTest, AnUnlistedItemHasACounterFromItsGainToTheNextMap) {
    StartPlaying([] {
        for (const char* item : {"gold", "gem", "trex_tooth", "tower_key", "equipment_ship"})
            SetItemCount(item, 1200);
        FillBag(188);
    });
    EXPECT_TRUE(Bar().MapTitleUI->Node().ActiveSelf());
    // Takes the counter away first, so that the one found later can only stem from the gain.
    Bar().UpdateItemShow(Item("gem"), false);
    EXPECT_FALSE(Counter("gem"));

    for (const char* item : {"trex_tooth", "tower_key", "equipment_ship", "gem"}) Gain(item, 1);
    const Ref<StatsItem> gem = Counter("gem");
    // 1200 + 1, without a limit behind it as wood has.
    EXPECT_EQ(gem->countT->GetText(), "1201");
    // The new counter goes in just before the last child, which keeps its place at the end.
    EXPECT_EQ(gem->Node().SiblingIndex(), gem->Node().Parent()->ChildCount() - 2);
    RunSeconds(6);
    Review("top_bar");

    SetLevel(BuildID::Tribe, 2);
    GoToMap("2");
    // The counter is switched off, not destroyed, so the reference can still be asked.
    EXPECT_FALSE(gem->Node().ActiveSelf());
    EXPECT_TRUE(Counter("wood")->Node().ActiveSelf());
    EXPECT_FALSE(Bar().MapTitleUI->Node().ActiveSelf());
}

/// Every counter that can be up at once: all the items that ever get one, the people and the squad.
class FullTopBar : public TopBarTest, public testing::WithParamInterface<Vec2> {
protected:
    // Set in the constructor because the size has to be known before the game starts.
    FullTopBar() { settings.screenSize = GetParam(); }

    /// The counters and the buttons beside them, by name.
    static List<std::pair<std::string, Rect>> Rects() {
        // Without this the rectangles could still be those from before the language changed the
        // texts.
        Layout::Update();
        List<std::pair<std::string, Rect>> rects;
        for (const Ref<StatsItem>& counter : Bar().allItems) {
            if (counter->Node().ActiveInHierarchy())
                rects.push_back({counter->itemObj()->saveKey, Widget::Of(counter->Node()).ScreenRect()});
        }
        // These two are added whether they are shown or not, which is why the test switches the
        // people on beforehand.
        rects.push_back({"people", Widget::Of(Bar().peopleItem->Node()).ScreenRect()});
        rects.push_back({"squad", Widget::Of(Bar().archerUI->Node()).ScreenRect()});
        const Ref<SceneObject> root = UIManager::It()->Node().Parent();
        for (const char* button : {"UIRoot/Settings", "UIRoot/LanButton"})
            rects.push_back({button, Widget::Of(*root->Find(button)).ScreenRect()});
        return rects;
    }
};

TEST_P(FullTopBar, NoCounterHidesAnotherOrLeavesTheScreen) {
    StartPlaying([] {
        for (const char* item : {"gold", "gem", "trex_tooth", "tower_key", "equipment_ship", "amber"})
            SetItemCount(item, 12000);
    });
    // Having an item isn't enough to bring up its counter, so one of each is gained on top of the
    // stock.
    for (const char* item : {"gem", "trex_tooth", "tower_key", "equipment_ship", "amber"}) Gain(item, 1);
    Bar().peopleItem->SetActive(true);
    RunSeconds(6);
    // Makes sure the row is really full, since fewer counters would prove little about overlaps.
    ASSERT_EQ(Bar().allItems.size(), 10);

    const Rect screen{{}, Application::ScreenSize()};
    for (const SystemLanguage language : LanguageConfig::usedLanguages) {
        LanguageConfig::UserSetLanguage(language);
        ExpectTextsFit();
        const List<std::pair<std::string, Rect>> rects = Rects();
        for (size_t i = 0; i < rects.size(); ++i) {
            const auto& [name, rect] = rects[i];
            EXPECT_TRUE(rect.min.x >= screen.min.x && rect.min.y >= screen.min.y &&
                        rect.max.x <= screen.max.x && rect.max.y <= screen.max.y)
                << name << " leaves the screen";
            // Starting at i + 1 compares each pair once. With all ten counters up there are 14
            // rectangles and so 91 pairs.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& other = rects[j].second;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching edges count as apart.
                const bool apart = rect.max.x <= other.min.x || other.max.x <= rect.min.x ||
                                   rect.max.y <= other.min.y || other.max.y <= rect.min.y;
                EXPECT_TRUE(apart) << name << " overlaps " << rects[j].first;
            }
        }
    }
    // One picture is enough, so it is taken at the default size.
    if (GetParam() == RunSettings{}.screenSize) Review("top_bar_full");
}

// Names each run after its size, for instance 800x600, since test names must be unique and may not
// contain punctuation.
INSTANTIATE_TEST_SUITE_P(, FullTopBar, testing::Values(Vec2(540, 960), Vec2(800, 600), Vec2(1080, 1920)),
                         [](const auto& each) { return ToText(each.param.x) + "x" + ToText(each.param.y); });

} // namespace
