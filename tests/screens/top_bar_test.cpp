#include "game/screens/hud/top_bar.h"

#include <algorithm>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"
#include "game/world/items/items.h"
#include "game/world/maps/map_title_ui.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"
#include "support/game/village_fixture.h"

namespace {

class TopBarTest : public VillageTest {
public:
    static StartTopContent& Bar() { return *UIManager::It()->StartTopContent; }
    static Ref<StatsItem> Counter(const std::string& item) { return Bar().GetItem(Item(item)); }
    static void Gain(const std::string& item, int count) {
        TheHero()->team->GetResource(TheHero()->Position(), Item(item), count, {}, 3);
    }
};

TEST_F(TopBarTest, AGainCountsUpOnceItsSpritesArrive) {
    StartPlaying();
    const Ref<StatsItem> wood = Counter("wood");
    Gain("wood", 60);
    EXPECT_EQ(wood->countT->GetText(), "0/200");
    player.WaitFor("the first sprite", [&] { return wood->currentCount > 0; });
    EXPECT_LT(wood->currentCount, 60);
    RunSeconds(3);
    EXPECT_EQ(wood->countT->GetText(), "60/200");
}

TEST_F(TopBarTest, AFullCounterShakesAndLeadsToTheStorehouseUntilSomeIsPaid) {
    StartPlaying([] { SetItemCount("wood", 200); });
    const Ref<StatsItem> wood = Counter("wood");
    const auto tilted = [&] { return Angle(wood->icon->Node().LocalRotation(), Quat()) > 1; };
    const auto leads = [] {
        return PathUIMgr::It()->endPos == BuildingModel::Find(BuildID::StoreHouse)->Position();
    };
    player.Tap(Counter("food"));
    EXPECT_FALSE(leads());
    player.Tap(wood);
    EXPECT_TRUE(leads());

    ASSERT_TRUE(RunUntil(tilted, 2));
    PlayerDataHelper::UseItems({{Item("wood"), 1}});
    EXPECT_FALSE(tilted());
    EXPECT_FALSE(RunUntil(tilted, 3));
}

TEST_F(TopBarTest, TheLineToTheStorehouseBendsRoundThePalisade) {
    StartPlaying([] { SetItemCount("wood", 200); });
    PutHeroAt({-10, 0, 31});
    player.Tap(Counter("wood"));
    RunSeconds(3);
    const List<Vec3>& line = PathUIMgr::It()->PathVectors1;
    EXPECT_TRUE(std::ranges::any_of(line, [](Vec3 point) { return std::abs(point.x + 10) > 3; }));
}

TEST_F(TopBarTest, AnUnlistedItemHasACounterFromItsGainToTheNextMap) {
    StartPlaying([] {
        for (const char* item : {"gold", "gem", "trex_tooth", "tower_key", "equipment_ship"})
            SetItemCount(item, 1200);
        FillBag(188);
    });
    EXPECT_TRUE(Bar().MapTitleUI->Node().ActiveSelf());
    Bar().UpdateItemShow(Item("gem"), false);
    EXPECT_FALSE(Counter("gem"));

    for (const char* item : {"trex_tooth", "tower_key", "equipment_ship", "gem"}) Gain(item, 1);
    const Ref<StatsItem> gem = Counter("gem");
    EXPECT_EQ(gem->countT->GetText(), "1201");
    EXPECT_EQ(gem->Node().SiblingIndex(), gem->Node().Parent()->ChildCount() - 2);
    RunSeconds(6);
    Review("top_bar");

    SetLevel(BuildID::Tribe, 2);
    GoToMap("2");
    EXPECT_FALSE(gem->Node().ActiveSelf());
    EXPECT_TRUE(Counter("wood")->Node().ActiveSelf());
    EXPECT_FALSE(Bar().MapTitleUI->Node().ActiveSelf());
}

} // namespace
