#pragma once

#include "game/core/all_enums.h"
#include "game/prelude.h"

class PopupPanel;

/// A building of the tribe as it stands in the world, usually under its ruin. Walking into it opens its
/// panel.
class BuildingModel final : public Component {
public:
    /// The first building of each kind on the loaded map.
    static inline PerRun<Dictionary<AllEnums::BuildID, Ref<BuildingModel>>> RModels;

    /// Empty when the map has no such building.
    static Ref<BuildingModel> Find(AllEnums::BuildID buildID);
    /// Draws the guide line from the hero to that building. False when the map has none.
    static bool GuideHeroTo(AllEnums::BuildID buildID, float hideDistance = 3);

    /// The first use makes the panel, unless the UI already holds one of its class.
    Ref<PopupPanel> FuncPanel();
    /// Opens the panel, unless the building is still a ruin.
    void OnClick();
    /// Shows the player that the kind has become available, once in the life of an installation.
    Task OnUnlockAction();

    void OnCreate() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    Ref<PopupPanel> funcPanelPrefab;
    AllEnums::BuildID buildID{};
    Ref<PopupPanel> popupPanel;

private:
    void Init(AllEnums::BuildID id);
    bool IsRuin() const;
    void OnRuinRepaired() const;
};
