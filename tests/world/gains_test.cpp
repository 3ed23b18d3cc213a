/*
 * Checks how gains reach the player: stored at once, or thrown as drops that wait for the hero or
 * for a sweep. Squad().GetResource starts each kind, ExistDropItemss lists the drops still out,
 * and the item counts, the equipment bag and the tower tally show what was granted. Tower mode has
 * to be entered before the drops are thrown.
 */
#include "game/core/game_manager.h"
#include "game/rpg/equipment_obj.h"
#include "game/world/items/items.h"
#include "game/world/squad/item_drops.h"
#include "support/game/squad_fixture.h"
#include "support/screenshot.h"

namespace {

class GainsTest : public SquadTest {
public:
    /// Too far for a drop to come to the hero by itself.
    static constexpr Vec3 Afar = Clearing + Vec3{0, 0, 12};

    GainsTest() {
        StartWith(1);
        // Ten below the capacity of 200, so a gain of 30 tells whether the limit is applied.
        SetItemCount("wood", 190);
    }

    static Ref<RPG::EquipmentObj> Piece() { return GameMamager::It()->PrefabList->EquipmentObjs.back(); }
    static int PiecesInBag() { return PlayerDatas::It().EquipmentDatas->Value()->Datas.Count(); }
    static void EnterTowerMode() { GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower); }
};

TEST_F(GainsTest, APlainResourceIsStoredAtOnceUpToItsCapacity) {
    int changes = 0;
    const Token listener = Team::OnResourceChange->Add([&] { ++changes; });
    Squad().GetResource(Clearing + Vec3{4, 0, 3}, Item("wood"), 30, {}, 5);
    // The listener holds a reference to a local variable, so it must be gone before the test
    // returns.
    Team::OnResourceChange->Remove(listener);
    EXPECT_EQ(ItemCount("wood"), 200);
    EXPECT_EQ(changes, 2);

    EXPECT_EQ(FindObjectsOfType<ItemDropEffect2>().Count(), 5);
    EXPECT_TRUE(RunUntil([] { return !FindObjectOfType<ItemDropEffect2>(); }, 3));
}

TEST_F(GainsTest, EquipmentFallsPieceByPieceAndWaitsForTheHero) {
    const List<Ref<ItemDropEffect_3D>>& drops = Squad().ExistDropItemss;
    const int before = PiecesInBag();
    const float start = Time::Game();
    Squad().GetResource(Afar, Piece(), 3);
    for (const auto [count, time] : {std::pair{2, 0.2}, {3, 0.38}}) {
        ASSERT_TRUE(RunUntil([&] { return drops.Count() == count; }));
        // Accepts from 0.001 s before the given time to two frames and 0.001 s after it, since a
        // drop can only be noticed between frames.
        EXPECT_NEAR(Time::Game() - start, time + FrameDuration, FrameDuration + 0.001);
    }

    RunSeconds(3);
    Screenshot("squad_drops");
    for (const Ref<ItemDropEffect_3D>& drop : drops) {
        EXPECT_EQ(drop->step, ItemDropEffect_3D::Step::dropFinish);
        // The effects are shifted by one against the quality: quality 0 lights entry 1.
        EXPECT_TRUE(drop->qualityEffects[Piece()->Quality + 1]->ActiveSelf());
    }
    EXPECT_EQ(PiecesInBag(), before);

    PutHeroAt(Afar);
    EXPECT_TRUE(RunUntil([&] { return PiecesInBag() == before + 3; }, 4));
}

TEST_F(GainsTest, NoDropRisesToWhereAWallWouldHoldItOutOfReach) {
    Squad().CreateItemDropAnim(Afar, Piece(), 1);
    const Ref<ItemDropEffect_3D> drop = Squad().ExistDropItemss.back();
    float top = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The peak is updated before the step is tested, so the last frame counts too.
        top = std::max(top, drop->Position().y);
        return drop->step == ItemDropEffect_3D::Step::dropFinish;
    }));
    EXPECT_LT(top, 3);
}

TEST_F(GainsTest, TowerDropsIgnoreTheCapacityAndAreTallied) {
    EnterTowerMode();
    for (int i = 0; i < 2; ++i) {
        Squad().GetResource(Afar, Item("wood"), 30);
        Squad().GetResource(Afar, Piece(), 1);
    }
    RunSeconds(2);
    EXPECT_EQ(ItemCount("wood"), 190);

    Squad().GetAllDropByEffect();
    RunSeconds(2.2);
    EXPECT_EQ(ItemCount("wood"), 250);
    EXPECT_TRUE(Squad().ExistDropItemss.empty());
    List<int> tally;
    for (const auto& entry : PlayerDatas::It().TowerData->Value()->awardDataGamingStatis)
        tally.push_back(entry->count);
    std::sort(tally.begin(), tally.end());
    // Both throws of wood share one entry, 30 + 30 = 60, while the two pieces keep an entry each.
    // Sorting makes the order of entries irrelevant.
    EXPECT_EQ(tally, (List<int>{1, 1, 60}));
}

TEST_F(GainsTest, LeavingAFloorGrantsEachDropExactlyOnce) {
    EnterTowerMode();
    Squad().GetAllDropByEffect();
    Squad().GetResource(Afar, Item("wood"), 1);
    Squad().GetResource(Afar, Item("wood"), 10);
    RunSeconds(0.2);
    ASSERT_EQ(Squad().ExistDropItemss.Count(), 2) << "thrown during the wait";

    // One drop is collected by hand just before the sweep takes them all. The amounts 1 and 10
    // tell a double grant apart: 190 + 1 + 10 = 201, but 202 or 211 if either counted twice.
    Squad().ExistDropItemss[0]->Collect();
    Squad().ForceGetAllDropItem();
    RunFrames();
    EXPECT_EQ(ItemCount("wood"), 201);
    EXPECT_FALSE(FindObjectOfType<ItemDropEffect_3D>());
}

} // namespace
