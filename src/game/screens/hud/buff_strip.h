#pragma once

#include "engine/ui/pointer.h"
#include "game/ui/ui_base.h"

class BuffContent;

namespace engine {
class LayoutGroup;
}

/// One icon of the buff strip. A press shows what the buff does.
class BuffItemUI final : public Component, public PressListener {
public:
    void Init(Ref<BuffContent> strip, Ref<Sprite> sprite, const std::string& description, int end);

    void OnPointerDown(const PointerEvent& event) override;

    Ref<Image> icon;
    Ref<Text> timerT;
    Ref<BuffContent> content;
    /// The last second of Utility::CurrentTime in which it shows.
    int endTime = 0;
    std::string desc;
};

/// The HUD's row of running buffs, each with its countdown.
class BuffContent final : public Component {
public:
    /// The control panel's strip.
    static Ref<BuffContent> OfHud();

    void AddBuff(Ref<Sprite> icon, const std::string& desc, int endTime);
    void Clear();
    /// Shows the item's description beneath it for a few seconds.
    void ShowTips(Ref<BuffItemUI> item);

    void OnFrame() override;

    Ref<SceneObject> content;
    Ref<BuffItemUI> itemPrefab;
    Ref<LayoutGroup> tipsContentLayout;
    Ref<SceneObject> TipsContent;
    Ref<Text> tipsT;
    List<Ref<BuffItemUI>> buffItems;
    /// In game time.
    float tipShowEndTime = 0;
    Ref<BuffItemUI> tipShowTarget;

private:
    void CountDown();
    void LayOutTip();
};
