/*
 * Sets up fights and equipment in a running game and reads back the numbers. The index that
 * OwnPiece returns is what Wear takes, and StatsOf yields lists that ExpectSameStats can compare.
 * Strike asks the damage formula for a result, while Kill goes straight to OnHurt.
 */
#include "support/game/rpg_fixture.h"

#include <gmock/gmock.h>

#include "engine/content/reflect.h"
#include "game/core/utility.h"
#include "game/rpg/affix.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/armoury.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero_equipment.h"
#include "game/world/squad/team.h"

Ref<Dummy> Dummy::Create() {
    const Ref<SceneObject> body = SceneObject::Create("Dummy");
    body->AddComponent<ActionFSM>();
    const Ref<Dummy> dummy = body->AddComponent<Dummy>();
    dummy->roleAttributes->Item(AttributeType::Miss)->SetBase(0);
    return dummy;
}

// The amount is added, so a hit has to arrive as a negative number: at 100 health, -30 leaves 70.
// The base version is not called, so a hit does no more than this.
void Dummy::OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    lastHit = damage;
    SetCurrentHealth(currentHealth() + damage.Damage);
}

// Handlers aimed at this unit are dropped before the base class tears it down, so the center keeps
// none for a destroyed target.
void Dummy::OnDestroy() {
    AffixHandlerCenter::It()->Proxy.Remove_ByTargetr(this);
    FightRole::OnDestroy();
}

REFLECT(Dummy, FightRole) {}

int RpgTest::OwnPiece(const std::string& saveKey, int baseValue,
                      const List<std::pair<std::string, float>>& affixes) {
    // A saved affix is its position in this pool, so a named affix must be one that the gear can
    // gain.
    const List<Ref<AffixObj>> pool =
        Utility::GetListElements(Gear(saveKey)->CanGainAffixs, &EquipmentAffix::affixObj);
    EquipmentSaveData piece{Armoury::Pieces().Count() + 1, saveKey, baseValue};
    for (const auto& [name, value] : affixes) {
        piece.affixIndexs.push_back(pool.IndexOf(Asset<AffixObj>("affixes/" + name)));
        // Strengths are stored in thousandths: 0.15 becomes 150.
        piece.affixValues.push_back(RoundToInt(value * 1000));
    }
    Armoury::Pieces().push_back(piece);
    Armoury::SavePieces();
    return piece.index;
}

void RpgTest::Wear(EquipmentType type, int index) {
    TheHero()->equipments->UpdateEquipAttribute({type, index});
}

List<Ref<Solider>> RpgTest::Soldiers() {
    return TheHero()->team->roles;
}

Ref<Enemy> RpgTest::SpawnToughRaptor(bool elite) {
    const Ref<Enemy> beast = PlaceEnemy("raptor", TheHero()->Position() + Axis::Forward * 8.f, {}, elite);
    beast->roleAttributes->Item(AttributeType::MaxHp)->SetBase(100'000);
    return beast;
}

List<float> RpgTest::StatsOf(Ref<FightRole> unit) {
    List<float> totals;
    // Walking the reflected enumerators picks up new attributes by itself and keeps the order
    // fixed, which a comparison by position needs.
    for (const auto& [name, number] : TypeOf<AttributeType>().enumerators) {
        const auto type = static_cast<AttributeType>(number);
        if (type != AttributeType::CurrentHp) totals.push_back(unit->Total(type));
    }
    return totals;
}

int RpgTest::Strike(Ref<FightRole> attacker, Ref<FightRole> target, int damage) {
    // Neither an evasion nor a critical hit.
    Random::Force({1, 1});
    return FightRole::DamageCompute(DamageData::Default(damage), attacker, target).Damage;
}

void RpgTest::Kill(Ref<FightRole> unit) {
    // Ten times the base health that SpawnToughRaptor gives, dealt with no attacker.
    unit->OnHurt({}, Axis::Forward, unit->Position(), DamageData::Default(1'000'000));
}

int RpgTest::EffectCount() {
    return AffixHandlerCenter::It()->Node().ChildCount();
}

void ExpectSameStats(const List<float>& actual, const List<float>& expected) {
    // Pointwise also fails when the lengths differ.
    EXPECT_THAT(actual, testing::Pointwise(testing::FloatNear(1e-3f), expected));
}
