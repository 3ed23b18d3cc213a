#include "game/units/spells/skill_obj.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/save/player_datas.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/hud/spell_bar.h"
#include "game/ui/ui_manager.h"

void SkillObj::AddCount(int count) {
    PlayerDatas::It().SpellCounts->Set(saveKey, SaturatingAdd(GetSaveCount(), count));
    // A grant may come before the UI, whose buttons then read their counts when they start.
    if (const Ref<UIManager> ui = UIManager::It())
        ui->GameControllPanel->gamingSpellContent->UpdateCount(this);
}

int SkillObj::GetSaveCount() {
    return PlayerDatas::It().SpellCounts->Get(saveKey);
}

REFLECT(SkillObj, ItemObj_Reality) {
    TEXT_ID_FIELDS(descID);
}
