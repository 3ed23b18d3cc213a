#pragma once

#include "game/rpg/enums.h"
#include "game/ui/ui_base.h"

class FightRole;
class FightRoleObj;
class ItemUI_mini;

/// The full list of a fighter's attributes, for a dialog to hold.
class PropertyListUIContent final : public UIBase {
public:
    /// Empty for a type that has no figure to show.
    static std::string PropertyShow(RPG::AttributeType type, float value);

    /// Reads the hero, or a soldier who exists far from the map for as long as the list does.
    void Init(Ref<FightRoleObj> definition);
    /// Adds the rows, so call it once.
    void RefreshView() override;

    void OnDestroy() override;

    Ref<SceneObject> content;
    Ref<ItemUI_mini> itemPrefab;
    /// Those that the unit lacks are left out.
    List<RPG::AttributeType> showTypes;
    Ref<FightRoleObj> obj;
    Ref<FightRole> role;

private:
    /// The value together with what it means at the unit's level.
    std::string Explain(RPG::AttributeType type, float value) const;
};
