#pragma once

// Steps that lead the player through a screen, click by click. Their sub-steps are not saved.

#include "game/guide/guide_step.h"

class BuildingModel;
class MiniMap_TransportItem;
class SoldierUpgradePanel;
class TransportPoint;

/// Bring back those who wait, and allot all the people in the barracks.
class Guide_SoldierPanel final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    void UpdateFunc_Pausing(Ref<GuideControl> control) override;
    bool IsFinished() override;
    void ShowGuide() override;

    int currentStep = 0;
    Ref<BuildingModel> model;

private:
    enum SubStep { AwaitPanel, ShowTab, AwaitTab, Respawn, ShowSlider, AwaitAllotment, AwaitClose, Over };

    void PointAtRespawn(const SoldierUpgradePanel& panel);
    static void PointAtSlider(const SoldierUpgradePanel& panel);
};

/// Put on a first piece of equipment.
class Guide_EquipmentPanel final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override;
    void ShowGuide() override;

    int currentStep = 0;

private:
    enum SubStep { AwaitScreen, ShowCell, AwaitCell, ShowEquip, AwaitEquip, Over };
};

/// Re-roll an affix. The hint starts it over.
class Guide_EquipmentRefreshAffix final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override { return isFinish; }
    void ShowGuide() override;

    bool isFinish = false;
    int currentStep = 0;

private:
    enum SubStep {
        AwaitScreen,
        ShowCell,
        AwaitCell,
        ShowAffix,
        AwaitAffix,
        ShowRoll,
        AwaitRoll,
        Rolled = 9,
        Over
    };
};

/// Collect what was produced while the game was closed.
class Guide_StorehousePanel final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override;
    void ShowGuide() override;

    int step = 0;

private:
    enum SubStep { AwaitPanel, ShowTab, AwaitTab, ShowCollect, AwaitCollect, Over };
};

/// Enter the tower.
class Guide_TowerPanel final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override { return step >= Over; }
    bool CanReceive() override;
    void ShowGuide() override;

    int step = 0;

private:
    enum SubStep { AwaitEntrance, ShowEnter, AwaitEnter, Over };
};

/// Travel to a transport point by the minimap.
class Guide_UseMinimapTransport final : public GuidePitchBase {
public:
    void UpdateFunc(Ref<GuideControl> control) override;
    bool IsFinished() override { return step >= Over; }
    void ShowGuide() override;

    /// The minimap's page.
    int mapIndex = 0;
    int transportIndex = 0;
    Ref<TransportPoint> obj;
    Ref<MiniMap_TransportItem> ui;
    int step = 0;

private:
    enum SubStep { AwaitMinimap, ShowMarker, AwaitMarker, Over };
};
