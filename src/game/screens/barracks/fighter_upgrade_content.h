#pragma once

#include <cstdint>

#include "game/ui/ui_base.h"

class FightRoleObj;
class RedPoint;
class UpgradeContent;
struct LevelUpData;

/// What the hero's page and the soldiers' page share: a row of heads to pick a kind of fighter from, its
/// figures, and the purchase of its next level.
class FighterUpgradeContent : public UIBase {
public:
    /// One head of the row.
    struct soldierUI {
        Ref<SceneObject> gameObject;
        Ref<Button> button;
        Ref<Image> highLightImg;
        Ref<Image> icon;
        Ref<Text> nameT;
        /// Only a soldier's head that is not locked has one.
        Ref<RedPoint> redPoint;
        /// The kind's first tier.
        Ref<FightRoleObj> initObj;
    };

    struct Prop_Content {
        Ref<Text> nameT;
        Ref<Text> levelT;
        Ref<Text> healthT;
        Ref<Text> attackT;
        /// The people that one soldier takes. The hero's page has none.
        Ref<Text> costT;
        Ref<Button> detailBtn;
    };

    /// Call it once: binds the detail button and builds the heads.
    void Init();
    /// Shows the page with the first head selected.
    void Open();
    void ChangeSoldierUI(Shared<soldierUI> head);
    /// Selects the first head, without its highlight, when none is.
    void RefreshView() override;
    void TryShowUpgradeContent();

    Ref<SceneObject> SoldierHeadContent;
    /// Carries the button. Its first child is the highlight and its second the icon.
    Ref<SceneObject> SoldierHeadPrefab;
    /// In the registry's order.
    List<Shared<soldierUI>> headUIs;
    Prop_Content prop_Content;
    Ref<::UpgradeContent> UpgradeContent;
    Shared<soldierUI> currentSoldier;

protected:
    /// Calls AddHead for each kind.
    virtual void BuildHeads() = 0;
    /// The saved level at which the upgrade button speaks of a new tier.
    virtual int BreakthroughLevel(const FightRoleObj& kind, int saveLevel) const = 0;
    /// Whether a new tier sends the kind's soldiers back to the people.
    virtual bool NewTierReleasesAllotment() const { return false; }

    /// A head at the end of the row, whose button does nothing yet.
    Shared<soldierUI> AddHead(Ref<FightRoleObj> kind);
    void MakeSelectable(const Shared<soldierUI>& head);

private:
    void LevelUp(Ref<FightRoleObj> kind);
    void ShowDetails() const;
};

/// Where a kind of fighter stands at its saved level.
struct FighterStanding {
    explicit FighterStanding(const FightRoleObj& kind);

    /// The name of the tier, with its number from the second on.
    std::string Title() const;
    /// The tier that the next level begins, if it begins one.
    Ref<FightRoleObj> UpcomingTier() const;
    /// What the next level costs and requires; null at the last level of all.
    const LevelUpData* NextStep() const;
    /// The people that one soldier of the tier takes. Throws for a hero.
    int NeedPeople() const;

    int saveLevel = 1;
    Ref<FightRoleObj> tier;
    /// Both count from 1.
    int tierLevel = 1;
    int quality = 1;
};

/// A figure with what the next level adds to it.
std::string WithGain(std::int64_t value, std::int64_t gain);
