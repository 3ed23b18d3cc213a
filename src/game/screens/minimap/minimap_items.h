#pragma once

#include "game/prelude.h"

class MinimapPanel;
class ResourceBuildingObj;

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
} // namespace engine

/// The page of one map.
class MiniMapContent final : public Component {
public:
    void Init() {}
    void Open(bool refresh);
    /// Takes the hero and the squad to a point of the current map, behind the loading screen.
    void TeamToTransport(int transportIndex);

    std::string sceneName;
};

/// The base of what lies on a page.
class MiniMap_ItemBase : public Component {
public:
    Ref<MinimapPanel> RootPanel() const { return rootPanel; }

    void OnCreate() override;

private:
    Ref<MinimapPanel> rootPanel;
};

/// A transport point on the map, to which a press travels once it is opened.
class MiniMap_TransportItem final : public MiniMap_ItemBase {
public:
    void OnTransportBtnClick();

    void OnEnable() override;
    void OnStart() override;

    Ref<Button> button;
    Ref<Image> unlockFlag;
    int transportIndex = 0;
    bool isOpen = false;

private:
    bool IsPointOpened() const;
};

/// Shows what a resource building produces, once that is unlocked.
class MiniMap_BuildingReourceUI final : public MiniMap_ItemBase {
public:
    void OnEnable() override;

    Ref<CanvasGroup> CG;
    Ref<Sprite> defaultSprite;
    Ref<Image> icon;
    Ref<ResourceBuildingObj> resourceBuilding;
};

/// The gate on the map. Once the guardians have fallen, a press on it presses the tower button.
class Map1ToMap2ButtonBinding final : public MiniMap_ItemBase {
public:
    void OnEnable() override;
    void OnStart() override;

    Ref<Image> openFlag;

private:
    void OnClick();
};
