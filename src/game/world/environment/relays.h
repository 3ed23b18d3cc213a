#pragma once

// Components that turn what happens to an object into events that content can wire.

#include "game/prelude.h"

namespace engine {
class BoxCollider;
}

/// Relays the life of its object.
class Map_Event final : public Component {
public:
    void OnCreate() override { OnCreateEvent.Raise(); }
    void OnEnable() override { OnEnableEvent.Raise(); }
    void OnDisable() override { OnDisableEvent.Raise(); }
    void OnStart() override { OnStartEvent.Raise(); }
    void OnFrame() override { OnFrameEvent.Raise(); }
    void OnDestroy() override { OnDestroyEvent.Raise(); }

    WiredEvent<> OnCreateEvent;
    WiredEvent<> OnEnableEvent;
    WiredEvent<> OnDisableEvent;
    WiredEvent<> OnStartEvent;
    WiredEvent<> OnFrameEvent;
    WiredEvent<> OnDestroyEvent;
};

namespace Kv {

using OnTriggerEvent = WiredEvent<Ref<Collider>>;

/// Relays the contacts of its trigger.
class OnTriggerMono : public Component {
public:
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerStay(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;

    OnTriggerEvent OnEnterEvent;
    OnTriggerEvent OnStayEvent;
    OnTriggerEvent OnExitEvent;

protected:
    virtual bool IsTarget(Ref<Collider> other) const { return true; }
};

} // namespace Kv

/// Relays the contacts of one kind of unit only.
class OnTriggerMono_SelectType final : public Kv::OnTriggerMono {
public:
    enum class RoleType { Hero };

    RoleType roleType = RoleType::Hero;

protected:
    bool IsTarget(Ref<Collider> other) const override;
};

/// A pressure plate: it is on while something solid that is not its own lies in its box.
class Switcher final : public Component {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    /// Shows the text as a tip, unless the game is loading.
    void ShowTips(int key);

    void OnFrame() override;

    WiredEvent<> OnSwitcherOn;
    WiredEvent<> OnSwitcherOff;
    /// How many of its own colliders lie in the box.
    int SelfColliderCount = 1;
    bool _isOn = false;
    Ref<BoxCollider> DetectedArea;
    /// What was in the box at the last look, as far as it is counted.
    List<Ref<Collider>> temps;
};
