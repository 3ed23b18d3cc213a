// The main road of the game, from a new save. The player acts through the screen alone; the test only looks.

#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/core/world_space.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"
#include "game/world/squad/item_drops.h"
#include "game/world/squad/team.h"
#include "support/game/game_fixture.h"
#include "support/screenshot.h"

namespace {

// The static helpers only read the scene, the HUD and the player's data, so a wait can poll them
// without changing the game. Gather and Hunt are the ones that move the player.
class TypicalRoadTest : public GameTest {
public:
    // Sources with nothing left are passed over, so a call after Gather finds another one. Gather
    // needs at least one stocked source on the map.
    static Ref<InteractiveItem> NearestSourceOf(const std::string& resource) {
        return Utility::GetClosest(FindObjectsOfType<InteractiveItem>(), TheHero()->Position(),
                                   [&](const Ref<InteractiveItem>& item) {
                                       return item->MainItemObj()->saveKey == resource && item->Count > 0;
                                   });
    }

    // The slash ends the number: a stock of 12 asks for a label beginning "12/", which "120/" does
    // not match. A counter that is not there yet gives false.
    static bool CounterShowsTheStock(const std::string& resource) {
        const Ref<StatsItem> counter = UIManager::It()->StartTopContent->GetItem(Item(resource));
        return counter && counter->countT->GetText().starts_with(ToText(ItemCount(resource)) + "/");
    }

    // Judges just the sprite closest to the place, and gives false when no gain is in flight.
    static bool GainFliesFrom(Vec3 place) {
        const Ref<ItemDropEffect2> sprite = Utility::GetClosest(FindObjectsOfType<ItemDropEffect2>(), place);
        return sprite && Utility::IsNear(sprite->Position(), place, 0.5f, 3);
    }

    // Adds pieces of equipment to the counts of all item records, so a rise shows whatever kind of
    // spoils an enemy leaves.
    static int Belongings() {
        int total = PlayerDatas::It().EquipmentDatas->Value()->Datas.Count();
        for (const auto& [saveKey, record] : PlayerDatas::It().ItemSaveDatas->Value()) total += record.count;
        return total;
    }

    /// Stops beside the nearest source and lets the squad use it up.
    void Gather(const std::string& resource) {
        SCOPED_TRACE(resource);
        const int before = ItemCount(resource);
        const Ref<InteractiveItem> source = NearestSourceOf(resource);
        player.WalkTo(source->Position(), 3);
        player.WaitFor("a soldier to set to work", [&] { return !source->interactingSoldiers.empty(); });
        player.WaitFor("the first gain", [&] { return GainFliesFrom(source->Position()); });
        EXPECT_GT(ItemCount(resource), before);
        player.Wait(0.3);
        Screenshot("road_" + resource);

        player.WaitFor("the source to run out", [&] { return source->Count == 0; }, 30);
        player.WaitFor("the counter to catch up", [&] { return CounterShowsTheStock(resource); }, 30);
    }

    /// Walks up to the nearest enemy and stands until it is dead.
    void Hunt() {
        const Ref<Enemy> prey = Utility::GetClosest(FindObjectsOfType<Enemy>(), TheHero()->Position());
        player.WalkTo(prey->Position(), 8);
        player.WaitFor("the squad to attack", [] { return Hero::Squad()->CanFight(); });
        // The squad picks its own target, which need not be the prey walked up to, so everything
        // below follows the aimed enemy.
        const Ref<Enemy> target = AimTarget::It()->TargetEnemy();
        const int fullHealth = target->currentHealth();
        player.WaitFor("the first wound", [&] { return target->currentHealth() < fullHealth; });
        Screenshot("road_fight");

        player.WaitFor("the kill", [&] { return target->IsDead(); }, 30);
        // Place and total are noted before the spoils arrive; read later, the total could already
        // include them.
        const Vec3 carcass = target->Position();
        const int before = Belongings();
        // The spoils must not show within 0.9 s of the kill, but must by about 2.9 s.
        player.Wait(0.9);
        EXPECT_FALSE(GainFliesFrom(carcass)) << "the spoils come a second later";
        player.WaitFor("the spoils", [&] { return GainFliesFrom(carcass); }, 2);
        EXPECT_GT(Belongings(), before);
        player.WaitFor("the end of the fight", [] { return !TheHero()->Fight_Mode.Value(); }, 60);
    }
};

TEST_F(TypicalRoadTest, TheSquadGathersAndHuntsAndTheGainsOutlastTheRun) {
    StartPlaying();
    ASSERT_EQ(Hero::Squad()->roles.Count(), 2);
    // The raw stored text is kept for comparison while the game still runs, which shows that
    // saving does not wait for the restart.
    const std::string emptyBag = Preferences::GetString("GameSaveData-itemData");

    for (const std::string resource : {"wood", "food", "mineral"}) Gather(resource);
    EXPECT_NE(Preferences::GetString("GameSaveData-itemData"), emptyBag) << "stored without a quit";

    player.WalkTo({0, 0, 38});
    EXPECT_EQ(Hero::Squad()->roles.Count(), 3) << "the third of the tribe joins at home";
    // Across the square, well clear of the vending machine, whose shop would open.
    player.WalkTo({0, 0, 47});
    player.WalkTo({18, 0, 47});
    Hunt();

    // Holding the stick keeps the soldiers from any further work.
    player.Run(Axis::Back, 2);
    // Belongings covers equipment and the other items, which the three resources would miss.
    const List<int> stock{ItemCount("wood"), ItemCount("food"), ItemCount("mineral"), Belongings()};
    const int soldiers = Hero::Squad()->roles.Count();
    RestartPlaying();
    EXPECT_EQ((List<int>{ItemCount("wood"), ItemCount("food"), ItemCount("mineral"), Belongings()}), stock);
    EXPECT_EQ(Hero::Squad()->roles.Count(), soldiers);
    // Nothing is gathered after the restart, so the label has to be filled from the loaded stock.
    EXPECT_TRUE(CounterShowsTheStock("wood"));
}

} // namespace
