#pragma once

#include "game/core/all_enums.h"
#include "game/ui/ui_base.h"

class PopupPanel;
class RedPoint;

/// A button of the HUD that opens a feature's panel.
class BuildingBtn final : public UIBase {
public:
    void Init(AllEnums::BuildID id);
    /// The first use makes the panel, if content named a template.
    Ref<PopupPanel> FuncPanel();
    void OnClick();

    void OnStart() override { Init(buildID); }

    AllEnums::BuildID buildID{};
    Ref<Button> button;
    /// Optional. Shows the name of the building.
    Ref<Text> titleT;
    /// A template, or a panel that stands in the UI scene.
    Ref<PopupPanel> funcPanelPrefab;
    /// Optional.
    Ref<RedPoint> redPoint;
};

/// A button for a feature that is not open yet.
class Building_NoFinish final : public Component {
public:
    void OnStart() override;

    Ref<Button> button;
};
