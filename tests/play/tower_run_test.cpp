/*
 * Plays one whole tower run through the player's own walks and taps, then checks the run's data,
 * the events sent and the items held. The fixture's helpers clear floors, recruit and travel, and
 * the shop visit is added here. The run has to end before the entrance is opened again for the
 * chest.
 */
#include <gmock/gmock.h>

#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/tower/tower_entrance.h"
#include "game/tower/tower_shop.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "support/game/look.h"
#include "support/game/tower_fixture.h"
#include "support/screenshot.h"

namespace {

using testing::ElementsAre;

class TowerRunTest : public TowerTest {
protected:
    void BuyFirstOffer() {
        player.WalkToward(Floor()->towerShop->Position());
        player.WaitFor("the shop", [] { return static_cast<bool>(FindObjectOfType<TowerShopContent>()); });
        player.Wait(0.6);
        player.Tap(FindObjectOfType<TowerShopContent>()->buyBtn->button);
        player.ClosePopups();
    }
};

TEST_F(TowerRunTest, FromTheEntranceThroughAllTenFloorsToAChest) {
    StartWithKey(30);
    EnterTower();
    EXPECT_EQ(ItemCount("tower_key"), 0);

    // Nine floors end at a portal. The tenth is cleared after the loop, as it ends with the panel
    // instead.
    for (int floor = 0; floor < 9; ++floor) {
        ClearFloor();
        ASSERT_EQ(TowerRun().currentLevel, floor + 1);
        RecruitAll();
        // Counted from 0, the shop stands on floors 1, 3, 6 and 8, so the purchase on 8 uses the
        // last one.
        EXPECT_EQ(Floor()->towerShop->Node().ActiveSelf(), floor % 5 == 1 || floor % 5 == 3);
        if (floor == 8) BuyFirstOffer();
        TakePortal();
    }
    EXPECT_EQ(TowerRun().soldierDatas.Count(), 5);
    ClearFloor();

    player.WaitFor("the end panel", [] { return static_cast<bool>(FindObjectOfType<TowerEndContent>()); });
    player.Wait(0.5);
    ExpectTextsFit();
    Screenshot("tower_end");
    EXPECT_EQ(FindObjectOfType<TowerEndContent>()->levelT->GetText(), "10");
    EXPECT_FALSE(FindObjectOfType<TowerEndContent>()->ItemGrid->Datas.empty());
    LeaveTower();

    List<int> finished;
    for (const SentEvent& event : Sent("tower_level_finish")) finished.push_back(event.IntOf("level"));
    // The tenth floor sends no event of this kind.
    EXPECT_THAT(finished, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(Sent("tower_affix_select").Count(), 4);
    EXPECT_EQ(Sent("tower_shop_buy").Count(), 1);
    EXPECT_EQ(Sent("tower_finish").Count(), 1);
    EXPECT_FALSE(GameMamager::InTower());
    EXPECT_EQ(TowerRun().maxLevel, 10);
    EXPECT_EQ(ItemCount("amber"), 0);

    OpenEntrance();
    const int gold = ItemCount("gold");
    const Ref<Button> chest = FindObjectOfType<TowerSelectContent_LoopItem>()->button;
    // Popups may then lie over the chest, and they are closed until it can be pressed again. The
    // 50 gold are the total of both taps.
    player.Tap(chest);
    while (!player.CanReach(chest)) player.ClosePopup();
    player.Tap(chest);
    EXPECT_EQ(ItemCount("gold"), gold + 50);
}

} // namespace
