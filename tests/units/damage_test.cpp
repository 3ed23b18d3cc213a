/*
 * Checks how a hit becomes a change of health. Some tests call DamageCompute directly with chosen
 * attributes, and the formula's cases force the random numbers as well; others let colliders touch
 * in the running arena and read the hits that a puppet noted, or look at the numbers drawn on the
 * screen. Results carry damage as a negative number: a raw attack of 100 comes back as -100 when
 * nothing reduces it. Extra templates are added before EnterArena, and attributes are set after
 * it.
 */
#include <limits>

#include "engine/camera/camera.h"
#include "engine/physics/character_controller.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"
#include "game/units/damagable.h"
#include "game/units/damage_content.h"
#include "game/world/squad/team.h"
#include "support/screenshot.h"
#include "units/arena_fixture.h"

using DamageTest = ArenaTest;

TEST_F(DamageTest, TheFormula) {
    using enum AttributeType;
    using Stats = List<std::pair<AttributeType, float>>;
    struct Case {
        const char* what;
        Stats attacker;
        Stats target;
        int targetLevel;
        /// For the evasion and for the critical hit.
        Vec2 draws;
        int raw;
        int damage;
        bool miss = false;
        bool crit = false;
    };
    // Defence 100 halves a hit and the fraction is cut off, so 7 gives 3. Defence 900 still lets
    // 19 of 100 through. Evasion has a ceiling too: a draw of 0.79 misses and 0.81 hits. A miss
    // skips defence. A chance of 0 must not succeed on a draw of 0. Crit 100 against 20 succeeds
    // at 0.19 but not at 0.21, a target of level 10 resists even 0.08, and a critical hit does
    // half as much again. The final bonus works on what defence leaves: 50 * 1.2 = 60.
    const Case cases[] = {
        {"defence", {}, {{Defense, 100}}, 1, {1, 1}, 100, -50},
        {"the most defence", {}, {{Defense, 900}}, 1, {1, 1}, 100, -19},
        {"truncation", {}, {{Defense, 100}}, 1, {1, 1}, 7, -3},
        {"a miss keeps its damage", {}, {{Miss, 1}, {Defense, 100}}, 1, {0.79f, 1}, 100, -100, true},
        {"the most evasion", {}, {{Miss, 1}}, 1, {0.81f, 1}, 100, -100},
        {"no chance at all", {}, {}, 1, {0, 0}, 100, -100},
        {"critical", {{Crit, 100}}, {{CritDefense, 20}}, 1, {1, 0.19f}, 100, -150, false, true},
        {"just not critical", {{Crit, 100}}, {{CritDefense, 20}}, 1, {1, 0.21f}, 100, -100},
        {"a higher level", {{Crit, 100}}, {{CritDefense, 20}}, 10, {1, 0.08f}, 100, -100},
        {"the final bonus", {{FinallyDamageAdd, 0.2f}}, {{Defense, 100}}, 1, {1, 1}, 100, -60},
    };

    EnterArena();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Ref<Puppet> attacker = AddPuppet({5, 0, 0});
        const Ref<Puppet> target = AddPuppet({9, 0, 0});
        for (const auto& [type, value] : each.attacker) Set(attacker, type, value);
        for (const auto& [type, value] : each.target) Set(target, type, value);
        target->Level = each.targetLevel;

        // Forced last, so that nothing in the setup uses up a draw.
        Random::Force({each.draws.x, each.draws.y});
        const DamageData result = FightRole::DamageCompute(DamageData::Default(each.raw), attacker, target);
        // A miss takes only the first draw. The second is used up here, or it would be left over
        // for the next case.
        if (result.isMiss) Random::Value();
        EXPECT_EQ(result.Damage, each.damage);
        EXPECT_EQ(result.isMiss, each.miss);
        EXPECT_EQ(result.isCrit, each.crit);
    }
}

TEST_F(DamageTest, ADefendingSquadIsCoveredByItsSoldiers) {
    EnterArena();
    PlayerDatas::It().SoldierDatas->Set("archer_1", {.level = 10, .pitch_count = 10});
    PlayerDatas::It().SoldierDatas->Set("sperman_1", {.level = 11, .pitch_count = 10});
    const Ref<Puppet> attacker = AddPuppet({5, 0, 0});
    const auto hit = [&] {
        return FightRole::DamageCompute(DamageData::Default(100), attacker, hero).Damage;
    };

    // While the squad defends, the two soldier records take a quarter off the hit. With the
    // attribute at 9 the cut stops at nine tenths, and on attack neither counts.
    hero->team->order_is_attack = false;
    EXPECT_EQ(hit(), -75);
    Set(hero, AttributeType::DefenseModeDamageReduce, 9);
    EXPECT_EQ(hit(), -10);
    hero->team->order_is_attack = true;
    EXPECT_EQ(hit(), -100);
}

TEST_F(DamageTest, TheLastHookThatChangesTheRecordWins) {
    EnterArena();
    for (const int extra : {5, 20, 0}) {
        FightRole::OnDamageComputeFinish->Add(
            [extra](DamageData& record, Ref<FightRole>, Ref<FightRole>) { record.Damage -= extra; });
    }
    // Added together the hooks would give -125. Each starts from the computed -100 instead, and
    // the hook that subtracts 0 changes nothing, so the 20 before it stands.
    EXPECT_EQ(FightRole::DamageCompute(DamageData::Default(100), hero, AddPuppet({5, 0, 0})).Damage, -120);
}

TEST_F(DamageTest, ReflectionAndHealingTellAnEnemysBar) {
    EnterArena();
    const Ref<Enemy> enemy = AddEnemy({30, 0, 0});
    const Ref<Puppet> thorny = AddPuppet({5, 0, 0});
    Set(thorny, AttributeType::ReflectDamage, 0.5f);
    List<int> announced;
    enemy->OnHealthChanged.Add([&] {
        // The 0 expected below must be announced before the enemy counts as dead, or this check
        // would drop it.
        if (!enemy->IsDead()) announced.push_back(enemy->currentHealth());
    });

    // DamageCompute itself takes the reflected half from the attacker: 40 costs the enemy 20 and
    // leaves 980. Healing stops at 1000, and half of 2000 then kills it.
    EXPECT_EQ(FightRole::DamageCompute(DamageData::Default(40), enemy, thorny).Damage, -40);
    enemy->AddCurrentHp(500);
    FightRole::DamageCompute(DamageData::Default(2000), enemy, thorny);
    EXPECT_EQ(announced, (List<int>{980, 1000, 0}));
    EXPECT_TRUE(enemy->IsDead());
}

TEST_F(DamageTest, HealingAtTheMostHealthThatAnIntHoldsKeepsIt) {
    constexpr int Most = std::numeric_limits<int>::max();
    EnterArena();
    const Ref<Puppet> giant = AddPuppet({5, 0, 0});
    Set(giant, AttributeType::MaxHp, 1e10f);
    giant->SetCurrentHealth(Most);
    // The plain sum would overflow an int, so the health has to stop at the limit.
    giant->AddCurrentHp(500);
    EXPECT_EQ(giant->currentHealth(), Most);
}

TEST(DamageRecords, AnAttackOfTheLeastAnIntHoldsTurnsIntoTheMostThereIs) {
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr int Most = std::numeric_limits<int>::max();
    EXPECT_EQ(DamageData::Default(25).Damage, -25);
    // The attack is negated, and the least int has no positive counterpart that fits, so the
    // result stops one short of it, at the largest int.
    EXPECT_EQ(DamageData::Default(Least).Damage, Most);
    EXPECT_EQ(DamageData::EnemyDefault(Least).Damage, Most);
    EXPECT_EQ(DamageData::PlayerDefault(Least).Damage, Most);
    EXPECT_EQ(DamageData::TrapDefault(Least).Damage, Most);
}

TEST_F(DamageTest, ATriggerScalesAfterTheFormulaAndAContactBefore) {
    AddFile("templates/clubber.json", R"({ "Puppet": {}, "ActionFSM": {}, "children": { "Club": {
      "layer": "player_body", "position": [0, 1.2, 0], "SphereCollider": {}, "Damagable": { "canAttack": true }
    } } })");
    EnterArena();
    for (const bool isTrigger : {true, false}) {
        // The first pair stays in the arena, so the second gets a place out of its reach.
        const Vec3 place{isTrigger ? 10 : 20, 0, 0};
        const Ref<Puppet> victim = AddPuppet(place);
        victim->useGravity = false;
        victim->CC->SetEnabled(false);
        Set(victim, AttributeType::Defense, 100);
        victim->attackColls[0]->BeenAttackRatio = 2;

        const Ref<Puppet> attacker =
            Place("templates/clubber", place - Vec3{0, 0, 3})->GetComponent<Puppet>();
        Set(attacker, AttributeType::Atk, 7);
        // The kind is chosen while the two are still apart, so that the touch begins as the kind
        // under test.
        attacker->attackColls[0]->coll->SetTrigger(isTrigger);
        RunFrames(3);
        attacker->Node().SetPosition(Centre + place - Vec3{0, 0, 1});
        RunSeconds(1.5);

        // A contact hits as it begins, at its first stay, and a second after that.
        ASSERT_EQ(victim->hits.Count(), isTrigger ? 1 : 3);
        // The order of halving and doubling shows here: a trigger halves 7 to 3 and doubles that
        // to 6, while a contact doubles 7 to 14 and halves that to 7.
        EXPECT_EQ(victim->hits[0].damage.Damage, isTrigger ? -6 : -7);
        EXPECT_EQ(victim->hits[0].damage.DamageTextColor, DamageData::Magenta);
        EXPECT_GT(victim->hits[0].direction.z, 0);
    }
}

TEST_F(DamageTest, NumbersShowTheKindOfHitAndGoBackToThePool) {
    EnterArena();
    const DamageData plain = DamageData::PlayerDefault(12);
    DamageData critical = plain;
    DamageData reflected = plain;
    critical.isCrit = reflected.isRefresh = true;
    // This copy is critical as well, and a miss must still show neither the mark nor bold type.
    DamageData missed = critical;
    missed.isMiss = true;

    for (const auto& [hit, words] : {std::pair{critical, "<sprite=7>-12"},
                                     {plain, "-12"},
                                     {missed, "Miss"},
                                     {reflected, "<sprite=8>-12"}}) {
        UIManager::It()->CreateDamageUI(hit, Centre);
        const Ref<DamageContent> number = FindObjectOfType<DamageContent>();
        EXPECT_EQ(number->text->GetText(), words);
        EXPECT_EQ(number->text->Bold(), hit == critical);
        RunSeconds(0.9);
        EXPECT_FALSE(number->Node().ActiveSelf());
    }
    // A single pooled object showed the four numbers one after another.
    EXPECT_EQ(FindObjectsOfType<DamageContent>(Search::IncludeInactive).Count(), 1);
}

TEST_F(DamageTest, TheMarksOfCriticalAndReflectedHitsStandBeforeTheirNumbers) {
    // The middle of the critical mark, and the fill of the reflection mark.
    constexpr Color32 CriticalRed{232, 87, 63, 255};
    constexpr Color32 ReflectedBlue{111, 216, 255, 255};
    // Counts the pixels near a colour, where the three channel differences sum to less than 40.
    // The area is cut to the picture, since the bounds of a text may reach past its edge.
    const auto countIn = [](const Picture& picture, Rect area, Color32 color) {
        int count = 0;
        for (int y = std::max(ToInt(area.min.y), 0); y < std::min(ToInt(area.max.y), picture.height); ++y) {
            for (int x = std::max(ToInt(area.min.x), 0); x < std::min(ToInt(area.max.x), picture.width);
                 ++x) {
                const Color32 seen = picture.At(x, y);
                count +=
                    std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) < 40;
            }
        }
        return count;
    };
    AddFile("templates/sign.json",
            R"({ "WorldText": { "text": "<sprite=7>-150", "size": 1, "color": "#FFEB04",
        "icons": { "7": "sprites/icons/critical_hit" } } })");
    EnterArena();
    HoldFire();
    // Until the camera has followed the hero there.
    RunSeconds(2);
    DamageData critical = DamageData::PlayerDefault(150);
    critical.isCrit = true;
    DamageData reflected = DamageData::PlayerDefault(40);
    reflected.isRefresh = true;

    struct Case {
        const char* name;
        DamageData hit;
        bool critical;
        bool reflected;
    };
    for (const Case& each :
         {Case{"critical_hit", critical, true, false}, Case{"reflected_hit", reflected, false, true},
          Case{"plain_hit", DamageData::PlayerDefault(12), false, false}}) {
        // Away from the hero, whose colours are not looked for.
        UIManager::It()->CreateDamageUI(each.hit, Centre + Vec3(2.5f, 2, 0));
        const Ref<DamageContent> number = FindObjectOfType<DamageContent>();
        RunSeconds(each.hit.DamageTextTime);
        const Picture picture = Screenshot(each.name);
        const Rect shown = number->text->ScreenBounds();
        EXPECT_EQ(countIn(picture, shown, CriticalRed) > 10, each.critical) << each.name;
        EXPECT_EQ(countIn(picture, shown, ReflectedBlue) > 10, each.reflected) << each.name;
        // Lets this number vanish, so that the next search finds the new one.
        RunSeconds(1);
    }

    // A text that stands in the world shows the same marks from the same pictures.
    const Ref<WorldText> sign = Place("templates/sign", {-2.5f, 2, 0})->GetComponent<WorldText>();
    RunFrames();
    const Picture picture = Screenshot("critical_hit_in_the_world");
    const Vec3 middle = Camera::Main()->WorldToScreenPoint(sign->Position());
    const Rect around{Vec2(middle) - 100.f, Vec2(middle) + 100.f};
    EXPECT_GT(countIn(picture, around, CriticalRed), 10);
}

TEST_F(DamageTest, ADamageAreaReportsOnlyThePlayersUnits) {
    AddFile("templates/area.json",
            R"({ "SphereCollider": { "radius": 2, "isTrigger": true }, "DamageArea": {} })");
    EnterArena();
    Place("templates/area", {30, 0, 0});
    // The enemy stands 1.5 from the centre of an area of radius 2, so it is inside and still goes
    // unreported. The hero, 1 from the centre, is reported once.
    AddEnemy({31.5f, 0, 0});
    RunSeconds(0.2);
    EXPECT_EQ(Logged("hit player"), 0);
    PutHeroAt(Centre + Vec3{29, 0, 0});
    RunSeconds(0.2);
    EXPECT_EQ(Logged("hit player"), 1);
}
