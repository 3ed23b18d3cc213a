#pragma once

#include "game/prelude.h"
#include "game/rpg/enums.h"

class ConditionBase;
class FightRole;

namespace engine {
class Sprite;
}

/// What an affix or a buff says of itself when neither its kind nor its asset has a description.
inline constexpr const char* MissingEffectDesc = "程序性描述没有定义 需要填自定义描述语言编号";

/// An effect that a unit can be given at some strength. The asset is shared, so what it must remember while
/// it runs is kept by unit. Apply it through the AffixHandlerCenter.
class AffixObj : public DataAsset {
public:
    /// What is shown on a unit while an affix or a buff is on it.
    struct TriggerEffectData {
        struct EffectRuntimeData {
            Ref<FightRole> targetr;
            Ref<SceneObject> go;
        };

        void Create(Ref<FightRole> targetr);
        /// Destroys the objects kept for the unit, even if that is gone.
        void Remove(Ref<FightRole> targetr);

        Ref<SceneObject> prefabEffect;
        Vec3 offset;
        bool followTarget = false;
        /// With 0 or less the object stays until Remove.
        float destroyTime = -1;
        /// The text of a toast that comes with the effect.
        int showWarningID = 0;
        List<EffectRuntimeData> runtimesDatas;
    };

    struct AffixRuntimeData {
        Ref<FightRole> releaser;
        float value = 0;
    };

    /// An affix at a strength.
    struct AffixValueData {
        Ref<AffixObj> obj;
        bool PercentShow = false;
        float value = 0;
    };

    /// The same with a name, for elites and bosses.
    struct AffixValueData_CustomName {
        int nameID = 0;
        Ref<AffixObj> obj;
        bool PercentShow = false;
        float value = 0;
    };

    virtual int CompareTo(const Object* obj) const;
    /// The description for want of a CustomDescID. `arg` is the strength as text.
    virtual std::string ProceduralDesc(const std::string& arg) const { return MissingEffectDesc; }
    virtual void TakeEffect(Ref<FightRole> releaser, float value);
    /// Changes nothing on a unit for which the effect never started.
    virtual void DisEffect(Ref<FightRole> releaser);

    std::string ShowDesc(const std::string& arg) const;

    /// The unit's entry, which starts at 0. The reference is good until the next call.
    AffixRuntimeData& RuntimeData_AutoCreate(Ref<FightRole> releaser);

    Ref<Sprite> Icon;
    int CustomDescID = 0;
    /// A piece of equipment has at most one such affix.
    bool IsSpecialAffix = false;
    /// The units that get the affix when it is applied by releaser.
    EFTarget ReleaserType{};
    List<AffixRuntimeData> RuntimeDatas;
    TriggerEffectData releaserEffect;
};

namespace RPG {

/// The base of every affix that can be registered. With a condition it is on only while that holds.
class ConditionAffixObj : public AffixObj {
public:
    virtual bool HasCondition() const { return true; }
    /// "(30% chance)", or nothing for a certainty.
    std::string ProbabilityString() const;

    Ref<ConditionBase> condition;
    /// Rolled each time the condition becomes true.
    float Probability = 1;
};

} // namespace RPG

using RPG::ConditionAffixObj;
