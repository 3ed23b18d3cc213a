/*
 * Pins down the arithmetic beneath the units' stats: how an attribute combines its base, additions
 * and modifiers, how values become text, and how a saved level is spread over tiers. A modifier is
 * an object that several records may share, and a record pairs it with a value. The order in which
 * records sit in the attribute decides the total, so the numbers are chosen to give another result
 * when that order changes.
 */
#include "game/rpg/attribute.h"

#include "game/rpg/condition.h"
#include "game/rpg/modifier.h"
#include "game/rpg/rpg_helper.h"
#include "game/units/role_obj.h"
#include "support/runtime_fixture.h"

namespace {

using enum IModifier::ComputeType;
using Change = std::pair<float, float>;

class AttributeTest : public RuntimeTest {
public:
    AttributeTest() { Start(); }

    template <class Kind = AttributeModifier>
    static Ref<Kind> MakeModifier(IModifier::ComputeType type) {
        const auto modifier = CreateAsset<Kind>();
        modifier->computeType = type;
        return modifier;
    }

    // The returned record is the handle for taking the modifier off again; RemoveModifier goes by
    // the record, not by the modifier or its value.
    static Shared<ModifierData> Add(Attribute& attribute, Ref<AttributeModifier> modifier, float value) {
        const auto record = MakeShared<ModifierData>(ModifierData{{}, modifier, value});
        attribute.AddModifier(record);
        return record;
    }
};

TEST_F(AttributeTest, EveryChangeIsAnnouncedButNotTheFirstValue) {
    List<Change> heard;
    Attribute attribute(100, [&](float before, float after) { heard.emplace_back(before, after); });

    // Setting the same base is still announced, as a change from 100 to 100.
    attribute.SetBase(100);
    attribute.SetAddFix(10);
    // The percentage works on the base alone: 100 + 10 + 50 = 160, where half of 110 would give
    // 165.
    attribute.SetAddPrecent(0.5f);
    // This record was never added. The total stays at 160, but listeners are called all the same.
    attribute.RemoveModifier(MakeShared<ModifierData>());

    EXPECT_EQ(heard, (List<Change>{{100, 100}, {100, 110}, {110, 160}, {160, 160}}));
}

TEST_F(AttributeTest, TheOrderOfModifiersDependsOnTheirArrival) {
    const auto totalAfter = [](const List<IModifier::ComputeType>& arrivals) {
        Attribute attribute(100);
        for (const auto type : arrivals)
            Add(attribute, MakeModifier(type), type == Fix ? 10 : type == Percent ? 1 : 0.5f);
        return attribute.Total();
    };

    EXPECT_EQ(totalAfter({Percent, Fix}), (100 + 10) * 2);
    EXPECT_EQ(totalAfter({Fix, Percent}), (100 + 10) * 2);
    EXPECT_EQ(totalAfter({Percent, Fix, AttachPercent}), (100 + 10) * 1.5f * 2);
    // AttachPercent came before Fix and stays ahead of it: (150 + 10) * 2 = 320, against 330 in
    // the case above. Percent goes last in both, although it arrived first.
    EXPECT_EQ(totalAfter({Percent, AttachPercent, Fix}), (100 * 1.5f + 10) * 2);
}

TEST_F(AttributeTest, OnlyNeighbouringRecordsOfOneModifierAreSummed) {
    const auto shared = MakeModifier(Percent);
    Attribute attribute(100);
    Add(attribute, shared, 0.25f);
    Add(attribute, shared, 0.25f);
    // The two quarters are added first, giving 100 * 1.5; multiplied one after the other they
    // would make 156.25.
    EXPECT_EQ(attribute.Total(), 150);

    const auto between = Add(attribute, MakeModifier(Percent), 1);
    EXPECT_EQ(attribute.Total(), 100 * 1.25f * 2 * 1.25f);

    // With the record between them gone, the two quarters are neighbours again and have to be
    // summed again.
    attribute.RemoveModifier(between);
    EXPECT_EQ(attribute.Total(), 150);
}

TEST_F(AttributeTest, AConditionalModifierGoesFirstAndIsAskedAtEveryRead) {
    const auto noParts = CreateAsset<LogicCondition>();
    const auto conditional = MakeModifier<AttributeModifier_ByCondition>(Percent);
    Attribute attribute(100);
    Add(attribute, MakeModifier(Fix), 10);
    Add(attribute, conditional, 1);
    EXPECT_EQ(attribute.Total(), 110) << "it has no condition yet";

    conditional->condition = noParts;
    // An empty condition holds by default. The modifier doubles the base before the fixed 10 is
    // added, giving 210; in the usual order it would be 220.
    EXPECT_EQ(attribute.Total(), 210);
    // With Or and no parts the condition fails. The attribute itself is not touched, so the new
    // total shows that nothing is cached between reads.
    noParts->relation = LogicCondition::Relation::Or;
    EXPECT_EQ(attribute.Total(), 110);
}

TEST_F(AttributeTest, ATableKeepsItsFirstAttributeAndReportsAMissingOne) {
    RoleAttributes table({});
    table.AddAttribute(AttributeType::Atk, MakeShared<Attribute>(1));
    table.AddAttribute(AttributeType::Atk, MakeShared<Attribute>(2));

    EXPECT_EQ(table[AttributeType::Atk]->Total(), 1);
    EXPECT_FALSE(table[AttributeType::Miss]);
    EXPECT_EQ(Logged("不能重复添加"), 1);
    EXPECT_EQ(Logged("RoleAttributes没有找到对应的属性  Miss"), 1);
    EXPECT_TRUE(
        RoleAttributes::Create_WithAllAttribute({})->ContainsKey(AttributeType::DefenseModeDamageReduce));
}

TEST_F(AttributeTest, ValuesAsText) {
    using RPGHelper::ValueToString;

    EXPECT_EQ(ValueToString(0.05f, true, true), "+5.0%");
    EXPECT_EQ(ValueToString(-3, false, true), "-3");
    EXPECT_EQ(ValueToString(2.6f, false, false), "3");
    EXPECT_EQ(ValueToString(ValueType::percent, -0.2f, true), "-20.0%");
    // The last flag governs just the plus sign; a negative value keeps its minus either way.
    EXPECT_EQ(ValueToString(ValueType::percent, -0.2f, false), "-20.0%");
    EXPECT_EQ(ValueToString(ValueType::percent, 0, true), "0");
    EXPECT_EQ(ValueToString(ValueType::fix, 1.f / 3, true), "+0.3333333");
    // A type without a format of its own leaves the bare sign.
    EXPECT_EQ(ValueToString(ValueType{3}, -1, true), "-");
}

TEST_F(AttributeTest, ASavedLevelCountsOnThroughTheTiers) {
    const List<Ref<SoldierObj>> tiers{CreateAsset<SoldierObj>(), CreateAsset<SoldierObj>(),
                                      CreateAsset<SoldierObj>()};
    for (int i = 0; i < tiers.Count(); ++i) {
        // The tiers have 5, 10 and 10 levels, so saved level 6 is level 1 of the second tier and
        // 15 is its level 10. Saved level 30 gives 30 - 15 = 15: the last tier has no successor
        // and counts on past its 10.
        tiers[i]->LevelUpDatas.resize(i == 0 ? 5 : 10);
        if (i > 0) tiers[i - 1]->NextQualityObj = tiers[i];
    }

    for (const auto [saved, quality, level] :
         {std::array{1, 1, 1}, {5, 1, 5}, {6, 2, 1}, {15, 2, 10}, {30, 3, 15}}) {
        EXPECT_EQ(tiers[0]->SaveLevel_ToQuality(saved), quality) << saved;
        EXPECT_EQ(tiers[0]->SaveLevel_ToCurrentLevel(saved), level) << saved;
        EXPECT_EQ(tiers[0]->GetCurrentLevelObj<SoldierObj>(saved), tiers[quality - 1]) << saved;
    }
    // The tier found is a soldier's, so asking for it as a hero's gives null.
    EXPECT_FALSE(tiers[0]->GetCurrentLevelObj<HeroObj>(1));
}

} // namespace
