/*
 * Runs timelines, whose entries each join a trigger to an event that acts on an enemy. Arming
 * passes from the entry to its trigger; firing comes back from the trigger to the entry, which
 * runs the event. Named events take a detour through a table for each enemy, which
 * EnemyEventCenter makes and finds.
 */
#include "game/units/enemy/skills/timeline.h"

#include "engine/content/reflect.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"

// Entries

Shared<EnemyEData> EnemyEData::Make(Shared<EnemyTriggerBase> trigger, Shared<EnemyEventBase> event) {
    const auto entry = MakeShared<EnemyEData>();
    entry->eTrigger.value = std::move(trigger);
    entry->eEvent.value = std::move(event);
    return entry;
}

void EnemyEData::Rigister(Ref<Enemy> owner) {
    // Set before the trigger is armed, because hit and custom triggers read the enemy from the
    // entry.
    enemy = owner;
    eTrigger.value->Register(shared_from_this());
}

void EnemyEData::Stop() {
    // The trigger goes first, so that it cannot start the event again once that has been stopped.
    eTrigger.value->DisRegister();
    eEvent.value->Stop();
}

void EnemyEData::Fire() {
    // Without `firing`, an event that sets off its own trigger, such as a hit entry whose event
    // hits again, would recurse without end.
    if (!enemy || firing) return;
    firing = true;
    Guard(enemy, [this] { eEvent.value->Excute(enemy); });
    firing = false;
}

void RegisterEntries(const List<Shared<EnemyEData>>& entries, Ref<Enemy> enemy) {
    for (const Shared<EnemyEData>& entry : entries) entry->Rigister(enemy);
}

void StopEntries(const List<Shared<EnemyEData>>& entries) {
    for (const Shared<EnemyEData>& entry : entries) entry->Stop();
}

// Triggers

void EnemyTriggerBase::Trigger() {
    // A table can keep a trigger alive after its entry is gone. Such a trigger does nothing.
    if (const auto entry = enemyData.lock()) entry->Fire();
}

Ref<Enemy> EnemyTriggerBase::ArmedEnemy() const {
    const auto entry = enemyData.lock();
    if (!entry) return {};
    if (!entry->enemy) Log::Error("A timeline trigger cannot be disarmed: its enemy is destroyed");
    return entry->enemy;
}

void TimeTrigger::Register(Shared<EnemyEData> entry) {
    EnemyTriggerBase::Register(entry);
    // The routine runs on the UI manager and not on the enemy, so it can outlast the enemy. Fire
    // then finds none and returns.
    routine = UIManager::It()->StartRoutine(FireLater());
}

Routine TimeTrigger::FireLater() {
    co_await Seconds(static_cast<float>(time));
    Trigger();
}

void HitedTrigger::Register(Shared<EnemyEData> entry) {
    EnemyTriggerBase::Register(entry);
    entry->enemy->OnHited.Add(this, &HitedTrigger::Trigger);
}

void HitedTrigger::DisRegister() {
    if (const Ref<Enemy> enemy = ArmedEnemy()) enemy->OnHited.Remove(this, &HitedTrigger::Trigger);
}

void CustomTrigger::Register(Shared<EnemyEData> entry) {
    EnemyTriggerBase::Register(entry);
    const Shared<EnemyCustomEventProxy> proxy = EnemyEventCenter::It().GetProxy(entry->enemy);
    // Remembers the table it joined, so that DisRegister can leave that same one without a lookup.
    eventProxy = proxy;
    proxy->Add(customName, shared_from_this());
}

void CustomTrigger::DisRegister() {
    if (!ArmedEnemy()) return;
    if (const auto proxy = eventProxy.lock()) proxy->Remove(customName, shared_from_this());
}

// Custom events

void EnemyCustomEventProxy::Add(const std::string& customEventName, Shared<EnemyTriggerBase> trigger) {
    // Duplicates are kept: a trigger armed twice under a name fires twice and has to be removed
    // twice.
    events[customEventName].push_back(std::move(trigger));
}

void EnemyCustomEventProxy::Remove(const std::string& customEventName,
                                   const Shared<EnemyTriggerBase>& trigger) {
    if (auto* triggers = events.Find(customEventName)) triggers->Remove(trigger);
}

void EnemyCustomEventProxy::Trigger(const std::string& customEventName) {
    const auto* triggers = events.Find(customEventName);
    // By index, since an event may arm or disarm triggers of this name.
    for (int i = 0; triggers && i < triggers->Count(); ++i) {
        // This copy keeps the trigger alive while it runs, even if its event removes it from the
        // list.
        const Shared<EnemyTriggerBase> trigger = (*triggers)[i];
        trigger->Trigger();
    }
}

Shared<EnemyCustomEventProxy> EnemyEventCenter::GetProxy(Ref<Enemy> enemy) {
    // Going backward, a removal shifts only entries that were already visited: without entry 1 of
    // three, entry 2 moves to 1. The search stops at the match, so older entries of destroyed
    // enemies may remain for a later call.
    for (int i = datas.Count() - 1; i >= 0; --i) {
        if (!datas[i].target) {
            datas.RemoveAt(i);
        } else if (datas[i].target == enemy) {
            return datas[i].proxy;
        }
    }
    datas.push_back({enemy, MakeShared<EnemyCustomEventProxy>(enemy)});
    return datas.back().proxy;
}

REFLECT(EnemyTriggerBase) {}

REFLECT(TimeTrigger, EnemyTriggerBase) {
    FIELDS(time);
}

REFLECT(HitedTrigger, EnemyTriggerBase) {}

REFLECT(CustomTrigger, EnemyTriggerBase) {
    FIELDS(customName);
}

REFLECT(EnemyEventBase) {}

REFLECT_HOLDER(EnemyTrigger);
REFLECT_HOLDER(EnemyEvent);

// Only the trigger and the event are listed; `enemy` and `firing` are set at run time.
REFLECT(EnemyEData) {
    FIELDS(eTrigger, eEvent);
}
