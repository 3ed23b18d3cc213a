/*
 * Applies effects to the hero that end after a duration. Affixes are registered at once and taken
 * off by a delayed call, while buffs are handed to BuffCenter together with their end time.
 */
#include "game/world/items/timed_items.h"

#include "engine/content/reflect.h"
#include "game/core/loom.h"
#include "game/core/utility.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/buff_center.h"
#include "game/units/hero/hero.h"

void ItemObj_Affix::AddCount(int) {
    for (const AffixObj::AffixValueData& affix : addAffixs) {
        AffixHandlerCenter::It()->Proxy.Register_ByReleaser(Hero::Instance(), affix.obj, affix.value);
        // Holds its own copy of the affix, so that the removal names the same object and value as
        // the registration, even if the list has changed by then.
        const auto remove = [affix] {
            AffixHandlerCenter::It()->Proxy.Remove_ByReleaser(Hero::Instance(), affix.obj, affix.value);
        };
        Loom::RunInMainThread(remove, duration, false);
    }
}

void ItemObj_Buff::AddCount(int) {
    for (const BuffEffectDataObj::BuffData& buff : buffDatas) {
        Log::Error("ItemObj_Buff:" + Name() + "  add");
        // The end is a point in time, not a length: a grant at 1000 with a duration of 60 passes
        // 1060.
        BuffCenter::It()->Add(Hero::Instance(), nullptr, buff.buffObj, buff.valeuData.value,
                              Utility::CurrentTime() + duration);
    }
}

REFLECT(ItemObj_Affix, ItemObj_Reality) {
    FIELDS(addAffixs, duration);
}

REFLECT(ItemObj_Buff, ItemObj_Reality) {
    FIELDS(buffDatas, duration);
}
