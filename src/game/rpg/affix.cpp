/*
 * Holds what the kinds of affix share: the visual effect on a unit, the description and the memory
 * kept by unit. The base TakeEffect and DisEffect only create and remove that visual effect; the
 * kinds call them and add their own work. The reflection lists at the end name the stored fields
 * and leave out the running ones.
 */
#include "game/rpg/affix.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/rpg/affix_handler_center.h"
#include "game/ui/tips.h"
#include "game/ui/ui_manager.h"
#include "game/units/fight_role.h"
#include "game/units/rig_helpers.h"

namespace {

constexpr int ChanceText = 230;
constexpr float WarningSeconds = 5;

} // namespace

// Without a prefab the toast is skipped too. The offset is added along the world's axes, not
// turned with the unit.
void AffixObj::TriggerEffectData::Create(Ref<FightRole> targetr) {
    if (!prefabEffect) return;

    const Ref<SceneObject> effect =
        Instantiate(prefabEffect, targetr->Position() + offset, targetr->Rotation());
    effect->SetLocalScale(targetr->Node().LocalScale());
    effect->SetParent(AffixHandlerCenter::It()->Node());
    if (followTarget) {
        // The effect hangs under the center, not the unit, so it needs this to move along, and to
        // go when the unit does.
        const auto follow = effect->AddComponent<PositionConstrain>();
        follow->Target = targetr->Node();
        follow->offset = offset;
        follow->targetNullDestroySelf = true;
    }
    if (showWarningID > 0) {
        UIManager::It()->CreateTipsUI()->Show_dontMove(LanguageConfig::Get(showWarningID), WarningSeconds);
    }

    // An effect with a time is not recorded, so Remove does not cut it short: 2 lasts two seconds
    // even if the affix ends after one.
    if (destroyTime > 0) {
        Destroy(effect, destroyTime);
    } else {
        runtimesDatas.push_back({targetr, effect});
    }
}

void AffixObj::TriggerEffectData::Remove(Ref<FightRole> targetr) {
    // Backwards, since RemoveAt shifts the later entries and a unit can have several.
    for (int i = runtimesDatas.Count() - 1; i >= 0; --i) {
        if (runtimesDatas[i].targetr != targetr) continue;
        Utility::DestroyObjectOf(runtimesDatas[i].go);
        runtimesDatas.RemoveAt(i);
    }
}

int AffixObj::CompareTo(const Object* obj) const {
    const auto* other = dynamic_cast<const AffixObj*>(obj);
    if (!other) return 0;
    return Utility::DefaultCompareTo(*this, other) >= 0 ? 1 : -1;
}

void AffixObj::TakeEffect(Ref<FightRole> releaser, float value) {
    releaserEffect.Create(releaser);
}

void AffixObj::DisEffect(Ref<FightRole> releaser) {
    releaserEffect.Remove(releaser);
}

std::string AffixObj::ShowDesc(const std::string& arg) const {
    return CustomDescID > 0 ? LanguageConfig::Format(CustomDescID, arg) : ProceduralDesc(arg);
}

// A linear search. Entries of gone units are cleared only when a new one is needed, which can move
// the others in memory.
AffixObj::AffixRuntimeData& AffixObj::RuntimeData_AutoCreate(Ref<FightRole> releaser) {
    for (AffixRuntimeData& entry : RuntimeDatas) {
        if (entry.releaser == releaser) return entry;
    }
    // The asset outlives countless enemies and soldiers.
    std::erase_if(RuntimeDatas, [](const AffixRuntimeData& entry) { return entry.releaser.IsGone(); });
    return RuntimeDatas.emplace_back(AffixRuntimeData{releaser});
}

std::string ConditionAffixObj::ProbabilityString() const {
    return Probability >= 1 ? ""
                            : FormatText("({0}%{1})", Probability * 100, LanguageConfig::Get(ChanceText));
}

REFLECT(AffixObj::TriggerEffectData) {
    FIELDS(prefabEffect, offset, followTarget, destroyTime);
    TEXT_ID_FIELDS(showWarningID);
}

REFLECT(AffixObj::AffixValueData) {
    FIELDS(obj, PercentShow, value);
}

REFLECT(AffixObj::AffixValueData_CustomName) {
    TEXT_ID_FIELDS(nameID);
    FIELDS(obj, PercentShow, value);
}

REFLECT(AffixObj, DataAsset) {
    FIELDS(Icon);
    TEXT_ID_FIELDS(CustomDescID);
    FIELDS(IsSpecialAffix, ReleaserType, releaserEffect);
}

REFLECT(ConditionAffixObj, AffixObj) {
    FIELDS(condition, Probability);
}
