/*
 * Checks timed effects on units, from the moment they are given to their expiry, including what is
 * saved and what the HUD strip shows. End times are absolute seconds of the wall clock, so the
 * tests jump that clock to reach an expiry and then run a frame for it to be noticed. Harm at
 * intervals and the strip's tip follow played time instead, and for those the tests let seconds
 * run.
 */
#include "game/rpg/buff.h"

#include "engine/ui/text.h"
#include "game/core/utility.h"
#include "game/rpg/buff_center.h"
#include "game/screens/hud/buff_strip.h"
#include "game/units/enemy/enemy.h"
#include "game/units/soldier/soldier.h"
#include "support/game/rpg_fixture.h"

namespace {

using enum AttributeType;

class BuffTest : public RpgTest {
public:
    BuffTest() {
        StartPlaying();
        unit = Dummy::Create();
    }

    static Ref<BuffObj> Buff(const std::string& name) { return Asset<BuffObj>("buffs/" + name); }
    static Ref<BuffEffectDataObj> Package(const std::string& name) {
        return Asset<BuffEffectDataObj>("packages/" + name);
    }
    static const List<Ref<BuffItemUI>>& Strip() { return BuffContent::OfHud()->buffItems; }

    // The hero is the giver in every case, and the duration is turned into an end time at the
    // moment of the call.
    static void Give(Ref<FightRole> target, Ref<BuffObj> buff, float value, int seconds) {
        BuffCenter::It()->Add(TheHero(), target, buff, value, Utility::CurrentTime() + seconds);
    }

    /// Runs the first frame of that second of the wall clock.
    void SkipTo(int time) {
        // Taking off the fraction lands on the start of the second. With the clock at 100.7, a
        // jump to 105 is 105 - 100 - 0.7 = 4.3 seconds.
        Time::SkipWallClock(time - Utility::CurrentTime() - std::fmod(Time::UnixSeconds(), 1));
        RunFrames();
    }

    Ref<Dummy> unit;
};

TEST_F(BuffTest, TheAddTypeDecidesWhatASecondBuffDoes) {
    struct Case {
        BuffAddType type;
        /// At once, in the last second of the second buff, and after it.
        List<float> attack;
    };
    // A buff of 10 for 60 s is followed by one of 1 for 5 s. Once ignores the second, Repeat runs
    // both side by side, and UpdateTime keeps the strength of 10 but takes over the new end, even
    // though it is earlier.
    for (const auto& [type, attack] :
         {Case{BuffAddType::Once, {10, 10, 10}}, Case{BuffAddType::Repeat, {11, 11, 10}},
          Case{BuffAddType::UpdateTime, {10, 10, 0}}}) {
        const auto buff = CreateAsset<PropertyBuffObj>();
        buff->AddType = type;
        buff->EFProperty = Atk;
        buff->ValueType = ValueType::fix;
        const Ref<Dummy> target = Dummy::Create();
        const int end = Utility::CurrentTime() + 5;
        Give(target, buff, 10, 60);
        Give(target, buff, 1, 5);

        List<float> seen{target->Total(Atk)};
        // A buff still works during its end second and is gone in the one after.
        for (const int time : {end, end + 1}) {
            SkipTo(time);
            seen.push_back(target->Total(Atk));
        }
        EXPECT_EQ(seen, attack);
    }
}

TEST_F(BuffTest, AnExpiringModifierTakesItsOwnValueAway) {
    Give(unit, Buff("stone_skin"), 10, 5);
    Give(unit, Buff("stone_skin"), 50, 60);
    EXPECT_EQ(unit->Total(Defense), 60);

    // Both records share one modifier, so the expiry must find the one worth 10 and leave the 50.
    SkipTo(Utility::CurrentTime() + 6);
    EXPECT_EQ(unit->Total(Defense), 50);
}

TEST_F(BuffTest, ABurnHarmsByItsMagnitudeAtOnceAndAtEveryInterval) {
    const Ref<Dummy> other = Dummy::Create();
    Give(unit, Buff("burn"), -16.9f, 60);
    Give(other, Buff("burn"), 16, 60);
    // The fraction is cut off, and the sign does not matter: the other dummy gets +16 and is
    // harmed as well.
    EXPECT_EQ(unit->lastHit.Damage, -16);
    EXPECT_EQ(unit->lastHit.damageType, DamageType::fire);

    // A dead unit takes no further harm, so the other dummy keeps the loss from its first hit.
    other->SetFighterState(FighterState::died);
    RunSeconds(2.5);
    // One hit at once and two more within the 2.5 s.
    EXPECT_EQ(unit->currentHealth(), 100 - 3 * 16);
    EXPECT_EQ(other->currentHealth(), 100 - 16);

    SkipTo(Utility::CurrentTime() + 61);
    RunSeconds(2);
    EXPECT_EQ(unit->currentHealth(), 100 - 3 * 16);
    EXPECT_EQ(EffectCount(), 0);
}

TEST_F(BuffTest, AFireArrowSetsABeastAlight) {
    const Ref<Enemy> beast = SpawnToughRaptor(false);
    Wear(EquipmentType::Weapon, OwnPiece("ember_bow", 0));
    player.WaitFor("a burn", [] { return EffectCount() > 0; });

    // With the hero and the squad out of reach, only the fire is left to hurt it.
    beast->autoAddHealthSpeed = 0;
    PutHeroAt({0, 0, 42});
    RunSeconds(0.9);
    const int alight = beast->currentHealth();
    RunSeconds(1);
    EXPECT_LT(beast->currentHealth(), alight);

    player.WaitFor("the burn's end", [] { return EffectCount() == 0; });
    // Once the burn is over the health must stand still, which shows that the earlier loss came
    // from the fire.
    const int left = beast->currentHealth();
    RunSeconds(2);
    EXPECT_EQ(beast->currentHealth(), left);
}

TEST_F(BuffTest, LeavingTheMapUnderABuffLeavesNothingBehind) {
    // This effect does not hang on its target, so it has to be cleared away by itself when the map
    // goes.
    Buff("slow")->buffEffect.followTarget = false;
    Give(unit, Buff("burn"), 1, 60);
    Give(unit, Buff("slow"), -0.5f, 60);
    EXPECT_EQ(EffectCount(), 2);

    GoToMap("2");

    EXPECT_EQ(EffectCount(), 0);
    EXPECT_TRUE(BuffCenter::It()->buffDatas.empty());
    // The buff objects keep running state of their own, which could outlast the map even with the
    // center empty.
    EXPECT_TRUE(Buff("burn").As<DamageBuffObj>()->damageCor.empty());
    EXPECT_TRUE(Buff("slow").As<ModifierBuffObj>()->runtimeDatas.empty());
}

TEST_F(BuffTest, ABuffWithoutATargetSpreadsAndOnlyASquadsTemplateStays) {
    const float soldierDefense = Soldiers()[0]->Total(Defense);
    const float heroDefense = TheHero()->Total(Defense);
    Give({}, Buff("stone_skin"), 1, 60);
    Give({}, Buff("bulwark"), 10, 60);
    RunFrames();
    // Bulwark reaches soldiers and hero alike, while stone skin reaches the hero but not the
    // soldiers: 10 for them, 10 + 1 for him.
    EXPECT_EQ(Soldiers()[0]->Total(Defense), soldierDefense + 10);
    EXPECT_EQ(TheHero()->Total(Defense), heroDefense + 11);

    BuffCenter::It()->ForceRemove(TheHero());
    EXPECT_EQ(TheHero()->Total(Defense), heroDefense);
    // After a forced removal only bulwark's 10 is put back; stone skin is gone for good.
    BuffCenter::It()->ApplyAllBuff_Hero(TheHero());
    EXPECT_EQ(TheHero()->Total(Defense), heroDefense + 10);
}

TEST_F(BuffTest, ASavedPackageRunsOnAfterARestartUntilItsEnd) {
    const float attack = TheHero()->Total(Atk);
    const int end = Utility::CurrentTime() + 300;
    Package("hunters_might")->Apply(TheHero(), {}, end);
    // This one ends 100 s from now, so it runs out during the first absence of 200 s, while the
    // other has 100 s left.
    Package("quick_hands")->Apply(TheHero(), {}, end - 200);
    // A saved name that matches no package must not stop loading, and its entry is dropped.
    PlayerDatas::It().BuffEffectEndTimes->Set("no_such_package", end);
    RunFrames();

    RestartPlaying(200);
    GoToMap("2");
    EXPECT_EQ(TheHero()->Total(Atk), attack * 1.5f);
    ASSERT_EQ(Strip().Count(), 1);
    EXPECT_EQ(Strip()[0]->endTime, end);
    EXPECT_EQ(PlayerDatas::It().BuffEffectEndTimes->Value().Keys(), List<std::string>{"hunters_might"});

    // 200 + 101 seconds pass the end at 300, so the bonus, the icon and the saved entry must all
    // be gone.
    RestartPlaying(101);
    EXPECT_EQ(TheHero()->Total(Atk), attack);
    EXPECT_TRUE(Strip().empty());
    EXPECT_TRUE(PlayerDatas::It().BuffEffectEndTimes->Value().empty());
}

TEST_F(BuffTest, TheStripCountsDownAndItsTipGoesWithTheIcon) {
    const int end = Utility::CurrentTime() + 4000;
    Package("feast")->Apply(TheHero(), {}, end);
    Package("wild_heart")->Apply(TheHero(), {}, end);
    ASSERT_EQ(Strip().Count(), 1) << "the feast is not one to be shown";
    const auto countdownAt = [&](int secondsLeft) {
        SkipTo(end - secondsLeft);
        return Strip()[0]->timerT->GetText();
    };
    const Ref<SceneObject> tip = BuffContent::OfHud()->TipsContent;

    // The countdown has no place for hours and stays blank until less than one is left.
    EXPECT_EQ(countdownAt(3600), "");
    EXPECT_EQ(countdownAt(3599), "59:59");
    player.Tap(Strip()[0]);
    // Left alone, the tip closes between 2.8 and 3.2 s after the tap.
    RunSeconds(2.8);
    EXPECT_TRUE(tip->ActiveSelf());
    RunSeconds(0.4);
    EXPECT_FALSE(tip->ActiveSelf());

    player.Tap(Strip()[0]);
    EXPECT_EQ(countdownAt(0), "00:00");
    // Jumping the wall clock does not use up the tip's own time, so it is still open here and
    // closes below because its icon goes.
    EXPECT_TRUE(tip->ActiveSelf());
    SkipTo(end + 1);
    EXPECT_TRUE(Strip().empty());
    EXPECT_FALSE(tip->ActiveSelf());
}

} // namespace
