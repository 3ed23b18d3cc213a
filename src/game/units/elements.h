#pragma once

#include "game/core/prefab_list.h"
#include "game/units/damage_data.h"

class AffixObj;
class BuffObj;
enum class AttackEleType;

/// A bolt that leaps from a unit that was hit to the enemies around it, hurting each once.
class SkillChainThunder final : public Component {
public:
    /// The first target is where it starts, and takes no damage.
    void Shoot(Ref<FightRole> firstTarget, DamageData damage);
    /// A living enemy within reach that is not yet in the chain, or none.
    Ref<FightRole> RandomTarget() const;

    void OnFrame() override;

    float spreadDistance = 10;
    /// Counts the first target too.
    int maxCount = 5;
    float moveSpeed = 50;
    Color damageColor;
    List<Ref<FightRole>> usedTargets;
    DamageData damageData;
    bool isFinish = false;

private:
    bool TryExtend();
    void Finish();
};

/// What the elements of arrows do. Each `affixObj` is what gives a tower soldier that element.
class EleAttackPitch final : public SingleScriptableObject {
public:
    struct FireAttackData {
        Ref<AffixObj> affixObj;
        Ref<BuffObj> hitedBuff;
        /// The chance of the buff.
        float addBuffRadio = 1;
        int duration = 3;
        /// A share of the shooter's attack.
        float buffValue = 0;
    };

    struct IceAttackData {
        Ref<AffixObj> affixObj;
        Ref<BuffObj> hitedBuff;
        float addBuffRadio = 1;
        int duration = 1;
        float buffValue = 0;
    };

    struct ThunderAttackData {
        Ref<AffixObj> affixObj;
        /// The chance of a chain.
        float radio = 1;
        /// A share of the shooter's attack.
        float damageRadio = 1;
        Ref<SkillChainThunder> prefab;
    };

    /// Rolls the element's chance for one hit at `position`, and lets its effect loose.
    void Apply(AttackEleType element, Ref<FightRole> shooter, Ref<FightRole> victim, Vec3 position) const;

    FireAttackData fire;
    IceAttackData ice;
    ThunderAttackData thunder;
};
