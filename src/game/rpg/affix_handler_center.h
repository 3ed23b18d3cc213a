#pragma once

#include "game/core/singleton.h"
#include "game/rpg/condition_center.h"

class AffixObj;
class FightRole;

namespace RPG {

class ConditionAffixObj;

/// Knows which unit has which affix at what strength, and switches the effects on and off. Its object
/// outlives the maps and is the parent of all visual effects of affixes and buffs.
class AffixHandlerCenter final : public SingleTonMono<AffixHandlerCenter> {
public:
    /// One affix on one unit, at the sum of the strengths given.
    struct AffixData {
        Ref<FightRole> targetr;
        Ref<ConditionAffixObj> obj;
        float value = 0;
        Shared<ConditionCenter::ConditionData> ConditionData;
        /// Whether the effect has started and not ended since.
        bool isOn = false;
    };

    /// Applies affixes on behalf of a releaser, to all the units that each affix names.
    class AffixHandleProxy {
    public:
        struct Data {
            Ref<FightRole> releaser;
            Ref<AffixObj> obj;
            float value = 0;
        };

        void Register_ByReleaser(Ref<FightRole> releaser, Ref<AffixObj> affixObj, float value);
        /// Takes the value that was registered.
        void Remove_ByReleaser(Ref<FightRole> releaser, Ref<AffixObj> affixObj, float value);
        void Register_ByTatgetr(Ref<FightRole> targetr, Ref<AffixObj> affixObj, float value);
        void Remove_ByTargetr(Ref<FightRole> targetr);

        /// The total that each releaser has applied of each affix, from which a new soldier catches up.
        /// Walk a copy while registering.
        List<Data> ReleaserDatas;

    private:
        int IndexOf(Ref<FightRole> releaser, Ref<AffixObj> affixObj) const;
    };

    /// Adds to the strength that the unit has already. The affix must be a ConditionAffixObj.
    void Register(Ref<FightRole> targetr, Ref<AffixObj> affixObj, float value);
    /// Whatever remains, even below zero, is registered anew.
    void Remove(Ref<FightRole> targetr, Ref<AffixObj> affixObj, float value);
    /// Ends every affix of the unit.
    void Remove(Ref<FightRole> targetr);

    AffixHandleProxy Proxy;
    List<Shared<AffixData>> affixDatas;

protected:
    void Init() override;

private:
    Shared<AffixData> Find(Ref<FightRole> targetr, Ref<AffixObj> affixObj) const;
    void Drop(Shared<AffixData> data);
};

} // namespace RPG

using RPG::AffixHandlerCenter;
