/*
 * Checks how conditional effects on a unit are switched on, stacked and taken back. The tests hand
 * an affix to a center, which turns it on at once or when its condition reports, and read the
 * outcome from attribute totals, strikes or spawned objects. Triggers are answered within the call
 * that raises them, while conditions on a state such as health are judged in a frame, so frames
 * have to run after such a change. A trigger also stays on until the next tick, which makes the
 * place of each RunFrames part of what is tested.
 */
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/affix_kinds.h"
#include "game/rpg/condition.h"
#include "game/rpg/modifier.h"
#include "game/units/enemy/enemy.h"
#include "game/units/projectile.h"
#include "game/units/soldier/soldier.h"
#include "game/units/soldier/soldier_fighting.h"
#include "support/game/rpg_fixture.h"

namespace {

using enum AttributeType;

class AffixTest : public RpgTest {
public:
    AffixTest() {
        StartPlaying();
        unit = Dummy::Create();
    }

    static AffixHandlerCenter& Affixes() { return *AffixHandlerCenter::It(); }
    static Ref<ConditionBase> Condition(const std::string& name) {
        return Asset<ConditionBase>("conditions/" + name);
    }

    // Creates a new asset at each call, so a test can change its probability or targets without
    // touching another affix. An empty name leaves the affix without a condition, and it then
    // takes effect on registration.
    template <class Kind>
    static Ref<Kind> MakeAffix(const std::string& condition = {}) {
        const auto affix = CreateAsset<Kind>();
        affix->ReleaserType = EFTarget::self;
        if (!condition.empty()) affix->condition = Condition(condition);
        return affix;
    }

    /// Adds its strength to the attack, which is 0 in a dummy.
    static Ref<ConditionAffix_ChangeProperty> AttackBonus(const std::string& condition = {}) {
        const auto affix = MakeAffix<ConditionAffix_ChangeProperty>(condition);
        affix->EFProperty = Atk;
        affix->ValueType = ValueType::fix;
        return affix;
    }

    // The hits are the number of strikes that get the extra damage; the strength is given later,
    // at registration.
    static Ref<ConditionAffix_AddDamage> ExtraDamage(ValueType type, int hits,
                                                     const std::string& condition = {}) {
        const auto affix = MakeAffix<ConditionAffix_AddDamage>(condition);
        affix->valueType = type;
        affix->canEffectCount = hits;
        return affix;
    }

    // The frame lets polled conditions see the new value. Tests that look at the moment before the
    // tick call SetCurrentHealth themselves.
    void SetHealth(int health) {
        unit->SetCurrentHealth(health);
        RunFrames();
    }
    // Raises the event without any death. Effects that hang on it are on when this returns and go
    // off in the next frame.
    void ReportKill() const { ConditionCenter::It().OnTrigger(unit, TriggerType::KillEnemyed); }

    Ref<Dummy> unit;
};

// Conditions

TEST_F(AffixTest, AJudgedConditionIsReportedAtTheNextTickAndOnlyWhenItChanges) {
    List<bool> reports;
    unit->SetCurrentHealth(49);
    // The condition already holds at 49, yet Init must not call back by itself; the first report
    // belongs to the tick.
    Condition("wounded")->Init(unit, [&](bool holds) { reports.push_back(holds); });
    EXPECT_TRUE(reports.empty());

    // Three frames with the same health give one report. At 50 the condition no longer holds, so
    // its limit lies just below that and the second report is false.
    RunFrames(3);
    SetHealth(50);
    EXPECT_EQ(reports, (List<bool>{true, false}));

    Condition("wounded")->Dispose(unit);
    // Health of 1 would make the condition hold again, so a callback still registered would add a
    // third report.
    SetHealth(1);
    EXPECT_EQ(reports.Count(), 2);
}

TEST_F(AffixTest, ATriggerAnswersEachEventOfItsOwnUnitAndEndsWithTheTick) {
    List<bool> reports;
    Condition("on_kill")->Init(unit, [&](bool holds) { reports.push_back(holds); });

    // Neither event may count: the first has the right kind but another unit, the second the right
    // unit but another kind.
    ConditionCenter::It().OnTrigger(TheHero(), TriggerType::KillEnemyed);
    ConditionCenter::It().OnTrigger(unit, TriggerType::Criting);
    ReportKill();
    ReportKill();
    RunFrames(2);

    // Both kills are reported although the state was already true after the first. The end comes
    // once, even though two frames ran.
    EXPECT_EQ(reports, (List<bool>{true, true, false}));
}

TEST_F(AffixTest, ThePollGoesNewestFirstAndCopesWithChangesUnderWay) {
    ConditionCenter& center = ConditionCenter::It();
    std::string order;
    center.Register(Condition("healthy"), unit, [&](bool) { order += "a"; });
    const auto doomed = center.Register(Condition("healthy"), unit, [&](bool) { order += "x"; });
    // This entry is the newest and runs first. It removes "x" before its turn and adds "c" in the
    // middle of the poll, so the loop has to survive a list that shrinks and grows under it.
    center.Register(Condition("healthy"), unit, [&](bool) {
        order += "b";
        center.Remove(doomed);
        center.Register(Condition("healthy"), unit, [&](bool) { order += "c"; });
    });

    RunFrames();
    // "c" waits for the next frame, where "a" and "b" stay silent because their state has not
    // changed.
    EXPECT_EQ(order, "ba");
    RunFrames();
    EXPECT_EQ(order, "bac");
}

TEST_F(AffixTest, DistanceAndTargetConditionsLookAtTheFight) {
    unit->Node().SetPosition(TheHero()->Position() + Axis::Right * 5.f);
    EXPECT_TRUE(Condition("near_hero")->IsFinish(unit));
    // One step up turns a distance of 5 into the root of 26, about 5.1, which is already too far.
    // Height therefore counts, and 5 itself is still near.
    unit->Node().SetPosition(unit->Position() + Axis::Up);
    EXPECT_FALSE(Condition("near_hero")->IsFinish(unit));
    // Without a unit there is nothing to measure from, and the answer is false.
    EXPECT_FALSE(Condition("near_hero")->IsFinish());

    const auto anyTarget = CreateAsset<AttackTargetIsLimited>();
    anyTarget->limitTargetType = EFTarget::attackTarget;
    EXPECT_FALSE(anyTarget->IsFinish(TheHero()));

    const Ref<Enemy> beast = SpawnToughRaptor(true);
    player.WaitFor("the beast's attack", [&] { return anyTarget->IsFinish(beast); });
    player.WaitFor("the aim", [&] { return anyTarget->IsFinish(TheHero()); });
    EXPECT_TRUE(Condition("fighting_elite")->IsFinish(Soldiers()[0]));
    EXPECT_FALSE(Condition("fighting_boss")->IsFinish(TheHero()));
    // The condition looks at the target of the unit asked about: the elite beast is itself
    // fighting someone who is not elite.
    EXPECT_FALSE(Condition("fighting_elite")->IsFinish(beast));
    EXPECT_FALSE(anyTarget->IsFinish(unit));

    // The hero was aiming at the beast, so the condition now meets a target that is gone and must
    // answer false.
    Destroy(beast->Node());
    RunFrames();
    EXPECT_FALSE(anyTarget->IsFinish(TheHero()));
}

// The registry

TEST_F(AffixTest, StrengthsAddUpAndWhatRemainsIsRegisteredAnew) {
    const auto affix = AttackBonus();
    Affixes().Register(unit, affix, 0.1f);
    Affixes().Register(unit, affix, 0.2f);
    EXPECT_FLOAT_EQ(unit->Total(Atk), 0.3f);

    // More is taken than was given: 0.3 - 0.5 leaves -0.2, which stays in force as a negative
    // bonus and is not cut off at 0.
    Affixes().Remove(unit, affix, 0.5f);
    EXPECT_FLOAT_EQ(unit->Total(Atk), -0.2f);

    // This leaves 0.00005, small enough to count as nothing, so the record goes and the total is
    // exactly 0. Without such a tolerance, rounding in the sums would keep dead records alive.
    Affixes().Remove(unit, affix, -0.20005f);
    EXPECT_EQ(unit->Total(Atk), 0);
    // With the record gone there is nothing to subtract from; the total must not become -1.
    Affixes().Remove(unit, affix, 1);
    EXPECT_EQ(unit->Total(Atk), 0) << "no record was left";
}

TEST_F(AffixTest, AChanceIsRolledOncePerChangeAndNotAgainOnStacking) {
    const auto affix = AttackBonus("on_kill");
    affix->Probability = 0.5f;
    Affixes().Register(unit, affix, 10);
    // A roll succeeds when it does not exceed the probability: 0.51 fails against 0.5, and 0.5
    // itself passes.
    Random::Force({0.51f, 0.5f});
    ReportKill();
    EXPECT_EQ(unit->Total(Atk), 0);
    ReportKill();
    EXPECT_EQ(unit->Total(Atk), 10);
    RunFrames();

    const auto lasting = AttackBonus("healthy");
    Affixes().Register(unit, lasting, 1);
    RunFrames();
    // The effect is already on, so adding strength must not roll again; at a chance of 0 a new
    // roll would lose the bonus instead of giving 1 + 2 = 3.
    lasting->Probability = 0;
    Affixes().Register(unit, lasting, 2);
    EXPECT_EQ(unit->Total(Atk), 3);

    // Going down to 10 ends the effect and going back to 100 starts it anew, this time with a roll
    // that fails.
    SetHealth(10);
    SetHealth(100);
    Affixes().Register(unit, lasting, 2);
    EXPECT_EQ(unit->Total(Atk), 0) << "stacking does not make up for a failed roll";
}

TEST_F(AffixTest, RemovalEndsAnEffectThatIsOnThoughItsConditionSaysOtherwise) {
    const auto affix = AttackBonus("on_kill");
    Affixes().Register(unit, affix, 10);
    ReportKill();
    // No frame has run since the kill, so the trigger has not reported its end, and the removal
    // has to take the 10 back itself. The second kill would bring it back if the condition were
    // still registered.
    Affixes().Remove(unit, affix, 10);
    ReportKill();
    EXPECT_EQ(unit->Total(Atk), 0);
}

TEST_F(AffixTest, NestedAffixesAreTakenBackOncePerStart) {
    const auto inner = AttackBonus();
    const auto outer = MakeAffix<ConditionAffix_AddAffixs>("on_kill");
    outer->addAffixs = {{inner, false, 10}};
    Affixes().Register(unit, inner, 1);
    Affixes().Register(unit, outer, 1);

    // Each kill starts the outer affix once more and adds 10 to the inner one: 1 + 10 + 10 = 21.
    // The single end of the trigger must take back both tens, leaving the unit's own 1.
    ReportKill();
    ReportKill();
    EXPECT_EQ(unit->Total(Atk), 21);
    RunFrames();
    EXPECT_EQ(unit->Total(Atk), 1);

    outer->Probability = 0;
    // The failed roll adds nothing, but the trigger still ends in the next frame. Taking back 10
    // there would leave 1 - 10 = -9.
    Random::Force({1});
    ReportKill();
    RunFrames();
    EXPECT_EQ(unit->Total(Atk), 1) << "an end without a start takes nothing";
}

TEST_F(AffixTest, ClearingAUnitCatchesTheRemainderThatANestedAffixLeaves) {
    const auto inner = AttackBonus();
    const auto outer = MakeAffix<ConditionAffix_AddAffixs>();
    outer->addAffixs = {{inner, false, 10}};
    Affixes().Register(unit, inner, 1);
    Affixes().Register(unit, outer, 1);

    // The inner affix stands at 1 + 10 by now, and ending the outer one changes its record while
    // the unit is being cleared. The tables are checked as well as the total, because a leftover
    // record could hide behind a sum of 0.
    Affixes().Remove(unit);

    EXPECT_EQ(unit->Total(Atk), 0);
    EXPECT_TRUE(Affixes().affixDatas.empty());
    EXPECT_TRUE(Affixes().Proxy.ReleaserDatas.empty());
}

// The kinds

TEST_F(AffixTest, AChangeIsTakenBackFromThoseItReachedThoughTheTargetsAreOthersNow) {
    const auto bonus = AttackBonus();
    const auto modifier = MakeAffix<ConditionAffix_AddModifier>();
    modifier->Modifier = Asset<AttributeModifier>("modifiers/defense");
    bonus->LimitTargetType = modifier->LimitTargetType = EFTarget::leastHealthSoldier;
    const Ref<Solider> first = Soldiers()[0];
    const List<float> before = StatsOf(first);
    const float attack = first->Total(Atk);
    const float defense = first->Total(Defense);

    // At 50 this soldier has the least health, so both changes land on him.
    first->SetCurrentHealth(50);
    Affixes().Register(unit, bonus, 5);
    Affixes().Register(unit, modifier, 7);
    EXPECT_EQ(first->Total(Atk), attack + 5);
    EXPECT_EQ(first->Total(Defense), defense + 7);

    // Now the other soldier has the least. Choosing the targets afresh on removal would take 5 and
    // 7 from him and leave the first soldier with both gains. One list serves for both checks
    // since the two start with equal stats.
    Soldiers()[1]->SetCurrentHealth(10);
    Affixes().Remove(unit);
    ExpectSameStats(StatsOf(first), before);
    ExpectSameStats(StatsOf(Soldiers()[1]), before);
}

TEST_F(AffixTest, AShareOfMaximumHealthGoesAsItCame) {
    const auto affix = AttackBonus();
    affix->ValueType = ValueType::maxhp_precent;
    Affixes().Register(unit, affix, 0.25f);
    EXPECT_EQ(unit->Total(Atk), 25);
    // The value type is reported as a configuration error, yet the bonus is applied: a quarter of
    // 100 is 25.
    EXPECT_EQ(Logged("配置错误 ValueType不能 = maxhp_precent"), 1);

    // A quarter of the new maximum is 100, so working the share out again on removal would leave
    // 25 - 100 = -75. The amount given has to be remembered.
    unit->roleAttributes->Item(MaxHp)->SetBase(400);
    Affixes().Remove(unit);
    EXPECT_EQ(unit->Total(Atk), 0);
}

TEST_F(AffixTest, OnlyAPercentModifierHealsByAFraction) {
    const auto affix = MakeAffix<ConditionAffix_AddModifier>();
    affix->Modifier = CreateAsset<AttributeModifier>();
    affix->Modifier->EFProperty = CurrentHp;
    const auto healed = [&](IModifier::ComputeType type, float value) {
        unit->SetCurrentHealth(10);
        affix->Modifier->computeType = type;
        Affixes().Register(unit, affix, value);
        // Clearing the unit lets the next call start without a record. The health gained stays,
        // which is what the difference measures.
        Affixes().Remove(unit);
        return unit->currentHealth() - 10;
    };

    // Percent takes a share of the maximum, 0.255 of 100, and cuts 25.5 to 25. AttachPercent
    // treats 3.9 as plain points and cuts it to 3.
    EXPECT_EQ(healed(IModifier::ComputeType::Percent, 0.255f), 25);
    EXPECT_EQ(healed(IModifier::ComputeType::AttachPercent, 3.9f), 3);
}

TEST_F(AffixTest, ExtraDamageOutlivesItsTriggerAndCountsOnlyItsOwnHits) {
    const auto affix = ExtraDamage(ValueType::percent, 2, "on_kill");
    const Ref<Dummy> other = Dummy::Create();
    Affixes().Register(unit, affix, 0.5f);
    ReportKill();
    // The trigger is over after these frames, but the two boosted hits it granted must remain.
    RunFrames(2);

    // The bearer is struck here, not striking, so the hit is neither raised nor counted.
    EXPECT_EQ(Strike(other, unit, 41), -41);
    // The other dummy is no boss, so this strike also stays at 41 and uses up none of the two
    // hits.
    affix->limitTargetType = EFTarget::BossEnemy;
    EXPECT_EQ(Strike(unit, other, 41), -41);
    affix->limitTargetType = EFTarget::attackTarget;
    // Half of 41 on top makes 61.5, cut to 61. After two such strikes the allowance is spent and
    // the third is plain.
    EXPECT_EQ(Strike(unit, other, 41), -61);
    EXPECT_EQ(Strike(unit, other, 41), -61);
    EXPECT_EQ(Strike(unit, other, 41), -41);
}

TEST_F(AffixTest, ExtraDamageOnTheTeamServesEveryoneAlikeHoweverOftenItWasGiven) {
    const auto affix = ExtraDamage(ValueType::maxhp_precent, 1);
    affix->ReleaserType = EFTarget::team;
    // Giving and withdrawing the affix twice must leave nothing behind; a leftover hook would
    // raise the strikes below beyond one share.
    for (int i = 0; i < 2; ++i) {
        Affixes().Proxy.Register_ByReleaser(TheHero(), affix, 0.25f);
        Affixes().Proxy.Remove_ByReleaser(TheHero(), affix, 0.25f);
    }
    Affixes().Proxy.Register_ByReleaser(TheHero(), affix, 0.25f);

    for (const Ref<FightRole>& member : TheHero()->GetTargets(EFTarget::team)) {
        // 10 plus the extra 25. The allowance of one hit belongs to each member, so one member's
        // strike does not use up another's.
        EXPECT_EQ(Strike(member, unit, 10), -35);
        EXPECT_EQ(Strike(member, unit, 10), -10);
    }
}

TEST_F(AffixTest, AGoneUnitLeavesNoHookObjectOrEffect) {
    const auto spawner = MakeAffix<ConditionAffix_CreateGameobject>();
    spawner->prefab = spawner->releaserEffect.prefabEffect =
        Content::Load<SceneObject>("templates/effects/auras/might");
    spawner->pos = {0, 0, 2};
    // The offset is in the unit's own frame: two ahead of a dummy at the origin that faces right
    // is {2, 0, 0} in the world.
    unit->Node().SetForward(Axis::Right);
    Affixes().Register(unit, spawner, 1);
    Affixes().Register(unit, ExtraDamage(ValueType::fix, 1), 5);

    const Ref<SceneObject> spawned = spawner->createGOs.At(unit);
    EXPECT_NEAR(Distance(spawned->Position(), {2, 0, 0}), 0, 1e-4f);
    EXPECT_EQ(EffectCount(), 1);

    Destroy(unit->Node());
    RunFrames(2);
    // One more damage is computed without the unit before the hook is looked for, so a handler
    // that lets go at that moment is accepted. The event is static and would carry a leftover on
    // past the unit's life.
    Strike(TheHero(), Dummy::Create(), 1);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_FALSE(FightRole::OnDamageComputeFinish->HasHandlers());
}

TEST_F(AffixTest, EachElementSwapsAnArchersArrow) {
    const Ref<Solider> archer = Soldiers()[0];
    const auto elementAfter = [&](const std::string& affix) {
        // The earlier affixes are not withdrawn, so each new element has to replace the one before
        // it.
        Affixes().Proxy.Register_ByReleaser(archer, Asset<AffixObj>("affixes/" + affix), 1);
        return archer->GetComponentInChildren<SoldierAct_ArcherFighting>()->Projectile->eleType;
    };

    EXPECT_EQ(elementAfter("fire_arrows"), AttackEleType::Fire);
    EXPECT_EQ(elementAfter("ice_arrows"), AttackEleType::Ice);
    EXPECT_EQ(elementAfter("thunder_arrows"), AttackEleType::Thunder);
}

TEST_F(AffixTest, DescriptionsAreBuiltFromTheirParts) {
    LanguageConfig::UserSetLanguage(SystemLanguage::ChineseSimplified);
    const auto chase = Asset<ConditionAffix_AddBuff>("affixes/chase");
    chase->Probability = 0.25f;

    EXPECT_EQ(Asset<AffixObj>("affixes/soldier_attack")->ShowDesc("5%"), "士兵攻击+5%");
    EXPECT_EQ(Asset<AffixObj>("affixes/second_shot")->ShowDesc("5%"), "攻击被闪避后，英雄下一击伤害+5%");
    // The parts come in a fixed order: condition, receiver, chance, gain, duration. The chance of
    // 0.25 is written as 25%.
    EXPECT_EQ(chase->ProceduralDesc(""), "击杀敌人后，英雄(25%概率)获得sprint，持续3秒");
    EXPECT_EQ(Condition("cornered")->ConditionDesc(), "生命大于0时，并且生命小于50.0%时，");
}

TEST_F(AffixTest, EveryAffixOfEquipmentReadsAsEnglish) {
    LanguageConfig::UserSetLanguage(SystemLanguage::English);
    for (const Ref<EquipmentObj>& kind : GameMamager::It()->PrefabList->EquipmentObjs) {
        EXPECT_FALSE(kind->CanGainAffixs.front().affixObj->IsSpecialAffix) << kind->Name();
        for (const EquipmentAffix& entry : kind->CanGainAffixs) {
            const std::string words = entry.affixObj->ShowDesc("5");
            // Code points equal bytes only in pure ASCII text. A Chinese character takes three
            // bytes in UTF-8, so an untranslated word makes the two sizes differ.
            EXPECT_EQ(ToUtf32(words).size(), words.size()) << words;
        }
    }
}

} // namespace
