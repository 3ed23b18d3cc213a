#pragma once

#include "game/core/utility.h"
#include "game/rpg/enums.h"

class FightRole;

/// A question that is asked about one unit at a time, or about none.
class ConditionBase : public DataAsset {
public:
    virtual int CompareTo(const Object* obj) const;
    /// Makes a row that shows the condition, if it has one.
    virtual Ref<SceneObject> ConditionUI() { return {}; }
    virtual std::string ConditionDesc() const { return "未实现"; }
    virtual bool IsFinish(Ref<FightRole> releaser) const = 0;
    bool IsFinish() const { return IsFinish({}); }

    /// Has the ConditionCenter report every change for the unit, until Dispose.
    void Init(Ref<FightRole> releaser, Handler<bool> onStateChange);
    void Dispose(Ref<FightRole> releaser);
};

/// A condition that looks at the game whenever it is asked.
class JudgeCondition : public ConditionBase {};

/// Compares the unit's health with a fraction of its maximum.
class HealthCondition : public JudgeCondition {
public:
    std::string ConditionDesc() const override;
    bool IsFinish(Ref<FightRole> releaser) const override;

    Utility::ComparisonType comparison{};
    float value = 0;
};

/// Compares the unit's distance from the hero.
class HeroDistanceCondition : public JudgeCondition {
public:
    std::string ConditionDesc() const override;
    bool IsFinish(Ref<FightRole> releaser) const override;

    Utility::ComparisonType comparisonType{};
    float distance = 0;
};

/// Holds while the unit's attack target is of a certain kind.
class AttackTargetIsLimited : public JudgeCondition {
public:
    bool IsFinish(Ref<FightRole> releaser) const override;

    EFTarget limitTargetType{};
};

/// Never holds when asked. The ConditionCenter reports it true from its event until the next game tick.
class TriggerCondition : public ConditionBase {
public:
    static std::string TriggerTypeToString(TriggerType type);

    std::string ConditionDesc() const override { return TriggerTypeToString(triggerType); }
    bool IsFinish(Ref<FightRole> releaser) const override { return false; }

    TriggerType triggerType{};
};

namespace RPG {

/// Joins other conditions. A trigger among them never fires.
class LogicCondition : public ConditionBase {
public:
    enum class Relation { And, Or };

    std::string ConditionDesc() const override;
    bool IsFinish(Ref<FightRole> releaser) const override;

    Relation relation = Relation::And;
    List<Ref<ConditionBase>> allCondition;
};

} // namespace RPG

using RPG::LogicCondition;
