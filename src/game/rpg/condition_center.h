#pragma once

#include "game/core/singleton.h"
#include "game/rpg/enums.h"

class ConditionBase;
class FightRole;

/// Watches conditions for those who registered them, and reports each change.
class ConditionCenter final : public SingleTon<ConditionCenter> {
public:
    /// One condition, watched for one unit.
    struct ConditionData {
        Ref<ConditionBase> condition;
        Ref<FightRole> releaser;
        Handler<bool> onStateChange;
        /// The state last reported.
        bool isFinished = false;
        /// Tells a walk that is under way to pass this record by.
        bool isRemoved = false;
    };

    /// The first report comes at the next game tick, if the condition holds then.
    Shared<ConditionData> Register(Ref<ConditionBase> conditionBase, Ref<FightRole> releaser,
                                   Handler<bool> onStateChange);
    /// Removes every record of the pair.
    void Remove(Ref<ConditionBase> conditionBase, Ref<FightRole> releaser);
    void Remove(Shared<ConditionData> data);

    /// Makes the unit's trigger conditions of that type true until the next game tick.
    void OnTrigger(Ref<FightRole> triggerRole, TriggerType triggerType);

    Event<Ref<FightRole>, Ref<ConditionBase>> OnConditionFinishedAct;
    Event<Ref<FightRole>, Ref<ConditionBase>> OnConditionFailedAct;

protected:
    void Init() override;

private:
    void UpdateFunc();
    void Poll(const Shared<ConditionData>& data);

    /// Those of Conditions that wait for an event.
    List<Shared<ConditionData>> triggerConditions;
    List<Shared<ConditionData>> Conditions;
};
