#pragma once

#include "game/prelude.h"

/// Decides when an entry of a skill's timeline fires.
class EnemyTriggerBase {
public:
    virtual ~EnemyTriggerBase() = default;
};

/// What an entry of a skill's timeline does.
class EnemyEventBase {
public:
    virtual ~EnemyEventBase() = default;
};
