/*
 * Checks how a piece of equipment is rolled, rerolled, priced, numbered, worn and shown on the
 * hero. Some tests build a kind with MakeKind, and those about draws force the random numbers so
 * that the results can be worked out by hand. Others start a game with pieces placed by OwnPiece
 * and call Wear, where a positive number picks a piece and -1 takes it off. Stats and meshes are
 * read before the first Wear, because those readings are the reference for what must come back.
 */
#include <limits>

#include "engine/render/mesh_renderer.h"
#include "game/rpg/affix.h"
#include "game/rpg/armoury.h"
#include "game/units/bow.h"
#include "game/units/hero/hero_archer.h"
#include "game/units/soldier/soldier.h"
#include "support/game/rpg_fixture.h"

namespace {

using enum AttributeType;

class EquipmentTest : public RpgTest {
public:
    /// A kind whose pool is an ordinary flat affix, an ordinary fraction and two special affixes.
    static Ref<EquipmentObj> MakeKind(int quality) {
        const auto affix = [](const std::string& name) { return Asset<AffixObj>("affixes/" + name); };
        const auto kind = CreateAsset<EquipmentObj>();
        kind->Quality = quality;
        kind->Value_min = 10;
        kind->Value_max = 20;
        // An entry holds the affix, the two ends of its strength, whether it is a fraction, and
        // its weight. A rolled piece names an affix by its position here, so reordering the list
        // or changing the weights 10, 7, 5 and 3 changes the numbers expected below.
        kind->CanGainAffixs = {{affix("defense"), 2.5f, 2.5f, false, 10},
                               {affix("attack"), 0.12346f, 0.2f, true, 7},
                               {affix("rally"), 1, 1, false, 5},
                               {affix("kindling"), 1, 1, false, 3}};
        return kind;
    }
};

TEST_F(EquipmentTest, EachDrawMakesItsAffixLessLikelyAndASpecialOneRulesOutTheOthers) {
    StartPlaying();
    // The base value; then four affixes, of which only the fraction draws a strength.
    Random::Force({1, 0, 1, 1, 0, 0});
    // The draws go to: base value 1, the top of 10 to 20; pick 0, the first affix; pick 1, the
    // last; pick 1, the last with weight left, which is the fraction; its strength 0, the low end;
    // pick 0, the first again. Strengths are stored in thousandths, so 0.12346 becomes 123, while
    // the flat 2.5 becomes 2000, a whole number of units.
    const EquipmentSaveData piece = MakeKind(4)->CreateOne();

    EXPECT_EQ(piece.baseValue, 20);
    EXPECT_EQ(piece.affixIndexs, (List<int>{0, 3, 1, 0}));
    EXPECT_EQ(piece.affixValues, (List<int>{2000, 1000, 123, 2000}));
    for (const char* weights : {"10|7|5|3|", "4|7|5|3|", "4|7|0|0|", "4|3|0|0|"})
        EXPECT_EQ(Logged(weights), 1) << weights;
}

TEST_F(EquipmentTest, ARerollWeighsTheOtherSlotsAndSkipsBrokenOnes) {
    StartPlaying();
    // Slot 0 is the one being rerolled, so its own affix 1 must not count. Slot 4 names an affix
    // outside the pool and slot 5 has no value to go with it; both are logged and passed over.
    const EquipmentSaveData piece{.affixIndexs = {1, 0, 0, 2, 99, 1}, .affixValues = {0, 0, 0, 0, 0}};
    int index = 0;
    float value = 0;
    Random::Force({1, 1});
    MakeKind(4)->AffixRefresh(piece, 0, index, value);

    // Two slots hold affix 0, so 10 falls to 4 and then to -2, and a negative weight must not be
    // picked. The special affix in slot 3 clears both special weights. The 7 would be 3 if slot 0
    // or slot 5 had counted.
    EXPECT_EQ(Logged("-2|7|0|0|"), 1);
    EXPECT_EQ(Logged("no usable affix"), 2);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(value, 0.2001f);
}

TEST_F(EquipmentTest, WhatAPieceIsWorthInShards) {
    StartPlaying();
    // The cost is below the yield at low quality, 5 against 9 at quality 2, and equals it at
    // quality 4. A reroll at quality 0 is free.
    for (const auto [level, quality, yield, cost] :
         {std::array{1, 0, 2, 0}, {1, 1, 4, 1}, {1, 2, 9, 5}, {1, 4, 37, 37}, {10, 4, 160, 160}}) {
        const auto kind = MakeKind(quality);
        kind->Level = level;
        EXPECT_EQ(kind->BreakdownYield(), yield);
        EXPECT_EQ(kind->RerollCost(), cost);
    }
}

TEST_F(EquipmentTest, AGainedPieceFollowsTheLastIndexAndSurvivesARestart) {
    StartPlaying([] {
        OwnPiece("twig_bow", 2);
        OwnPiece("twig_bow", 2);
        // This leaves one piece, with index 2. Numbering by count would give the new piece 2
        // again, while following the last index gives 3.
        Armoury::RemovePiece(1);
    });
    Gear("ember_bow")->AddCount(1);
    const EquipmentSaveData gained = Armoury::Pieces().back();
    EXPECT_EQ(gained.index, 3);
    EXPECT_EQ(SentTexts("get_equipment", "gameobject_name"), List<std::string>{"ember_bow"});
    RunFrames();

    RestartPlaying();
    const EquipmentSaveData& kept = Armoury::Pieces().back();
    EXPECT_EQ(kept.baseValue, gained.baseValue);
    EXPECT_EQ(kept.affixIndexs, gained.affixIndexs);
    EXPECT_EQ(kept.affixValues, gained.affixValues);
    EXPECT_EQ(kept.affixValues.Count(), 4);
}

TEST_F(EquipmentTest, APieceGainedAfterOneAtTheEndOfTheRangeTakesAFreeIndex) {
    StartPlaying([] {
        for (int i = 0; i < 3; ++i) OwnPiece("twig_bow", 2);
        Armoury::Pieces()[0].index = 2;
        Armoury::Pieces()[1].index = std::numeric_limits<int>::max() - 1;
        // Adding one to this last index would overflow, so the first new piece takes the lowest
        // free index, 1. The next would follow with 2, which is taken, and gets 3.
        Armoury::Pieces()[2].index = std::numeric_limits<int>::max();
    });
    Gear("ember_bow")->AddCount(2);
    List<int> indexes;
    for (const EquipmentSaveData& piece : Armoury::Pieces()) indexes.push_back(piece.index);
    EXPECT_EQ(indexes,
              (List<int>{2, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), 1, 3}));
}

TEST_F(EquipmentTest, TakingAPieceOffRestoresEveryoneEvenASoldierWhoWasDeadAtTheTime) {
    StartPlaying(
        [] { OwnPiece("amber_necklace", 60, {{"team_health", 0.1f}, {"lifeblood", 0.05f}, {"rally", 1}}); });
    const Ref<Solider> fallen = Soldiers()[0];
    const Ref<Solider> survivor = Soldiers()[1];
    const List<float> heroStats = StatsOf(TheHero());
    const List<float> soldierStats = StatsOf(survivor);
    const float attack = survivor->Total(Atk);
    const float critDefense = TheHero()->Total(CritDefense);

    Wear(EquipmentType::Necklet, 1);
    TheHero()->SetCurrentHealth(10);
    RunFrames();
    EXPECT_EQ(TheHero()->Total(CritDefense), critDefense + 60);
    EXPECT_EQ(fallen->Total(Atk), attack * 1.25f);

    // The soldier dies with the bonus on him and is dead when the necklace comes off, so the
    // removal must reach him too, or he would return with the bonus.
    Kill(fallen);
    RunFrames(10);
    Wear(EquipmentType::Necklet, -1);
    fallen->Rebirth();
    RunSeconds(2.5);

    ExpectSameStats(StatsOf(TheHero()), heroStats);
    ExpectSameStats(StatsOf(survivor), soldierStats);
    // The fallen soldier is held against the survivor's first stats, which works because both
    // start out equal.
    ExpectSameStats(StatsOf(fallen), soldierStats);
    EXPECT_EQ(EffectCount(), 0);
}

TEST_F(EquipmentTest, APieceWhoseSavedValueIsTheLeastAnIntHoldsGoesOnAndComesOff) {
    StartPlaying([] { OwnPiece("amber_necklace", std::numeric_limits<int>::min(), {}); });
    const float critDefense = TheHero()->Total(CritDefense);
    Wear(EquipmentType::Necklet, 1);
    RunFrames();
    // The least int is -2147483648, which has no positive counterpart in an int, so taking the
    // piece off must not negate it as one. Neighbouring floats of this size lie 128 or 256 apart,
    // which is why the last check allows 256.
    EXPECT_LT(TheHero()->Total(CritDefense), -2e9f);
    Wear(EquipmentType::Necklet, -1);
    RunFrames();
    // Reals that large keep no units, so only the scale comes back.
    EXPECT_NEAR(TheHero()->Total(CritDefense), critDefense, 256);
}

TEST_F(EquipmentTest, ClothesAndBowsChangeTheHerosLooks) {
    StartPlaying([] {
        for (const char* key : {"scale_armor", "ember_bow", "bone_bow"}) OwnPiece(key, 1);
    });
    const Ref<Hero_Archer> hero = TheHero().As<Hero_Archer>();
    // Refreshes the skin before reading, so a comparison sees the pieces worn at that moment:
    // body, bow in hand, bow put away, and bag.
    const auto looks = [&] {
        hero->UpdateSkin();
        return List<Ref<Mesh>>{hero->Skin->GetMesh(), hero->Armed_bow->skinnedMesh->GetMesh(),
                               hero->Disarmed_bow->skinnedMesh->GetMesh(), hero->bowbagmf->GetMesh()};
    };
    const List<Ref<Mesh>> plain = looks();
    const Ref<EquipmentObj> bow = Gear("ember_bow");

    Wear(EquipmentType::Cloth, 1);
    Wear(EquipmentType::Weapon, 2);
    EXPECT_EQ(looks(), (List<Ref<Mesh>>{Gear("scale_armor")->equipMesh[0], bow->equipMesh[0],
                                        bow->equipMesh[0], bow->equipMesh[1]}));
    EXPECT_EQ(hero->Projectile, bow->projectilePrefab);

    Wear(EquipmentType::Weapon, 3);
    // This bow leaves the hero on the default projectile, so the one from the previous bow must
    // not linger.
    EXPECT_EQ(hero->Projectile, hero->defaultProjectile);

    Wear(EquipmentType::Cloth, -1);
    Wear(EquipmentType::Weapon, -1);
    EXPECT_EQ(looks(), plain);
}

} // namespace
