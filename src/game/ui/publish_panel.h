#pragma once

#include "game/ui/popup_panel.h"

class ItemObj;
class ItemUI_mini;
class RewardAdsButton;

namespace engine {
class LayoutGroup;
}

/// A dialog's button: a label, and on request a cost, a tip and a short lock against hasty clicks.
class FuncButton final : public UIBase {
public:
    /// Replaces whatever a click did before.
    void SetClickFunc(Action func);
    void SetMainText(const std::string& str);
    void ShowTips(const std::string& tips);
    /// Shows the count as "-12".
    void ShowItemExpend(Ref<ItemObj> itemObj, int count);
    void ShowItemExpend(Ref<ItemObj> itemObj, const std::string& countStr);
    /// Refuses clicks for the next `time` seconds of real time.
    void SetInnerCD(float time);

    Ref<Button> button;
    Ref<Text> mainText;
    Ref<Image> bgImg;
    Ref<Sprite> greenSprite;
    Ref<Sprite> yellowSprite;
    Ref<Sprite> redSprite;
    Ref<ItemUI_mini> itemUI;
    Ref<Text> tipsText;

private:
    /// The real time at which the lock ends.
    double innerCD = 0;
};

/// The game's one dialog, which is built up after UIManager::ShowPublishPanel has opened it. The game is
/// paused while it is open.
class PublishPanel final : public PopupPanel {
public:
    Ref<PublishPanel> SetTitle(const std::string& name);
    void HideTitle();
    Ref<PublishPanel> AddOneLineDesc(const std::string& desc);
    Ref<PublishPanel> AddMultiLineDesc(const std::string& desc);

    /// A click runs `func`, and does not close the dialog by itself.
    Ref<FuncButton> AddFuncBtn(const std::string& btnName, Action func);
    /// `seccessFunc` runs once a video has been watched to its end.
    Ref<RewardAdsButton> AddAdsBtn(const std::string& btnName, const std::string& analyticsFlag,
                                   Action seccessFunc);

    /// A copy of the template under `parent`, usually `itemContent`, which is shown.
    template <class T>
    Ref<T> AddCustomChild(const Ref<T>& prefab, Ref<SceneObject> parent) {
        const Ref<T> child = Instantiate(prefab, parent);
        parent->SetActive(true);
        return child;
    }

    /// Shows or hides the close button.
    Ref<PublishPanel> SetExitBtn(bool value);
    /// Whether a tap beside the dialog closes it.
    Ref<PublishPanel> SetBgExitBtn(bool value);

    /// Lays the body out again shortly, when what the caller adds is in place.
    void LayoutCompute();

    void Open(bool refresh) override;
    void Close() override;
    void OnEnable() override;

    Ref<LayoutGroup> VerticalLayout;
    /// Its parent is the title bar.
    Ref<Text> titleT;
    // Each of these two lies hidden in the row that its copies join.
    Ref<FuncButton> funcBtnPrefab;
    Ref<RewardAdsButton> adsButtonPrefab;
    Ref<Text> oneLinedescT;
    Ref<Text> multiLinedescT;
    Ref<SceneObject> itemContent;

private:
    Routine LayOutSoon();
};
