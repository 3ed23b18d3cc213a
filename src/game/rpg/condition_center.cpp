/*
 * Reports to callbacks and events when a watched condition changes. On a game tick, Poll compares
 * a condition's answer with isFinished, the state last reported. Triggers take a second path:
 * OnTrigger reports true at once and sets isFinished, and the next poll finds IsFinish false and
 * reports the end. Both walks run over copies, so a removal made during one is signalled through
 * isRemoved.
 */
#include "game/rpg/condition_center.h"

#include <algorithm>

#include "game/core/startup.h"
#include "game/rpg/condition.h"

namespace {

using Records = List<Shared<ConditionCenter::ConditionData>>;

/// A copy, since callbacks register and remove records while these are walked.
Records NewestFirst(const Records& records) {
    return {records.rbegin(), records.rend()};
}

} // namespace

void ConditionCenter::Init() {
    Startup::It()->GameTickAct.Add(this, &ConditionCenter::UpdateFunc);
}

Shared<ConditionCenter::ConditionData> ConditionCenter::Register(Ref<ConditionBase> conditionBase,
                                                                 Ref<FightRole> releaser,
                                                                 Handler<bool> onStateChange) {
    const auto data =
        MakeShared<ConditionData>(ConditionData{conditionBase, releaser, std::move(onStateChange)});
    Conditions.push_back(data);
    // A trigger stands in both lists: OnTrigger searches this one, and Poll needs the record in
    // Conditions to report false afterwards.
    if (conditionBase.As<TriggerCondition>()) triggerConditions.push_back(data);
    return data;
}

void ConditionCenter::Remove(Ref<ConditionBase> conditionBase, Ref<FightRole> releaser) {
    if (!conditionBase) return;
    // Both lists are searched because Poll and OnTrigger each drop a record without a callback
    // from just one of them.
    for (const Records* records : {&Conditions, &triggerConditions}) {
        for (const auto& data : NewestFirst(*records)) {
            if (data->condition == conditionBase && data->releaser == releaser) Remove(data);
        }
    }
}

void ConditionCenter::Remove(Shared<ConditionData> data) {
    if (!data) return;
    data->isRemoved = true;
    Conditions.Remove(data);
    triggerConditions.Remove(data);
}

void ConditionCenter::OnTrigger(Ref<FightRole> triggerRole, TriggerType triggerType) {
    Records waiting;
    std::copy_if(triggerConditions.begin(), triggerConditions.end(), std::back_inserter(waiting),
                 [&](const Shared<ConditionData>& data) {
                     if (data->releaser != triggerRole) return false;
                     const auto trigger = data->condition.As<TriggerCondition>();
                     return trigger && trigger->triggerType == triggerType;
                 });

    for (const auto& data : NewestFirst(waiting)) {
        // A callback earlier in this walk may have removed the record, which the copy still holds.
        if (data->isRemoved) continue;
        if (!data->onStateChange) {
            triggerConditions.Remove(data);
            continue;
        }
        // The old state is not looked at, so two events within one tick report true twice.
        data->isFinished = true;
        data->onStateChange(true);
        OnConditionFinishedAct.Raise(triggerRole, data->condition);
    }
}

void ConditionCenter::UpdateFunc() {
    for (const auto& data : NewestFirst(Conditions)) {
        if (!data->isRemoved) Poll(data);
    }
}

void ConditionCenter::Poll(const Shared<ConditionData>& data) {
    if (!data->onStateChange) {
        Conditions.Remove(data);
        return;
    }
    if (!data->condition) return;

    const bool holds = data->condition->IsFinish(data->releaser);
    // Answers of false, true, true, false over four ticks give two reports: true at the second and
    // false at the fourth.
    if (holds == data->isFinished) return;
    data->onStateChange(holds);
    data->isFinished = holds;
    (holds ? OnConditionFinishedAct : OnConditionFailedAct).Raise(data->releaser, data->condition);
}
