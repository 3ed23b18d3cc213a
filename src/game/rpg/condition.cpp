/*
 * Answers whether a condition holds for a unit and words the conditions for display. The judging
 * kinds read the game afresh on each call and keep no result, while LogicCondition asks its parts
 * and combines their answers, so it can nest. Init hands a condition to the ConditionCenter, which
 * then does the asking; the condition itself stores no unit. The pair of condition and unit is
 * therefore what Dispose needs to end the watch.
 */
#include "game/rpg/condition.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/rpg/condition_center.h"
#include "game/rpg/rpg_helper.h"
#include "game/units/hero/hero.h"

namespace {

constexpr int HeroDistanceText = 222;
constexpr int HealthText = 223;

} // namespace

int ConditionBase::CompareTo(const Object* obj) const {
    return Utility::DefaultCompareTo(*this, obj);
}

void ConditionBase::Init(Ref<FightRole> releaser, Handler<bool> onStateChange) {
    // The returned record is dropped, so Dispose finds it again by the pair. Two Inits with one
    // pair make two records, and a single Dispose ends both.
    ConditionCenter::It().Register(this, releaser, std::move(onStateChange));
}

void ConditionBase::Dispose(Ref<FightRole> releaser) {
    ConditionCenter::It().Remove(this, releaser);
}

std::string HealthCondition::ConditionDesc() const {
    return LanguageConfig::Format(HealthText, Utility::ComparisonToString(comparison),
                                  RPGHelper::ValueToString(ValueType::percent, value, false));
}

bool HealthCondition::IsFinish(Ref<FightRole> releaser) const {
    // An empty unit gives false for every comparison, "less than" included. With value 0.3 and a
    // maximum of 200, health is compared with 60.
    return releaser && Utility::Comparison(static_cast<float>(releaser->currentHealth()),
                                           releaser->Total(AttributeType::MaxHp) * value, comparison);
}

std::string HeroDistanceCondition::ConditionDesc() const {
    return LanguageConfig::Format(HeroDistanceText, Utility::ComparisonToString(comparisonType), distance);
}

bool HeroDistanceCondition::IsFinish(Ref<FightRole> releaser) const {
    return releaser && Utility::Comparison(Distance(releaser->Position(), Hero::GetHeroPosition()), distance,
                                           comparisonType);
}

bool AttackTargetIsLimited::IsFinish(Ref<FightRole> releaser) const {
    if (!releaser) return false;
    const List<Ref<FightRole>> targets = releaser->GetTargets(EFTarget::attackTarget);
    // The first target alone is judged, and having none gives false whatever the limit is.
    return !targets.empty() && RPGHelper::TargetIsTargetType(releaser, targets.front(), limitTargetType);
}

std::string TriggerCondition::TriggerTypeToString(TriggerType type) {
    switch (type) {
        case TriggerType::KillEnemyed: return LanguageConfig::Get(216);
        case TriggerType::KillEliteEnemyed: return LanguageConfig::Get(217);
        case TriggerType::KillBossed: return LanguageConfig::Get(218);
        case TriggerType::Missing: return LanguageConfig::Get(214);
        case TriggerType::Criting: return LanguageConfig::Get(215);
        case TriggerType::Death: return LanguageConfig::Get(213);
    }
    return {};
}

std::string LogicCondition::ConditionDesc() const {
    const char* joiningWord = relation == Relation::And ? "并且" : relation == Relation::Or ? "或者" : "";
    return Join(Utility::GetListElements(allCondition, &ConditionBase::ConditionDesc), joiningWord);
}

bool LogicCondition::IsFinish(Ref<FightRole> releaser) const {
    const auto holds = [&](Ref<ConditionBase> part) { return part->IsFinish(releaser); };
    switch (relation) {
        // An And without parts holds, while an Or without parts does not. Both stop at the first
        // part that settles the result, and a TriggerCondition, which answers false, settles an
        // And.
        case Relation::And: return std::all_of(allCondition.begin(), allCondition.end(), holds);
        case Relation::Or: return std::any_of(allCondition.begin(), allCondition.end(), holds);
    }
    return false;
}

REFLECT(ConditionBase, DataAsset) {}

REFLECT(JudgeCondition, ConditionBase) {}

REFLECT(HealthCondition, JudgeCondition) {
    FIELDS(comparison, value);
}

REFLECT(HeroDistanceCondition, JudgeCondition) {
    FIELDS(comparisonType, distance);
}

REFLECT(AttackTargetIsLimited, JudgeCondition) {
    FIELDS(limitTargetType);
}

REFLECT(TriggerCondition, ConditionBase) {
    FIELDS(triggerType);
}

REFLECT_ENUM(LogicCondition::Relation, And, Or);

REFLECT(LogicCondition, ConditionBase) {
    FIELDS(relation, allCondition);
}
