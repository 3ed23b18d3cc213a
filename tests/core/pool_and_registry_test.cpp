/*
 * Covers the services that find and reuse objects: the pool of idle objects kept by key, the
 * components on a pooled object, the collector that names objects within a template, and the
 * registry of the game's content. PoolTest works on two small templates of its own, while
 * RegistryTest starts with the game's content and overwrites the lists of the live registry. The
 * last test follows a building's level through the registry and the saved data to a waiting time.
 */
#include <limits>

#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool.h"
#include "game/core/random_active.h"
#include "game/core/references.h"
#include "game/core/utility.h"
#include "game/save/player_datas.h"
#include "game/world/buildings/building_obj.h"
#include "support/runtime_fixture.h"

namespace {

// A class of the test's own, so the registry cannot hold one before the test puts it there.
struct Almanac : SingleScriptableObject {};

} // namespace

REFLECT(Almanac, SingleScriptableObject) {}

namespace {

class PoolTest : public RuntimeTest {
public:
    // The files must be added before Start. The key "fire" is given twice to show which entry
    // wins, and "part" names a component where "fire" names an object.
    PoolTest() {
        AddFile("templates/spark.json", R"({"AutoRecycle": {}, "RandomActive": {"ActiveChance": 0.25}})");
        AddFile("templates/camp.json", R"({
            "ReferenceCollector": {"data": [
                {"key": "fire", "gameObject": "./Fire"},
                {"key": "fire", "gameObject": "."},
                {"key": "part", "gameObject": "./Fire@RandomActive"}]},
            "children": {"Fire": {"RandomActive": {}}}})");
        Start();
    }

    static GameobjectPool& ThePool() { return GameobjectPool::It(); }
    static Ref<SceneObject> Spark() { return Content::Load<SceneObject>("templates/spark"); }
    // Uses one fixed key, so an object comes back from here only if it was recycled as "glint".
    static Ref<SceneObject> Fetch(Ref<SceneObject> parent = {}) {
        return ThePool().Fetch<SceneObject>("glint", Spark(), parent);
    }
};

TEST_F(PoolTest, IdleObjectsComeBackOldestFirstAndUntouched) {
    const auto parent = SceneObject::Create("Parent");
    parent->SetPosition({1, 2, 3});
    const auto first = Fetch(parent);
    const auto second = Fetch();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "glint");
    EXPECT_EQ(first->Parent(), parent);

    ThePool().Recycle("glint", first);
    ThePool().Recycle("glint", second);
    // The parent counts only when an object is made. An idle one is handed out as it lies:
    // inactive, still under PoolContent and at its old place in the world, so the caller has to
    // move and activate it.
    EXPECT_EQ(Fetch(parent), first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent()->Name(), "PoolContent");
    EXPECT_EQ(first->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(Fetch(), second);
}

TEST_F(PoolTest, NothingIsQueuedTwiceOrHandedOutDead) {
    const auto dead = Fetch();
    const auto kept = Fetch();
    const auto part = kept->GetComponent<AutoRecycle>();
    ThePool().Recycle("glint", dead);
    // Queues a component of kept, so that the next line, recycling the object itself, must be
    // recognised as a repeat.
    ThePool().Recycle("glint", part);
    ThePool().Recycle("glint", kept);
    Destroy(dead);
    RunFrames();

    // The destroyed object at the head of the queue is passed over. The repeat was not queued, so
    // the Fetch after this one has to make a new object.
    EXPECT_EQ(ThePool().Fetch<AutoRecycle>("glint", Spark()), part);
    EXPECT_NE(Fetch(), kept);
    // With nothing idle, a component cannot be made from a template given as an object, and the
    // result is empty.
    EXPECT_FALSE(ThePool().Fetch<AutoRecycle>("glint", Spark()));
}

// The spark lives for about 2 seconds. Had the first 1.5 seconds been counted, it would go out
// half a second after its return; instead it is still there at 1.9 and gone at 2.1.
TEST_F(PoolTest, EachActivationGetsAWholeLifeTime) {
    const auto spark = Fetch();
    RunSeconds(1.5);
    ThePool().Recycle("glint", spark);
    Fetch()->SetActive(true);
    RunSeconds(1.9);
    EXPECT_TRUE(spark->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(spark->ActiveSelf());
    // When its time is up, the spark goes back under the key it was fetched with.
    EXPECT_EQ(Fetch(), spark);
}

TEST_F(PoolTest, TheEmptyKeyAndDisposalDestroy) {
    const List<Ref<SceneObject>> sparks{Fetch(), Fetch(), Fetch()};
    ThePool().Recycle("", sparks[0]);
    ThePool().Recycle("one", sparks[1]);
    ThePool().Recycle("other", sparks[2]);
    // Disposing of one key leaves the others alone, so the third spark lasts until the Dispose
    // without a key.
    ThePool().Dispose("one");
    RunFrames();
    EXPECT_FALSE(sparks[0]);
    EXPECT_FALSE(sparks[1]);
    EXPECT_TRUE(sparks[2]);
    ThePool().Dispose();
    RunFrames();
    EXPECT_FALSE(sparks[2]);
}

TEST_F(PoolTest, RandomActiveNeedsADrawBelowItsChance) {
    const auto chance = Fetch()->GetComponent<RandomActive>();
    // The chance is 0.25, so a draw of 0.25 fails and 0.24 succeeds. Two draws are given for three
    // calls: Init(false) may not use one up.
    Random::Force({0.25f, 0.24f});
    chance->Init(true);
    chance->Init(false);
    EXPECT_FALSE(chance->Node().ActiveSelf());
    chance->Init(true);
    EXPECT_TRUE(chance->Node().ActiveSelf());
}

TEST_F(PoolTest, ACopiedCollectorNamesTheObjectsOfTheCopy) {
    const auto camp = Instantiate(Content::Load<SceneObject>("templates/camp"));
    EXPECT_EQ(GameObjectHelper::Get(camp, "fire"), camp->Find("Fire"));
    EXPECT_TRUE(GameObjectHelper::Get<RandomActive>(camp, "fire"));
    // Asking for a component looks on the object that the entry names; an entry that is itself a
    // component gives nothing.
    EXPECT_FALSE(GameObjectHelper::Get<RandomActive>(camp, "part"));
    EXPECT_FALSE(GameObjectHelper::Get(camp, "absent"));
    try {
        // Fire has no collector of its own. That is an error, while an absent key in an existing
        // collector merely gives nothing.
        GameObjectHelper::Get(camp->Find("Fire"), "ash");
        ADD_FAILURE() << "no collector, and no failure";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "获取Fire的ReferenceCollector key失败, key: ash");
        // The message adds the object and the key, and the original failure must stay nested
        // inside.
        EXPECT_ANY_THROW(std::rethrow_if_nested(failure));
    }
}

class RegistryTest : public RuntimeTest {
public:
    RegistryTest() {
        UseGameContent();
        Start();
        // This is the registry the game itself uses, so what a test writes here is seen by Utility
        // and ArgTable.
        registry = GameMamager::It()->PrefabList;
    }

    Ref<PrefabList> registry;
};

TEST_F(RegistryTest, LookupsGiveTheFirstMatchOrNothing) {
    const auto first = SceneObject::Create("First");
    registry->PrefabDic = {{"twin", first}, {"twin", SceneObject::Create("Second")}};
    EXPECT_EQ(registry->Get("twin"), first);
    EXPECT_FALSE(registry->Get("Twin"));

    EXPECT_FALSE(Utility::GetSingleSobj<Almanac>());
    const auto almanac = CreateAsset<Almanac>();
    // The registry comes first and is of another class, so the search must go by class and then
    // take the first of the two almanacs.
    registry->Ssos = {registry, almanac, CreateAsset<Almanac>()};
    registry->ScriptableObjectDic = {{"almanac", almanac}};
    EXPECT_EQ(Utility::GetSingleSobj<Almanac>(), almanac);
    EXPECT_EQ(registry->Get_ScriptableObject("almanac"), almanac);
    EXPECT_FALSE(registry->GetItemObj("no such item"));
}

TEST_F(RegistryTest, PeopleReturnMoreSlowlyAsTheTribeGrows) {
    const auto tribe = CreateAsset<BuildingObj>();
    tribe->saveKey = "tribe";
    // The building is found by its ID, not by its place in the list, and its saveKey leads to the
    // saved level.
    registry->Buildings = {{AllEnums::BuildID::Barrack, CreateAsset<BuildingObj>()},
                           {AllEnums::BuildID::Tribe, tribe}};
    // The wait is 30 seconds plus 30 for each level: level 4 gives 150, and the level before it
    // 120.
    for (const auto [level, seconds] : {std::pair{1, 60}, {2, 90}, {4, 150}}) {
        PlayerDatas::It().BuildsLevel->Set("tribe", level);
        EXPECT_EQ(ArgTable::It().PeopleSpawnTime(), seconds);
        EXPECT_EQ(ArgTable::It().LastLevel_PeopleSpawnTime(), seconds - 30);
    }

    // Far beyond what play reaches, the wait still grows with the level.
    constexpr int Top = std::numeric_limits<int>::max();
    constexpr int Bottom = std::numeric_limits<int>::min();
    // The sum would overflow an int here, so it must stop at the limit. At the lowest level, even
    // stepping back one level would overflow.
    PlayerDatas::It().BuildsLevel->Set("tribe", Top);
    EXPECT_EQ(ArgTable::It().PeopleSpawnTime(), Top);
    PlayerDatas::It().BuildsLevel->Set("tribe", Bottom);
    EXPECT_EQ(ArgTable::It().PeopleSpawnTime(), Bottom);
    EXPECT_EQ(ArgTable::It().LastLevel_PeopleSpawnTime(), Bottom);
}

} // namespace
