#pragma once

#include "game/prelude.h"

class EnemyEventBase;
class EnemyTriggerBase;

/// Pairs of a trigger and an event, held directly instead of through holders.
class SerializedSkillActions final : public Component {
public:
    struct Skill_Action {
        Shared<EnemyTriggerBase> eTrigger;
        Shared<EnemyEventBase> eEvent;
    };

    List<Skill_Action> enemyEDatas;
};
