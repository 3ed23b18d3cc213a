#pragma once

#include "game/core/singleton.h"
#include "game/rpg/enums.h"

class BuffObj;
class FightRole;
class Hero;
class Solider;

/// Starts buffs and ends them when their time is up. Its first use restores the saved packages.
class BuffCenter final : public SingleTonMono<BuffCenter> {
public:
    /// One running buff. A record that never had a unit is a template: it stands for all that the buff names.
    struct BuffData {
        bool IsTemplate() const { return !targetr.IsSet(); }

        Ref<FightRole> releaser;
        Ref<FightRole> targetr;
        Ref<BuffObj> buffObj;
        float value = 0;
        /// The last second of Utility::CurrentTime in which it runs.
        int endTime = 0;
        /// Keeps the record until its end time although it has no unit.
        bool allowTargetIsNull = false;
    };

    /// Returns the new record, or the old one that the buff's add type keeps.
    Shared<BuffData> Add(Ref<FightRole> _releaser, Ref<FightRole> _targetr, Ref<BuffObj> _buff, float value,
                         int endTime);
    /// Ends every buff on the unit.
    void ForceRemove(Ref<FightRole> targetr);

    // These give a newcomer the buffs whose templates reach it.
    void ApplyAllBuff_Hero(Ref<Hero> role);
    void ApplyAllBuff_Soldier(Ref<Solider> role);

    /// False while saved packages are restored, which then leave templates and reach nobody.
    bool isInited = false;
    List<Shared<BuffData>> buffDatas;

protected:
    void Init() override;

private:
    void Update_1();
    void BuffFunc(BuffData& record, bool end);
    void Spread(BuffData& record);
    void EndWhere(const std::function<bool(const BuffData&)>& isOver);
    void ApplyTemplates(Ref<FightRole> role, EFTarget kind);
};
