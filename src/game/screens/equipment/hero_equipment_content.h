#pragma once

#include "game/rpg/equipment_save_data.h"
#include "game/ui/tab_control.h"

namespace RPG {
class EquipmentObj;
}

/// A strip of tabs, one for each piece that the player owns, above the name of the selected one.
class HeroEquipmentContent final : public UIBase {
public:
    struct HeadUI {
        Ref<SceneObject> go;
        Ref<Image> icon;
        Ref<RPG::EquipmentObj> data;
        EquipmentSaveData saveData;
    };

    void Init();
    void Open();
    void RefreshView() override;

    /// A tab, whose child 1 is the icon.
    Ref<SceneObject> headUIPrefab;
    Ref<SceneObject> headUIContent;
    Ref<TabControl> headTabControl;
    Ref<Text> nameT;
    // Room for an upgrade view. Nothing fills these.
    Ref<SceneObject> UpgradeContent;
    Ref<SceneObject> basePropertyUI;
    Ref<SceneObject> addPropertyUI;
    List<HeadUI> headUIs;
    HeadUI currentShow;
};
