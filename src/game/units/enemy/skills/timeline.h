#pragma once

// A skill's timeline is a list of entries, each of which binds a trigger to an event. The component that owns
// the list arms it when its behaviour begins and stops it when that ends.

#include <memory>

#include "game/core/generic.h"
#include "game/core/singleton.h"

class Enemy;
class EnemyCustomEventProxy;
class EnemyEData;

/// Decides when an entry of a timeline fires. Each DisRegister undoes one Register.
class EnemyTriggerBase : public std::enable_shared_from_this<EnemyTriggerBase> {
public:
    virtual ~EnemyTriggerBase() = default;

    virtual void Register(Shared<EnemyEData> entry) { enemyData = entry; }
    virtual void DisRegister() {}
    /// Runs the entry's event.
    void Trigger();

protected:
    /// The enemy to disarm on. Empty when the trigger was never armed, and, with a log line, when that enemy
    /// is gone.
    Ref<Enemy> ArmedEnemy() const;

private:
    /// The entry owns its trigger.
    std::weak_ptr<EnemyEData> enemyData;
};

/// What an entry of a timeline does.
class EnemyEventBase : public std::enable_shared_from_this<EnemyEventBase> {
public:
    virtual ~EnemyEventBase() = default;

    virtual void Excute(Ref<Enemy> role) { Role = role; }
    /// Ends whatever the event has left running. Harmless when it never ran.
    virtual void Stop() {}

    /// The enemy it ran for last.
    Ref<Enemy> Role;
};

struct EnemyTrigger : Varn::Generic<EnemyTriggerBase> {};
struct EnemyEvent : Varn::Generic<EnemyEventBase> {};

/// One entry of a timeline.
class EnemyEData : public std::enable_shared_from_this<EnemyEData> {
public:
    static Shared<EnemyEData> Make(Shared<EnemyTriggerBase> trigger, Shared<EnemyEventBase> event);

    /// Arms the trigger, once more if it is armed already.
    void Rigister(Ref<Enemy> owner);
    void Stop();
    /// Does nothing when the enemy is gone, or from inside the entry's own event.
    void Fire();

    EnemyTrigger eTrigger;
    EnemyEvent eEvent;
    /// The enemy of the latest registration.
    Ref<Enemy> enemy;

private:
    bool firing = false;
};

void RegisterEntries(const List<Shared<EnemyEData>>& entries, Ref<Enemy> enemy);
void StopEntries(const List<Shared<EnemyEData>>& entries);

/// Fires once, some time after it was armed. Of several armings, only the newest can be undone.
class TimeTrigger final : public EnemyTriggerBase {
public:
    void Register(Shared<EnemyEData> entry) override;
    void DisRegister() override { routine.Stop(); }

    double time = 0;

private:
    Routine FireLater();

    Task routine;
};

/// Fires whenever one of the enemy's attacks reaches somebody.
class HitedTrigger final : public EnemyTriggerBase {
public:
    void Register(Shared<EnemyEData> entry) override;
    void DisRegister() override;
};

/// Fires whenever its name is raised for the enemy.
class CustomTrigger final : public EnemyTriggerBase {
public:
    void Register(Shared<EnemyEData> entry) override;
    void DisRegister() override;

    std::string customName;

private:
    /// The table holds its triggers.
    std::weak_ptr<EnemyCustomEventProxy> eventProxy;
};

/// The custom triggers that are armed on one enemy, by name.
class EnemyCustomEventProxy {
public:
    explicit EnemyCustomEventProxy(Ref<::Enemy> owner) : Enemy(owner) {}

    void Add(const std::string& customEventName, Shared<EnemyTriggerBase> trigger);
    /// Removes the first occurrence.
    void Remove(const std::string& customEventName, const Shared<EnemyTriggerBase>& trigger);
    /// A trigger that is added meanwhile fires too.
    void Trigger(const std::string& customEventName);

    Dictionary<std::string, List<Shared<EnemyTriggerBase>>> events;
    Ref<::Enemy> Enemy;
};

/// Keeps the custom-event table of each enemy that uses one.
class EnemyEventCenter final : public SingleTon<EnemyEventCenter> {
public:
    struct Data {
        Ref<Enemy> target;
        Shared<EnemyCustomEventProxy> proxy;
    };

    /// Makes the table on first use, and drops those of destroyed enemies that it comes across.
    Shared<EnemyCustomEventProxy> GetProxy(Ref<Enemy> enemy);

    List<Data> datas;
};
