/*
 * Follows gatherables from growth to harvest: trees, rocks and bushes in pools, loose piles and
 * crops. Place makes an item outside the map's pools and Grow also spawns it, so a test can use it
 * up without a pool answering. Interact yields resources use by use, BeenHitByEnemies destroys
 * without a harvest, and Spawn restores the item. Results are read from item counts, active flags
 * and ResourcesEmpty.
 */
#include <algorithm>

#include "engine/audio/sound.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/platform/haptics.h"
#include "game/core/startup.h"
#include "game/rpg/attribute.h"
#include "game/units/hero/hero.h"
#include "game/world/gathering/farm_field.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/gathering/resources_on_ground.h"
#include "game/world/gathering/wild_resource_mgr.h"
#include "game/world/items/items.h"
#include "support/game/game_fixture.h"

namespace {

/// Open ground, out of the squad's reach while the hero stands at the landing.
constexpr Vec3 Clearing{0, 0, 28};

class GatheringTest : public GameTest {
public:
    void StartWithEmptyBag() {
        StartPlaying([] {
            // Zero counts let a test read ItemCount as exactly what it gathered.
            for (const char* item : {"wood", "food", "mineral", "gold"}) SetItemCount(item, 0);
        });
    }

    /// A gatherable that belongs to none of the map's pools, and is hidden.
    Ref<InteractiveItem> Place(const std::string& kind, Vec3 position = Clearing) {
        const auto item = Instantiate(Content::Load<InteractiveItem>("templates/props/gatherables/" + kind),
                                      position, Quat());
        RunFrames();
        return item;
    }

    Ref<InteractiveItem> Grow(const std::string& kind) {
        const Ref<InteractiveItem> item = Place(kind);
        item->Spawn();
        return item;
    }

    static int Shown(const WildResourceConfig& pool) {
        int shown = 0;
        for (const Ref<InteractiveItem>& item : pool.interactiveItems) shown += item->Node().ActiveSelf();
        return shown;
    }
};

TEST_F(GatheringTest, SoldiersFellATreeAndAnotherGrowsFarAway) {
    StartWithEmptyBag();
    const WildResourceConfig& trees = WildResourceMgr::It()->wildResourceConfigs[0];
    const int standing = Shown(trees);
    const auto isFirstTree = [](const auto& tree) { return Distance(tree->Position(), Vec3(-7, 0, 4)) < 1; };
    // The result is dereferenced unchecked, so the map must keep a tree within a metre of (-7, 0,
    // 4) in its first pool.
    const Ref<InteractiveItem> tree = *std::ranges::find_if(trees.interactiveItems, isFirstTree);

    player.WalkTo({-4.5f, 0, 3});
    ASSERT_TRUE(RunUntil([&] { return !tree->Node().ActiveSelf(); }, 15));
    EXPECT_GE(ItemCount("wood"), 16);
    // The felled tree is hidden, so an unchanged number means that another one of the pool has
    // appeared.
    EXPECT_EQ(Shown(trees), standing);
}

TEST_F(GatheringTest, EveryGatherableOfBothMapsIsInOnePool) {
    StartPlaying();
    for (const char* map : {"1", "2"}) {
        GoToMap(map);
        int pooled = 0;
        for (const WildResourceConfig& pool : WildResourceMgr::It()->wildResourceConfigs) {
            EXPECT_GT(Shown(pool), 0);
            pooled += pool.interactiveItems.Count();
        }
        // Pools keep part of their items hidden, so the search has to include inactive ones for
        // the totals to match.
        EXPECT_EQ(pooled, FindObjectsOfType<InteractiveItem>(Search::IncludeInactive).Count()) << map;
    }
}

TEST_F(GatheringTest, AnAmountGrowsWithTheMapLevelAndIsTruncatedTwice) {
    StartPlaying();
    Yield entry;
    EXPECT_EQ(entry.Amount(), 10);
    PlayerDatas::It().CurrentMapLevel->SetValue(3);
    EXPECT_EQ(entry.Amount(), 12);

    const auto scale = TheHero()->roleAttributes->Item(RPG::AttributeType::InteractCountScale);
    scale->SetBase(1.3f);
    // Ten plus one for each of two further levels is 12, and 12 * 1.3 = 15.6 is cut to 15.
    EXPECT_EQ(entry.Amount(), 15);
    entry.ResourcesCount_Each_Level_Add = 1.4f;
    // 10 + 2 * 1.4 = 12.8; scaled without the first cut it would give 16.64 and so 16.
    EXPECT_EQ(entry.Amount(), 15) << "12.8 is cut to 12 before it is scaled";
}

TEST_F(GatheringTest, EntriesPassAtTheirChanceAndArriveApartEvenAfterTheMapHasGone) {
    StartWithEmptyBag();
    const Ref<InteractiveItem> rock = Grow("crystal_rock");
    rock->dropDatas = {{.itemObj = Item("wood"), .dropChance = 0.25f},
                       {.itemObj = Item("mineral"), .dropChance = 0.5f},
                       {.itemObj = Item("food")}};
    // Both rolls are 0.5: it fails against the wood's 0.25 and passes against the mineral's 0.5,
    // so a roll equal to the chance counts as a success.
    Random::Force({0.5f, 0.5f});
    rock->Interact();
    EXPECT_EQ(ItemCount("wood"), 0);
    EXPECT_EQ(ItemCount("mineral"), 10);

    Startup::StartGame("2", 0);
    // The food is still on its way 0.15 s after the use and must arrive by 0.25 s. By then the
    // rock is destroyed, which its reference shows by testing false, so the delivery may not
    // depend on the rock.
    RunSeconds(0.15);
    EXPECT_FALSE(rock);
    EXPECT_EQ(ItemCount("food"), 0);
    RunSeconds(0.1);
    EXPECT_EQ(ItemCount("food"), 10);
}

TEST_F(GatheringTest, UsesStripThePartsInOrderUntilItIsSpent) {
    StartWithEmptyBag();
    const Ref<InteractiveItem> tree = Grow("tree");
    for (int use = 1; use <= 8; ++use) {
        EXPECT_TRUE(tree->Node().ActiveSelf());
        tree->Interact();
        // One part goes with each use: after the first, part 0 is hidden, and from the third on
        // all three are. The remaining uses change nothing here.
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(tree->HideListWhenInteract[part]->ActiveSelf(), part >= use);
    }
    tree->Interact();
    EXPECT_FALSE(tree->Node().ActiveSelf());
    EXPECT_EQ(ItemCount("wood"), 16);
    EXPECT_EQ(Haptics::Recorded().back(), Haptics::Impact::Medium);
    EXPECT_EQ(FindObject("WoodChips")->Position(), Clearing);

    tree->Spawn();
    EXPECT_EQ(tree->Count, 8);
    EXPECT_TRUE(tree->HideListWhenInteract[0]->ActiveSelf());

    const Ref<InteractiveItem> bush = Grow("berry_bush");
    while (!bush->ResourcesEmpty) bush->Interact();
    // Unlike the tree, a spent bush stays visible, so ResourcesEmpty and not the active flag tells
    // that it is used up.
    EXPECT_TRUE(bush->Node().ActiveSelf());
    EXPECT_EQ(Haptics::Recorded().back(), Haptics::Impact::Soft);
}

TEST_F(GatheringTest, APoolShowsItsHeaviestShareAndRegrowsOnlyBeyondThirtyMetres) {
    StartPlaying();
    WildResourceConfig pool{.SpawnRatio = 0.5f};
    List<Ref<InteractiveItem>> byWeight;
    for (const float distance : {50.f, 10.f, 30.f, 31.f, 40.f}) {
        byWeight.push_back(Place("tree", Vec3(distance, 0, 0)));
        // Weights run from -1 down to -5 in the order of byWeight, while inserting at the front
        // gives the pool the reverse order. AwakeSpawn therefore has to sort to make the two lists
        // equal.
        byWeight.back()->Spawn_Weight = static_cast<float>(-byWeight.Count());
        pool.interactiveItems.Insert(0, byWeight.back());
    }
    pool.AwakeSpawn();
    EXPECT_EQ(pool.interactiveItems, byWeight);
    // Half of five is 2.5, which is cut to 2: the items at 50 m and 10 m.
    EXPECT_EQ(Shown(pool), 2);

    TheHero()->Node().SetPosition({});
    byWeight[0]->ResourcesEmpty = true;
    // Of the hidden items, the one at exactly 30 m is too near and the one at 31 m is next by
    // weight, so it regrows before the lighter one at 40 m. The item just used up stays empty
    // although it is 50 m away.
    pool.OneHide(byWeight[0]);
    EXPECT_TRUE(byWeight[0]->ResourcesEmpty);
    EXPECT_TRUE(byWeight[2]->ResourcesEmpty);
    EXPECT_FALSE(byWeight[3]->ResourcesEmpty);
    EXPECT_TRUE(byWeight[4]->ResourcesEmpty);
}

TEST_F(GatheringTest, AStrikeFellsATreeBreaksARockAndSparesABush) {
    StartPlaying();
    const Ref<InteractiveItem> tree = Grow("tree");
    const Ref<InteractiveItem> rock = Grow("crystal_rock");
    const Ref<InteractiveItem> bush = Grow("berry_bush");
    // The tree is struck twice in a row; the second blow must not start another fall, hence a
    // single sound below.
    for (const auto& item : {tree, tree, rock, bush}) item->BeenHitByEnemies(Axis::Right);

    EXPECT_EQ(Sound::PlayCount("TreeFall"), 1);
    EXPECT_FALSE(tree->coll->Enabled());
    EXPECT_FALSE(rock->Node().ActiveSelf());
    EXPECT_EQ(rock->Count, 0);
    EXPECT_TRUE(bush->coll->Enabled());
    EXPECT_FALSE(bush->BeenHitting);

    // The fall takes between 1.3 and 1.5 s, and the tree counts as empty only at its end. Its
    // collider is off from the first blow.
    RunSeconds(1.3);
    EXPECT_FALSE(tree->ResourcesEmpty);
    RunSeconds(0.2);
    EXPECT_FALSE(tree->Node().ActiveSelf());
    EXPECT_EQ(tree->Count, 0);
    EXPECT_LT(Angle(tree->Node().Up(), Axis::Right), 0.1f);

    tree->Spawn();
    EXPECT_LT(Angle(tree->Node().Up(), Axis::Up), 0.1f);
    EXPECT_TRUE(tree->coll->Enabled());
}

TEST_F(GatheringTest, LooseResourcesAreCollectedOnceAndReportTheirEnd) {
    StartWithEmptyBag();
    const auto pile =
        Instantiate(Content::Load<ResourcesOnGround>("templates/props/loose/wood"), Vec3(0, 0, 6), Quat());
    int ends = 0;
    pile->OnDisableEvent.Add([&] { ++ends; });
    RunSeconds(0.5);
    EXPECT_EQ(ItemCount("wood"), 0);

    player.WalkTo(pile->Position());
    RunSeconds(0.8);
    EXPECT_FALSE(pile);
    EXPECT_EQ(ItemCount("wood"), 5);
    EXPECT_EQ(ends, 1);
}

TEST_F(GatheringTest, ACropGrowsThroughAPauseAndIsHarvestedOnlyWhenRipe) {
    StartWithEmptyBag();
    const Ref<FarmField> field = FindObjectOfType<FarmField>();
    ASSERT_EQ(field->AllUnit.Count(), 20);
    // Units fill z before x at 1.5 m apart: unit 1 is one step along z, and unit 19 is four steps
    // along x and three along z, which makes 5 by 4.
    EXPECT_EQ(field->AllUnit[1]->Node().LocalPosition(), field->StartPoint + Vec3(0, 0, 1.5f));
    EXPECT_EQ(field->AllUnit.back()->Node().LocalPosition(), field->StartPoint + Vec3(6, 0, 4.5f));

    const Ref<FarmFieldUnit> crop = Instantiate(field->Unit_Prefab, Vec3(0, 0, 8), Quat());
    // Rules out a crop that is ripe from the start, so the stages below always begin with the
    // first.
    crop->MatureOnAwakeChance = 0;
    crop->ProgressDuration = 3;
    const auto stages = [&] {
        std::string shown;
        for (const Ref<SceneObject>& stage : crop->ProgressStepGO) shown += stage->ActiveSelf() ? '#' : '.';
        return shown;
    };
    const Ref<Collider> hero = TheHero()->GetComponent<Collider>();

    Time::SetScale(0);
    RunSeconds(0.5);
    // Three seconds over three steps give one stage a second, seen at 0.5, 1.5 and 2.5 s although
    // the time scale is 0. The hero's touch at each of them must neither harvest nor set the crop
    // back.
    for (const char* expected : {"#...", ".#..", "..#."}) {
        crop->OnTriggerEnter(hero);
        EXPECT_EQ(stages(), expected);
        RunSeconds(1);
    }
    EXPECT_EQ(stages(), "...#");
    // Ripe now, but a collider other than the hero's must not harvest it.
    crop->OnTriggerEnter(Grow("tree")->coll);
    EXPECT_EQ(ItemCount("food"), 0);

    crop->OnTriggerEnter(hero);
    crop->OnTriggerEnter(hero);
    EXPECT_EQ(ItemCount("food"), 1);
    EXPECT_EQ(stages(), "....");

    Time::SetScale(1);
    // A harvested crop starts over and needs its full three seconds again. This time the hero's
    // own walk sets off the trigger.
    RunSeconds(3.1);
    player.WalkTo(crop->Position());
    EXPECT_EQ(ItemCount("food"), 2);
}

} // namespace
