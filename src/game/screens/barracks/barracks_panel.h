#pragma once

#include "game/screens/barracks/fighter_upgrade_content.h"
#include "game/ui/popup_panel.h"

class SoldierPitchContent;

/// The barracks' page on which each kind of soldier is levelled up.
class SoldierUpgradeContent final : public FighterUpgradeContent {
public:
    void RefreshView() override;
    /// Puts a badge on each kind whose next level can be bought now.
    void CheRedPoint();

protected:
    void BuildHeads() override;
    int BreakthroughLevel(const FightRoleObj& kind, int saveLevel) const override;
    bool NewTierReleasesAllotment() const override { return true; }
};

/// The barracks. The hero stands still while it is open, and the squad is raised anew when it closes.
class SoldierUpgradePanel final : public PopupPanel {
public:
    void Init() override;
    void Open(bool refresh) override;
    void Close() override;
    /// Turns to the allotment page, or to the upgrade page.
    void PitchContentToggle(bool value);

    void OnStart() override;

    /// The allotment tab, and then the upgrade tab.
    List<Ref<Toggle>> toggles;
    Ref<Text> titleT;
    Ref<::SoldierUpgradeContent> SoldierUpgradeContent;
    Ref<::SoldierPitchContent> SoldierPitchContent;
    /// The upgrade tab's badge, which goes with the first visit.
    Ref<RedPoint> ToggleBtnRedPoint;
};
