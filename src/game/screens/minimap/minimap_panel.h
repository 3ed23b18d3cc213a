#pragma once

#include "game/save/player_datas.h"
#include "game/ui/popup_panel.h"
#include "game/ui/tab_control.h"

class MiniMapContent;

/// The map screen, from which the player travels. The game is paused while it is open.
class MinimapPanel final : public PopupPanel {
public:
    /// The page whose map the items refer to: the first, from Init on.
    Ref<MiniMapContent> currentMapContent() const { return currentPage; }

    void Init() override;
    void Open(bool refresh) override;
    void Close() override;

    Ref<SceneObject> mapPanel;
    Ref<::TabControl> TabControl;
    /// The pages. They start inactive, since their items need Init to have run.
    List<Ref<MiniMapContent>> miniMapPanels;
    PlayerDatas::MapData mapData;

private:
    Ref<MiniMapContent> currentPage;
};
