#pragma once

#include "game/ui/popup_panel.h"

class ItemBaseObj;
class RewardAdsButton;
class SkillObj;
class VendingMachineController;

namespace engine {
class Sprite;
}

/// Shows the icon, name and description of a spell or an item, while time stands still.
class SpellTipsPanel final : public PopupPanel {
public:
    /// A new panel that tells of the item, for the caller to open.
    static Ref<SpellTipsPanel> Create(const ItemBaseObj& item, int descID);

    void SetName(const std::string& text);
    void SetIcon(Ref<Sprite> sprite);
    void SetDesc(const std::string& text);

    void Open(bool refresh) override;
    void Close() override;

    Ref<Image> icon;
    Ref<Text> nameT;
    Ref<Text> descT;
};

/// The vending machine's shop. It lists the spells, and gives two of them for a video.
class SkillBuyPanel final : public PopupPanel {
public:
    void Init() override;
    void Open(bool refresh) override;
    void Close() override;
    /// Closes the shop and grants the spells.
    void AwardFunc();

    void OnFrame() override;

    Ref<RewardAdsButton> awardAdsBtn;
    Ref<SceneObject> itemContent;
    /// The template of one entry: an image and a button.
    Ref<SceneObject> itemPrefab;
    Ref<Text> adsTimerText;
    /// Set it before Init.
    Ref<VendingMachineController> machineController;
    /// The wall-clock second from which the next video may be watched.
    int refreshTime = 0;

private:
    void AddEntry(Ref<SkillObj> skill);
    void SetCoolingDown(bool cooling);
    void OnVideoWatched();
};
