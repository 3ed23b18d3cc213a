#pragma once

#include <cstdint>

#include "game/ui/ui_base.h"

class ItemUI_mini;
class RewardAdsButton;
class SoldierObj;

/// The barracks' page on which the people are shared out among the kinds of soldier, and on which the fallen
/// can be brought back early.
class SoldierPitchContent final : public UIBase {
public:
    /// The row of one kind.
    struct SoldierPitchItem {
        Ref<SceneObject> gameObject;
        Ref<Text> nameT;
        Ref<Slider> slider;
        Ref<Text> sliderValueT;
        /// The kind's first tier.
        Ref<SoldierObj> data;
    };

    /// Call it once: builds the rows.
    void Init();
    void Open();
    void Close();
    void RefreshView() override;

    /// Offers the video when the wait is long. Only Close takes the offer back.
    void TryShowAdsButton();
    /// Pays the rest of the next person's wait in food.
    void QuickRespawn();
    /// Brings back all who wait.
    void RewardAdsButtonSeccess();
    /// Snaps the slider that was moved last to its whole number.
    void SliderValueFix();

    void OnEnable() override;
    void OnFrame() override;

    Ref<SceneObject> PitchContent;
    /// Its first text is the name and its second the number.
    Ref<SceneObject> soldierPitchItemprefab;
    List<SoldierPitchItem> soldierPitchItems;
    Ref<Text> LeftCountT;
    Ref<Slider> timeSlider;
    /// Its parent is the area that shows while somebody waits.
    Ref<Text> timeDescT;
    Ref<Text> repawnCountDescT;
    Ref<Button> quiceRespawnBtn;
    Ref<RewardAdsButton> adsRespawnBtn;
    Ref<ItemUI_mini> needItem;
    /// The row whose slider was moved last, or -1.
    int lastControlItemIndex = 0;

private:
    void AddRow(Ref<SoldierObj> kind);
    /// The free people whom no allotment takes.
    std::int64_t PeopleLeft() const;
    void OnSliderMoved(int index, float value);
    void ShowCountdown() const;
    void ShowFoodCost() const;
    void RefreshNextFrame();
};
