#pragma once

#include "game/ui/tab_control.h"

class BuffEffectDataObj;
class ItemUI_mini;

/// The choice of three random buffs that may be offered for a video after the hero's death.
class HeroDeathBeStrongerContent final : public UIBase {
public:
    /// Draws the offers and selects the first.
    void Init();
    /// Empty when there was nothing to offer.
    Ref<BuffEffectDataObj> GetSelectedBuffData() const;
    void RefreshView() override;

    /// The candidates. Of two that begin with the same buff, only one is offered.
    List<Ref<BuffEffectDataObj>> buffs;
    /// A cell for each tab.
    List<Ref<ItemUI_mini>> items;
    Ref<TabControl> tabControl;
    List<Ref<BuffEffectDataObj>> canSelectBuffs;
    int selectIndex = 0;

private:
    void DrawOffers();
    void HideSpareTabs();
    void OnTabChange(int previous, int next);
};
