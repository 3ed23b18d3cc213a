/*
 * Makes a tab for each owned piece that has a definition and shows the name belonging to the tab
 * last switched to. Init must run once, before Open, because it appends to headUIs without
 * clearing it.
 */
#include "game/screens/equipment/hero_equipment_content.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/rpg/armoury.h"
#include "game/rpg/equipment_obj.h"

void HeroEquipmentContent::Init() {
    for (const EquipmentSaveData& record : Armoury::Pieces()) {
        const Ref<EquipmentObj> kind = EquipmentObj::Find(record.objSaveKey);
        if (!kind) continue;
        const Ref<SceneObject> head = Instantiate(headUIPrefab, headUIContent);
        head->SetActive(true);
        const Ref<Image> icon = head->Child(1)->GetComponent<Image>();
        icon->sprite = kind->Icon;
        headUIs.push_back({head, icon, kind, record});
    }

    headTabControl->Initialize(true);
    // Tabs and headUIs grow together, so a tab's number indexes the list. If the second of three
    // records has no definition, tab 1 stands for the third record.
    headTabControl->OnTabChange.Add(this, [this](int previous, int next) {
        currentShow = headUIs[next];
        RefreshView();
    });
}

void HeroEquipmentContent::Open() {
    headTabControl->SetTabOn(0, true);
    SetActive(true);
}

void HeroEquipmentContent::RefreshView() {
    // There is no data until a tab change has filled currentShow.
    if (currentShow.data) nameT->SetText(LanguageConfig::Get(currentShow.data->nameID));
}

REFLECT(HeroEquipmentContent, UIBase) {
    FIELDS(headUIPrefab, headUIContent, headTabControl, nameT, UpgradeContent, basePropertyUI, addPropertyUI);
    METHODS(Init, Open);
}
