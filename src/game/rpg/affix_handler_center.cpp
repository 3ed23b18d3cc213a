/*
 * Keeps a record for each pair of unit and affix, and starts or ends its effect. Register adds to
 * a known record or makes a new one, which starts at once without a condition and otherwise when
 * ConditionCenter reports that the condition holds. Removals go through Drop. The proxy turns a
 * releaser into the units that the affix names, and keeps the totals by releaser.
 */
#include "game/rpg/affix_handler_center.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "game/rpg/affix.h"
#include "game/rpg/condition.h"
#include "game/units/fight_role.h"

namespace RPG {
namespace {

using AffixData = AffixHandlerCenter::AffixData;

/// Sums of strengths do not come back to zero exactly.
bool IsNothing(float value) {
    return std::abs(value) < 1e-4f;
}

void SwitchOn(AffixData& data) {
    data.isOn = true;
    data.obj->TakeEffect(data.targetr, data.value);
}

// Does not ask whether the effect is on, so DisEffect must bear a call without a start, as when
// Drop ends an affix whose condition never held.
void SwitchOff(AffixData& data) {
    data.isOn = false;
    data.obj->DisEffect(data.targetr);
}

// With a Probability of 0.3 a roll of 0.25 starts the effect, while 0.7 leaves it off until the
// condition becomes true again.
void OnConditionChanged(AffixData& data, bool holds) {
    if (!holds) {
        SwitchOff(data);
    } else if (data.obj->Probability >= 1 || Random::Value() <= data.obj->Probability) {
        SwitchOn(data);
    }
}

/// An effect that is on starts over at the new strength, without another roll.
void Strengthen(AffixData& data, float value) {
    const bool applies = !data.obj->condition || data.obj->condition->IsFinish(data.targetr);
    // Read before SwitchOff clears isOn. Adding 0.5 to 0.25 ends a running effect and starts it at
    // 0.75; while the condition does not hold, just the sum grows.
    const bool restart = applies && data.isOn;
    if (applies) SwitchOff(data);
    data.value += value;
    if (restart) SwitchOn(data);
}

} // namespace

void AffixHandlerCenter::Init() {
    Scenes::KeepAcrossLoads(Node());
}

void AffixHandlerCenter::Register(Ref<FightRole> targetr, Ref<AffixObj> affixObj, float value) {
    if (const Shared<AffixData> known = Find(targetr, affixObj)) {
        Strengthen(*known, value);
        return;
    }

    const auto data = MakeShared<AffixData>(AffixData{targetr, affixObj.As<ConditionAffixObj>(), value});
    if (data->obj->condition) {
        // The callback must not own the record, which owns the callback.
        const std::weak_ptr<AffixData> watched = data;
        data->ConditionData =
            ConditionCenter::It().Register(data->obj->condition, targetr, [watched](bool holds) {
                if (const auto running = watched.lock()) OnConditionChanged(*running, holds);
            });
    } else {
        SwitchOn(*data);
    }
    affixDatas.push_back(data);
}

void AffixHandlerCenter::Remove(Ref<FightRole> targetr, Ref<AffixObj> affixObj, float value) {
    const Shared<AffixData> data = Find(targetr, affixObj);
    if (!data) return;
    // The local Shared keeps the value readable after the record has left the list. Taking 0.25
    // from 0.75 drops the record and registers 0.5 as a new one, with its condition set up again.
    Drop(data);
    const float remainder = data->value - value;
    if (!IsNothing(remainder)) Register(targetr, affixObj, remainder);
}

// Ending one affix can remove others and register remainders, so each search starts afresh.
void AffixHandlerCenter::Remove(Ref<FightRole> targetr) {
    const auto isOnUnit = [&](const Shared<AffixData>& data) { return data->targetr == targetr; };
    while (true) {
        // From the back, since a record joins the list after its effect has started: an affix
        // without a condition that registers others comes up before the ones it added, and takes
        // them back itself.
        const auto newest = std::find_if(affixDatas.rbegin(), affixDatas.rend(), isOnUnit);
        if (newest == affixDatas.rend()) return;
        Drop(*newest);
    }
}

Shared<AffixData> AffixHandlerCenter::Find(Ref<FightRole> targetr, Ref<AffixObj> affixObj) const {
    for (const Shared<AffixData>& data : affixDatas) {
        if (data->targetr == targetr && data->obj == affixObj) return data;
    }
    return {};
}

// Taken by value, because the list may let go of its own Shared while SwitchOff runs.
void AffixHandlerCenter::Drop(Shared<AffixData> data) {
    SwitchOff(*data);
    if (data->ConditionData) ConditionCenter::It().Remove(data->ConditionData);
    affixDatas.Remove(data);
}

void AffixHandlerCenter::AffixHandleProxy::Register_ByReleaser(Ref<FightRole> releaser,
                                                               Ref<AffixObj> affixObj, float value) {
    for (const Ref<FightRole>& unit : releaser->GetTargets(affixObj->ReleaserType)) {
        It()->Register(unit, affixObj, value);
    }
    // Looked up after the loop, as an affix that starts there can use the proxy too and change the
    // list.
    if (const int index = IndexOf(releaser, affixObj); index >= 0) {
        ReleaserDatas[index].value += value;
    } else {
        ReleaserDatas.push_back({releaser, affixObj, value});
    }
}

void AffixHandlerCenter::AffixHandleProxy::Remove_ByReleaser(Ref<FightRole> releaser, Ref<AffixObj> affixObj,
                                                             float value) {
    if (releaser) {
        for (const Ref<FightRole>& unit : releaser->GetTargets(affixObj->ReleaserType)) {
            It()->Remove(unit, affixObj, value);
        }
    }
    const int index = IndexOf(releaser, affixObj);
    if (index < 0) return;
    ReleaserDatas[index].value -= value;
    if (IsNothing(ReleaserDatas[index].value)) ReleaserDatas.RemoveAt(index);
}

// Leaves no entry in ReleaserDatas, so this is not part of what a new soldier catches up on.
void AffixHandlerCenter::AffixHandleProxy::Register_ByTatgetr(Ref<FightRole> targetr, Ref<AffixObj> affixObj,
                                                              float value) {
    It()->Register(targetr, affixObj, value);
}

void AffixHandlerCenter::AffixHandleProxy::Remove_ByTargetr(Ref<FightRole> targetr) {
    It()->Remove(targetr);
}

int AffixHandlerCenter::AffixHandleProxy::IndexOf(Ref<FightRole> releaser, Ref<AffixObj> affixObj) const {
    for (int i = 0; i < ReleaserDatas.Count(); ++i) {
        if (ReleaserDatas[i].releaser == releaser && ReleaserDatas[i].obj == affixObj) return i;
    }
    return -1;
}

} // namespace RPG

REFLECT(AffixHandlerCenter, Component) {}
