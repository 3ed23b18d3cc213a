#pragma once

#include "engine/ui/pointer.h"
#include "game/screens/barracks/fighter_upgrade_content.h"
#include "game/ui/popup_panel.h"
#include "game/ui/tab_control.h"

/// The page on which the heroes gain levels.
class HeroUpgradeContent final : public FighterUpgradeContent {
protected:
    void BuildHeads() override;
    int BreakthroughLevel(const FightRoleObj& kind, int saveLevel) const override;
};

/// The panel of the hero's hall. New levels take effect when it closes.
class HeroPanel final : public PopupPanel {
public:
    void Init() override;
    void Open(bool refresh) override;
    void Close() override;

    Ref<Text> titleT;
    Ref<::HeroUpgradeContent> HeroUpgradeContent;
    Ref<Varn::UI::TabControl> TabControl;
};

/// The hero's portrait, which a drag turns. Its camera runs only while it is shown.
class HeroAvatarUI final : public Component, public DragListener {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDrag(const PointerEvent& event) override;
};
