#pragma once

#include "game/core/generic.h"

class FightRole;

/// The vocabulary for events that a designer could attach to the stages of an affix. No affix has any yet.
class ConditionAffixEvents {
public:
    enum class TriggerType { OnStart, OnTakeEffect, OnDisEffect, OnEnd };
    enum class TargetType { Releaser, Targetr };
    enum class FuncType {};

    class AffixEvent {
    public:
        virtual ~AffixEvent() = default;

        virtual void Excute(Ref<FightRole> releaser, Ref<FightRole> targetr) {}
        virtual void Stop() {}
    };

    struct AffixEventContent : Varn::Generic<AffixEvent> {};
};
