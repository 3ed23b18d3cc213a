#pragma once

#include "game/core/notification_center.h"
#include "game/ui/head_ui.h"

class FightRole;
class ItemUI_mini;
class Solider;

/// The small bar over the hero or a soldier, shown while that unit is hurt and the hero is away from home.
class SoldierHeadUI final : public HeadUIBase {
public:
    using HeadUIBase::Init;
    void Init(Ref<FightRole> owner, Vec3 _offset);
    void RefreshView() override;
    void OnFightModeChange(bool fight) { SetActive(fight); }

    Ref<SceneObject> healthContent;
    Ref<Image> fg;
    Ref<FightRole> role;
};

/// A marker over a soldier who waits for the hero. While it is shown, it redraws whenever a resource count or
/// the map level changes.
class SoldierMarkerUI : public HeadUIBase {
public:
    using HeadUIBase::Init;
    void Init(Ref<Solider> owner);

    void OnEnable() override;
    void OnDisable() override;

    Ref<ItemUI_mini> _itemUIPrefab;
    Ref<Solider> soldier;

private:
    void OnMapLevelChanged(const EventArgs&) { RefreshView(); }
};

/// The marker over a fallen soldier, with the progress of the revival.
class SoldierDeathHeadUI final : public SoldierMarkerUI {
public:
    void ShowRebirthSlider(float value);
    void HideRebirthSlider();

    /// Shown while no revival runs.
    Ref<SceneObject> content;
    Ref<Slider> rebirthSlider;
    List<Ref<ItemUI_mini>> ItemUIs;
};

/// The marker over a soldier who can be recruited, with the progress of that.
class SoldierRecruitHeadUI final : public SoldierMarkerUI {
public:
    void ShowRebirthSlider(float value);
    void HideRebirthSlider();

    Ref<SceneObject> NormalContent;
    Ref<SceneObject> RecruitContent;
    Ref<Slider> recruitSlider;
};
